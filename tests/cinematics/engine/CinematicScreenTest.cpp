// The cutscene screen entered through the real start-up on the generated
// application folder (null renderer, 640 x 360).
#include <gtest/gtest.h>

#include "../../menus/MenusFixture.h"
#include "app/Config.h"
#include "app/SoundPolicyBackend.h"
#include "data/MoravelsData.h"
#include "packsInfo/PackInfo.h"
#include "packsInfo/PacksInfo.h"
#include "platform/loader/LoaderQueue.h"
#include "platform/runtime/ApplicationFolder.h"
#include "screens/FooScreenRedirect.h"
#include "screens/cinematics/Cinematic.h"
#include "screens/cinematics/CinematicScreen.h"
#include "utils/MultiTextureAtlas.h"

using namespace moravels;

namespace {

// A square button's place: expectRow compares side with both the width and the height.
struct Box {
  float x, y, side;
};

// Tests set the entry with choose, switch to the screen and wait for started(), because the
// cutscene begins only once its loads are done. enter does all three. Tests that must catch the
// screen earlier, or use a pack of their own, do the steps themselves.
class CutsceneScreen : public menus_testing::MenusWorld {
 protected:
  void SetUp() override {
    MenusWorld::SetUp();
    startToSplash();
    // The level map would otherwise hand a first visit straight back to the cutscene.
    for (const auto& pack : PacksInfo::packs()) MoravelsData::instance().setFirstTimeInPack(pack->packId, false);
  }
  // Makes the entry current without entering the screen.
  void choose(const std::string& id) {
    // Both loops run to the end, so an id listed in more than one pack leaves the last match
    // current. The pack and the entry are set together, since Continue works out the next entry
    // from them.
    for (const auto& pack : PacksInfo::packs())
      for (const auto& entry : pack->levelsInfo)
        if (entry->levelId == id) Moravels::currentPackInfo = pack, Moravels::currentLevelInfo = entry;
    ASSERT_TRUE(Moravels::currentLevelInfo && Moravels::currentLevelInfo->levelId == id);
  }
  void enter(const std::string& id) {
    choose(id);
    goTo(Moravels::CINEMATIC);
    // The screen pointer is checked before started() because the wait may begin before the
    // cutscene screen is in place. Five seconds is the limit for its loads.
    ASSERT_TRUE(runUntil([&] { return cutscene() && cutscene()->started(); }, 5));
  }
  std::shared_ptr<CinematicScreen> cutscene() const { return screen<CinematicScreen>(); }
  // Says whether the application folder holds any cutscene file for the id. Tests compare this
  // with the loaded atlas, so they hold both with and without generated art.
  static bool hasArt(const std::string& id) {
    return !AssetsManager::instance().getURLsWithPattern("cinematics/", id).empty();
  }
  // Without a sound backend the answer is false, so an expectation that a sound plays needs one,
  // while an expectation of silence is also met without it.
  static bool playing(const std::string& sound) {
    const auto& sounds = Config::links().sounds;
    return sounds && sounds->isPlaying(sound);
  }
  // Sends the event straight to the button, with no touch or hit test, so tests can read what the
  // handler changed on the very next line.
  static void press(platform::Button& button) { button.dispatchEventWith(platform::ControlEvent::TRIGGERED); }
  // The boxes must come in the order Levels, Replay, Continue. The tolerance of 0.01 absorbs float
  // rounding in places such as 445.6.
  static void expectRow(const CinematicScreen& s, const Box (&boxes)[3]) {
    const platform::Button* buttons[] = {s.btnLevels.get(), s.btnReplay.get(), s.btnNext.get()};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(buttons[i]->name);
      EXPECT_NEAR(buttons[i]->x, boxes[i].x, 0.01);
      EXPECT_NEAR(buttons[i]->y, boxes[i].y, 0.01);
      EXPECT_NEAR(buttons[i]->width(), boxes[i].side, 0.01);
      EXPECT_NEAR(buttons[i]->height(), boxes[i].side, 0.01);
    }
  }
  // Levels, Replay, Continue on a 640 x 360 viewport.
  static constexpr Box kPlaying[3] = {{445.6f, 295.2f, 54}, {510.4f, 295.2f, 54}, {575.2f, 295.2f, 54}};
  // At the end the side is 0.25 * 360 = 90 and the top is 0.8 * 360 - 45 = 243. Replay is centred
  // at 320 - 45 = 275, and its neighbours leave gaps of 5: 275 - 5 - 90 = 180 and 275 + 90 + 5 =
  // 370.
  static constexpr Box kEnded[3] = {{180, 243, 90}, {275, 243, 90}, {370, 243, 90}};
};

