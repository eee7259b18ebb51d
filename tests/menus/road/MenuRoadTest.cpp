// The road from the splash through the main menu and the pack carousel to
// the level map, its opening cutscene and a level, by taps on the stage.
#include <gtest/gtest.h>

#include "../MenusFixture.h"
#include "display/ui/Label.h"
#include "packsInfo/PacksInfo.h"
#include "platform/ui/ToggleButton.h"
#include "screens/KestrovaScreen.h"
#include "screens/PacksScreen.h"
#include "screens/cinematics/CinematicScreen.h"
#include "themes/tiles/LevelItemRenderer.h"
#include "themes/tiles/PackItemRenderer.h"

using namespace moravels;

namespace {

class MenuRoad : public menus_testing::MenusWorld {
 protected:
  // The map of a pack, with its opening cutscene already seen.
  std::shared_ptr<LevelsScreen> openMap(const std::shared_ptr<PackInfo>& pack) {
    MoravelsData::instance().setFirstTimeInPack(pack->packId, false);
    Moravels::currentPackInfo = pack;
    goTo(Moravels::LEVELS);
    return screen<LevelsScreen>();
  }
};

TEST_F(MenuRoad, SplashMainPacksOpeningCutsceneMapAndALevel) {
  startToSplash();
  runFor(KestrovaScreen::DELAY_MS / 1000.0 + 0.1);
  ASSERT_TRUE(settle());
  ASSERT_EQ(screenId(), "Main");
  runFor(3.6);  // the whole entry animation
  auto main = screen<MainScreen>();
  ASSERT_TRUE(main && main->playButton);
  tap(*main->playButton);
  tap(*main->playButton);  // answered once
  ASSERT_TRUE(settle());
  ASSERT_EQ(screenId(), "Packs");

  runFor(0.6);
  auto packs = screen<PacksScreen>();
  ASSERT_TRUE(packs && packs->title);
  EXPECT_EQ(packs->currentPage(), 0);
  EXPECT_EQ(Moravels::currentPackInfo, PacksInfo::packs().front());
  EXPECT_TRUE(packs->tiles[0]->isSelected());
  EXPECT_FALSE(packs->tiles[1]->isSelected());
  EXPECT_EQ(packs->title->text(), PacksInfo::packs().front()->packName.value());
  EXPECT_FLOAT_EQ(packs->row->horizontalScrollPosition(), 0);

  tap(*packs->tiles[0]->button);
  ASSERT_TRUE(settle());
  ASSERT_EQ(screenId(), "Levels");
  // First visit: nothing is built, the opening cutscene follows a frame later.
  auto firstVisit = screen<LevelsScreen>();
  EXPECT_FALSE(firstVisit->map);
  EXPECT_TRUE(firstVisit->leavingForCinematic());
  frame();
  ASSERT_TRUE(settle());
  ASSERT_EQ(screenId(), "Cinematic");
  const auto& pack0 = PacksInfo::packs().front();
  EXPECT_EQ(Moravels::currentLevelInfo, pack0->levelsInfo.front());
  EXPECT_TRUE(MoravelsData::instance().isLvlComplete(pack0->levelsInfo.front()->levelId));

  // The cutscene plays; its Levels button leads back to the map.
  auto cutscene = screen<CinematicScreen>();
  ASSERT_TRUE(cutscene);
  ASSERT_TRUE(runUntil([&] { return cutscene->started(); }));
  tap(*cutscene->btnLevels);
  ASSERT_TRUE(settle());
  ASSERT_EQ(screenId(), "Levels");
  auto map = screen<LevelsScreen>();
  ASSERT_TRUE(map->map);
  ASSERT_EQ(map->tiles.size(), pack0->levelsInfo.size());
  EXPECT_TRUE(map->content->isFlattened());
  EXPECT_TRUE(map->tiles[1]->button->isEnabled());
  EXPECT_FALSE(map->tiles[2]->button->isEnabled());

  tap(*map->tiles[2]->button);  // locked: nothing happens
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Levels");
  tap(*map->tiles[1]->button);
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Game");
  EXPECT_EQ(Moravels::currentLevelInfo, pack0->levelsInfo[1]);
}

TEST_F(MenuRoad, MapNumbersPlayableEntriesAndPlacesCutscenesInColumnsOfTheirOwn) {
  startToSplash();
  const auto& pack0 = PacksInfo::packs().front();
  PacksInfo::resetConsecutive();
  auto map = openMap(pack0);
  ASSERT_TRUE(map->map);
  const auto& entries = pack0->levelsInfo;
  unsigned expected = 0;
  for (const auto& entry : entries) {
    if (!entry->isCinematic) ++expected;
    EXPECT_EQ(entry->consecutive, expected) << entry->levelId;
  }
  EXPECT_EQ(entries.front()->consecutive, 0u);
  EXPECT_EQ(entries.back()->consecutive, entries[entries.size() - 2]->consecutive);
  // Tiles stand on the column and row pitches; cutscenes in the middle row.
  // At 640 x 360: columns 96 apart from x = 30, rows at 0, 67 and 135.
  const auto cells = LevelsScreen::cellsFor(*pack0);
  const float rows[] = {0, 67, 135};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_FLOAT_EQ(map->tiles[i]->x, 30.f + 96.f * float(cells[i].column)) << i;
    EXPECT_FLOAT_EQ(map->tiles[i]->y, rows[cells[i].row]) << i;
  }
  EXPECT_GT(map->footprints->numQuads(), 0);
}

