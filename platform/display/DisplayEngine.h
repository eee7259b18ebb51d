#pragma once

#include <functional>
#include <memory>

#include "platform/display/AnimationClock.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

union SDL_Event;

namespace platform {

// One running display list: a stage of fixed size on a renderer, driven by
// the main loop (see Renderer.h). While stopped it neither advances the
// animation clock nor draws; input still reaches the stage.
class DisplayEngine {
 public:
  // The stage is width x height (the viewport it keeps for its life).
  DisplayEngine(std::shared_ptr<Renderer> renderer, float width, float height, std::uint32_t color = 0x000000,
                std::shared_ptr<AnimationClock> clock = AnimationClock::main());
  ~DisplayEngine();
  DisplayEngine(const DisplayEngine&) = delete;
  DisplayEngine& operator=(const DisplayEngine&) = delete;

  const std::shared_ptr<Stage>& stage() const { return stage_; }
  const std::shared_ptr<Renderer>& renderer() const { return renderer_; }
  const std::shared_ptr<AnimationClock>& clock() const { return clock_; }

  void start() { started_ = true; }
  void stop() { started_ = false; }
  bool isStarted() const { return started_; }

  // Input to the stage; render-device resets to the context-lost handler.
  void handleEvent(const SDL_Event& event);
  // Enter-frame events, then the clock (only while started).
  void advanceTime(double seconds);
  // Draws and presents one frame (only while started).
  void render();
  void nextFrame(double seconds) { advanceTime(seconds), render(); }

  void setContextLostHandler(std::function<void()> handler);

  // Disposes the stage and everything on it; safe to call twice.
  void dispose();

 private:
  std::shared_ptr<Renderer> renderer_;
  std::shared_ptr<AnimationClock> clock_;
  std::shared_ptr<Stage> stage_;
  bool started_ = false;
};

}  // namespace platform
