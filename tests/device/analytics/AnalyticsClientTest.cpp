/*
 * Tests how AnalyticsClient turns events and caught errors into lines of JSON in a local file.
 * Events added before start() wait in a queue; start() gives the build name and lets them be
 * written, and later ones are appended at once. The client is a single shared instance, so each
 * test begins with a new one pointed at its own folder. The clock and the log are replaced as
 * well, which makes times exact and lets the log be searched.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/device/WallClock.h"
#include "tests/data/TempDataFolder.h"

namespace {

using platform::AnalyticsClient;
using platform::AnalyticsKeys;
namespace fs = std::filesystem;

// Long, unusual texts that no event or message here contains, so a match in a file or the log can
// only be the key itself.
const char* kSecret = "s3cret-Do-Not-Leak-4711";
const char* kGame = "game-key-Do-Not-Leak-0815";

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A line cut in the middle makes parse() throw, so reading the file also checks that its lines are
// whole.
std::vector<nlohmann::json> readLines(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(readFile(file));
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class AnalyticsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AnalyticsClient::resetInstance();
    // Reads the member at each call, so a test moves time forward just by changing now.
    platform::setWallClock([this] { return now; });
    platform::log::setSink([this](platform::log::Level, const std::string& m) { log += m + "\n"; });
    client().setFolder(temp.path);
  }
  // Both hooks point into this fixture and must be taken out before it is destroyed.
  void TearDown() override {
    AnalyticsClient::resetInstance();
    platform::setWallClock({});
    platform::log::setSink({});
  }
  static AnalyticsClient& client() { return AnalyticsClient::instance(); }

  testing_data::TempDataFolder temp;
  std::int64_t now = 1'700'000'000'000;
  std::string log;
};

TEST_F(AnalyticsClientTest, DesignAndErrorEventsAreAppendedAsJsonLines) {
  client().addDesignEvent("Rate:show");  // before start: waits in the queue
  EXPECT_EQ(client().queuedEvents(), 1u);
  EXPECT_FALSE(fs::exists(client().eventFile()));

  client().start({kSecret, kGame}, "1.0.3");
  // The 500 milliseconds show up as the difference between the times of the first two lines.
  now += 500;
  client().addDesignEvent("Win:{\"level\":\"Pack0Level1\"}");
  client().addErrorEvent(AnalyticsClient::Severity::Error, "bad thing");

  auto lines = readLines(client().eventFile());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["category"], "design");
  EXPECT_EQ(lines[0]["event_id"], "Rate:show");
  EXPECT_EQ(lines[0]["value"], 1);
  EXPECT_EQ(lines[0]["ts"], 1'700'000'000'000);
  EXPECT_EQ(lines[1]["event_id"], "Win:{\"level\":\"Pack0Level1\"}");
  EXPECT_EQ(lines[1]["ts"], 1'700'000'000'500);
  EXPECT_EQ(lines[2]["category"], "error");
  EXPECT_EQ(lines[2]["severity"], "error");
  EXPECT_EQ(lines[2]["message"], "bad thing");
  // Holds for the queued event too, although the build name was not yet known when it was added.
  for (const auto& line : lines) EXPECT_EQ(line["build"], "1.0.3");
  EXPECT_EQ(client().queuedEvents(), 0u);
}

TEST_F(AnalyticsClientTest, FileIsRotatedAtTheSizeCap) {
  client().setFileSizeCap(400);
  client().start({kSecret, kGame}, "b");
  // Twenty events take far more than 400 bytes, so the file has to be rotated on the way.
  for (int i = 0; i < 20; ++i) client().addDesignEvent("Event:" + std::to_string(i));

  const fs::path rotated = temp.path / AnalyticsClient::ROTATED_FILE_NAME;
  ASSERT_TRUE(fs::exists(rotated));
  // Both files stay within the cap, so the old one is moved away before a line would pass it, not
  // after.
  EXPECT_LE(fs::file_size(client().eventFile()), 400u);
  EXPECT_LE(fs::file_size(rotated), 400u);
  // The newest event is in the current file, and no line is cut.
  auto current = readLines(client().eventFile());
  ASSERT_FALSE(current.empty());
  EXPECT_EQ(current.back()["event_id"], "Event:19");
  auto old = readLines(rotated);
  ASSERT_FALSE(old.empty());
  // Skips the six characters of "Event:", so "Event:12" gives 12. The rotated file must end with
  // an event older than the newest, 19.
  EXPECT_LT(std::stoi(old.back()["event_id"].get<std::string>().substr(6)), 19);
}

TEST_F(AnalyticsClientTest, KeysAreNeverWrittenOrLogged) {
  // A small cap makes rotation likely, so that the search below can cover the rotated file as
  // well.
  client().setFileSizeCap(300);
  client().start({kSecret, kGame}, "b");
  EXPECT_TRUE(client().hasKeys());
  for (int i = 0; i < 10; ++i) client().addDesignEvent("Restart:" + std::to_string(i));
  // The error puts text into the log; without any, the searches of the log would pass while
  // proving nothing.
  client().captureErrors([] { throw std::runtime_error("boom"); });

  for (const auto& entry : fs::recursive_directory_iterator(temp.path)) {
    if (!entry.is_regular_file()) continue;
    const std::string text = readFile(entry.path());
    EXPECT_EQ(text.find(kSecret), std::string::npos) << entry.path();
    EXPECT_EQ(text.find(kGame), std::string::npos) << entry.path();
  }
  EXPECT_FALSE(log.empty());
  EXPECT_EQ(log.find(kSecret), std::string::npos);
  EXPECT_EQ(log.find(kGame), std::string::npos);
}

TEST_F(AnalyticsClientTest, EscapingErrorsAreReportedLoggedAndSuppressed) {
  // Keys are not needed for writing: the events below still reach the file.
  client().start({}, "b");
  EXPECT_FALSE(client().hasKeys());
  bool ranAfter = false;
  EXPECT_TRUE(client().captureErrors([&] { ranAfter = true; }));
  // The second argument names the place and is put before the message, as in "game tick: cell 99
  // outside the grid".
  EXPECT_FALSE(client().captureErrors([] { throw std::out_of_range("cell 99 outside the grid"); }, "game tick"));
  // An int has no what(), so the report falls back on a fixed text.
  EXPECT_FALSE(client().captureErrors([] { throw 42; }));
  client().unhandledErrorHandler()("from the main loop");
  EXPECT_TRUE(ranAfter);

  auto lines = readLines(client().eventFile());
  // Two caught errors and one from the handler make three lines; the call that ended normally adds
  // none.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["message"], "game tick: cell 99 outside the grid");
  EXPECT_EQ(lines[1]["message"], "unknown error");
  EXPECT_EQ(lines[2]["message"], "from the main loop");
  EXPECT_NE(log.find("game tick: cell 99 outside the grid"), std::string::npos);
}

// The environment belongs to the whole process, so both variables are put in a known state first
// and the one set here is removed at the end.
TEST(AnalyticsKeysTest, BuildValuesWinOverTheEnvironment) {
  ::setenv("MORAVELS_SECRET_KEY", "env-secret", 1);
  ::unsetenv("MORAVELS_GAME_KEY");
  auto fromEnv = AnalyticsKeys::resolve("", "");
  EXPECT_EQ(fromEnv.secretKey, "env-secret");
  EXPECT_EQ(fromEnv.gameKey, "");
  // MORAVELS_SECRET_KEY is still set at this point, so getting "built-secret" shows which source
  // wins.
  auto built = AnalyticsKeys::resolve("built-secret", "built-game");
  EXPECT_EQ(built.secretKey, "built-secret");
  EXPECT_EQ(built.gameKey, "built-game");
  ::unsetenv("MORAVELS_SECRET_KEY");
}

}  // namespace
