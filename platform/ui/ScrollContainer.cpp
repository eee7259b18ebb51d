/*
 * Scrolls content by moving an inner view port sprite that holds the children, while the
 * background stays on the container itself. draw() measures the content and derives the scroll
 * limits maxH_ and maxV_, on which dragging, paging and throwing rely. Touches pass through
 * onTouch(), which moves the position directly while a finger drags and on release calls settle()
 * to pick a resting place. Settling and timed scrolls share animateTo(), and beginScroll() and
 * finishScroll() pair the start and complete events around them.
 */
#include "platform/ui/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/TouchEvent.h"

namespace platform {

namespace {
constexpr double kVelocityWindow = 0.1;  // seconds of drag that give the release velocity
constexpr double kMinFlingSpeed = 0.02;  // px/ms at which a fling has stopped
}  // namespace

ScrollContainer::ScrollContainer() : viewPort_(std::make_shared<Sprite>()), clock_(AnimationClock::main()) {
  addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    if (const TouchEvent* te = TouchEvent::from(e)) onTouch(*te);
  });
}

void ScrollContainer::attachViewPort() {
  if (viewPortAttached_) return;
  viewPortAttached_ = true;
  // The base class version is called because this class's own addChildAt() would put the view port
  // inside itself.
  DisplayObjectContainer::addChildAt(viewPort_, 0);
}

// Controls report their resizes so that the content is measured again; other display objects do
// not trigger this. A child that is added again keeps its one listener.
void ScrollContainer::watch(const Ptr& child) {
  if (!child || watched_.count(child.get())) return;
  if (std::dynamic_pointer_cast<Control>(child))
    watched_[child.get()] = child->addEventListener(ControlEvent::RESIZE, [this](Event&) { invalidate(); });
}

void ScrollContainer::unwatch(const DisplayObject* child) {
  auto it = watched_.find(child);
  if (it == watched_.end()) return;
  const_cast<DisplayObject*>(child)->removeEventListener(it->second);
  watched_.erase(it);
}

DisplayObjectContainer::Ptr ScrollContainer::addChild(Ptr child) {
  return addChildAt(std::move(child), viewPort_->numChildren());
}

DisplayObjectContainer::Ptr ScrollContainer::addChildAt(Ptr child, int index) {
  attachViewPort();
  // A child moved to the end leaves its old place first, so the last valid index is one lower:
  // with three children, 3 becomes 2.
  if (child && child->parent() == viewPort_ && index >= viewPort_->numChildren()) index = viewPort_->numChildren() - 1;
  viewPort_->addChildAt(child, index);
  watch(child);
  invalidate();
  return child;
}

DisplayObjectContainer::Ptr ScrollContainer::removeChild(const Ptr& child, bool dispose) {
  if (child && child->parent() == viewPort_) {
    // Done before the removal, which may dispose the child, because the listener is taken off the
    // child itself.
    unwatch(child.get());
    invalidate();
  }
  return viewPort_->removeChild(child, dispose);
}

DisplayObjectContainer::Ptr ScrollContainer::removeChildAt(int index, bool dispose) {
  // Goes through removeChild() so that the resize listener is dropped too.
  return removeChild(viewPort_->getChildAt(index), dispose);
}

void ScrollContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
  // A negative endIndex means up to the last child. The loop runs backwards so that removals do
  // not shift the indices still to come.
  int last = endIndex < 0 ? viewPort_->numChildren() - 1 : endIndex;
  for (int i = last; i >= beginIndex; --i) removeChildAt(i, dispose);
}

DisplayObjectContainer::Ptr ScrollContainer::getChildAt(int index) const { return viewPort_->getChildAt(index); }

int ScrollContainer::numChildren() const { return viewPort_->numChildren(); }

void ScrollContainer::setBackgroundSkin(std::shared_ptr<DisplayObject> skin) {
  if (skin == background_) return;
  if (background_) background_->removeFromParent(true);
  background_ = std::move(skin);
  invalidate();
}

void ScrollContainer::setLayout(std::shared_ptr<Layout> layout) {
  layout_ = std::move(layout);
  invalidate();
}

void ScrollContainer::setAnimationClock(std::shared_ptr<AnimationClock> clock) {
  // The running tween sits on the old clock and must be removed from it before the clock is
  // replaced.
  stopScrolling();
  clock_ = clock ? std::move(clock) : AnimationClock::main();
}

// --- Measuring -----------------------------------------------------------------

