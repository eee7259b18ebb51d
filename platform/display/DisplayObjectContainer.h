#pragma once

#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object with an ordered list of children; the last child is drawn
// on top. Adding a child to the parent it already has only moves it (no
// "removed"/"added" notices). Index arguments out of range throw
// std::out_of_range.
class DisplayObjectContainer : public DisplayObject {
 public:
  using Ptr = std::shared_ptr<DisplayObject>;

  Ptr addChild(Ptr child);
  Ptr addChildAt(Ptr child, int index);
  // A child that is not ours is left alone and returned as is.
  Ptr removeChild(const Ptr& child, bool dispose = false);
  Ptr removeChildAt(int index, bool dispose = false);
  // Removes children beginIndex..endIndex inclusive; endIndex -1 means the last.
  void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);
  Ptr getChildAt(int index) const;
  Ptr getChildByName(const std::string& name) const;
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
  void setChildIndex(const Ptr& child, int index);
  void swapChildren(const Ptr& a, const Ptr& b);
  int numChildren() const { return int(children_.size()); }
  // True for the object itself and anything below it.
  bool contains(const DisplayObject* object) const;
  const std::vector<Ptr>& children() const { return children_; }

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  std::shared_ptr<DisplayObject> hitTest(Point localPoint, bool forTouch = false) override;
  void dispose() override;
  void render(RenderSupport& support, const RenderState& state) override;

  // Sends a non-bubbling event to this object and every object below it.
  void broadcastEventWith(const std::string& type, std::any data = {});

 private:
  std::vector<Ptr> children_;
};

}  // namespace platform
