/*
 * Checks that one call of the reset restores the game's mutable static state. A table gives each
 * static a change and a test of its starting value, and four passes run over it: everything is at
 * its start, everything is changed, each change is seen to have taken, and after the reset
 * everything is at its start again. A static added to the table needs a change that its own start
 * test can detect.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "HeadlessSetup.h"
#include "app/Config.h"
#include "app/Input.h"
#include "app/Moravels.h"
#include "data/MoravelsData.h"
#include "data/ShareManager.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "entity/Entity.h"
#include "entity/GameInterface.h"
#include "packsInfo/LevelInfo.h"
#include "platform/display/NullRenderer.h"
#include "platform/runtime/DeviceCapabilities.h"
#include "screens/FooScreenRedirect.h"
#include "screens/GameScreen.h"
#include "screens/LevelsScreen.h"
#include "screens/MainScreen.h"
#include "screens/gallo/Gallo.h"
#include "utils/MultilangString.h"
#include "utils/Random.h"

namespace {

using namespace moravels;

// A test that changes any of these and forgets it must not change the next test: the one reset
// puts each back as the program started.
TEST(GameStatics, OneResetPutsEveryChangedStaticBack) {
  // Declared before the table and alive for the whole test, because GameScreen::keySource holds
  // only its address. The last reset clears that pointer before this object goes.
  platform::EventDispatcher keys;
  const struct {
    const char* name;
    std::function<void()> change;
    // Most of these only read, but the one for Random draws numbers and seeds again, so the passes
    // must keep their order.
    std::function<bool()> atStart;
  } statics[] = {
      {"Config::SHOW_AD", [] { Config::SHOW_AD = true; }, [] { return !Config::SHOW_AD; }},
      {"Config::KEYBOARD_MAP", [] { headless::useDesktopKeyboard(); },
       [] { return Config::KEYBOARD_MAP == Config::KEYBOARD_BB && Config::INPUTS.empty(); }},
      {"Moravels::currentLevelInfo",
       [] { Moravels::currentLevelInfo = std::make_shared<LevelInfo>("L", 1, 60, false, "Pack0"); },
       [] { return Moravels::currentLevelInfo == nullptr; }},
      {"GameScreen::keySource", [&] { GameScreen::keySource = &keys; },
       [] { return GameScreen::keySource == nullptr; }},
      {"GameScreen::navigate", [] { GameScreen::navigate = nullptr; }, [] { return bool(GameScreen::navigate); }},
      {"Gallo::playSound", [] { Gallo::playSound = nullptr; }, [] { return bool(Gallo::playSound); }},
      {"Entity::soundPlayer", [] { Entity::soundPlayer = nullptr; }, [] { return bool(Entity::soundPlayer); }},
      {"Entity::entityCounter", [] { Entity::entityCounter = 41; }, [] { return Entity::entityCounter == 0; }},
      {"InputHub::keysPressed", [] { InputHub::setKey(37, true); }, [] { return !InputHub::keysPressed[37]; }},
      {"InputHub::supportsTouch", [] { InputHub::supportsTouch = true; }, [] { return !InputHub::supportsTouch; }},
      {"Input::floorLeftConf", [] { Input::keyboardMapping(); }, [] { return Input::floorLeftConf.checks.empty(); }},
      {"GameInterface::gameScale", [] { GameInterface::gameScale = 3; }, [] { return GameInterface::gameScale == 1; }},
      {"MainScreen::delayMultiplier", [] { MainScreen::delayMultiplier = 0; },
       [] { return MainScreen::delayMultiplier == 1; }},
      {"ShareManager::instanceWidth", [] { ShareManager::instanceWidth = 7; },
       [] { return ShareManager::instanceWidth == 100; }},
      {"LevelsScreen::lastPack", [] { LevelsScreen::lastPack = "Pack2"; },
       [] { return LevelsScreen::lastPack.empty(); }},
      {"FooScreenRedirect::redirectTo", [] { FooScreenRedirect::redirectTo = "Levels"; },
       [] { return FooScreenRedirect::redirectTo.empty(); }},
      {"MultilangString::LANG", [] { MultilangString::LANG = "en"; }, [] { return MultilangString::LANG == "es"; }},
      {"TilePointManager", [] { TilePointManager::initialize(4, 4); },
       [] { return TilePointManager::instance() == nullptr; }},
      {"IrregularTilemap::ATLAS_NAME", [] { IrregularTilemap::ATLAS_NAME = "Other"; },
       [] { return IrregularTilemap::ATLAS_NAME == "LevelTiles"; }},
      {"Random", [] { Random::seed(99); },
       [] {
         // The generator's state is compared through its output: the next draw must equal the
         // first draw after seeding with 1. The check uses up that first draw, so asking twice
         // without a reset between would compare the second number with the first.
         const int first = Random::GetInt(1000000);
         Random::seed(1);
         return first == Random::GetInt(1000000);
       }},
      {"the device",
       [] {
         platform::DeviceCapabilities device;
         device.os = "Other";
         platform::setDeviceCapabilities(device);
       },
       [] { return platform::deviceCapabilities().os != "Other"; }},
      {"the renderer", [] { platform::Renderer::setCurrent(platform::NullRenderer::create()); },
       [] { return !platform::Renderer::hasCurrent(); }},
  };
  // Earlier tests of the same run may have changed these statics, so the test makes its own
  // starting point.
  headless::resetGameStatics();
  // An assertion, since the later passes prove nothing about a static that did not begin at its
  // start.
  for (const auto& s : statics) ASSERT_TRUE(s.atStart()) << s.name << " is not at its start before the test";
  // All changes are in place together before the single reset, so one entry cannot be restored on
  // behalf of another.
  for (const auto& s : statics) s.change();
  // Without this pass, a change that happened to set the starting value would let the last pass
  // succeed even if the reset skipped that static.
  for (const auto& s : statics) EXPECT_FALSE(s.atStart()) << s.name << ": the change did not take";
  headless::resetGameStatics();
  for (const auto& s : statics) EXPECT_TRUE(s.atStart()) << s.name << " was not reset";
}

}  // namespace
