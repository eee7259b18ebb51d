#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Control.h"

namespace platform {

class TouchEvent;

// A row of symbols, one per page, the selected one drawn by its own factory.
// A tap before the selected symbol goes one page back, after it one page on
// (or, in Precise mode, to the symbol tapped); "change" follows.
class PageIndicator : public Control {
 public:
  using SymbolFactory = std::function<std::shared_ptr<DisplayObject>()>;
  enum class Interaction { PreviousNext, Precise };

  int pageCount() const { return pageCount_; }
  void setPageCount(int count);
  int selectedIndex() const { return selected_; }
  // Kept within the pages; sends "change" when it changes.
  void setSelectedIndex(int index);

  void setNormalSymbolFactory(SymbolFactory f) { normal_ = std::move(f), rebuild_ = true, invalidate(); }
  void setSelectedSymbolFactory(SymbolFactory f) { selectedFactory_ = std::move(f), rebuild_ = true, invalidate(); }
  float gap = 0;
  Interaction interaction = Interaction::PreviousNext;

  // The symbol of each page (after validation).
  const std::vector<std::shared_ptr<DisplayObject>>& symbols() const { return symbols_; }
  std::shared_ptr<DisplayObject> hitTest(Point localPoint, bool forTouch = false) override;

 protected:
  void initialize() override;
  void draw() override;

 private:
  void onTouch(const TouchEvent& event);
  int pageCount_ = 1;
  int selected_ = 0;
  SymbolFactory normal_, selectedFactory_;
  std::vector<std::shared_ptr<DisplayObject>> symbols_;
  bool rebuild_ = true;
  int touchId_ = -1;
};

}  // namespace platform
