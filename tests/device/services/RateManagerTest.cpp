/*
 * Checks when the rating prompt is due and what its record holds, with a wall clock that the tests
 * move by hand. The prompt needs five counted starts; remindLater holds it back until 24 hours
 * after the last showing, and notShowAgain ends it. Calls go through the singleton, while stored()
 * opens the record again, so the tests compare what reached storage.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "HeadlessSetup.h"
#include "data/MoravelsRateManager.h"
#include "platform/device/WallClock.h"
#include "platform/runtime/records/RecordStore.h"
#include "tests/data/TempDataFolder.h"

namespace {

using moravels::MoravelsRateManager;
using moravels::RateManager;

// 24 hours in milliseconds: 24 * 60 * 60 * 1000.
constexpr std::int64_t kDay = 86'400'000;

class RateManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    moravels::headless::resetGameStatics();
    // The clock reads the field at each call, so a test moves time by assigning to now.
    platform::setWallClock([this] { return now; });
  }
  void TearDown() override { moravels::headless::resetGameStatics(); }
  static MoravelsRateManager& rate() { return MoravelsRateManager::instance(); }
  // The record as storage holds it, read afresh.
  platform::RecordData stored() {
    // Comes before the open, because a record still held in memory would hide a value that was not
    // saved.
    temp.restart();
    auto data = platform::RecordStore::open(MoravelsRateManager::DATA_NAME)->data();
    temp.restart();
    return data;
  }
  void countStarts(int n) {
    for (int i = 0; i < n; ++i) rate().addEvent();
  }

  testing_data::TempDataFolder temp;
  std::int64_t now = 1'600'000'000'000;
};

TEST_F(RateManagerTest, NewRecordHoldsTheInitialValuesInOrder) {
  rate();
  auto data = stored();
  // Compares the whole text, so the order and type of the fields count as well as their values. A
  // lastShowTime of -1 means that the prompt has not been shown.
  EXPECT_EQ(data.dump(), R"({"exist":true,"events":0,"remindLater":false,"alreadyRate":false,)"
                         R"("notShowAgain":false,"lastShowTime":-1,"version":0})");
  // Created in one save: no half-filled backup is left behind.
  EXPECT_FALSE(std::filesystem::exists(temp.file(std::string(MoravelsRateManager::DATA_NAME) + ".json.bak")));
}

TEST_F(RateManagerTest, DueAfterFiveStartsAndStampsTheShowing) {
  countStarts(4);
  EXPECT_FALSE(rate().canBeShowed(true));
  countStarts(1);
  // Passing false asks without marking; passing true also stamps lastShowTime when the prompt is
  // due.
  EXPECT_TRUE(rate().canBeShowed(false));
  EXPECT_EQ(stored()["lastShowTime"], -1);  // asking without marking writes nothing
  EXPECT_TRUE(rate().canBeShowed(true));
  EXPECT_EQ(stored()["lastShowTime"], now);
  EXPECT_EQ(stored()["events"], 5);
  // Unanswered: due again at the next entry into the menu.
  EXPECT_TRUE(rate().canBeShowed(true));
}

TEST_F(RateManagerTest, RemindWaitsTwentyFourHoursOfTheWallClock) {
  countStarts(5);
  ASSERT_TRUE(rate().canBeShowed(true));
  const std::int64_t shown = now;
  rate().remindLater();

  struct Case {
    std::int64_t at;
    bool due;
  };
  // The three times are 86,399,999 ms after the showing, five days before it (a clock set back)
  // and exactly 86,400,000 ms after it. The last one is due, so the limit itself counts.
  for (Case c : {Case{shown + kDay - 1, false}, Case{shown - 5 * kDay, false}, Case{shown + kDay, true}}) {
    now = c.at;
    EXPECT_EQ(rate().canBeShowed(false), c.due) << c.at - shown;
  }
  EXPECT_TRUE(rate().canBeShowed(true));
  EXPECT_EQ(stored()["lastShowTime"], shown + kDay);
  // The showing just stamped starts a new wait, so 10 ms later the prompt is not due.
  now = shown + kDay + 10;
  EXPECT_FALSE(rate().canBeShowed(false));
}

TEST_F(RateManagerTest, RemindWithoutAShowingIsDueAtOnce) {
  rate().remindLater();
  countStarts(5);
  // lastShowTime is still -1, so counted from there far more than a day has passed.
  EXPECT_TRUE(rate().canBeShowed(false));
}

TEST_F(RateManagerTest, RateOrCancelEndsThePromptForGood) {
  countStarts(5);
  rate().notShowAgain();
  countStarts(3);
  now += 30 * kDay;
  // Eight starts and thirty days would make it due, but notShowAgain outweighs both. The refused
  // call stamps nothing even with true, so lastShowTime stays -1 below.
  EXPECT_FALSE(rate().canBeShowed(true));
  auto data = stored();
  EXPECT_EQ(data["events"], 8);
  EXPECT_EQ(data["alreadyRate"], false);
  EXPECT_EQ(data["lastShowTime"], -1);
}

TEST_F(RateManagerTest, ClearedOrDamagedRecordIsCreatedAgain) {
  countStarts(7);
  // Empties the record behind the manager's back. The next question must create it again, and the
  // seven starts are gone.
  platform::RecordStore::open(MoravelsRateManager::DATA_NAME)->clear();
  EXPECT_EQ(rate().canBeShowed(false), false);
  EXPECT_EQ(stored()["events"], 0);

  // A damaged file with no backup: moved aside, and the prompt starts afresh.
  temp.write(std::string(MoravelsRateManager::DATA_NAME) + ".json", R"({"exist":true,"events":"many"})");
  std::filesystem::remove(temp.file(std::string(MoravelsRateManager::DATA_NAME) + ".json.bak"));
  // Storage and the singleton are both started afresh, so that nothing in memory stands in for the
  // file, whose events field is now text.
  temp.restart();
  MoravelsRateManager::resetInstance();
  EXPECT_FALSE(rate().canBeShowed(false));
  EXPECT_EQ(stored()["events"], 0);
  // The damage must be reported, as an error or as a warning; either will do.
  EXPECT_FALSE(temp.errors.empty() && temp.warnings.empty());
}

TEST_F(RateManagerTest, ResetAndStoreLink) {
  countStarts(6);
  rate().reset();
  EXPECT_EQ(stored()["events"], 0);
  countStarts(2);
  rate().resetEventCount();
  EXPECT_EQ(stored()["events"], 0);
  EXPECT_EQ(MoravelsRateManager::storeReviewLink(),
            std::string("market://details?id=") + MoravelsRateManager::STORE_ID + "&reviewId=0");
}

}  // namespace
