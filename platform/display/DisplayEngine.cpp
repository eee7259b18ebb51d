/*
 * Ties a stage, a renderer and an optional clock into one frame cycle. advanceTime runs the stage
 * before the clock, and render hands the stage to the renderer; both do nothing until started.
 */
#include "platform/display/DisplayEngine.h"

#include <SDL.h>

namespace platform {

DisplayEngine::DisplayEngine(std::shared_ptr<Renderer> renderer, float width, float height, std::uint32_t color,
                             std::shared_ptr<AnimationClock> clock)
    : renderer_(std::move(renderer)), clock_(std::move(clock)), stage_(Stage::create(width, height, color)) {
  renderer_->setLogicalSize(int(width), int(height));
}

DisplayEngine::~DisplayEngine() { dispose(); }

void DisplayEngine::handleEvent(const SDL_Event& event) {
  if (renderer_->handleEvent(event)) return;
  Point window = renderer_->windowSize();
  // Refreshed before each event, so the stage gets its input with the current screen area and
  // window size.
  stage_->setInputArea(renderer_->screenArea(), window.x, window.y);
  stage_->handleEvent(event);
}

void DisplayEngine::advanceTime(double seconds) {
  if (!started_) return;
  auto stage = stage_;  // a listener may dispose the engine's contents
  stage->advanceTime(seconds);
  if (clock_) clock_->advanceTime(seconds);
}

void DisplayEngine::render() {
  if (!started_ || stage_->isDisposed()) return;
  renderer_->render(*stage_);
}

void DisplayEngine::setContextLostHandler(std::function<void()> handler) {
  renderer_->setContextLostHandler(std::move(handler));
}

void DisplayEngine::dispose() {
  started_ = false;
  if (stage_ && !stage_->isDisposed()) {
    // Children go before the stage is disposed, so their removal notices are sent while they are
    // still on it.
    stage_->removeChildren(0, -1, true);
    stage_->dispose();
  }
}

}  // namespace platform