void ScrollContainer::draw() {
  attachViewPort();
  // Children settle their sizes first, since the layout and the bounds below are computed from
  // them.
  for (const auto& child : viewPort_->children())
    if (auto c = std::dynamic_pointer_cast<Control>(child)) c->validate();
  Point content;
  if (layout_) {
    content = layout_->layout(viewPort_->children(), explicitWidth(), explicitHeight());
  } else {
    // Measured in the view port's own coordinates, so the current scroll offset does not affect
    // the result. Content left of or above the origin adds no size.
    Rectangle b = viewPort_->getBounds(viewPort_.get());
    content = {std::max(0.f, b.right()), std::max(0.f, b.bottom())};
  }
  float w = widthOr(content.x), h = heightOr(content.y);
  // The limit is the part that does not fit: content 500 wide in a width of 300 can scroll by 200.
  maxH_ = std::max(0.f, content.x - w);
  maxV_ = std::max(0.f, content.y - h);
  if (background_) {
    // Index 0 of the container itself puts the skin behind the view port, where it does not
    // scroll.
    if (background_->parent().get() != this) DisplayObjectContainer::addChildAt(background_, 0);
    background_->x = background_->y = 0;
    resizeDisplayObject(*background_, w, h);
  }
  setActualSize(w, h);
  updateViewPort();
}

void ScrollContainer::updateViewPort() {
  // A growing scroll position moves the content left and up.
  viewPort_->x = -h_;
  viewPort_->y = -v_;
}

bool ScrollContainer::canScrollH() const {
  return horizontalScrollPolicy == ScrollPolicy::On || (horizontalScrollPolicy == ScrollPolicy::Auto && maxH_ > 0);
}

bool ScrollContainer::canScrollV() const {
  return verticalScrollPolicy == ScrollPolicy::On || (verticalScrollPolicy == ScrollPolicy::Auto && maxV_ > 0);
}

float ScrollContainer::pageW() const { return std::isnan(pageWidth) ? actualWidth() : pageWidth; }
float ScrollContainer::pageH() const { return std::isnan(pageHeight) ? actualHeight() : pageHeight; }

namespace {
int pageIndex(float position, float page, float max) {
  if (page <= 0) return 0;
  // Rounds to the nearest page: position 250 with pages of 300 is page 1. The clamp keeps an
  // elastic pull past the edge from counting as another page.
  return int(std::lround(std::clamp(position, 0.f, max) / page));
}
int pageCount(float page, float max) {
  if (page <= 0 || max <= 0) return 1;
  // A maximum of 600 with pages of 300 gives 3 pages, and 610 gives 4 because of the partial last
  // one. The small subtraction keeps float noise in the quotient from adding a page.
  return int(std::ceil(max / page - 1e-4f)) + 1;
}
}  // namespace

int ScrollContainer::horizontalPageIndex() const { return pageIndex(h_, pageW(), maxH_); }
int ScrollContainer::verticalPageIndex() const { return pageIndex(v_, pageH(), maxV_); }
int ScrollContainer::horizontalPageCount() const { return pageCount(pageW(), maxH_); }
int ScrollContainer::verticalPageCount() const { return pageCount(pageH(), maxV_); }

// --- Positions -------------------------------------------------------------------

void ScrollContainer::setHorizontalScrollPosition(float value) {
  // The value is not clamped, because elastic dragging needs positions outside 0..max. NaN leaves
  // the axis as it is.
  if (value == h_ || std::isnan(value)) return;
  h_ = value;
  updateViewPort();
  dispatchEventWith(SCROLL);
}

void ScrollContainer::setVerticalScrollPosition(float value) {
  if (value == v_ || std::isnan(value)) return;
  v_ = value;
  updateViewPort();
  dispatchEventWith(SCROLL);
}

std::optional<double> ScrollContainer::getProperty(const std::string& propertyName) const {
  // animateTo() gives its tween these property names, so they must stay the same in all three
  // places.
  if (propertyName == "horizontalScrollPosition") return h_;
  if (propertyName == "verticalScrollPosition") return v_;
  return Control::getProperty(propertyName);
}

bool ScrollContainer::setProperty(const std::string& propertyName, double value) {
  if (propertyName == "horizontalScrollPosition") return setHorizontalScrollPosition(float(value)), true;
  if (propertyName == "verticalScrollPosition") return setVerticalScrollPosition(float(value)), true;
  return Control::setProperty(propertyName, value);
}

void ScrollContainer::beginScroll() {
  // A fling caught by a finger is still the same scroll, so no second SCROLL_START is sent.
  if (scrolling_) return;
  scrolling_ = true;
  dispatchEventWith(SCROLL_START);
}

void ScrollContainer::finishScroll() {
  // Released before the event, so a listener that starts a new scroll does not have its tween
  // cleared afterwards.
  animation_.reset();
  if (!scrolling_) return;
  scrolling_ = false;
  dispatchEventWith(SCROLL_COMPLETE);
}