TEST_F(CutsceneScreen, PlaysEndsAndReplaysWithTheButtonsInTheirRows) {
  enter("Pack0Level0");
  auto s = cutscene();
  ASSERT_TRUE(s->screen);
  EXPECT_EQ(s->forLoad, std::vector<std::string>{"Pack0Level0"});
  EXPECT_EQ(s->screen->soundName, "cinematico_1_inicio_comprimido");
  ASSERT_EQ(s->screen->scenes.size(), 5u);
  // Fitted to the viewport's height and centred.
  EXPECT_FLOAT_EQ(s->screen->scaleX, 0.8f);
  // The scale is 360 / 450 = 0.8, which makes the 800 wide stage exactly 640 wide, so centring
  // leaves no margin at the left.
  EXPECT_FLOAT_EQ(s->screen->x, 0);
  // The buttons stand above the cutscene, Continue first in their container.
  EXPECT_EQ(s->getChildIndex(s->buttonContainer.get()), s->numChildren() - 1);
  EXPECT_EQ(s->buttonContainer->getChildAt(0), s->btnNext);
  EXPECT_EQ(bool(SequenceManager::getAtlas("Pack0Level0")), hasArt("Pack0Level0"));
  // The sound is expected only where its file was generated; the name check above holds either
  // way.
  if (platform::applicationFolder().exists("sounds/FX/cinematico_1_inicio_comprimido.mp3")) {
    EXPECT_TRUE(playing("cinematico_1_inicio_comprimido"));
  }
  // The buttons move to their row over time, so the places are compared only after they have had
  // 1.1 seconds to arrive.
  runFor(1.1);
  expectRow(*s, kPlaying);

  // Scene indexes run from 0 to 4, so 5 means that the last scene is over. The whole cutscene
  // lasts 1002 frames, 16.7 seconds at 60 a second, which fits the limit of 20.
  ASSERT_TRUE(runUntil([&] { return s->screen->currentScene == 5; }, 20));
  runFor(1.1);
  expectRow(*s, kEnded);

  // Replay must reset the scene at once, bring the buttons back to the corner and let the cutscene
  // reach its end a second time.
  press(*s->btnReplay);
  EXPECT_EQ(s->screen->currentScene, 0);
  runFor(1.1);
  expectRow(*s, kPlaying);
  ASSERT_TRUE(runUntil([&] { return s->screen->currentScene == 5; }, 20));
  runFor(1.1);
  expectRow(*s, kEnded);
}

TEST_F(CutsceneScreen, LevelsAndTheBackKeyLeaveAndFreeTheAtlases) {
  enter("Pack0Level0");
  // A weak pointer keeps the test from prolonging the cutscene's life. The check after the press
  // needs the screen to hold it still: the cutscene is disposed at once, before the transition to
  // the level map has run.
  std::weak_ptr<Cinematic> film = cutscene()->screen;
  press(*cutscene()->btnLevels);
  EXPECT_TRUE(film.lock()->isDisposed());
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Levels");
  EXPECT_FALSE(SequenceManager::getAtlas("Pack0Level0"));

  // The second visit leaves by the back key instead, and also shows that the atlas can be loaded
  // again after it was freed.
  enter("Pack0Level0");
  cutscene()->backButtonHandler();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Levels");
  EXPECT_FALSE(SequenceManager::getAtlas("Pack0Level0"));
}

TEST_F(CutsceneScreen, TheBackKeyWhileTheAtlasesLoadStartsNothing) {
  choose("Pack0Level0");
  // Goes to the screen without waiting, so that its loader can still be given more work.
  root()->gotoScreen(Moravels::CINEMATIC);
  auto s = cutscene();
  ASSERT_TRUE(s && s->pngLoader);
  // Pictures that take longer to load than the transition lasts.
  const std::string picture = s->pngLoader->items().empty() ? "interface/working.png" : s->pngLoader->items()[0]->path;
  // Each copy gets its own name, slow0 to slow199. With no art queued, an interface picture stands
  // in, so the load is long even without generated cutscene files.
  for (int i = 0; i < 200; ++i) s->pngLoader->appendRaw(picture, "slow" + std::to_string(i));
  ASSERT_TRUE(settle());
  // Makes sure the case is the intended one: the transition is over and the loads are not.
  ASSERT_FALSE(s->started());
  s->backButtonHandler();
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Levels");
  // Gives the remaining loads time to finish after the screen was left; their completion must
  // neither start the cutscene nor bring its atlas back.
  runFor(2);
  EXPECT_FALSE(s->started());
  EXPECT_FALSE(SequenceManager::getAtlas("Pack0Level0"));
}

