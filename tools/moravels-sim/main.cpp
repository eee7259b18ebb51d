// moravels-sim: plays one level headless with the real game tick and prints the outcome as JSON.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "Simulator.h"
#include "entities/EntityClasses.h"
#include "platform/core/Printable.h"

namespace {
// Returning the status lets callers write "return usage()". Status 2 means a bad command line,
// while a failure after that gives 1.
int usage() {
  std::cerr << "usage: moravels-sim --app-dir DIR --level ID_OR_FILE --script FILE [--ticks N] [--trace]"
               " [--seed N] [--bench]\n"
               "  script lines: TICK select NAME | TICK press KEY | TICK release KEY | TICK tap COL ROW\n"
               "  (KEY: left, right, up, down; TICK: game ticks already run; '#' starts a comment)\n";
  return 2;
}

// Succeeds only if the whole text is one number: "12x" stops at the x and is refused. errno is
// cleared first because strtoll sets it on overflow but does not reset it. Negative numbers pass,
// so callers check the range.
bool toNumber(const std::string& text, long long& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end && *end == '\0' && errno == 0;
}

// About nine hours of game time, simulated in seconds.
constexpr long long kMostTicks = 1000000;

int badValue(const std::string& option, const std::string& text, const std::string& wanted) {
  std::cerr << "moravels-sim: " << option << " \"" << platform::printable(text) << "\" is not " << wanted << "\n";
  return usage();
}
}  // namespace

int main(int argc, char** argv) {
  std::string appDir, level, scriptFile;
  moravels::SimOptions options;
  bool bench = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Advancing i here makes the loop skip the value. The next argument is taken as it is, even if
    // it starts with dashes.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string text;
    long long number = 0;
    if (arg == "--app-dir") {
      if (!value(appDir)) return usage();
    } else if (arg == "--level") {
      if (!value(level)) return usage();
    } else if (arg == "--script") {
      if (!value(scriptFile)) return usage();
    } else if (arg == "--ticks") {
      if (!value(text)) return usage();
      // The upper bound also makes the cast to int below lossless; 1000000 ticks of 32 ms are
      // 32000 seconds.
      if (!toNumber(text, number) || number < 0 || number > kMostTicks)
        return badValue(arg, text, "a whole number from 0 to " + std::to_string(kMostTicks));
      options.maxTicks = static_cast<int>(number);
    } else if (arg == "--seed") {
      if (!value(text)) return usage();
      if (!toNumber(text, number) || number < 0) return badValue(arg, text, "a whole number of 0 or more");
      options.seed = static_cast<std::uint64_t>(number);
    } else if (arg == "--trace") {
      options.trace = true;
    } else if (arg == "--bench") {
      bench = true;
    } else {
      std::cerr << "moravels-sim: unknown option \"" << platform::printable(arg) << "\"\n";
      return usage();
    }
  }
  // A benchmark may run without a script, and then no commands are applied.
  if (level.empty() || (scriptFile.empty() && !bench)) return usage();
  try {
    moravels::registerEntityClasses();
    options.appDir = appDir;
    // Without an application folder no atlases are registered, and levelPath then accepts a file
    // path but not an id.
    if (!appDir.empty()) moravels::Simulator::loadPlayAtlases(appDir);
    const std::string path = moravels::Simulator::levelPath(level, appDir);
    std::vector<moravels::SimCommand> script;
    if (!scriptFile.empty()) {
      // On some platforms a folder opens as a stream and yields no lines, which would pass for an
      // empty script.
      std::error_code ec;
      if (std::filesystem::is_directory(scriptFile, ec))
        throw moravels::SimError(scriptFile + ": is a folder, not a script");
      std::ifstream in(scriptFile);
      if (!in) throw moravels::SimError(scriptFile + ": the script cannot be read");
      script = moravels::Simulator::parseScript(in, scriptFile);
    }
    if (bench) {
      // An explicit --ticks wins over this default, which is 20000 * 32 ms = 640 seconds of game
      // time.
      options.maxTicks = options.maxTicks.value_or(20000);
      // Snapshots would add their own cost to the measured time, so --bench overrides --trace.
      options.trace = false;
      // run loads the level as well as playing it, so the seconds and the tick rate include
      // loading.
      const auto start = std::chrono::steady_clock::now();
      auto result = moravels::Simulator::run(path, script, options);
      const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const int ticks = result["ticks"].get<int>();
      std::cout << nlohmann::json{{"ticks", ticks},
                                  {"seconds", elapsed},
                                  {"ticksPerSecond", elapsed > 0 ? ticks / elapsed : 0.0}}
                       .dump()
                << "\n";
      return 0;
    }
    // A lost level still exits with 0; the outcome is in the JSON, and 1 is kept for errors.
    std::cout << moravels::Simulator::run(path, script, options).dump() << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "moravels-sim: " << platform::printable(e.what()) << "\n";
    return 1;
  }
}
