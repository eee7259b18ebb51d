/*
 * Works out where a touch is, how far it moved and which objects it is on, in an object's
 * coordinates or, for a null space, the stage's.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

namespace {
Point inSpace(const DisplayObject* space, float x, float y) {
  return space ? space->globalToLocal({x, y}) : Point{x, y};
}
}  // namespace

Point Touch::getLocation(const DisplayObject* space) const { return inSpace(space, globalX, globalY); }

Point Touch::getPreviousLocation(const DisplayObject* space) const {
  return inSpace(space, previousGlobalX, previousGlobalY);
}

Point Touch::getMovement(const DisplayObject* space) const {
  // Both points are converted before subtracting, so the space's scale counts: 10 stage pixels are
  // 5 in a space scaled by 2.
  Point now = getLocation(space), before = getPreviousLocation(space);
  return {now.x - before.x, now.y - before.y};
}

bool Touch::isTouching(const DisplayObject* object) const {
  // A target that no longer exists gives false.
  for (auto t = target.lock(); t; t = t->parent())
    if (t.get() == object) return true;
  return false;
}

}  // namespace platform