TEST_F(CutsceneScreen, ContinueFromTheOpeningCutsceneStopsTheMusicAndStartsTheFirstLevel) {
  enter("Pack0Level0");
  runFor(0.5);
  press(*cutscene()->btnNext);
  EXPECT_FALSE(playing("cinematico_1_inicio_comprimido"));
  // The cutscene is entry 0 of its pack, so the next is entry 1. It is already current before the
  // transition to the game has run.
  EXPECT_EQ(Moravels::currentLevelInfo, PacksInfo::pack0()->levelsInfo[1]);
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Game");
  EXPECT_FALSE(SequenceManager::getAtlas("Pack0Level0"));
}

TEST_F(CutsceneScreen, ContinueOnThePacksLastEntryLeadsToThePacksOnly) {
  enter("Pack1Level0");
  const auto entry = Moravels::currentLevelInfo;
  // The case depends on this cutscene closing the first pack: with no entry after it, Continue
  // leads to the packs and leaves the current entry as it was.
  ASSERT_EQ(entry, PacksInfo::pack0()->levelsInfo.back());
  press(*cutscene()->btnNext);
  ASSERT_TRUE(settle());
  EXPECT_EQ(screenId(), "Packs");
  EXPECT_EQ(Moravels::currentLevelInfo, entry);
}

TEST_F(CutsceneScreen, ACutsceneAfterACutsceneComesBackThroughTheRedirect) {
  // A pack made for this test puts two cutscenes next to each other. It is not in PacksInfo, where
  // choose looks, so the current pack and entry are set by hand.
  std::vector<std::shared_ptr<LevelInfo>> entries{std::make_shared<LevelInfo>("Pack0Level0", 0, 0, true, "PackT"),
                                                  std::make_shared<LevelInfo>("Pack1Level0", 1, 0, true, "PackT")};
  Moravels::currentPackInfo = std::make_shared<PackInfo>(0, "PackT", entries);
  Moravels::currentLevelInfo = entries[0];
  goTo(Moravels::CINEMATIC);
  ASSERT_TRUE(runUntil([&] { return cutscene()->started(); }, 5));
  press(*cutscene()->btnNext);
  EXPECT_EQ(FooScreenRedirect::redirectTo, "Cinematic");
  ASSERT_TRUE(settle());
  // The way from one cutscene to the next passes through a screen of its own, which then moves on
  // without a press. Hence the first wait ends at Redirect and a second one follows.
  EXPECT_EQ(screenId(), "Redirect");
  ASSERT_TRUE(runUntil([&] { return screenId() == "Cinematic" && !root()->isTransitionActive(); }, 3));
  EXPECT_EQ(cutscene()->currentScene, "Pack1Level0");
}

TEST_F(CutsceneScreen, TheSecondPacksOpeningLoadsAndFreesBothAtlases) {
  enter("Pack2Level0");
  auto s = cutscene();
  EXPECT_EQ(s->forLoad, (std::vector<std::string>{"Pack1Level0", "Pack2Level0"}));
  // The three scenes of Pack1Level0 play first, followed by the four of Pack2Level0 itself.
  ASSERT_EQ(s->screen->scenes.size(), 7u);
  EXPECT_EQ(s->screen->soundName, "cinematico_2_final_comprimido");
  for (const char* id : {"Pack1Level0", "Pack2Level0"})
    EXPECT_EQ(bool(SequenceManager::getAtlas(id)), hasArt(id)) << id;
  press(*s->btnLevels);
  ASSERT_TRUE(settle());
  for (const char* id : {"Pack1Level0", "Pack2Level0"}) EXPECT_FALSE(SequenceManager::getAtlas(id)) << id;
}

TEST_F(CutsceneScreen, EveryDefinitionIsMadeByItsClassName) {
  struct Expected {
    const char* id;
    const char* sound;
    std::size_t scenes;
  };
  for (const Expected& e : {Expected{"Pack0Level0", "cinematico_1_inicio_comprimido", 5},
                            Expected{"Pack1Level0", "cinematico_1_final_comprimido", 3},
                            Expected{"Pack2Level0", "cinematico_2_final_comprimido", 7},
                            Expected{"Pack3Level4", "cinematico_2_final_comprimido", 4}}) {
    SCOPED_TRACE(e.id);
    choose(e.id);
    // The definition exists as soon as the screen is entered, so there is no wait for started().
    // Going back to the level map at the end of each round makes the next one enter the screen
    // afresh.
    goTo(Moravels::CINEMATIC);
    auto s = cutscene();
    ASSERT_TRUE(s->screen);
    EXPECT_EQ(s->screen->soundName, e.sound);
    EXPECT_EQ(s->screen->scenes.size(), e.scenes);
    goTo(Moravels::LEVELS);
  }
}

}  // namespace
