/*
 * Checks the game's saved progress and settings from two sides: through MoravelsData and through
 * the JSON file it keeps in a temporary folder. The usual path is to change values through data(),
 * call restart() and ask data() again, so that the answer has to come from the file and not from
 * memory. stored() and folder reach that file directly, which lets a test put an older, newer or
 * damaged record in place before data() loads it. Where a test has already loaded the data, it
 * restarts before it replaces the file, and it fetches data() again afterwards.
 */
#include <gtest/gtest.h>

#include "tests/data/FileSizeLimit.h"
#include "tests/data/ProgressFixture.h"

using moravels::MoravelsData;
using platform::RecordData;
using Progress = testing_data::ProgressTest;

TEST_F(Progress, FreshInstallHasOneRecordPerCatalogueEntry) {
  // Loading comes first: this call makes the record that stored() then reads.
  MoravelsData& d = data();
  RecordData file = stored();
  EXPECT_EQ(file["version"], 3);
  EXPECT_EQ(file["levelsList"].size(), 49u);
  EXPECT_EQ(file["levelsList"]["Pack1Level1"]["requiredId"], "Pack2Level0");
  EXPECT_EQ(file["levelsList"]["Pack2Level0"]["requiredId"], "");
  EXPECT_EQ(file["levelsList"]["Pack3Level4"]["cinematic"], true);
  EXPECT_EQ(file["levelsList"]["Pack3Level4"]["flags"], moravels::Level::CINEMATIC);

  EXPECT_TRUE(d.isMusicActive());
  EXPECT_TRUE(d.isFXActive());
  EXPECT_EQ(d.volume(), 1);
  EXPECT_EQ(d.selectedLanguage(), "");

  EXPECT_EQ(entriesWhere([&](const std::string& id) { return d.isLvlComplete(id); }),
            std::set<std::string>{"Pack0Level0"});
  EXPECT_EQ(d.getCompleteLevelsCount(), 0);  // the one complete entry is a cutscene

  struct Open {
    const char* id;
    bool open;
  };
  // Pack3Level6 and Pack2Level0 can be played at once. Pack1Level1 needs Pack2Level0, which is not
  // complete yet, so it stays closed, as does Pack3Level7 until Pack3Level6 is done.
  for (auto [id, open] :
       {Open{"Pack3Level6", true}, Open{"Pack3Level7", false}, Open{"Pack2Level0", true}, Open{"Pack1Level1", false}}) {
    EXPECT_EQ(d.isActive(id), open) << id;
  }

  struct Count {
    const char* pack;
    bool cinematics;
    int count;
  };
  // 49 entries against 45 without cutscenes leaves four cutscenes. The pack is not taken from the
  // start of the id: Pack3Level4 exists, yet Pack3 counts 0 levels.
  for (auto [pack, cinematics, count] : {Count{"", true, 49}, Count{"", false, 45}, Count{"Pack0", false, 15},
                                         Count{"Pack1", true, 32}, Count{"Pack3", true, 0}}) {
    EXPECT_EQ(d.getLvlCount(pack, cinematics), count) << pack << " " << cinematics;
  }
}

TEST_F(Progress, LevelWithoutRecordReadsAsDefaultsAndIgnoresChanges) {
  MoravelsData& d = data();
  // Taken as raw text after data() has made the record, so even a rewrite with other spacing or
  // key order would show up.
  const std::string before = folder.read("Moravels_Data.json");
  d.setLvlComplete("NoSuchLevel", true);
  d.addLvlWinCount("NoSuchLevel", 1);
  d.setLvlBestTime("NoSuchLevel", 12);
  EXPECT_EQ(folder.read("Moravels_Data.json"), before);
  // An unknown id reads as open, not complete and with zero results, so callers need no check of
  // their own before they ask.
  EXPECT_TRUE(d.isActive("NoSuchLevel"));
  EXPECT_FALSE(d.isLvlComplete("NoSuchLevel"));
  EXPECT_EQ(d.LvlWinCount("NoSuchLevel"), 0);
  EXPECT_EQ(d.LvlBestTime("NoSuchLevel"), 0);
  EXPECT_EQ(d.getCompleteLevelsCount("NoSuchPack"), 0);
}

