/*
 * Turns the command line into options, an error, or a request for help or the version. The
 * arguments are read once from left to right, and the first error, help or version option ends the
 * reading, so what follows it is not checked. Conflicts between options are judged after the loop,
 * because options may come in either order.
 */
#include "platform/runtime/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {
constexpr int kMaxWindowSide = 16384;

// Each number must use up its whole side of the "x". "1280x720" gives 1280 and 720, while
// "1280x720px" fails because the second parse stops at the "p". A number too large for an int sets
// ec and fails too. On failure w and h may already be changed.
bool parseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto r1 = std::from_chars(begin, begin + x, w);
  auto r2 = std::from_chars(begin + x + 1, end, h);
  return r1.ec == std::errc{} && r1.ptr == begin + x && r2.ec == std::errc{} && r2.ptr == end && w > 0 && h > 0 &&
         w <= kMaxWindowSide && h <= kMaxWindowSide;
}

bool parseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // Comparing end with the end of the text rejects trailing characters, as in "5s". The finite
  // test rejects "inf", "nan" and overflowing values such as "1e999".
  return end == text.c_str() + text.size() && std::isfinite(out) && out > 0;
}

// Leaves options empty, which is how a caller tells a failed parse from a good one.
LaunchParse fail(std::string message) {
  LaunchParse p;
  p.error = std::move(message);
  return p;
}
}  // namespace

LaunchParse parseLaunchOptions(const std::vector<std::string>& args) {
  LaunchOptions o;
  bool windowGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // Only the first "=" splits, so "--app-dir=/a=b" yields the value "/a=b".
    if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    // Taking the next argument also advances i, so that the loop does not read the value as an
    // option. Call it at most once per option.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    if (name == "--help" || name == "-h") {
      LaunchParse p;
      p.help = true;
      return p;
    }
    if (name == "--version") {
      LaunchParse p;
      p.version = true;
      return p;
    }
    // Flags are settled before value() is called, so the argument after them is left for the next
    // round.
    if (name == "--headless" || name == "--fullscreen") {
      if (inlineValue) return fail(name + " takes no value");
      (name == "--headless" ? o.headless : o.fullscreen) = true;
      continue;
    }
    // Unknown names are refused before value() can move i, so args[i] is still the text the user
    // typed.
    if (name != "--window" && name != "--app-dir" && name != "--data-dir" && name != "--quit-after" &&
        name != "--screenshot")
      return fail("unknown option '" + args[i] + "'");
    auto v = value();
    // An empty value, as in "--data-dir=", is refused because an empty string in the options
    // stands for the default.
    if (!v || v->empty()) return fail(name + " needs a value");
    if (name == "--window") {
      // Recorded separately because "--window 1280x720" leaves the same sizes as the defaults.
      windowGiven = true;
      if (!parseSize(*v, o.windowWidth, o.windowHeight))
        return fail("--window expects WIDTHxHEIGHT (for example 1280x720), got '" + *v + "'");
    } else if (name == "--quit-after") {
      if (!parseSeconds(*v, o.quitAfter))
        return fail("--quit-after expects a positive number of seconds, got '" + *v + "'");
    } else if (name == "--app-dir") {
      o.appDir = *v;
    } else if (name == "--data-dir") {
      o.dataDir = *v;
    } else {
      o.screenshot = *v;
    }
  }
  if (o.fullscreen && windowGiven) return fail("--fullscreen and --window exclude each other");
  LaunchParse p;
  p.options = o;
  return p;
}

LaunchParse parseLaunchOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 to skip the program name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parseLaunchOptions(args);
}

std::string launchUsage(const std::string& program) {
  return "usage: " + program +
         " [--headless] [--window WxH | --fullscreen] [--app-dir DIR] [--data-dir DIR]\n"
         "       [--quit-after SECONDS] [--screenshot FILE] [--version]\n"
         "  --headless            render offscreen with silent audio\n"
         "  --window WxH          window size in pixels (default 1280x720)\n"
         "  --fullscreen          fill the whole desktop at its own resolution\n"
         "  --app-dir DIR         the application folder (default: beside the executable, then the\n"
         "                        install prefix's data folder)\n"
         "  --data-dir DIR        saved data, documents/ and analytics (default: the user's preference "
         "folder)\n"
         "  --quit-after SECONDS  stop after this much time\n"
         "  --screenshot FILE     write the last frame as PNG on quit\n"
         "  --version             print the version and exit\n"
         "  --help                print this help and exit\n";
}

}  // namespace platform
