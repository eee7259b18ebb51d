/*
 * Prepares the global state that pop-ups read: the game's statics, the current renderer, the
 * viewport and a texture atlas described by XML built on the spot. Time moves on the process-wide
 * main animation clock, which tests step with advance(). The stage is created last and is disposed
 * before the statics are reset again.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HeadlessSetup.h"
#include "app/Config.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Stage.h"
#include "texture/AtlasDescription.h"
#include "utils/TextureManager.h"

namespace testing_popup {

// An 800 x 480 viewport on the null renderer, an "interfaz" atlas holding
// the pictures pop-ups ask for, and a clean animation clock.
class PopUpFixture : public ::testing::Test {
 protected:
  static constexpr float W = 800, H = 480;

  void SetUp() override {
    moravels::headless::resetGameStatics();
    moravels::headless::clearLiveObjects();
    platform::Renderer::setCurrent(platform::NullRenderer::create());
    // The function captures nothing, since W and H are static constants, so it does not depend on
    // the life of the fixture.
    moravels::Config::links().viewport = [] { return platform::Rectangle{0, 0, W, H}; };
    std::string xml = "<TextureAtlas imagePath='interfaz.png'>";
    // Every picture gets its own rectangle, so tests can tell pictures apart by region without
    // looking at pixels.
    auto region = [&](const std::string& name, int x, int y, int w, int h) {
      xml += "<SubTexture name='" + name + "' x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" +
             std::to_string(w) + "' height='" + std::to_string(h) + "'/>";
    };
    region("popUp", 0, 0, 150, 150);
    region("buttonCloseUp", 150, 0, 60, 60);
    region("gear", 150, 60, 64, 64);
    region("winner", 0, 150, 200, 100);
    region("dedo", 210, 0, 40, 40);
    region("dedopresionado", 210, 40, 40, 40);
    region("dosdedos", 210, 80, 40, 40);
    region("dosdedospresionado", 210, 120, 40, 40);
    region("punto", 200, 160, 20, 20);
    xml += "</TextureAtlas>";
    // Nothing is painted on the page; it just has to be large enough to hold each region above.
    platform::Bitmap page(256, 256);
    moravels::TextureManager::createAtlas("interfaz", page, moravels::AtlasDescription::parse(xml, "test interfaz"));
    stage = platform::Stage::create(W, H);
  }

  void TearDown() override {
    stage->dispose();
    moravels::headless::resetGameStatics();
  }

  static const std::shared_ptr<platform::AnimationClock>& clock() { return platform::AnimationClock::main(); }
  // Advances the animation clock in display frames of 1/60 s.
  static void advance(double seconds) {
    // The final step is the remainder, and the margin stops rounding from adding one more tiny
    // step.
    for (; seconds > 1e-9; seconds -= 1.0 / 60) clock()->advanceTime(std::min(seconds, 1.0 / 60));
  }

  std::shared_ptr<platform::Stage> stage;
};

}  // namespace testing_popup
