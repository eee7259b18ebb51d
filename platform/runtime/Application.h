#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

union SDL_Event;

namespace platform {

// The window system's event as the runtime hands it to its event hooks; the game names only this.
using SystemEvent = SDL_Event;

// Data of "keyDown" and "keyUp": the classic key code (see KeyCodes.h).
struct KeyEventData {
  int keyCode = 0;
  bool repeat = false;  // a key held down repeats its "keyDown"
};

// The running application: its trips to the background, keep-awake, exit,
// the stage size, the frame rate and the main loop.
//
// One loop iteration polls SDL events (the runtime's own handling, then
// every event hook), fires the application clock's due timers in order, and,
// while active at a frame rate above 0, advances the animation hook by the
// frame's time and calls the render hook. In the background or at frame
// rate 0 only those two hooks stop. An error escaping a hook or a timer ends
// that callback only: it goes to the error handler and the loop goes on.
class Application : public EventDispatcher {
 public:
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";
  static constexpr const char* BACK_BUTTON = "backButton";  // Escape

  static Application& instance();
  // A fresh application for the next test (hooks and listeners dropped).
  static void resetInstance();

  Application();
  ~Application() override;

  // False while the window is unfocused or minimised, or the app is in the background.
  bool active() const { return active_; }

  void setKeepAwake(bool keepAwake);
  bool keepAwake() const { return keepAwake_; }

  // Ends the loop after the current iteration.
  void exit() { exitRequested_ = true; }
  bool exitRequested() const { return exitRequested_; }

  // The viewport the stage started with; a resized window keeps it.
  void setStageSize(int width, int height);
  int stageWidth() const { return stageWidth_; }
  int stageHeight() const { return stageHeight_; }

  // Frames per second of the animation and rendering; 0 stops both.
  void setFrameRate(double fps);
  double frameRate() const { return frameRate_; }

  using HookId = std::uint64_t;
  using EventHook = std::function<void(const SystemEvent&)>;
  HookId addEventHook(EventHook hook);
  void removeEventHook(HookId id);
  void setAnimationHook(std::function<void(double seconds)> hook) { animationHook_ = std::move(hook); }
  void setRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
  // Receives what escaped a callback; logs it when none is set.
  void setErrorHandler(std::function<void(const std::string& what)> handler) { errorHandler_ = std::move(handler); }

  // The runtime's handling of one event (activation, keys, quit), then the hooks.
  void handleEvent(const SDL_Event& event);
  void pollEvents();
  // One loop iteration that does not wait; frameSeconds goes to the animation hook.
  void runFrame(double frameSeconds);
  // Loops until exit() (or SDL_QUIT), or for quitAfterSeconds of real time when above 0.
  void run(double quitAfterSeconds = 0);

  std::uint64_t framesRendered() const { return framesRendered_; }

 private:
  bool rendering() const { return active_ && frameRate_ > 0; }
  void updateActive();
  void handleKey(const SDL_Event& event, bool down);
  void reportError(const std::string& what);
  template <typename Fn>
  void guarded(Fn&& fn);
  void fireTimers();

  struct Hook {
    HookId id;
    std::shared_ptr<EventHook> fn;
  };

  bool focused_ = true;
  bool minimized_ = false;
  bool backgrounded_ = false;
  bool active_ = true;
  bool keepAwake_ = false;
  bool exitRequested_ = false;
  int stageWidth_ = 0;
  int stageHeight_ = 0;
  double frameRate_ = 60;
  std::vector<Hook> eventHooks_;
  HookId nextHookId_ = 0;
  std::function<void(double)> animationHook_;
  std::function<void()> renderHook_;
  std::function<void(const std::string&)> errorHandler_;
  std::uint64_t framesRendered_ = 0;
};

}  // namespace platform