TEST_F(Progress, FirstVisitOfAPackIsReportedOnce) {
  MoravelsData& d = data();
  // The question itself uses up the answer: the first call returns true and clears the mark, so
  // the second and third return false.
  EXPECT_TRUE(d.atomicCheckAndSetFirstTimeInPack("Pack1"));
  EXPECT_FALSE(d.atomicCheckAndSetFirstTimeInPack("Pack1"));
  EXPECT_FALSE(d.atomicCheckAndSetFirstTimeInPack("Pack1"));
  // Setting the mark by hand makes the next question count as a first visit again.
  d.setFirstTimeInPack("Pack1", true);
  EXPECT_TRUE(d.atomicCheckAndSetFirstTimeInPack("Pack1"));
  restart();
  EXPECT_FALSE(data().atomicCheckAndSetFirstTimeInPack("Pack1"));  // written through
  // Each pack has its own mark; using up Pack1's leaves Pack0's alone.
  EXPECT_TRUE(data().atomicCheckAndSetFirstTimeInPack("Pack0"));
}

TEST_F(Progress, CompletingALevelOpensOnlyTheNextOne) {
  MoravelsData& d = data();
  // Works the set out anew at each call, so it can be taken before and after the change.
  auto open = [&] { return entriesWhere([&](const std::string& id) { return d.isActive(id); }); };
  std::set<std::string> before = open();
  d.setLvlComplete("Pack3Level6", true);
  std::set<std::string> after = open();
  std::set<std::string> opened;
  for (const auto& id : after)
    if (!before.count(id)) opened.insert(id);
  EXPECT_EQ(opened, std::set<std::string>{"Pack3Level7"});
  // The loop above sees only levels that opened. If one opened and another closed, the sizes would
  // be equal and this line would fail.
  EXPECT_EQ(after.size(), before.size() + 1);
}

TEST_F(Progress, ResultsAreWrittenThroughAndLeaveOtherFieldsAlone) {
  MoravelsData& d = data();
  // Counts are added to, not replaced: 1 and 1 give 2 wins, while the 3 losses arrive in one call.
  d.addLvlWinCount("Pack0Level4", 1);
  d.addLvlWinCount("Pack0Level4", 1);
  d.addLvlLostCount("Pack0Level4", 3);
  d.setLvlBestTime("Pack0Level4", 60);
  d.setLvlBestTime("Pack0Level4", 75.5);  // stored as given, larger or not
  d.setLvlKeyTaken("Pack0Level4", true);
  d.setLvlCompleteOnTime("Pack0Level4", true);
  // The second call must clear what the first one set, so a setter that only ever adds the mark
  // would fail after the restart.
  d.setLvlCompleteOnTime("Pack0Level4", false);

  restart();
  MoravelsData& again = data();
  EXPECT_EQ(again.LvlWinCount("Pack0Level4"), 2);
  EXPECT_EQ(again.LvlLostCount("Pack0Level4"), 3);
  EXPECT_EQ(again.LvlBestTime("Pack0Level4"), 75.5);
  EXPECT_TRUE(again.isLvlKeyTaken("Pack0Level4"));
  EXPECT_FALSE(again.isLvlCompleteOnTime("Pack0Level4"));
  // Wins, times and keys do not complete a level; only setLvlComplete does that in these tests.
  EXPECT_FALSE(again.isLvlComplete("Pack0Level4"));
  EXPECT_EQ(stored()["levelsList"]["Pack0Level4"]["packId"], "Pack0");
  EXPECT_EQ(again.getKeyTakenLevelsCount("Pack0"), 1);
  EXPECT_EQ(again.getKeyTakenLevelsCount("Pack1"), 0);
}

TEST_F(Progress, CountsWrapAsThirtyTwoBitIntegers) {
  MoravelsData& d = data();
  d.addLvlWinCount("Pack0Level4", 2147483647);
  d.addLvlWinCount("Pack0Level4", 1);
  // 2147483647 + 1 wraps to -2147483648. It is written as a subtraction because 2147483648 does
  // not fit an int. Plain signed overflow is undefined in C++, so the sum has to be formed in a
  // way that wraps.
  EXPECT_EQ(d.LvlWinCount("Pack0Level4"), -2147483647 - 1);
}

