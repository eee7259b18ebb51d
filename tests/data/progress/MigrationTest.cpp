/*
 * Checks how MoravelsData brings older records up to version 3 and leaves current ones alone. A
 * test first puts a record file into the data folder, because the next use of data() loads and
 * migrates it. The outcome is then read twice: as marks through the object, and as the saved file
 * through stored(). restart() drops the loaded object, so the following access goes through
 * storage again.
 */
#include <gtest/gtest.h>

#include "tests/data/ProgressFixture.h"

using moravels::MoravelsData;
using platform::RecordData;

namespace {

class Migration : public testing_data::ProgressTest {
 protected:
  // copy_file throws if the target exists, so this must run before anything has saved a record in
  // the folder.
  void installFixture(const std::string& fixture) {
    std::filesystem::copy_file(std::filesystem::path(MORAVELS_TEST_FIXTURES) / "records" / fixture,
                               folder.file("Moravels_Data.json"));
  }

  void installLegacy(const RecordData& levels) {
    folder.write(
        "Moravels_Data.json",
        RecordData{{"exist", true}, {"version", 2}, {"musicActive", true}, {"fxActive", true}, {"levels", levels}}
            .dump());
  }

  // Entries marked complete, key taken and on time at once.
  std::set<std::string> fullyMarked() {
    MoravelsData& d = data();
    return entriesWhere(
        [&](const std::string& id) { return d.isLvlComplete(id) && d.isLvlKeyTaken(id) && d.isLvlCompleteOnTime(id); });
  }

  // Each position must lie below `length`. Positions {1} with length 3 give the flags 0, 1, 0.
  static RecordData legacyWithCompleteAt(const std::vector<size_t>& positions, size_t length) {
    RecordData levels = RecordData::array();
    for (size_t p = 0; p < length; ++p) levels.push_back({{"flags", 0}});
    for (size_t p : positions) levels[p]["flags"] = 1;
    return levels;
  }
};

}  // namespace

TEST_F(Migration, RecordWithoutVersion) {
  installFixture("Moravels_Data.unversioned.json");
  MoravelsData& d = data();
  EXPECT_EQ(fullyMarked(), (std::set<std::string>{"Pack2Level0", "Pack1Level1", "Pack1Level2", "Pack1Level3"}));
  EXPECT_TRUE(d.isLvlComplete("Pack0Level0"));
  EXPECT_FALSE(d.isLvlKeyTaken("Pack0Level0"));
  EXPECT_FALSE(d.isLvlKeyTaken("Pack3Level7"));  // a key without completion marks nothing
  EXPECT_FALSE(d.isMusicActive());
  EXPECT_FALSE(d.isFXActive());  // a switch the old record lacks reads as off
  EXPECT_EQ(d.selectedLanguage(), "");
  EXPECT_TRUE(d.atomicCheckAndSetFirstTimeInPack("Pack1"));

  RecordData file = stored();
  EXPECT_EQ(file["version"], 3);
  EXPECT_TRUE(file["levels"].is_null());
  // One item for each entry of the listed packs, 17 and 32.
  EXPECT_EQ(file["levelsList"].size(), 49u);
}

TEST_F(Migration, RecordOfVersionTwo) {
  installFixture("Moravels_Data.v2.json");
  MoravelsData& d = data();
  EXPECT_EQ(fullyMarked(), (std::set<std::string>{"Pack0Level0", "Pack3Level6", "Pack3Level7", "Pack3Level8"}));
  EXPECT_EQ(d.getCompleteLevelsCount("Pack0"), 3);
  EXPECT_EQ(d.getKeyTakenLevelsCount("Pack0"), 4);  // the cutscene counts for the key
  EXPECT_EQ(d.getCompleteOnTimeLevelsCount(), 4);
  EXPECT_FALSE(d.atomicCheckAndSetFirstTimeInPack("Pack0"));  // kept from the old record
  EXPECT_TRUE(d.isActive("Pack3Level9"));
  EXPECT_FALSE(d.isActive("Pack3Level10"));

  RecordData file = stored();
  EXPECT_EQ(file["version"], 3);
  EXPECT_TRUE(file["levels"].is_null());

  // Migrated once: the next run reads version 3 and marks nothing more.
  restart();
  // Clearing a mark that came from the migration exposes a repeat: a second migration would set it
  // again.
  data().setLvlComplete("Pack3Level6", false);
  restart();
  EXPECT_FALSE(data().isLvlComplete("Pack3Level6"));
}

TEST_F(Migration, LegacyWindowRunsAcrossPacksAndStopsAtTheEnd) {
  struct Case {
    std::vector<size_t> complete;
    size_t length;
    std::set<std::string> marked;
  };
  // One complete flag at position p marks entries p to p + 3, counted through both packs in a row.
  // From 14 that is 14 to 17, where 16 ends Pack0 and 17 opens Pack1. From 46 the window is cut at
  // 48, the last of the 49 entries. Position 52 lies past the end and marks nothing.
  const std::vector<Case> cases{
      {{14}, 20, {"Pack0Level11", "Pack0Level12", "Pack1Level0", "Pack2Level0"}},
      {{46}, 49, {"Pack3Level2", "Pack3Level3", "Pack3Level4"}},
      {{48, 52}, 60, {"Pack3Level4"}},
  };
  for (const auto& c : cases) {
    restart();
    // The backup belongs to the case before and must not sit beside the new record. Removing a
    // file that is not there is no error.
    std::filesystem::remove(folder.file("Moravels_Data.json.bak"));
    installLegacy(legacyWithCompleteAt(c.complete, c.length));
    EXPECT_EQ(fullyMarked(), c.marked);
  }
}

TEST_F(Migration, VersionThreeIsNeverMigratedAgain) {
  // Called for its effect: it creates the current-version record that stored() reads next.
  data();
  RecordData file = stored();
  file["levels"] = legacyWithCompleteAt({1}, 3);
  restart();
  folder.write("Moravels_Data.json", file.dump());
  EXPECT_TRUE(fullyMarked().empty());
  // A migration would have replaced the old list with null, so finding the array intact shows that
  // none ran.
  EXPECT_TRUE(stored()["levels"].is_array());
}