// Removes the tween only. scrolling_ stays set and no SCROLL_COMPLETE is sent; the caller has to
// finish the scroll or start another.
void ScrollContainer::stopScrolling() {
  if (animation_ && clock_) clock_->remove(animation_.get());
  animation_.reset();
}

void ScrollContainer::animateTo(float targetX, float targetY, double duration, const std::string& ease) {
  stopScrolling();
  if (std::isnan(targetX)) targetX = h_;
  if (std::isnan(targetY)) targetY = v_;
  // With no time or no distance the position is set at once, and a scroll already begun still gets
  // its SCROLL_COMPLETE.
  if (duration <= 0 || (targetX == h_ && targetY == v_)) {
    setHorizontalScrollPosition(targetX);
    setVerticalScrollPosition(targetY);
    finishScroll();
    return;
  }
  beginScroll();
  auto self = std::static_pointer_cast<ScrollContainer>(shared_from_this());
  auto tween = std::make_shared<Tween>(self, duration, ease);
  tween->animate("horizontalScrollPosition", targetX);
  tween->animate("verticalScrollPosition", targetY);
  std::weak_ptr<ScrollContainer> weak = self;
  Tween* key = tween.get();
  tween->onComplete = [weak, key] {
    auto s = weak.lock();
    // Only the current tween may finish the scroll; one that has since been replaced is ignored.
    // The raw pointer is compared and never dereferenced.
    if (s && s->animation_.get() == key) s->finishScroll();
  };
  animation_ = tween;
  clock_->add(tween);
}

void ScrollContainer::scrollToPosition(float targetX, float targetY, double duration) {
  if (duration <= 0) {
    stopScrolling();
    setHorizontalScrollPosition(targetX);
    setVerticalScrollPosition(targetY);
    finishScroll();
    return;
  }
  animateTo(targetX, targetY, duration, throwEase);
}

void ScrollContainer::scrollToPageIndex(int horizontalPage, int verticalPage, double duration) {
  // The last page may be partial: with pages of 300 and a maximum of 500, page 2 stops at 500 and
  // not at 600.
  float targetX = std::min(maxH_, float(horizontalPage) * pageW());
  float targetY = std::min(maxV_, float(verticalPage) * pageH());
  scrollToPosition(targetX, targetY, duration);
}

// --- Dragging ----------------------------------------------------------------------

float ScrollContainer::dragged(float start, float delta, float max) const {
  // Moving the finger right or down lowers the position. From 10, a delta of 50 gives -40, which
  // an elasticity of 0.5 turns into -20; without elastic edges it stops at 0.
  float p = start - delta;
  if (p < 0) return hasElasticEdges ? p * elasticity : 0;
  if (p > max) return hasElasticEdges ? max + (p - max) * elasticity : max;
  return p;
}

// Keeps a short trail of positions for the release velocity. Older samples are dropped, but two
// are always kept once there, so there is a pair to compare.
void ScrollContainer::sample() {
  double now = clock_->elapsedTime();
  samples_.push_back({now, h_, v_});
  while (samples_.size() > 2 && now - samples_.front().time > kVelocityWindow) samples_.erase(samples_.begin());
}

void ScrollContainer::onTouch(const TouchEvent& event) {
  auto self = shared_from_this();  // listeners of our events may drop the last reference
  validate();                      // content may have changed size since the last frame
  // One finger is followed at a time, and -1 means none. Other touches are ignored until it lifts.
  if (touchId_ < 0) {
    auto t = event.getTouch(this, TouchPhase::BEGAN);
    if (!t) return;
    touchId_ = t->id;
    // Taken relative to the container, which stays put, and not to the view port, which moves with
    // the drag.
    touchStart_ = t->getLocation(this);
    startH_ = h_, startV_ = v_;
    samples_.clear();
    if (animation_) stopScrolling();  // a finger stops a fling; the scroll goes on until release
    return;
  }
  const Touch* t = nullptr;
  for (const auto& c : event.touches())
    if (c.id == touchId_) t = &c;
  if (!t) return;
  Point p = t->getLocation(this);
  if (t->phase == TouchPhase::MOVED) {
    float dx = p.x - touchStart_.x, dy = p.y - touchStart_.y;
    if (!dragging_) {
      // Only an axis that can scroll may start a drag, so a vertical swipe over a purely
      // horizontal scroller is left alone.
      bool h = canScrollH() && std::abs(dx) >= minimumDragDistance;
      bool v = canScrollV() && std::abs(dy) >= minimumDragDistance;
      if (!h && !v) return;
      dragging_ = true;
      touchStart_ = p;  // no jump by the threshold
      startH_ = h_, startV_ = v_;
      dx = dy = 0;
      beginScroll();
      sample();
    }
    if (canScrollH()) setHorizontalScrollPosition(dragged(startH_, dx, maxH_));
    if (canScrollV()) setVerticalScrollPosition(dragged(startV_, dy, maxV_));
    sample();
  } else if (t->phase == TouchPhase::ENDED) {
    touchId_ = -1;
    float vh = 0, vv = 0;
    // Remembered because dragging_ is cleared before the decision to settle is made.
    const bool dragged = dragging_;
    if (dragging_) {
      dragging_ = false;
      sample();
      const Sample& a = samples_.front();
      const Sample& b = samples_.back();
      double dt = b.time - a.time;
      // Pixels per second between the oldest and newest samples: 30 pixels in 0.1 seconds is 300.
      // With no time between them the velocity stays 0.
      if (dt > 0) vh = float((b.h - a.h) / dt), vv = float((b.v - a.v) / dt);
    }
    // A scroll that a child began on this very lift (a tapped page, say) runs on.
    if (scrolling_ && (dragged || !animation_)) settle(vh, vv);
  }
}

