/*
 * Checks that parseLaunchOptions() turns an argument list into options or an error text, without
 * touching a window or the disk. The result holds options when parsing succeeds, and an error
 * naming the offending argument when it does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/LaunchOptions.h"

using namespace platform;

namespace {

TEST(LaunchOptions, DefaultsAndEveryOption) {
  auto none = parseLaunchOptions(std::vector<std::string>{});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->headless);
  EXPECT_EQ(none.options->windowWidth, 1280);
  EXPECT_EQ(none.options->windowHeight, 720);

  // A value may follow as the next argument or after an equals sign; --data-dir uses the second
  // form.
  auto all = parseLaunchOptions({"--headless", "--window", "640x480", "--app-dir", "a", "--data-dir=d", "--quit-after",
                                 "1.5", "--screenshot", "s.png"});
  ASSERT_TRUE(all.options) << all.error;
  const LaunchOptions& o = *all.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.windowWidth, 640);
  EXPECT_EQ(o.windowHeight, 480);
  EXPECT_EQ(o.appDir, "a");
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_DOUBLE_EQ(o.quitAfter, 1.5);
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_FALSE(o.fullscreen);

  // Fullscreen goes together with headless; it is the pairing with --window that is refused.
  auto full = parseLaunchOptions({"--fullscreen", "--headless"});
  ASSERT_TRUE(full.options) << full.error;
  EXPECT_TRUE(full.options->fullscreen);
  EXPECT_TRUE(parseLaunchOptions({"--version"}).version);
}

// Switches take no value, while the other options need a non-empty one. Numbers must be used up to
// their last character, so "12x7x" fails, and sizes must be positive and within a limit that 99999
// exceeds. "nan" needs its own check, since comparisons such as nan < 0 are false.
TEST(LaunchOptions, BadInputIsRefusedNamingTheOption) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--fullscreen", "--window", "640x480"}, "--fullscreen"},
      {{"--fullscreen=yes"}, "--fullscreen"},
      {{"extra"}, "extra"},
      {{"--window", "1280"}, "--window"},
      {{"--window", "0x720"}, "--window"},
      {{"--window", "12x7x"}, "--window"},
      {{"--window", "-5x7"}, "--window"},
      {{"--window", "99999x7"}, "--window"},
      {{"--quit-after", "soon"}, "--quit-after"},
      {{"--quit-after", "-1"}, "--quit-after"},
      {{"--quit-after", "nan"}, "--quit-after"},
      {{"--app-dir"}, "--app-dir"},
      {{"--screenshot="}, "--screenshot"},
      {{"--headless=yes"}, "--headless"},
  };
  for (const auto& [args, named] : cases) {
    auto parsed = parseLaunchOptions(args);
    EXPECT_FALSE(parsed.options) << args[0];
    EXPECT_FALSE(parsed.help);
    EXPECT_NE(parsed.error.find(named), std::string::npos) << parsed.error;
  }
  EXPECT_TRUE(parseLaunchOptions({"--help"}).help);
}

}  // namespace