TEST_F(Progress, SettingsAreSavedAndTheLanguageReachesTheTexts) {
  MoravelsData& d = data();
  d.setMusicActive(false);
  d.setFXActive(false);
  d.setVolume(0.25);
  d.setSelectedLanguage("en");
  // LANG is shared by all texts, so the choice takes effect at once, before any restart.
  EXPECT_EQ(moravels::MultilangString::LANG, "en");
  restart();
  EXPECT_FALSE(data().isMusicActive());
  EXPECT_FALSE(data().isFXActive());
  // 0.25 has an exact binary form, so comparing with == is sound after the trip through JSON text.
  EXPECT_EQ(data().volume(), 0.25);
  EXPECT_EQ(data().selectedLanguage(), "en");
}

TEST_F(Progress, EraseAndResetStartProgressAfresh) {
  data().setLvlComplete("Pack3Level6", true);
  data().setMusicActive(false);
  data().atomicCheckAndSetFirstTimeInPack("Pack0");

  data().resetOnlyGameData();
  EXPECT_FALSE(data().isLvlComplete("Pack3Level6"));
  // A reset gives the starting state, not an empty one: Pack0Level0 is complete again, just as on
  // a fresh install.
  EXPECT_TRUE(data().isLvlComplete("Pack0Level0"));
  EXPECT_TRUE(data().atomicCheckAndSetFirstTimeInPack("Pack0"));
  EXPECT_FALSE(data().isMusicActive());  // settings stay

  data().setLvlComplete("Pack3Level6", true);
  data().eraseData();
  // Fetched again after the erase. Music was switched off above and survived the first reset, so
  // finding it on now shows that eraseData() clears settings too.
  MoravelsData& fresh = data();
  EXPECT_FALSE(fresh.isLvlComplete("Pack3Level6"));
  EXPECT_TRUE(fresh.isLvlComplete("Pack0Level0"));
  EXPECT_TRUE(fresh.isMusicActive());
  EXPECT_EQ(stored()["levelsList"].size(), 49u);
}

// A record made when the catalogue was shorter: the level that came later
// gets its record, and the one after it needs it again.
TEST_F(Progress, LevelsTheCatalogueGainedAreAddedAtStart) {
  data().setLvlComplete("Pack3Level6", true);
  data().setLvlComplete("Pack3Level7", true);
  RecordData old = stored();
  old["levelsList"].erase("Pack3Level8");
  // Together with the erased entry this rebuilds the shorter chain, in which Pack3Level9 follows
  // Pack3Level7 directly.
  old["levelsList"]["Pack3Level9"]["requiredId"] = "Pack3Level7";
  restart();
  folder.write("Moravels_Data.json", old.dump());

  MoravelsData& d = data();
  EXPECT_TRUE(stored()["levelsList"].contains("Pack3Level8"));
  EXPECT_TRUE(d.isActive("Pack3Level8"));
  // Pack3Level7 is complete, so with the old link this level would be open. Finding it closed
  // proves that its requiredId was set back to Pack3Level8.
  EXPECT_FALSE(d.isActive("Pack3Level9"));
  EXPECT_TRUE(d.isLvlComplete("Pack3Level7"));  // progress kept
  d.setLvlComplete("Pack3Level8", true);
  EXPECT_TRUE(d.isActive("Pack3Level9"));
  EXPECT_TRUE(stored()["levelsList"]["Pack3Level8"]["flags"].get<int>() & moravels::Level::COMPLETE);
}

