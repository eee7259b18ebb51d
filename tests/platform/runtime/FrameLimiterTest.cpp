#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/runtime/Application.h"

using namespace platform;

// An idle stage at 60 fps must really reach 60: the frame-rate watcher
// drops the game to 30 fps below 58.
TEST(FrameLimiter, AnIdleLoopAt60FpsMeasuresAtLeast59) {
  Application::resetInstance();
  Application& app = Application::instance();
  Uint64 first = 0, last = 0;
  int frames = 0;
  app.setRenderHook([&] {
    last = SDL_GetPerformanceCounter();
    if (frames++ == 0) first = last;
  });
  app.setFrameRate(60);
  app.run(1.05);
  ASSERT_GT(frames, 2);
  double seconds = double(last - first) / double(SDL_GetPerformanceFrequency());
  double fps = (frames - 1) / seconds;
  EXPECT_GE(fps, 59.0);
  EXPECT_LE(fps, 61.0);
  Application::resetInstance();
}