float ScrollContainer::throwTarget(float position, float velocity, float max, double& seconds) const {
  // Past an edge the velocity is ignored and the content returns to that edge. seconds only ever
  // grows, so when both axes move, the longer time serves both.
  if (position < 0 || position > max) {
    seconds = std::max(seconds, elasticSnapDuration);
    return std::clamp(position, 0.f, max);
  }
  if (std::abs(velocity) < minimumThrowVelocity) return position;
  // Exponential slow-down: v(t) = v0 * r^t (t in ms) until it falls below kMinFlingSpeed.
  double v0 = velocity / 1000.0, logR = std::log(decelerationRate);
  // Solves |v0| * r^t = kMinFlingSpeed for t. At 1000 px/s and a rate of 0.998, v0 is 1 px/ms and
  // t is about 1954 ms.
  double t = std::log(kMinFlingSpeed / std::abs(v0)) / logR;
  // The integral of the speed over t; the same example travels about 490 pixels. The duration cap
  // below shortens the time but not this distance.
  double distance = v0 * (std::pow(decelerationRate, t) - 1) / logR;
  seconds = std::max(seconds, std::min(maxThrowDuration, t / 1000.0));
  return std::clamp(float(position + distance), 0.f, max);
}

float ScrollContainer::pageTarget(float position, float velocity, float page, float max) const {
  if (page <= 0) return std::clamp(position, 0.f, max);
  float exact = position / page;
  float target;
  // A quick flick moves on from the page edge even after a short drag. At 310 with pages of 300, a
  // forward flick goes to 600, while a backward flick or a slow release goes to 300.
  if (velocity > minimumPageThrowVelocity)
    target = std::floor(exact) + 1;
  else if (velocity < -minimumPageThrowVelocity)
    target = std::ceil(exact) - 1;
  else
    target = std::round(exact);
  return std::clamp(target * page, 0.f, max);
}

void ScrollContainer::settle(float velocityH, float velocityV) {
  float targetX = h_, targetY = v_;
  double seconds = 0;
  if (snapToPages) {
    if (canScrollH()) targetX = pageTarget(h_, velocityH, pageW(), maxH_);
    if (canScrollV()) targetY = pageTarget(v_, velocityV, pageH(), maxV_);
    seconds = pageThrowDuration;
  } else {
    // An axis that cannot scroll is still brought back when it lies outside its limits, for
    // example after the content shrank, but with no velocity.
    if (canScrollH() || h_ != std::clamp(h_, 0.f, maxH_))
      targetX = throwTarget(h_, canScrollH() ? velocityH : 0, maxH_, seconds);
    if (canScrollV() || v_ != std::clamp(v_, 0.f, maxV_))
      targetY = throwTarget(v_, canScrollV() ? velocityV : 0, maxV_, seconds);
  }
  animateTo(targetX, targetY, seconds, throwEase);
}

std::shared_ptr<DisplayObject> ScrollContainer::hitTest(Point p, bool forTouch) {
  if (forTouch && (!visible || !touchable)) return nullptr;
  if (auto hit = Control::hitTest(p, forTouch)) return hit;
  bool scrollable = horizontalScrollPolicy != ScrollPolicy::Off || verticalScrollPolicy != ScrollPolicy::Off;
  // Empty space between the children also counts as a hit, so a drag can start there. Children
  // were tried first and keep their own touches.
  if (scrollable && p.x >= 0 && p.y >= 0 && p.x < actualWidth() && p.y < actualHeight()) return shared_from_this();
  return nullptr;
}

void ScrollContainer::dispose() {
  if (isDisposed()) return;
  stopScrolling();
  // Catches tweens on this container besides the one held in animation_.
  if (clock_) clock_->removeTweens(this);
  watched_.clear();
  // Disposed directly, since a skin set after the last draw is not yet a child.
  if (background_) background_->dispose();
  Control::dispose();
}

}  // namespace platform