TEST_F(Progress, NewerFormatIsReadAsItIsAndNotRepairedAtStart) {
  // Version 4 is above the 3 this code writes. The record has no level list, so a repair at start
  // would have to add one and change the text.
  const std::string newer = R"({"exist": true, "version": 4, "musicActive": true, "fxActive": false})";
  folder.write("Moravels_Data.json", newer);
  MoravelsData& d = data();
  EXPECT_EQ(folder.read("Moravels_Data.json"), newer);
  // On a fresh install this level is closed; here it has no record and so reads as open.
  EXPECT_TRUE(d.isActive("Pack3Level7"));
  EXPECT_FALSE(d.isLvlComplete("Pack0Level0"));
  EXPECT_EQ(d.getCompleteLevelsCount(), 0);
  d.setLvlComplete("Pack0Level3", true);
  // The change finds no level record to go into, so the newer file keeps its exact bytes.
  EXPECT_EQ(folder.read("Moravels_Data.json"), newer);
  EXPECT_TRUE(d.isMusicActive());
  EXPECT_FALSE(d.isFXActive());
}

struct DamagedRecord {
  const char* label;
  std::string content;
};

// A damaged record is kept aside; the backup's progress is taken when there
// is one, else the game starts fresh. Nothing throws during start-up.
TEST_F(Progress, DamagedRecordFallsBackOnItsBackup) {
  data().setLvlComplete("Pack3Level6", true);
  data().setLvlComplete("Pack3Level7", true);  // the backup holds Pack3Level6 only
  const RecordData good = stored();
  // Each lambda runs at once and spoils its own copy of the good record in one place, so every
  // case differs from a valid file by a single fault.
  const std::vector<DamagedRecord> cases{
      {"wrong type of flags",
       [&] {
         RecordData r = good;
         r["levelsList"]["Pack3Level6"]["flags"] = "x";
         return r.dump();
       }()},
      {"wrong type of a switch",
       [&] {
         RecordData r = good;
         // The number 1 is not accepted for a switch: the stored type has to be a JSON boolean.
         r["musicActive"] = 1;
         return r.dump();
       }()},
      {"level list not a map",
       [&] {
         RecordData r = good;
         r["levelsList"] = RecordData::array();
         return r.dump();
       }()},
      {"truncated", good.dump().substr(0, 200)},
  };
  // The rounds build on each other. Each ends by completing Pack3Level7 again, which leaves a good
  // record and a backup that still holds Pack3Level6 only, ready for the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Removes what the last round set aside, so the count of one below speaks for this case alone.
    for (const auto& name : folder.filesStartingWith("Moravels_Data.json.damaged-"))
      std::filesystem::remove(folder.file(name));
    restart();
    folder.write("Moravels_Data.json", c.content);
    MoravelsData* d = nullptr;
    ASSERT_NO_THROW(d = &data());
    EXPECT_TRUE(d->isLvlComplete("Pack3Level6"));
    // Tells the backup from the main record: the damaged file had this level complete, the backup
    // did not.
    EXPECT_FALSE(d->isLvlComplete("Pack3Level7"));
    ASSERT_EQ(folder.filesStartingWith("Moravels_Data.json.damaged-").size(), 1u);
    // The backup stays as it was: the damaged file it would replace is gone.
    d->setLvlComplete("Pack3Level7", true);
  }
  // With no usable backup either, the game starts fresh.
  restart();
  std::filesystem::remove(folder.file("Moravels_Data.json.bak"));
  folder.write("Moravels_Data.json", R"({"exist": true, "version": 3, "levelsList": {"Pack3Level6": {"flags": "x"}}})");
  EXPECT_FALSE(data().isLvlComplete("Pack3Level6"));
  EXPECT_TRUE(data().isLvlComplete("Pack0Level0"));
}

TEST_F(Progress, RefusedWriteKeepsTheProgressInMemory) {
  // Makes the record before the limit applies, so that the write refused below is the one for the
  // level and not the first save.
  data();
  {
    // Holds until the end of the block. The record is far longer than 16 bytes, so saving it fails
    // while the setter still returns normally.
    testing_data::FileSizeLimit full(16);
    EXPECT_NO_THROW(data().setLvlComplete("Pack3Level6", true));
  }
  EXPECT_TRUE(data().isLvlComplete("Pack3Level6"));
  EXPECT_FALSE(folder.errors.empty());
  data().setLvlComplete("Pack3Level7", true);  // the next write carries both
  restart();
  EXPECT_TRUE(data().isLvlComplete("Pack3Level6"));
  EXPECT_TRUE(data().isLvlComplete("Pack3Level7"));
}
