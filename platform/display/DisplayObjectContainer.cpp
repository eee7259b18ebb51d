/*
 * Keeps the ordered child list and the children's parent links in step, and passes bounds, hit
 * tests, drawing and disposal down the tree. Adding and removing send events in the middle of the
 * change, and listeners may alter the tree, so positions and parents are looked up again after
 * each dispatch. Addition links the child before its notices; removal sends its notices before
 * unlinking. Hit tests go from the last child to the first, drawing the other way, so the topmost
 * object is hit first.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/display/RenderSupport.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {
void checkIndex(int index, int size, const char* what) {
  if (index < 0 || index >= size)
    throw std::out_of_range(std::string(what) + ": index " + std::to_string(index) + " outside 0.." +
                            std::to_string(size - 1));
}

void collect(const std::shared_ptr<DisplayObject>& object, std::vector<std::shared_ptr<DisplayObject>>& out) {
  out.push_back(object);
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(object.get()))
    for (const auto& child : c->children()) collect(child, out);
}

// Every object hears the event, even one that listeners take out of the tree meanwhile.
void broadcastFrom(const std::shared_ptr<DisplayObject>& object, const std::string& type, const std::any& data = {}) {
  // Collected in full before the first dispatch, parents ahead of their children; the shared
  // pointers also keep each object alive until its turn.
  std::vector<std::shared_ptr<DisplayObject>> all;
  collect(object, all);
  for (const auto& o : all) o->dispatchEventWith(type, data);
}
}  // namespace

DisplayObjectContainer::Ptr DisplayObjectContainer::addChild(Ptr child) {
  return addChildAt(std::move(child), numChildren());
}

DisplayObjectContainer::Ptr DisplayObjectContainer::addChildAt(Ptr child, int index) {
  if (!child) throw std::invalid_argument("addChildAt: null child");
  if (child.get() == this) throw std::invalid_argument("addChildAt: an object cannot contain itself");
  // Without this check the tree would become a loop, and the walks up to the root would never end.
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()); c && c->contains(this))
    throw std::invalid_argument("addChildAt: an object cannot contain its own ancestor");
  if (index < 0 || index > numChildren())
    throw std::out_of_range("addChildAt: index " + std::to_string(index) + " outside 0.." +
                            std::to_string(numChildren()));

  if (child->parent().get() == this) {
    // Already ours: only the order changes.
    int old = getChildIndex(child.get());
    children_.erase(children_.begin() + old);
    // The list is one shorter after the erase, so an end index has to be pulled back: moving A in
    // A, B, C to index 3 clamps to 2 and gives B, C, A.
    index = std::min(index, numChildren());
    children_.insert(children_.begin() + index, child);
    return child;
  }

  child->removeFromParent();
  // Leaving the old parent runs listeners that may have removed children here, so the index
  // checked above can now be past the end.
  index = std::min(index, numChildren());
  children_.insert(children_.begin() + index, child);
  // Set before the event goes out, because "added" bubbles through this link to the new ancestors.
  child->parent_ = std::static_pointer_cast<DisplayObjectContainer>(shared_from_this());
  child->dispatchEventWith(DisplayEvent::ADDED, {}, true);
  // An "added" listener may have moved the child elsewhere already; the stage notice is sent only
  // if it is still ours.
  if (stage() && child->parent().get() == this) broadcastFrom(child, DisplayEvent::ADDED_TO_STAGE);
  return child;
}

DisplayObjectContainer::Ptr DisplayObjectContainer::removeChild(const Ptr& child, bool dispose) {
  int index = getChildIndex(child.get());
  if (index < 0) return child;
  return removeChildAt(index, dispose);
}

DisplayObjectContainer::Ptr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
  checkIndex(index, numChildren(), "removeChildAt");
  Ptr child = children_[std::size_t(index)];
  // Sent while the child is still attached, so the event can bubble up and listeners can still
  // find the parent and the stage.
  child->dispatchEventWith(DisplayEvent::REMOVED, {}, true);
  if (stage()) broadcastFrom(child, DisplayEvent::REMOVED_FROM_STAGE);
  // Listeners may have moved things around; remove the child where it is now.
  int now = getChildIndex(child.get());
  if (now >= 0) {
    children_.erase(children_.begin() + now);
    child->parent_.reset();
  }
  if (dispose) child->dispose();
  return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
  if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
  // Removes at beginIndex every time, as later children move down: 1..2 of four children takes
  // index 1 twice. The size is tested again on each turn because listeners may shorten the list.
  for (int i = beginIndex; i <= endIndex && beginIndex < numChildren(); ++i) removeChildAt(beginIndex, dispose);
}

DisplayObjectContainer::Ptr DisplayObjectContainer::getChildAt(int index) const {
  checkIndex(index, numChildren(), "getChildAt");
  return children_[std::size_t(index)];
}

DisplayObjectContainer::Ptr DisplayObjectContainer::getChildByName(const std::string& childName) const {
  for (const auto& c : children_)
    if (c->name == childName) return c;
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return int(i);
  return -1;
}

void DisplayObjectContainer::setChildIndex(const Ptr& child, int index) {
  int old = getChildIndex(child.get());
  if (old < 0) throw std::invalid_argument("setChildIndex: not a child");
  // Checked against the full size, before the erase. With three children index 2 is valid, and
  // after the erase it is the end of the remaining two.
  checkIndex(index, numChildren(), "setChildIndex");
  children_.erase(children_.begin() + old);
  children_.insert(children_.begin() + index, child);
}

void DisplayObjectContainer::swapChildren(const Ptr& a, const Ptr& b) {
  int ia = getChildIndex(a.get()), ib = getChildIndex(b.get());
  if (ia < 0 || ib < 0) throw std::invalid_argument("swapChildren: not a child");
  std::swap(children_[std::size_t(ia)], children_[std::size_t(ib)]);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
  // Walks up from the object instead of searching the children, so the cost is the object's depth;
  // a null object gives false.
  for (const DisplayObject* o = object; o;) {
    if (o == this) return true;
    auto p = o->parent();
    o = p.get();
  }
  return false;
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
  if (children_.empty()) {
    // An empty container has a zero-size rectangle at its own origin, which still counts in the
    // bounds of its parent.
    Point p = getTransformationMatrix(targetSpace).transformPoint({0, 0});
    return {p.x, p.y, 0, 0};
  }
  bool first = true;
  float l = 0, t = 0, r = 0, b = 0;
  for (const auto& c : children_) {
    // Invisible children are measured too.
    Rectangle cb = c->getBounds(targetSpace);
    if (first) {
      l = cb.x, t = cb.y, r = cb.right(), b = cb.bottom();
      first = false;
    } else {
      l = std::min(l, cb.x), t = std::min(t, cb.y), r = std::max(r, cb.right()), b = std::max(b, cb.bottom());
    }
  }
  return {l, t, r - l, b - t};
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::hitTest(Point localPoint, bool forTouch) {
  if (forTouch && (!visible || !touchable)) return nullptr;
  for (int i = numChildren() - 1; i >= 0; --i) {
    if (i >= numChildren()) continue;
    Ptr child = children_[std::size_t(i)];
    // Takes the point from this container's space into the child's: for an unscaled child at x =
    // 30, a point at 50 becomes 20. A container never returns itself here, only something a child
    // reports.
    Point p = child->transformationMatrix().inverted().transformPoint(localPoint);
    if (auto hit = child->hitTest(p, forTouch)) return hit;
  }
  return nullptr;
}

void DisplayObjectContainer::dispose() {
  if (isDisposed()) return;
  // Works on a copy, so a child's disposal may change the list without upsetting the loop.
  // Children stay in the list and keep their parent link.
  auto kids = children_;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) (*it)->dispose();
  DisplayObject::dispose();
}

void DisplayObjectContainer::render(RenderSupport& support, const RenderState& state) {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    DisplayObject& child = *children_[i];
    if (!child.visible) continue;
    RenderState cs = RenderSupport::childState(state, child);
    // A state that cannot be drawn skips the child's whole subtree.
    if (RenderSupport::canDraw(cs)) child.render(support, cs);
  }
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type, std::any data) {
  broadcastFrom(shared_from_this(), type, data);
}

}  // namespace platform
