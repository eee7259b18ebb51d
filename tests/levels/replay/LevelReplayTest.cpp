// Every shipped level is played through the simulator: its own solution must win it
// with the key inside the time limit, and waiting out the time limit must not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../ShippedLevels.h"
#include "Simulator.h"
#include "app/AssetsImporter.h"
#include "display/irregularTilemap/LevelDescription.h"
#include "entities/EntityClasses.h"
#include "packsInfo/LevelInfo.h"
#include "packsInfo/PackInfo.h"
#include "packsInfo/PacksInfo.h"

namespace fs = std::filesystem;
using namespace moravels;
using levels_testing::shippedLevelIds;

namespace {

std::shared_ptr<LevelInfo> catalogueEntry(const std::string& id) {
  for (const auto& pack : PacksInfo::packs())
    for (const auto& level : pack->levelsInfo)
      if (level->levelId == id && !level->isCinematic) return level;
  return nullptr;
}

// The opening levels of the first pack teach the game: standing still there is safe.
bool isTeachingLevel(const std::string& id) {
  constexpr int TEACHING_LEVELS = 5;
  int playable = 0;
  for (const auto& level : PacksInfo::pack0()->levelsInfo) {
    if (level->isCinematic) continue;
    if (playable++ == TEACHING_LEVELS) break;
    if (level->levelId == id) return true;
  }
  return false;
}

// A level with an enemy that moves at random must be won whatever the enemy does: its
// solution is replayed on several seeds. Other levels play the same on every seed.
std::vector<std::uint64_t> seedsFor(const std::string& levelFile) {
  const auto level = LevelDescription::readFile(levelFile, {});
  for (const auto& entity : level.entities)
    if (entity.className.find(".enemies.") != std::string::npos && entity.params.value("doPatrol", true) == false)
      return {1, 2, 3, 4, 5};
  return {1};
}

int ticksFor(unsigned seconds) { return static_cast<int>(seconds * 1000 / Simulator::TICK_MS); }

class LevelReplay : public ::testing::TestWithParam<std::string> {
 protected:
  static void SetUpTestSuite() {
    registerEntityClasses();
    Simulator::loadPlayAtlases(MORAVELS_APP_DIR);
  }
  static void TearDownTestSuite() { AssetsImporter::reset(); }

  void SetUp() override {
    id_ = GetParam();
    info_ = catalogueEntry(id_);
    ASSERT_NE(info_, nullptr) << id_ << " is shipped but stands in no playable catalogue entry";
    ASSERT_GT(info_->time, 0u) << id_ << " has no time limit";
    levelFile_ = (fs::path(MORAVELS_APP_DIR) / LevelDescription::pathFor(id_)).string();
    ASSERT_TRUE(fs::is_regular_file(levelFile_)) << levelFile_ << " was not compiled";
    options_.appDir = MORAVELS_APP_DIR;
  }

  nlohmann::json play(const std::vector<SimCommand>& script, int ticks) {
    options_.maxTicks = ticks;
    return Simulator::run(levelFile_, script, options_);
  }

  std::string id_;
  std::shared_ptr<LevelInfo> info_;
  std::string levelFile_;
  SimOptions options_;
};

TEST_P(LevelReplay, SolutionWinsWithTheKeyInTime) {
  const std::string file = std::string(MORAVELS_SOLUTIONS_DIR) + "/" + id_ + ".txt";
  std::ifstream in(file);
  ASSERT_TRUE(in) << file << " cannot be read";
  const auto script = Simulator::parseScript(in, file);
  ASSERT_FALSE(script.empty()) << id_ << " has an empty solution";

  for (const std::uint64_t seed : seedsFor(levelFile_)) {
    options_.seed = seed;
    const auto result = play(script, ticksFor(info_->time + 30));
    EXPECT_TRUE(result["won"].get<bool>()) << id_ << ": " << result.dump();
    EXPECT_TRUE(result["keyTaken"].get<bool>()) << id_ << ": " << result.dump();
    EXPECT_FALSE(result["lost"].get<bool>()) << id_ << ": " << result.dump();
    EXPECT_LE(result["seconds"].get<double>(), info_->time) << id_ << ": " << result.dump();
  }
}

TEST_P(LevelReplay, WaitingOutTheTimeLimitDoesNotWin) {
  const auto result = play({}, ticksFor(info_->time));
  EXPECT_FALSE(result["won"].get<bool>()) << id_ << ": " << result.dump();
  if (isTeachingLevel(id_)) {
    EXPECT_FALSE(result["lost"].get<bool>()) << id_ << ": " << result.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplay, ::testing::ValuesIn(shippedLevelIds()),
                         [](const ::testing::TestParamInfo<std::string>& paramInfo) { return paramInfo.param; });

}  // namespace
