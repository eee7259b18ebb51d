#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace platform {
class DisplayObject;
}

namespace moravels {

class Gesture;

// Hands every touch event of one display object (the stage) to its gestures in the order they were added.
class GestureManager {
 public:
  explicit GestureManager(const std::shared_ptr<platform::DisplayObject>& listener);
  ~GestureManager();
  GestureManager(const GestureManager&) = delete;
  GestureManager& operator=(const GestureManager&) = delete;

  // A second gesture under a name is kept too; the name then maps to the newer one.
  void addGesture(const std::string& name, std::shared_ptr<Gesture> gesture);
  // The params of the gesture under the name; empty for an unknown name.
  std::string getGestureParams(const std::string& name) const;
  void dispose();
  void clearAllGestures();
  bool isDisposed() const { return disposed_; }
  static void disposeAll();

 private:
  std::weak_ptr<platform::DisplayObject> listener_;
  platform::ListenerId listenerId_ = 0;
  std::vector<std::shared_ptr<Gesture>> gestures_;
  std::map<std::string, std::shared_ptr<Gesture>> byName_;
  bool disposed_ = false;
};

}  // namespace moravels
