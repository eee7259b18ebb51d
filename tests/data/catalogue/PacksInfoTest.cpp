/*
 * Pins the level catalogue to literal values: pack order, entry counts, time limits, cutscene
 * positions, numbering and translated names. A deliberate change to the catalogue therefore has to
 * be repeated here. The catalogue is shared by the whole process and numbering alters its entries
 * in place, so the fixture undoes that after each test. Lookups by level id cover the listed packs
 * alone, while the unlisted ones are reached through their own accessors.
 */
#include <gtest/gtest.h>

#include <set>

#include "packsInfo/PacksInfo.h"
#include "utils/MultilangString.h"

using moravels::LevelInfo;
using moravels::PackInfo;
using moravels::PacksInfo;

namespace {

class Catalogue : public ::testing::Test {
 protected:
  // Without this reset the check for a zero `consecutive` would depend on whether the numbering
  // test ran earlier in the same process.
  ~Catalogue() override {
    PacksInfo::resetConsecutive();
    moravels::MultilangString::reset();
  }
};

// Returns null when no listed pack holds the id. The entry stays owned by its pack.
const LevelInfo* find(const std::string& id) {
  for (const auto& pack : PacksInfo::packs())
    for (const auto& entry : pack->levelsInfo)
      if (entry->levelId == id) return entry.get();
  return nullptr;
}

}  // namespace

TEST_F(Catalogue, ListedPacksAndTheirEntries) {
  const auto& packs = PacksInfo::packs();
  ASSERT_EQ(packs.size(), 2u);
  struct Expect {
    const char* id;
    int index;
    size_t entries;
    int cutscenes;
  };
  const Expect expected[] = {{"Pack0", 0, 17, 2}, {"Pack1", 1, 32, 2}};
  std::set<std::string> ids;
  size_t total = 0;
  for (size_t p = 0; p < packs.size(); ++p) {
    const PackInfo& pack = *packs[p];
    EXPECT_EQ(pack.packId, expected[p].id);
    EXPECT_EQ(pack.packIndex, expected[p].index);
    ASSERT_EQ(pack.levelsInfo.size(), expected[p].entries);
    int cutscenes = 0;
    for (size_t i = 0; i < pack.levelsInfo.size(); ++i) {
      const LevelInfo& e = *pack.levelsInfo[i];
      // `index` counts from 0 within the pack, cutscenes included.
      EXPECT_EQ(e.index, i) << e.levelId;
      EXPECT_EQ(e.packId, pack.packId) << e.levelId;
      EXPECT_EQ(e.consecutive, 0u);
      if (e.isCinematic) {
        ++cutscenes;
        EXPECT_EQ(e.time, 0u) << e.levelId;
      }
      ids.insert(e.levelId);
      ++total;
    }
    EXPECT_EQ(cutscenes, expected[p].cutscenes);
    // The cutscenes stand first and last.
    EXPECT_TRUE(pack.levelsInfo.front()->isCinematic);
    EXPECT_TRUE(pack.levelsInfo.back()->isCinematic);
  }
  // 17 entries of Pack0 and 32 of Pack1.
  EXPECT_EQ(total, 49u);
  EXPECT_EQ(ids.size(), total);  // no level id twice

  struct Limit {
    const char* id;
    unsigned time;
  };
  for (auto [id, time] : {Limit{"Pack3Level6", 180}, Limit{"Pack0Level4", 65}, Limit{"Pack0Level12", 210},
                          Limit{"Pack1Level7", 270}, Limit{"Pack2Level7", 71}, Limit{"Pack3Level3", 250}}) {
    ASSERT_NE(find(id), nullptr) << id;
    EXPECT_EQ(find(id)->time, time) << id;
  }
  // The prefix of a level id does not tell which pack lists it: Pack1Level0 closes Pack0, and
  // Pack3Level4 closes Pack1.
  EXPECT_EQ(PacksInfo::pack0()->levelsInfo[16]->levelId, "Pack1Level0");
  EXPECT_EQ(PacksInfo::pack1()->levelsInfo[31]->levelId, "Pack3Level4");
}

TEST_F(Catalogue, UnlistedPacks) {
  EXPECT_EQ(PacksInfo::pack2()->packIndex, 2);
  EXPECT_TRUE(PacksInfo::pack2()->levelsInfo.empty());
  const auto& pack3 = PacksInfo::pack3()->levelsInfo;
  ASSERT_EQ(pack3.size(), 15u);
  EXPECT_TRUE(pack3[0]->isCinematic);
  EXPECT_EQ(pack3[1]->time, 11u);
  EXPECT_EQ(pack3[14]->levelId, "Pack3Level14");
  EXPECT_EQ(pack3[14]->time, 22u);
  // These entries carry the pack id Pack2 although they are reached through pack3().
  EXPECT_EQ(pack3[14]->packId, "Pack2");
  // findPack does not know this id, even though pack3() returns a filled pack.
  EXPECT_EQ(PacksInfo::findPack("Pack3"), nullptr);
  EXPECT_EQ(PacksInfo::findPack("Pack1"), PacksInfo::pack1());
}

TEST_F(Catalogue, ConsecutiveNumbersThePlayableEntries) {
  for (const auto& pack : PacksInfo::packs()) pack->updateConsecutive();
  struct Case {
    const char* id;
    unsigned consecutive;
  };
  // Only playable entries advance the number. In Pack0 the opening cutscene has 0, the 15 playable
  // entries have 1 to 15, and the closing cutscene repeats 15. Pack1 starts again at 0, runs from
  // 1 to 30 and ends on 30 once more.
  for (auto [id, consecutive] :
       {Case{"Pack0Level0", 0}, Case{"Pack3Level6", 1}, Case{"Pack0Level3", 6}, Case{"Pack0Level12", 15},
        Case{"Pack1Level0", 15}, Case{"Pack2Level0", 0}, Case{"Pack1Level1", 1}, Case{"Pack2Level1", 14},
        Case{"Pack3Level3", 30}, Case{"Pack3Level4", 30}}) {
    EXPECT_EQ(find(id)->consecutive, consecutive) << id;
  }
  for (const auto& pack : PacksInfo::packs())
    for (size_t i = 1; i + 1 < pack->levelsInfo.size(); ++i) EXPECT_EQ(pack->levelsInfo[i]->consecutive, i);
}

TEST_F(Catalogue, PackNameFollowsTheCurrentLanguage) {
  moravels::MultilangString::CONTENT = moravels::MultilangString::parse(
      "<content><Pack1><en>Jump Yelba, jump!</en><es>\xC2\xA1Salta Yelba, salta!</es></Pack1></content>", "texts.xml");
  const PackInfo& pack = *PacksInfo::pack1();
  // The name is resolved at each value() call, so the same pack reference follows a change of
  // LANG.
  moravels::MultilangString::LANG = "es";
  EXPECT_EQ(pack.packName.value(), "\xC2\xA1Salta Yelba, salta!");
  // The content has no French text, so the English one is used.
  moravels::MultilangString::LANG = "fr";
  EXPECT_EQ(pack.packName.value(), "Jump Yelba, jump!");
}
