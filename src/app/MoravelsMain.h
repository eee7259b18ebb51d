#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/runtime/Application.h"

namespace platform {
class AnimationClock;
class DisplayEngine;
class Renderer;
}  // namespace platform

namespace moravels {

class MoravelsSingleplayer;

// Owns the display engine: builds it with the navigator root, forwards the
// trips to the background, and replaces it when the root reports a lost GPU
// context. The replacement waits for a safe point of the main loop (the
// next timer round, animation step or frame, whichever comes first), so the
// root that asked is never torn down inside its own handler.
class MoravelsMain {
 public:
  static const std::string GAME_VERSION;
  // Disposes the help demonstration hand (set by the pop-ups; none: nothing).
  static std::function<void()> disposeHelpHand;

  MoravelsMain(std::shared_ptr<platform::Renderer> renderer, platform::Application& application);
  ~MoravelsMain();
  MoravelsMain(const MoravelsMain&) = delete;
  MoravelsMain& operator=(const MoravelsMain&) = delete;

  // Stage set-up and the first engine.
  void onAdded();
  // Builds the engine, tearing down the one there is first.
  void initEngine();
  void onActivate();
  void onDeactivate();

  bool restartPending() const { return restartPending_; }
  // Rebuilds now when a rebuild was asked for.
  void processPendingRestart();

  // The main loop's hooks.
  void installHooks();
  void handleEvent(const platform::SystemEvent& event);
  void advanceTime(double seconds);
  void render();

  platform::DisplayEngine* engine() const { return engine_.get(); }
  std::shared_ptr<MoravelsSingleplayer> root() const;
  int enginesBuilt() const { return enginesBuilt_; }

  // Tears everything down (also done by the destructor); safe to call twice.
  void shutdown();

 private:
  void tearDownEngine();

  std::shared_ptr<platform::Renderer> renderer_;
  platform::Application& application_;
  std::shared_ptr<platform::AnimationClock> clock_;
  std::unique_ptr<platform::DisplayEngine> engine_;
  std::weak_ptr<MoravelsSingleplayer> root_;
  std::vector<platform::ListenerId> listeners_;
  bool added_ = false;
  bool restartPending_ = false;
  bool shutDown_ = false;
  int enginesBuilt_ = 0;
  std::uint64_t restartTimer_ = 0;
  std::uint64_t mixerTimer_ = 0;
};

}  // namespace moravels
