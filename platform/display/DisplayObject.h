#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Geometry.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Tweenable.h"

namespace platform {

class DisplayObjectContainer;
class Stage;
class RenderSupport;
struct RenderState;

// Names of the display events.
namespace DisplayEvent {
inline constexpr const char* ADDED = "added";                          // bubbles
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";          // sent to the whole subtree
inline constexpr const char* REMOVED = "removed";                      // bubbles
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";  // sent to the whole subtree
inline constexpr const char* ENTER_FRAME = "enterFrame";               // data: double, seconds passed
}  // namespace DisplayEvent

// A node of the display list. Always held by std::shared_ptr (create with
// std::make_shared); a parent holds its children, a child knows its parent
// weakly. Position, pivot, scale, rotation (radians) and alpha are plain
// fields: the transform is computed from them when asked.
class DisplayObject : public EventDispatcher, public Tweenable, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  float x = 0, y = 0;
  float pivotX = 0, pivotY = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;
  float alpha = 1;
  bool visible = true;
  bool touchable = true;
  std::string name;
  BlendMode blendMode = BlendMode::Auto;

  std::shared_ptr<DisplayObjectContainer> parent() const { return parent_.lock(); }
  // The topmost ancestor (this when it has no parent).
  std::shared_ptr<DisplayObject> root();
  // The stage this object is on, or none.
  std::shared_ptr<Stage> stage();

  // Transform from local coordinates to the parent's.
  Matrix transformationMatrix() const;
  // Transform from local coordinates to targetSpace's; null: global (the root's parent space).
  Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
  // Bounds in targetSpace (null: global).
  virtual Rectangle getBounds(const DisplayObject* targetSpace) const = 0;
  Rectangle bounds() const;  // in the parent's space

  Point localToGlobal(Point local) const;
  Point globalToLocal(Point global) const;

  // The object under the local point, or none. forTouch skips invisible and
  // untouchable objects (alpha does not matter).
  virtual std::shared_ptr<DisplayObject> hitTest(Point localPoint, bool forTouch = false);

  void removeFromParent(bool dispose = false);
  // Releases what the object holds and its listeners. Safe to call twice;
  // overrides call the base at their end.
  virtual void dispose();
  bool isDisposed() const { return disposed_; }

  // Size in the parent's space; setting it changes the scale.
  float width() const;
  float height() const;
  void setWidth(float value);
  void setHeight(float value);
  void setScale(float s) { scaleX = scaleY = s; }

  // Property access for tweens: x, y, pivotX, pivotY, scaleX, scaleY, scale,
  // rotation, alpha, width, height, visible (0/1), touchable (0/1).
  std::optional<double> getProperty(const std::string& name) const override;
  bool setProperty(const std::string& name, double value) override;

  // Draws the object with the state of its parent combined with its own.
  // Only called for visible objects.
  virtual void render(RenderSupport& support, const RenderState& state) = 0;

 protected:
  EventDispatcher* bubbleParent() const override;
  // Runs another object's listeners for an event this object routes.
  static void invokeListenersOf(DisplayObject& object, Event& event) { object.invokeListeners(event); }

 private:
  friend class DisplayObjectContainer;
  std::weak_ptr<DisplayObjectContainer> parent_;
  bool disposed_ = false;
};

}  // namespace platform
