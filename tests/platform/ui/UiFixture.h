/*
 * Gives each UI test a fresh 800 x 600 stage on a renderer that needs no display, a private
 * animation clock and a list of logged errors. Time stands still until a test calls advance(), so
 * animations are repeatable. Derived fixtures call this SetUp first, as they build on the stage
 * and clock.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

// A stage on the null renderer with its own animation clock, and a log capture.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = platform::NullRenderer::create(800, 600);
    platform::Renderer::setCurrent(renderer);
    stage = platform::Stage::create(800, 600);
    clock = std::make_shared<platform::AnimationClock>();
    // The sink captures this fixture, so TearDown has to replace it before the object goes away.
    platform::log::setSink([this](platform::log::Level level, const std::string& m) {
      if (level == platform::log::Level::Error) errors.push_back(m);
    });
  }
  void TearDown() override {
    stage->dispose();
    platform::log::setSink({});
    platform::Renderer::setCurrent(nullptr);
  }
  // Advances the clock in steps of a 60 Hz frame.
  void advance(double seconds) {
    const double frame = 1.0 / 60;
    // The last step is cut to what remains. The small margin keeps rounding errors in t from
    // adding an extra, almost empty frame.
    for (double t = 0; t < seconds - 1e-9; t += frame) clock->advanceTime(std::min(frame, seconds - t));
  }
  void tap(float x, float y) {
    stage->injectTouch(0, "began", x, y);
    stage->injectTouch(0, "ended", x, y);
  }
  static std::shared_ptr<platform::Quad> box(float w, float h) { return std::make_shared<platform::Quad>(w, h); }

  std::shared_ptr<platform::NullRenderer> renderer;
  std::shared_ptr<platform::Stage> stage;
  std::shared_ptr<platform::AnimationClock> clock;
  std::vector<std::string> errors;
};
