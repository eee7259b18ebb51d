/*
 * Runs the root of the display tree: it advances a clock that frame listeners hear and turns SDL
 * mouse and finger events into touches. handleEvent maps window positions to stage coordinates and
 * passes them to injectTouches, which updates the touch map, picks targets by hit test and has
 * dispatchTouches call listeners from each target up to the root. Tap counts and timestamps read
 * the clock that advanceTime moves, so a double tap is measured in stage time, not wall time.
 */
#include "platform/display/Stage.h"

#include <SDL.h>

#include <cmath>
#include <set>

#include "platform/display/TouchEvent.h"

namespace platform {

namespace {
constexpr double kMultiTapTime = 0.3;    // seconds between taps of a double tap
constexpr float kMultiTapDistance = 25;  // stage pixels

bool isDown(const std::string& phase) {
  return phase == TouchPhase::BEGAN || phase == TouchPhase::MOVED || phase == TouchPhase::STATIONARY;
}

// Lists parents before their children. The list owns its objects, so listeners may change the tree
// during the dispatch; an object removed by an earlier listener still gets this frame's event.
void collectFrameListeners(const std::shared_ptr<DisplayObject>& o, std::vector<std::shared_ptr<DisplayObject>>& out) {
  if (o->hasEventListener(DisplayEvent::ENTER_FRAME)) out.push_back(o);
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(o.get()))
    for (const auto& child : c->children()) collectFrameListeners(child, out);
}
}  // namespace

// The input area starts at the stage's own size, so window and stage coordinates are equal until
// setInputArea is called.
Stage::Stage(float width, float height, std::uint32_t c)
    : color(c), width_(width), height_(height), inputArea_{0, 0, width, height}, windowW_(width), windowH_(height) {}

std::shared_ptr<Stage> Stage::create(float width, float height, std::uint32_t color) {
  return std::shared_ptr<Stage>(new Stage(width, height, color));
}

std::shared_ptr<DisplayObject> Stage::hitTest(Point p, bool forTouch) {
  if (forTouch && (!visible || !touchable)) return nullptr;
  // The right and bottom edges are outside: on a stage 800 wide, x = 799.5 can hit and x = 800
  // cannot.
  if (p.x < 0 || p.y < 0 || p.x >= width_ || p.y >= height_) return nullptr;
  if (auto hit = DisplayObjectContainer::hitTest(p, forTouch)) return hit;
  return shared_from_this();
}

Rectangle Stage::getBounds(const DisplayObject* targetSpace) const {
  return getTransformationMatrix(targetSpace).transformRect({0, 0, width_, height_});
}

void Stage::advanceTime(double seconds) {
  // The clock moves first, so a listener that reads elapsed() sees this frame's time included.
  time_ += seconds;
  std::vector<std::shared_ptr<DisplayObject>> listeners;
  collectFrameListeners(shared_from_this(), listeners);
  for (const auto& o : listeners) o->dispatchEventWith(DisplayEvent::ENTER_FRAME, seconds);
}

void Stage::setInputArea(const Rectangle& windowArea, float windowWidth, float windowHeight) {
  inputArea_ = windowArea;
  windowW_ = windowWidth, windowH_ = windowHeight;
}

Point Stage::toStage(float wx, float wy) const {
  // For a stage 400 wide shown in an area 800 wide at x = 100, window x 500 gives (500 - 100) *
  // 0.5 = 200. An area without a size uses scale 1 instead of dividing by zero.
  float sx = inputArea_.width > 0 ? width_ / inputArea_.width : 1;
  float sy = inputArea_.height > 0 ? height_ / inputArea_.height : 1;
  return {(wx - inputArea_.x) * sx, (wy - inputArea_.y) * sy};
}

bool Stage::handleEvent(const SDL_Event& e) {
  SDL_Keymod mods = SDL_GetModState();
  shift_ = (mods & KMOD_SHIFT) != 0;
  ctrl_ = (mods & KMOD_CTRL) != 0;
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      Point p = toStage(float(e.motion.x), float(e.motion.y));
      if (leftDown_)
        injectTouch(0, TouchPhase::MOVED, p.x, p.y);
      else if (rightDown_)
        injectTouches({{1, TouchPhase::MOVED, p.x, p.y}, {2, TouchPhase::MOVED, p.x + kTwinOffset, p.y}});
      else
        injectTouch(0, TouchPhase::HOVER, p.x, p.y);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      Point p = toStage(float(e.button.x), float(e.button.y));
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // One button is ignored while the other is held, so touch 0 and the pair 1 and 2 are not
      // dragged together. Comparing with the flag drops a release whose press was already ended by
      // cancelTouches.
      if (e.button.button == SDL_BUTTON_LEFT && !rightDown_ && down != leftDown_) {
        leftDown_ = down;
        injectTouch(0, down ? TouchPhase::BEGAN : TouchPhase::ENDED, p.x, p.y);
      } else if (e.button.button == SDL_BUTTON_RIGHT && !leftDown_ && down != rightDown_) {
        rightDown_ = down;
        if (down) touches_.erase(0);  // the hovering pointer becomes the two fingers
        const char* phase = down ? TouchPhase::BEGAN : TouchPhase::ENDED;
        injectTouches({{1, phase, p.x, p.y}, {2, phase, p.x + kTwinOffset, p.y}});
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = fingers_.find(e.tfinger.fingerId);
      if (it == fingers_.end()) {
        // A finger that is not in the map, for example one still down after cancelTouches, is
        // consumed without making a touch.
        if (e.type != SDL_FINGERDOWN) return true;
        // Takes the smallest free index: with 0 and 2 in use, the new finger gets 1 and so touch
        // id 101.
        int index = 0;
        std::set<int> used;
        for (const auto& [f, i] : fingers_) used.insert(i);
        while (used.count(index)) ++index;
        it = fingers_.emplace(e.tfinger.fingerId, index).first;
      }
      int id = kFirstFingerId + it->second;
      // SDL gives finger positions as fractions of the window, so they are scaled to window
      // coordinates before the mapping that mouse events use.
      Point p = toStage(e.tfinger.x * windowW_, e.tfinger.y * windowH_);
      const char* phase = e.type == SDL_FINGERDOWN ? TouchPhase::BEGAN
                          : e.type == SDL_FINGERUP ? TouchPhase::ENDED
                                                   : TouchPhase::MOVED;
      if (e.type == SDL_FINGERUP) fingers_.erase(it);
      injectTouch(id, phase, p.x, p.y);
      return true;
    }
    case SDL_WINDOWEVENT:
      // count(0) must come first, because touches_[0] would insert a touch. The point (-1, -1)
      // fails the bounds test in hitTest, so the touch gets no target.
      if (e.window.event == SDL_WINDOWEVENT_LEAVE && touches_.count(0) && touches_[0].phase == TouchPhase::HOVER)
        injectTouch(0, TouchPhase::HOVER, -1, -1);  // over nothing: the last target loses its hover
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        cancelTouches();
      return false;
    default:
      return false;
  }
}

