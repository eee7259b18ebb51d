#pragma once

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/AnimationClock.h"
#include "platform/display/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Layout.h"

namespace platform {

class TouchEvent;

// A viewport over content that may be larger. Content goes in through this
// class's addChild, addChildAt, removeChild, removeChildAt, removeChildren,
// getChildAt and numChildren, which work on an inner view port sprite; the
// base class's other child methods (and calls through a base pointer) see
// the container's own children: the background skin and that sprite. A finger drags the content once
// it has moved minimumDragDistance; released, it flings on with deceleration,
// snaps back from beyond the edges, or snaps to pages. Animations run on the
// container's animation clock.
//
// Events: "scroll" on every change of a scroll position; "scrollStart" when
// a drag or an animated scroll begins; "scrollComplete" when the content has
// come to rest.
class ScrollContainer : public Control {
 public:
  static constexpr const char* SCROLL = "scroll";
  static constexpr const char* SCROLL_START = "scrollStart";
  static constexpr const char* SCROLL_COMPLETE = "scrollComplete";

  // Auto: scrolls when the content is larger than the viewport.
  enum class ScrollPolicy { Auto, On, Off };

  ScrollContainer();

  // --- Content ---------------------------------------------------------------
  Ptr addChild(Ptr child);
  Ptr addChildAt(Ptr child, int index);
  Ptr removeChild(const Ptr& child, bool dispose = false);
  Ptr removeChildAt(int index, bool dispose = false);
  void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);
  Ptr getChildAt(int index) const;
  int numChildren() const;
  const std::shared_ptr<Sprite>& viewPort() const { return viewPort_; }

  // Drawn under the content over the whole viewport; does not scroll.
  void setBackgroundSkin(std::shared_ptr<DisplayObject> skin);
  const std::shared_ptr<DisplayObject>& backgroundSkin() const { return background_; }

  void setLayout(std::shared_ptr<Layout> layout);
  const std::shared_ptr<Layout>& layout() const { return layout_; }

  // --- Scrolling -------------------------------------------------------------
  ScrollPolicy horizontalScrollPolicy = ScrollPolicy::Auto;
  ScrollPolicy verticalScrollPolicy = ScrollPolicy::Auto;
  bool hasElasticEdges = true;
  float elasticity = 0.33f;  // share of a drag beyond an edge that moves the content
  bool snapToPages = false;
  float pageWidth = NAN, pageHeight = NAN;                    // NaN: the viewport's size
  float minimumDragDistance = Button::kDefaultDragThreshold;  // stage pixels
  double decelerationRate = 0.998;                            // velocity kept per millisecond of a fling
  float minimumThrowVelocity = 100;                           // px/s; slower releases stop where they are
  float minimumPageThrowVelocity = 300;                       // px/s; slower releases snap to the nearest page
  double pageThrowDuration = 0.5;
  double elasticSnapDuration = 0.5;
  double maxThrowDuration = 2.5;
  std::string throwEase = "easeOut";

  float horizontalScrollPosition() const { return h_; }
  float verticalScrollPosition() const { return v_; }
  void setHorizontalScrollPosition(float value);
  void setVerticalScrollPosition(float value);
  float minHorizontalScrollPosition() const { return 0; }
  float minVerticalScrollPosition() const { return 0; }
  float maxHorizontalScrollPosition() const { return maxH_; }
  float maxVerticalScrollPosition() const { return maxV_; }
  int horizontalPageIndex() const;
  int verticalPageIndex() const;
  int horizontalPageCount() const;
  int verticalPageCount() const;

  // Moves to (x, y) (NaN keeps an axis) at once, or animated over `duration`
  // seconds; replaces any motion under way.
  void scrollToPosition(float x, float y, double duration = 0);
  void scrollToPageIndex(int horizontalPage, int verticalPage, double duration = 0);
  // Stops an animation where it is.
  void stopScrolling();
  bool isScrolling() const { return scrolling_; }
  bool isDragging() const { return dragging_; }

  void setAnimationClock(std::shared_ptr<AnimationClock> clock);
  const std::shared_ptr<AnimationClock>& animationClock() const { return clock_; }

  // The whole viewport takes touches, also where there is no content,
  // unless both policies are Off (a plain layout box).
  std::shared_ptr<DisplayObject> hitTest(Point localPoint, bool forTouch = false) override;
  std::optional<double> getProperty(const std::string& name) const override;
  bool setProperty(const std::string& name, double value) override;
  void dispose() override;

 protected:
  void draw() override;

 private:
  void attachViewPort();
  void watch(const Ptr& child);
  void unwatch(const DisplayObject* child);
  void onTouch(const TouchEvent& event);
  bool canScrollH() const;
  bool canScrollV() const;
  float pageW() const;
  float pageH() const;
  float dragged(float start, float delta, float max) const;
  void beginScroll();
  void finishScroll();
  // After a release: fling, snap or rest.
  void settle(float velocityH, float velocityV);
  float throwTarget(float position, float velocity, float max, double& seconds) const;
  float pageTarget(float position, float velocity, float page, float max) const;
  void animateTo(float x, float y, double duration, const std::string& ease);
  void sample();
  void updateViewPort();

  std::shared_ptr<Sprite> viewPort_;
  bool viewPortAttached_ = false;
  std::shared_ptr<Layout> layout_;
  std::shared_ptr<DisplayObject> background_;
  std::map<const DisplayObject*, ListenerId> watched_;
  std::shared_ptr<AnimationClock> clock_;
  std::shared_ptr<Tween> animation_;
  float h_ = 0, v_ = 0;
  float maxH_ = 0, maxV_ = 0;
  bool scrolling_ = false;
  bool dragging_ = false;
  int touchId_ = -1;
  Point touchStart_;
  float startH_ = 0, startV_ = 0;
  struct Sample {
    double time;
    float h, v;
  };
  std::vector<Sample> samples_;
};

}  // namespace platform
