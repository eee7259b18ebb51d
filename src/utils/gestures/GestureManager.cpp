/*
 * Subscribes to the touch events of one display object and passes them on to a list of gestures,
 * with a second index by name for reading their params. Each manager also enters itself in a
 * process-wide list, from which disposeAll() reaches those still alive.
 */
#include "utils/gestures/GestureManager.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"
#include "platform/display/TouchEvent.h"
#include "utils/gestures/Gesture.h"

namespace moravels {

namespace {
// Never destroyed: a manager held by a static may outlive any other static.
std::vector<GestureManager*>& managers() {
  static auto* all = new std::vector<GestureManager*>;
  return *all;
}
}  // namespace

GestureManager::GestureManager(const std::shared_ptr<platform::DisplayObject>& listener) : listener_(listener) {
  if (listener)
    listenerId_ = listener->addEventListener(platform::TouchEvent::TOUCH, [this](platform::Event& e) {
      const auto* touch = platform::TouchEvent::from(e);
      if (!touch) return;
      // A gesture's listener may add or clear gestures: walk a copy.
      const auto gestures = gestures_;
      for (const auto& g : gestures) g->touched(*touch);
    });
  managers().push_back(this);
}

GestureManager::~GestureManager() {
  // Disposing first removes the touch callback, which holds a plain `this` and must not outlive
  // the manager.
  dispose();
  std::erase(managers(), this);
}

void GestureManager::addGesture(const std::string& name, std::shared_ptr<Gesture> gesture) {
  if (!gesture) return;
  gestures_.push_back(gesture);
  byName_[name] = std::move(gesture);
}

std::string GestureManager::getGestureParams(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? std::string() : it->second->params();
}

void GestureManager::clearAllGestures() {
  // Walks the list rather than the name index, so a gesture whose name was taken over is disposed
  // too.
  for (const auto& g : gestures_) g->dispose();
  gestures_.clear();
  byName_.clear();
}

void GestureManager::dispose() {
  if (disposed_) return;
  disposed_ = true;
  // The display object is held weakly and may already be gone; then there is nothing to
  // unsubscribe from.
  if (auto listener = listener_.lock(); listener && listenerId_ != 0) listener->removeEventListener(listenerId_);
  listenerId_ = 0;
  clearAllGestures();
}

void GestureManager::disposeAll() {
  for (GestureManager* m : std::vector<GestureManager*>(managers())) m->dispose();
}

}  // namespace moravels
