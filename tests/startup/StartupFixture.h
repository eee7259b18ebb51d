#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "../data/TempDataFolder.h"
#include "HeadlessSetup.h"
#include "app/Config.h"
#include "app/Moravels.h"
#include "app/MoravelsMain.h"
#include "app/MoravelsSingleplayer.h"
#include "assets/AssetsManager.h"
#include "data/MoravelsData.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/NullRenderer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/ApplicationFolder.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/DeviceCapabilities.h"
#include "platform/sound/FakeMixer.h"
#include "screens/FooScreenRedirect.h"
#include "utils/FPSWatcher.h"
#include "utils/MultilangString.h"
#include "utils/SequenceManager.h"
#include "utils/SoundManager.h"
#include "utils/TextureManager.h"

namespace startup_testing {

// The game from its start-up on, with a null renderer, a manual application clock and a silent mixer.
class StartupWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    moravels::headless::resetGameStatics();
    moravels::headless::clearLiveObjects();
    clock = moravels::headless::useManualClock();
    mixer = platform::FakeMixer::create();
    platform::Mixer::setInstance(mixer);
    renderer = platform::NullRenderer::create(640, 360);
    platform::Renderer::setCurrent(renderer);
    platform::setApplicationFolder(MORAVELS_APP_DIR);
    moravels::headless::useDesktopDevice();
    platform::AnalyticsClient::instance().setFolder(data.path);
    platform::Application::instance().setStageSize(640, 360);
  }
  void TearDown() override {
    game.reset();
    moravels::headless::resetGameStatics();
  }

  void startGame() {
    game = std::make_unique<moravels::MoravelsMain>(renderer, platform::Application::instance());
    game->onAdded();
  }
  // One frame of `seconds`: timers, then the loop's animation and render steps.
  void frame(double seconds = 1.0 / 60) {
    clock->advance(std::int64_t(std::lround(seconds * 1000)));
    game->advanceTime(seconds);
    game->render();
  }
  // Whole frames, counted up front: summing the steps would drift a frame now and then.
  void runFor(double seconds, double step = 1.0 / 60) {
    const long frames = std::lround(std::ceil(seconds / step - 1e-6));
    for (long i = 0; i < frames; ++i) frame(step);
  }
  // Frames until the condition holds (false when it never does within the limit).
  template <typename Cond>
  bool runUntil(Cond cond, double limitSeconds = 30) {
    for (double t = 0; t < limitSeconds; t += 1.0 / 60) {
      if (cond()) return true;
      frame();
    }
    return cond();
  }
  std::shared_ptr<moravels::MoravelsSingleplayer> root() const { return game->root(); }
  std::string screenId() const { return root() ? root()->activeScreenID() : ""; }

  testing_data::TempDataFolder data;
  std::shared_ptr<platform::ManualClock> clock;
  std::shared_ptr<platform::FakeMixer> mixer;
  std::shared_ptr<platform::NullRenderer> renderer;
  std::unique_ptr<moravels::MoravelsMain> game;
};

}  // namespace startup_testing
