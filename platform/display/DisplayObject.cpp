/*
 * Implements the parts shared by every node of the display list: the transform built from plain
 * fields, conversion between coordinate spaces, hit testing, disposal and property access by name.
 * Nothing is cached; each query walks the weak parent links upwards and multiplies matrices on the
 * way. Bounds come from the subclass's getBounds, and size, hit tests and the width and height
 * setters all rest on it.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace platform {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

std::shared_ptr<DisplayObject> DisplayObject::root() {
  std::shared_ptr<DisplayObject> current = shared_from_this();
  while (auto p = current->parent()) current = p;
  return current;
}

std::shared_ptr<Stage> DisplayObject::stage() { return std::dynamic_pointer_cast<Stage>(root()); }

Matrix DisplayObject::transformationMatrix() const {
  // pivot, then scale, then rotation, then position, written out (this runs for every object every frame)
  float cs = 1, sn = 0;
  if (rotation != 0) cs = std::cos(rotation), sn = std::sin(rotation);
  Matrix m{scaleX * cs, scaleX * sn, -scaleY * sn, scaleY * cs, x, y};
  if (pivotX != 0 || pivotY != 0) {
    // Shifts the origin so that the pivot lands on (x, y). With x = 100, pivotX = 10, scaleX = 2
    // and no rotation, tx is 100 - 20 = 80, and local x 10 maps to 80 + 20 = 100.
    m.tx -= m.a * pivotX + m.c * pivotY;
    m.ty -= m.b * pivotX + m.d * pivotY;
  }
  return m;
}

namespace {
Matrix globalMatrix(const DisplayObject* object) {
  Matrix m;
  for (const DisplayObject* o = object; o;) {
    m = m.concat(o->transformationMatrix());
    auto p = o->parent();
    o = p.get();
  }
  return m;
}
}  // namespace

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
  if (targetSpace == this) return Matrix::identity();
  auto p = parent();
  if (targetSpace == p.get() && targetSpace) return transformationMatrix();
  // Walk up to the target when it is an ancestor, else go through global space.
  Matrix m;
  for (const DisplayObject* o = this; o;) {
    if (o == targetSpace) return m;
    m = m.concat(o->transformationMatrix());
    auto up = o->parent();
    o = up.get();
  }
  if (!targetSpace) return m;
  // The target is no ancestor, so m has by now reached global space; the inverse of the target's
  // own global matrix leads back down into its space.
  return m.concat(globalMatrix(targetSpace).inverted());
}

Rectangle DisplayObject::bounds() const {
  auto p = parent();
  return getBounds(p.get());
}

Point DisplayObject::localToGlobal(Point local) const { return getTransformationMatrix(nullptr).transformPoint(local); }

Point DisplayObject::globalToLocal(Point global) const {
  return getTransformationMatrix(nullptr).inverted().transformPoint(global);
}

std::shared_ptr<DisplayObject> DisplayObject::hitTest(Point localPoint, bool forTouch) {
  if (forTouch && (!visible || !touchable)) return nullptr;
  // The point and the bounds are both in this object's own space, so its position and scale play
  // no part here.
  if (getBounds(this).contains(localPoint.x, localPoint.y)) return shared_from_this();
  return nullptr;
}

// With a parent the removal goes through removeChild, which sends the removed notices before
// disposing; without one there is only the disposal.
void DisplayObject::removeFromParent(bool dispose) {
  if (auto p = parent())
    p->removeChild(shared_from_this(), dispose);
  else if (dispose)
    this->dispose();
}

void DisplayObject::dispose() {
  if (disposed_) return;
  disposed_ = true;
  removeAllEventListeners();
}

float DisplayObject::width() const { return bounds().width; }
float DisplayObject::height() const { return bounds().height; }

void DisplayObject::setWidth(float value) {
  // Measured at scale 1 so that the old scale does not count: an unrotated object 50 wide set to
  // 100 ends with scaleX 2. An object with no width stays at scale 1, which avoids a division by
  // zero.
  scaleX = 1;
  float actual = width();
  if (actual != 0) scaleX = value / actual;
}

void DisplayObject::setHeight(float value) {
  scaleY = 1;
  float actual = height();
  if (actual != 0) scaleY = value / actual;
}

std::optional<double> DisplayObject::getProperty(const std::string& n) const {
  if (n == "x") return x;
  if (n == "y") return y;
  if (n == "pivotX") return pivotX;
  if (n == "pivotY") return pivotY;
  if (n == "scaleX") return scaleX;
  if (n == "scaleY") return scaleY;
  if (n == "scale") return scaleX;
  if (n == "rotation") return rotation;
  if (n == "alpha") return alpha;
  if (n == "width") return width();
  if (n == "height") return height();
  if (n == "visible") return visible ? 1.0 : 0.0;
  if (n == "touchable") return touchable ? 1.0 : 0.0;
  return std::nullopt;
}

// An unknown name changes nothing and returns false. Alpha is held to 0..1, so 1.5 becomes 1,
// while NaN is stored as it is. Setting "scale" writes both axes, though getProperty reads it back
// from scaleX alone.
bool DisplayObject::setProperty(const std::string& n, double value) {
  float v = float(value);
  if (n == "x")
    x = v;
  else if (n == "y")
    y = v;
  else if (n == "pivotX")
    pivotX = v;
  else if (n == "pivotY")
    pivotY = v;
  else if (n == "scaleX")
    scaleX = v;
  else if (n == "scaleY")
    scaleY = v;
  else if (n == "scale")
    scaleX = scaleY = v;
  else if (n == "rotation")
    rotation = v;
  else if (n == "alpha")
    alpha = std::isnan(v) ? v : std::clamp(v, 0.0f, 1.0f);
  else if (n == "width")
    setWidth(v);
  else if (n == "height")
    setHeight(v);
  else if (n == "visible")
    visible = value != 0;
  else if (n == "touchable")
    touchable = value != 0;
  else
    return false;
  return true;
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_.lock().get(); }

}  // namespace platform
