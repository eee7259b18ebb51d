/*
 * Shows a row of page symbols and turns taps into page changes. setPageCount() and
 * setSelectedIndex() mark the symbols for rebuilding, and draw() recreates them and lays them out
 * from left to right. The control takes touches for its whole area, follows one touch from start
 * to end, and passes the result to setSelectedIndex(), which clamps it and sends "change".
 */
#include "platform/ui/PageIndicator.h"

#include <algorithm>

#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"

namespace platform {

void PageIndicator::initialize() {
  addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    if (const TouchEvent* te = TouchEvent::from(e)) onTouch(*te);
  });
}

void PageIndicator::setPageCount(int count) {
  count = std::max(1, count);
  if (count == pageCount_) return;
  pageCount_ = count;
  rebuild_ = true;
  invalidate();
  // Runs after pageCount_ is updated, so the clamp uses the new range: going from 5 pages to 3
  // with index 4 selected moves to 2 and sends "change".
  setSelectedIndex(selected_);
}

void PageIndicator::setSelectedIndex(int index) {
  index = std::clamp(index, 0, pageCount_ - 1);
  if (index == selected_) return;
  selected_ = index;
  // The selected symbol may come from another factory, so moving the selection means making the
  // symbols again.
  rebuild_ = true;
  invalidate();
  dispatchEventWith(ControlEvent::CHANGE);
}

void PageIndicator::draw() {
  if (rebuild_) {
    rebuild_ = false;
    for (auto& s : symbols_) s->removeFromParent(true);
    symbols_.clear();
    for (int i = 0; i < pageCount_; ++i) {
      const SymbolFactory& f = (i == selected_ && selectedFactory_) ? selectedFactory_ : normal_;
      auto symbol = f ? f() : nullptr;
      // Also covers a factory that returns null, so symbols_ keeps one entry per page.
      if (!symbol) symbol = std::make_shared<Quad>(10, 10, i == selected_ ? 0xFFFFFF : 0x888888);
      symbol->touchable = false;
      symbols_.push_back(symbol);
      addChild(symbol);
    }
  }
  float nextX = 0, tallest = 0;
  for (auto& s : symbols_) tallest = std::max(tallest, s->height());
  for (auto& s : symbols_) {
    s->x = nextX;
    s->y = (tallest - s->height()) / 2;
    nextX += s->width() + gap;
  }
  // Takes off the gap after the last symbol: three 10 wide symbols with gap 5 reach 45 and measure
  // 40.
  float measuredW = symbols_.empty() ? 0 : nextX - gap;
  setActualSize(widthOr(measuredW), heightOr(tallest));
}

std::shared_ptr<DisplayObject> PageIndicator::hitTest(Point p, bool forTouch) {
  if (forTouch && (!visible || !touchable)) return nullptr;
  // Brings the size up to date before testing against it. Returning the control itself makes the
  // gaps between symbols tappable too.
  validate();
  if (p.x >= 0 && p.y >= 0 && p.x < actualWidth() && p.y < actualHeight()) return shared_from_this();
  return nullptr;
}

void PageIndicator::onTouch(const TouchEvent& event) {
  if (!isEnabled()) return;
  if (touchId_ < 0) {
    if (auto t = event.getTouch(this, TouchPhase::BEGAN)) touchId_ = t->id;
    return;
  }
  for (const auto& t : event.touches()) {
    if (t.id != touchId_ || t.phase != TouchPhase::ENDED) continue;
    // Cleared before the position check, so a release outside the control changes no page but
    // still lets the next touch start.
    touchId_ = -1;
    auto self = shared_from_this();  // a "change" listener may drop the last reference
    Point p = t.getLocation(this);
    if (p.x < 0 || p.y < 0 || p.x >= actualWidth() || p.y >= actualHeight()) return;
    if (interaction == Interaction::Precise) {
      int best = selected_;
      float bestDistance = 1e30f;
      for (int i = 0; i < int(symbols_.size()); ++i) {
        Rectangle b = symbols_[std::size_t(i)]->bounds();
        // Only the horizontal distance to each centre counts; on a tie the earlier symbol wins.
        float d = std::abs(p.x - (b.x + b.width / 2));
        if (d < bestDistance) bestDistance = d, best = i;
      }
      setSelectedIndex(best);
    } else if (!symbols_.empty()) {
      Rectangle b = symbols_[std::size_t(selected_)]->bounds();
      // With the selected symbol from 15 to 25, a tap at 8 goes back, one at 25 goes on, and one
      // at 20 does nothing. Steps past either end are clamped away without an event.
      if (p.x < b.x)
        setSelectedIndex(selected_ - 1);
      else if (p.x >= b.right())
        setSelectedIndex(selected_ + 1);
    }
    return;
  }
}

}  // namespace platform
