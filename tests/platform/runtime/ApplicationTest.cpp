/*
 * Feeds hand-made SDL events and hand-timed frames to the Application singleton and checks what
 * comes out through its hooks and events. A test usually calls handleEvent() for input and frame()
 * for time; frame() moves the stepped clock and then lets runFrame() fire due timers, animate and
 * render. The singleton and the application clock are global, so the fixture rebuilds both around
 * each test. The last test uses run() instead, which paces itself in real time.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Application.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/KeyCodes.h"

using namespace platform;

namespace {

// A clock whose time is set by the test and whose timers fire only when the
// main loop asks, as the real clock's do.
struct SteppedClock : Clock {
  // Milliseconds. Changing this field fires nothing by itself; timers that have become due wait
  // for the next runFrame().
  std::int64_t time = 0;
  std::int64_t now() const override { return time; }
};

// The event is zero-initialised, so fields a test does not set have a known value.
SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// The modifiers and the repeat flag default to a plain first press; a repeat of 1 marks the
// auto-repeat SDL sends while a key is held.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

class ApplicationTest : public ::testing::Test {
 protected:
  // The old instance goes first, so hooks, listeners, frame rate and focus state from an earlier
  // test cannot leak in. The clock is installed before the new instance is first used.
  void SetUp() override {
    Application::resetInstance();
    clock = std::make_shared<SteppedClock>();
    setAppClock(clock);
    app().setAnimationHook([this](double s) { animated.push_back(s); });
    app().setRenderHook([this] { ++renders; });
    app().addEventListener(Application::ACTIVATE, [this](Event&) { activity.push_back("activate"); });
    app().addEventListener(Application::DEACTIVATE, [this](Event&) { activity.push_back("deactivate"); });
  }
  // The hooks and listeners capture this fixture, so the instance holding them is dropped before
  // the fixture dies.
  void TearDown() override {
    Application::resetInstance();
    setAppClock(nullptr);
  }
  Application& app() { return Application::instance(); }
  // The clock has to move before runFrame(), or timers due in this frame would fire one frame
  // late. Timers count in milliseconds but the frame takes seconds: 16 becomes 0.016.
  void frame(std::int64_t ms) {
    clock->time += ms;
    app().runFrame(double(ms) / 1000.0);
  }

  std::shared_ptr<SteppedClock> clock;
  std::vector<double> animated;
  int renders = 0;
  std::vector<std::string> activity;
};

// Eleven frames of 16 ms bring the clock to 176, so the 32 ms interval fires at 32, 64, 96, 128
// and 160, which is 5 ticks. Only the first of those frames came before the focus was lost, hence
// one render and one animation step.
TEST_F(ApplicationTest, InTheBackgroundTimersFireButAnimationAndRenderingStop) {
  int ticks = 0;
  clock->setInterval([&] { ++ticks; }, 32);
  frame(16);
  EXPECT_EQ(renders, 1);
  app().handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(app().active());
  for (int i = 0; i < 10; ++i) frame(16);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(renders, 1);
  EXPECT_EQ(animated.size(), 1u);
  app().handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  frame(16);
  EXPECT_EQ(renders, 2);
  EXPECT_EQ(activity, (std::vector<std::string>{"deactivate", "activate"}));
}

// The application is active only when it is neither minimised nor unfocused. Two reasons to be
// inactive overlap here, and listeners still get one "deactivate" and one "activate", because the
// events mark changes of the combined state.
TEST_F(ApplicationTest, MinimisingAndFocusCombine) {
  app().handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
  app().handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  app().handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_FALSE(app().active());  // still unfocused
  app().handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(app().active());
  EXPECT_EQ(activity, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(ApplicationTest, FrameRateZeroStopsOnlyAnimationAndRendering) {
  int ticks = 0;
  clock->setTimeout([&] { ++ticks; }, 10);
  app().setFrameRate(0);
  frame(20);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(renders, 0);
  EXPECT_TRUE(animated.empty());
  app().setFrameRate(30);
  // The step passed to the animation is this frame's 0.02 s; the 0.02 s that went by at frame rate
  // zero is not made up for. The 20 ms frame also renders although 30 fps means about 33 ms, so
  // runFrame() leaves the pacing to its caller.
  frame(20);
  EXPECT_EQ(renders, 1);
  ASSERT_EQ(animated.size(), 1u);
  EXPECT_DOUBLE_EQ(animated[0], 0.02);
}

TEST_F(ApplicationTest, AnErrorInATimerIsReportedAndTheLoopGoesOn) {
  std::vector<std::string> errors;
  app().setErrorHandler([&](const std::string& what) { errors.push_back(what); });
  bool secondFired = false;
  clock->setTimeout([] { throw std::runtime_error("boom"); }, 10);
  // Due at the same time as the throwing timer and created after it, so it fires only if the
  // exception is caught around each callback and not around the whole batch.
  clock->setTimeout([&] { secondFired = true; }, 10);
  // A throwing render hook is reported the same way, after the timers, as the order "boom",
  // "render" shows.
  app().setRenderHook([] { throw std::runtime_error("render"); });
  frame(10);
  EXPECT_TRUE(secondFired);
  EXPECT_EQ(errors, (std::vector<std::string>{"boom", "render"}));
}

TEST_F(ApplicationTest, EventHooksSeeEveryEventAndMayRemoveThemselves) {
  int first = 0, second = 0;
  Application::HookId firstId = 0;
  // The id is captured by reference because it is assigned only after addEventHook() has returned.
  // Removing the hook while the hooks are being called must not make the second one miss that same
  // event, so it counts 2.
  firstId = app().addEventHook([&](const SDL_Event&) {
    ++first;
    app().removeEventHook(firstId);
  });
  app().addEventHook([&](const SDL_Event&) { ++second; });
  app().handleEvent(windowEvent(SDL_WINDOWEVENT_MOVED));
  app().handleEvent(windowEvent(SDL_WINDOWEVENT_MOVED));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST_F(ApplicationTest, QuitRequestsExit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  app().handleEvent(quit);
  EXPECT_TRUE(app().exitRequested());
}

struct KeyCase {
  SDL_Keycode sym;
  SDL_Scancode scancode;
  Uint16 mod;
  std::optional<int> expected;  // nullopt: "at least 255"
};

// Letters give their upper-case ASCII code whatever Shift or Caps Lock say: SDLK_a is 97 but is
// delivered as 65. The arrows give 37 to 40. Keys without a classic code still send an event, with
// a code of 255 or more so that it cannot be mistaken for a letter or an arrow.
TEST_F(ApplicationTest, KeysCarryClassicCodes) {
  const KeyCase cases[] = {
      {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, 65},
      {SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, 65},
      {SDLK_z, SDL_SCANCODE_Z, KMOD_CAPS, 90},
      {SDLK_p, SDL_SCANCODE_P, KMOD_NONE, 80},
      {SDLK_q, SDL_SCANCODE_Q, KMOD_NONE, 81},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, 37},
      {SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, 39},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, 40},
      {SDLK_1, SDL_SCANCODE_1, KMOD_NONE, std::nullopt},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, std::nullopt},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, std::nullopt},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, std::nullopt},
  };
  for (const auto& c : cases) {
    // The listeners capture these two vectors, which live for one case, so they are removed before
    // the iteration ends.
    std::vector<int> downs, ups;
    auto d = app().addEventListener(Application::KEY_DOWN,
                                    [&](Event& e) { downs.push_back(e.dataAs<KeyEventData>().keyCode); });
    auto u =
        app().addEventListener(Application::KEY_UP, [&](Event& e) { ups.push_back(e.dataAs<KeyEventData>().keyCode); });
    app().handleEvent(keyEvent(SDL_KEYDOWN, c.sym, c.scancode, c.mod));
    app().handleEvent(keyEvent(SDL_KEYUP, c.sym, c.scancode, c.mod));
    app().removeEventListener(d);
    app().removeEventListener(u);
    // Stops here when no event came, because downs[0] is read below. Key-up must carry the same
    // code as key-down, or code that tracks held keys would leave one stuck.
    ASSERT_EQ(downs.size(), 1u) << SDL_GetKeyName(c.sym);
    EXPECT_EQ(ups, downs) << SDL_GetKeyName(c.sym);
    if (c.expected)
      EXPECT_EQ(downs[0], *c.expected) << SDL_GetKeyName(c.sym);
    else
      EXPECT_GE(downs[0], 255) << SDL_GetKeyName(c.sym);
  }
  EXPECT_EQ(classicKeyCode(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN), std::nullopt);
}

TEST_F(ApplicationTest, EscapeIsTheBackButtonOncePerPress) {
  int backs = 0, keys = 0;
  app().addEventListener(Application::BACK_BUTTON, [&](Event&) { ++backs; });
  app().addEventListener(Application::KEY_DOWN, [&](Event&) { ++keys; });
  app().addEventListener(Application::KEY_UP, [&](Event&) { ++keys; });
  app().handleEvent(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
  // The trailing 1 makes this an auto-repeat of the held key, which must not count as a second
  // press. Escape is also kept away from KEY_DOWN and KEY_UP, so one press is not handled twice.
  app().handleEvent(keyEvent(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 1));
  app().handleEvent(keyEvent(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(keys, 0);
}

TEST_F(ApplicationTest, RunStopsOnExitAndAfterItsTime) {
  app().setRenderHook([this] {
    if (++renders == 3) app().exit();
  });
  app().run(5.0);
  EXPECT_EQ(renders, 3);
  // A second run() after exit() has to work, so the earlier exit request must not end it at once.
  // At 100 fps, 0.05 s holds about 5 frames; the range 3 to 7 allows for scheduling. The stepped
  // clock stands still here, so the time limit comes from real time.
  renders = 0;
  app().setRenderHook([this] { ++renders; });
  app().setFrameRate(100);
  app().run(0.05);
  EXPECT_GE(renders, 3);
  EXPECT_LE(renders, 7);
}

}  // namespace