// Changes are applied as one batch before anything is sent, so listeners see fingers that moved
// together in a single event. Ended touches are erased only after the dispatch, since listeners
// still need to see them.
void Stage::injectTouches(const std::vector<TouchInput>& changes) {
  std::set<int> changed;
  std::vector<std::shared_ptr<DisplayObject>> leftBehind;  // targets a hovering touch moved off
  for (const auto& c : changes) {
    auto [it, fresh] = touches_.try_emplace(c.id);
    Touch& t = it->second;
    t.id = c.id;
    // A new touch has no earlier position, so it starts with zero movement.
    t.previousGlobalX = fresh ? c.x : t.globalX;
    t.previousGlobalY = fresh ? c.y : t.globalY;
    t.globalX = c.x, t.globalY = c.y;
    t.phase = c.phase;
    t.timestamp = time_;
    if (c.phase == TouchPhase::BEGAN) {
      bool near = std::hypot(c.x - lastTap_.x, c.y - lastTap_.y) <= kMultiTapDistance;
      // Taps at 1.0, 1.2 and 1.4 seconds close together count 1, 2, 3; one at 1.8 starts again at
      // 1. Each tap is compared with the one before it, whatever its touch id. The two touches of
      // a right press are 40 apart, beyond the 25 allowed, so the second does not count as a
      // double tap.
      lastTap_.count = (lastTap_.time >= 0 && time_ - lastTap_.time <= kMultiTapTime && near) ? lastTap_.count + 1 : 1;
      lastTap_.time = time_, lastTap_.x = c.x, lastTap_.y = c.y;
      t.tapCount = lastTap_.count;
      // Moved and ended phases leave the target alone, so a drag keeps reporting to the object it
      // began on.
      t.target = hitTest({c.x, c.y}, true);
    } else if (c.phase == TouchPhase::HOVER) {
      auto now = hitTest({c.x, c.y}, true);
      if (auto old = t.target.lock(); old && old != now) leftBehind.push_back(old);
      t.target = now;
    }
    changed.insert(c.id);
  }
  for (auto& [id, t] : touches_) {
    if (changed.count(id)) continue;
    if (isDown(t.phase)) t.phase = TouchPhase::STATIONARY;
    // Without this, an unchanged touch would report its last movement again.
    t.previousGlobalX = t.globalX, t.previousGlobalY = t.globalY;
  }
  dispatchTouches(leftBehind);
  std::erase_if(touches_, [](const auto& kv) { return kv.second.phase == TouchPhase::ENDED; });
}

void Stage::dispatchTouches(const std::vector<std::shared_ptr<DisplayObject>>& extraTargets) {
  std::vector<Touch> list;
  for (const auto& [id, t] : touches_) list.push_back(t);
  if (list.empty()) return;
  TouchEvent event(list, shift_, ctrl_);
  std::set<const DisplayObject*> visited;
  auto self = shared_from_this();  // listeners may drop the last outside reference
  auto walk = [&](const std::shared_ptr<DisplayObject>& target) {
    // The chain is taken up front and held, so listeners can change the tree safely.
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (auto o = target; o; o = o->parent()) chain.push_back(o);
    for (const auto& o : chain) {
      if (event.propagationStopped()) return;
      // The set is shared by the walks, so a common ancestor of two targets hears the event once,
      // with the first target.
      if (!visited.insert(o.get()).second) continue;
      event.target = target.get();
      invokeListenersOf(*o, event);
    }
  };
  for (const auto& t : list)
    if (auto target = t.target.lock()) walk(target);
  // These objects may no longer be under a touch, and the event is how they learn that the pointer
  // left.
  for (const auto& target : extraTargets) walk(target);
}

std::vector<Touch> Stage::currentTouches() const {
  std::vector<Touch> out;
  for (const auto& [id, t] : touches_) out.push_back(t);
  return out;
}

void Stage::cancelTouches() {
  // Clearing the state first makes later releases of these buttons and fingers do nothing. The
  // ends are gathered in a separate list because injectTouches changes the map; hovering touches
  // are not ended.
  leftDown_ = rightDown_ = false;
  fingers_.clear();
  std::vector<TouchInput> ends;
  for (const auto& [id, t] : touches_)
    if (isDown(t.phase)) ends.push_back({id, TouchPhase::ENDED, t.globalX, t.globalY});
  if (!ends.empty()) injectTouches(ends);
}

}  // namespace platform
