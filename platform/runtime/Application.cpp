#include "platform/runtime/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/KeyCodes.h"

namespace platform {

namespace {
std::unique_ptr<Application>& instanceSlot() {
  static std::unique_ptr<Application> app;
  return app;
}

double secondsNow() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// Sleeps most of the way, then spins the last stretch: sleeping alone
// overshoots by up to a millisecond, which costs frames at 60 fps. Idle
// waits (nothing to draw) only sleep.
void waitUntil(double deadline, bool spin) {
  constexpr double kSpinSeconds = 0.0015;
  double remaining = deadline - secondsNow();
  if (!spin) {
    if (remaining > 0) SDL_Delay(Uint32(std::ceil(remaining * 1000.0)));
    return;
  }
  if (remaining > kSpinSeconds) SDL_Delay(Uint32((remaining - kSpinSeconds) * 1000.0));
  while (secondsNow() < deadline) {
  }
}

// A frame longer than this (a stall) advances animations by this much only.
constexpr double kMaxFrameSeconds = 1.0;
// In the background the loop wakes at least this often to poll and fire timers.
constexpr double kIdlePollSeconds = 0.010;
}  // namespace

Application& Application::instance() {
  auto& app = instanceSlot();
  if (!app) app = std::make_unique<Application>();
  return *app;
}

void Application::resetInstance() { instanceSlot().reset(); }

Application::Application() = default;

Application::~Application() = default;

void Application::setKeepAwake(bool keepAwake) {
  keepAwake_ = keepAwake;
  if (keepAwake)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

void Application::setStageSize(int width, int height) {
  stageWidth_ = width;
  stageHeight_ = height;
}

void Application::setFrameRate(double fps) { frameRate_ = std::isfinite(fps) ? std::max(0.0, fps) : 0.0; }

Application::HookId Application::addEventHook(EventHook hook) {
  eventHooks_.push_back({++nextHookId_, std::make_shared<EventHook>(std::move(hook))});
  return nextHookId_;
}

void Application::removeEventHook(HookId id) {
  std::erase_if(eventHooks_, [id](const Hook& h) { return h.id == id; });
}

void Application::reportError(const std::string& what) {
  if (errorHandler_) {
    errorHandler_(what);
    return;
  }
  log::error("uncaught: " + what);
}

template <typename Fn>
void Application::guarded(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    reportError(e.what());
  } catch (...) {
    reportError("unknown error");
  }
}

void Application::updateActive() {
  bool now = focused_ && !minimized_ && !backgrounded_;
  if (now == active_) return;
  active_ = now;
  dispatchEventWith(now ? ACTIVATE : DEACTIVATE);
}

void Application::handleKey(const SDL_Event& event, bool down) {
  const SDL_Keysym& key = event.key.keysym;
  if (key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK) {
    // Escape is the hardware back button: once per press.
    if (down && !event.key.repeat) dispatchEventWith(BACK_BUTTON);
    return;
  }
  auto code = classicKeyCode(key.sym, key.scancode);
  if (!code) return;
  dispatchEventWith(down ? KEY_DOWN : KEY_UP, KeyEventData{*code, event.key.repeat != 0});
}

void Application::handleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      exit();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      backgrounded_ = true;
      updateActive();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      backgrounded_ = false;
      updateActive();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimized_ = false;
          break;
        default:
          break;
      }
      updateActive();
      break;
    case SDL_KEYDOWN:
      handleKey(event, true);
      break;
    case SDL_KEYUP:
      handleKey(event, false);
      break;
    default:
      break;
  }
  // Hooks may add or remove hooks: walk a snapshot, skipping removed ones.
  std::vector<Hook> snapshot = eventHooks_;
  for (const Hook& hook : snapshot) {
    bool present = std::any_of(eventHooks_.begin(), eventHooks_.end(), [&](const Hook& h) { return h.id == hook.id; });
    if (present) guarded([&] { (*hook.fn)(event); });
  }
}

void Application::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) guarded([&] { handleEvent(event); });
}

void Application::fireTimers() {
  // A timer that throws has already been settled in the queue, so firing
  // again goes on with the ones after it.
  for (bool done = false; !done;) {
    done = true;
    try {
      appClock().fireDueTimers();
    } catch (const std::exception& e) {
      reportError(e.what());
      done = false;
    } catch (...) {
      reportError("unknown error");
      done = false;
    }
  }
}

void Application::runFrame(double frameSeconds) {
  pollEvents();
  fireTimers();
  if (!rendering() || exitRequested_) return;
  if (animationHook_) guarded([&] { animationHook_(std::min(frameSeconds, kMaxFrameSeconds)); });
  if (renderHook_) guarded([&] { renderHook_(); });
  ++framesRendered_;
}

void Application::run(double quitAfterSeconds) {
  SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
  exitRequested_ = false;
  const double start = secondsNow();
  double last = start;
  double deadline = start;
  while (!exitRequested_) {
    double now = secondsNow();
    if (quitAfterSeconds > 0 && now - start >= quitAfterSeconds) break;
    runFrame(now - last);
    last = now;
    now = secondsNow();
    if (rendering()) {
      const double period = 1.0 / frameRate_;
      deadline += period;
      // Far behind (a slow frame): start afresh rather than rush frames out.
      if (deadline < now - period) deadline = now;
      waitUntil(deadline, true);
    } else {
      double wake = now + kIdlePollSeconds;
      if (auto due = appClock().nextDueTime()) {
        double dueIn = double(*due - appClock().now()) / 1000.0;
        wake = std::min(wake, now + std::max(0.0, dueIn));
      }
      waitUntil(wake, false);
      deadline = secondsNow();
    }
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

}  // namespace platform