TEST_F(MenuRoad, ALevelOpensOnceTheEntryBeforeItIsComplete) {
  startToSplash();
  const auto& pack0 = PacksInfo::packs().front();
  auto& store = MoravelsData::instance();
  store.setLvlComplete(pack0->levelsInfo[0]->levelId, true);
  store.setLvlComplete(pack0->levelsInfo[1]->levelId, true);
  store.setLvlKeyTaken(pack0->levelsInfo[1]->levelId, true);
  auto map = openMap(pack0);
  ASSERT_TRUE(map->map);
  EXPECT_TRUE(map->tiles[1]->button->isEnabled());
  EXPECT_TRUE(map->tiles[2]->button->isEnabled());
  EXPECT_FALSE(map->tiles[3]->button->isEnabled());
  EXPECT_FALSE(map->tiles.back()->button->isEnabled());
}

TEST_F(MenuRoad, OpeningCutscenePlaysOnceTheFirstEntryHasOpened) {
  startToSplash();
  // The second pack's first entry requires nothing: its first visit plays it.
  const auto& pack1 = PacksInfo::packs()[1];
  Moravels::currentPackInfo = pack1;
  goTo(Moravels::LEVELS);
  frame();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Cinematic");
  EXPECT_TRUE(MoravelsData::instance().isActive(pack1->levelsInfo[1]->levelId));
  goTo(Moravels::LEVELS);
  EXPECT_TRUE(screen<LevelsScreen>()->map);
}

TEST_F(MenuRoad, MapKeepsItsScrollForThePackAndOpensOtherPacksAtTheStart) {
  startToSplash();
  const auto& packs = PacksInfo::packs();
  MoravelsData::instance().setFirstTimeInPack(packs[1]->packId, false);
  auto map = openMap(packs[0]);
  map->map->setHorizontalScrollPosition(150.5f);
  tap(*map->backButton);
  ASSERT_TRUE(settle());
  ASSERT_EQ(screenId(), "Packs");
  EXPECT_EQ(LevelsScreen::lastScroll, 150);

  map = openMap(packs[0]);
  EXPECT_FLOAT_EQ(map->map->horizontalScrollPosition(), 150);
  // Left by a tile: the scroll is kept too.
  map->map->setHorizontalScrollPosition(40);
  tap(*map->tiles[1]->button);
  ASSERT_TRUE(settle());
  EXPECT_EQ(LevelsScreen::lastScroll, 40);
  map = openMap(packs[0]);
  EXPECT_FLOAT_EQ(map->map->horizontalScrollPosition(), 40);

  map = openMap(packs[1]);
  EXPECT_FLOAT_EQ(map->map->horizontalScrollPosition(), 0);
  map = openMap(packs[0]);
  EXPECT_FLOAT_EQ(map->map->horizontalScrollPosition(), 0);
}

TEST_F(MenuRoad, LeavingReleasesTheScreensTweensAndBackKeyHandler) {
  startToSplash();
  goTo(Moravels::PACKS);
  auto packs = screen<PacksScreen>();
  std::shared_ptr<platform::DisplayObject> title = packs->title, row = packs->row;
  ASSERT_TRUE(platform::AnimationClock::main()->containsTweens(title.get()));
  packs->backButtonHandler();  // the hardware back key: to the main menu while the title drops
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Main");
  EXPECT_TRUE(packs->isDisposed());
  EXPECT_FALSE(platform::AnimationClock::main()->containsTweens(title.get()));
  EXPECT_FALSE(platform::AnimationClock::main()->containsTweens(row.get()));
  EXPECT_FALSE(packs->backButtonHandler);
}

}  // namespace
