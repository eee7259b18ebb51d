/*
 * Shows the chosen item, or the prompt, on a button and opens a list of the items when that button
 * is triggered. The open list and the overlay beneath it are children of the stage, not of this
 * control, so they have to be taken down by hand whenever the control closes, leaves the stage or
 * is disposed. A pick in the list goes through closeList() and then setSelectedIndex(), so
 * listeners hear CLOSE before CHANGE.
 */
#include "platform/ui/PickerList.h"

#include <algorithm>

#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

namespace platform {

PickerList::PickerList() : button_(std::make_shared<Button>()) {
  addEventListener(DisplayEvent::REMOVED_FROM_STAGE, [this](Event&) { closeList(); });
}

void PickerList::initialize() {
  addChild(button_);
  button_->addEventListener(ControlEvent::TRIGGERED, [this](Event&) { openList(); });
  updateLabel();
}

// An open list was filled from the old items, so it is closed first. The selection restarts at the
// first item, or at -1 when there are none, without a CHANGE event.
void PickerList::setDataProvider(std::vector<std::any> items) {
  closeList();
  items_ = std::move(items);
  selected_ = items_.empty() ? -1 : 0;
  updateLabel();
}

void PickerList::setLabelFunction(List::LabelFunction f) {
  labelFunction_ = std::move(f);
  updateLabel();
}

void PickerList::setPrompt(const std::string& prompt) {
  prompt_ = prompt;
  updateLabel();
}

void PickerList::setSelectedIndex(int index) {
  // -1 is a valid argument and brings back the prompt. An index out of range or equal to the
  // current one is ignored without an event.
  if (index < -1 || index >= int(items_.size()) || index == selected_) return;
  selected_ = index;
  updateLabel();
  dispatchEventWith(ControlEvent::CHANGE);
}

const std::any* PickerList::selectedItem() const { return selected_ >= 0 ? &items_[std::size_t(selected_)] : nullptr; }

void PickerList::updateLabel() {
  const std::any* item = selectedItem();
  button_->setLabel(item ? List::labelOf(*item, labelFunction_) : prompt_);
  invalidate();
}

void PickerList::openList() {
  auto st = stage();
  if (list_ || !st) return;
  overlay_ = std::make_shared<Quad>(st->stageWidth(), st->stageHeight(), 0x000000);
  overlay_->alpha = 0;
  overlay_->addEventListener(TouchEvent::TOUCH, [this](Event& e) {
    const TouchEvent* te = TouchEvent::from(e);
    if (te && te->getTouch(overlay_.get(), TouchPhase::ENDED)) closeList();
  });
  list_ = listFactory ? listFactory() : nullptr;
  if (!list_) list_ = std::make_shared<List>();
  if (!listName.empty()) list_->name = listName;
  list_->setLabelFunction(labelFunction_);
  list_->setDataProvider(items_);
  list_->setSelectedIndex(selected_);
  if (!std::isnan(listWidth) || !std::isnan(listHeight)) list_->setSize(listWidth, listHeight);
  // Attached after the items and selection are set, so filling the list cannot be mistaken for a
  // pick.
  list_->addEventListener(ControlEvent::CHANGE, [this](Event&) {
    auto keep = list_;  // the list outlives its own dispatch
    // Read before closeList(), which empties list_.
    int picked = list_ ? list_->selectedIndex() : -1;
    closeList();
    setSelectedIndex(picked);
  });
  st->addChild(overlay_);
  st->addChild(list_);
  // The centring below needs the list's final size, which is only settled by validating it now.
  list_->validate();
  list_->x = std::round((st->stageWidth() - list_->actualWidth()) / 2);
  list_->y = std::round((st->stageHeight() - list_->actualHeight()) / 2);
  dispatchEventWith(OPEN);
}

void PickerList::closeList() {
  if (!list_) return;
  auto self = shared_from_this();
  // Both members are emptied before anything is removed, so a nested call returns at the first
  // test and CLOSE listeners already see isOpen() as false.
  auto list = std::exchange(list_, nullptr);
  auto overlay = std::exchange(overlay_, nullptr);
  list->removeFromParent(true);
  overlay->removeFromParent(true);
  dispatchEventWith(CLOSE);
}

void PickerList::draw() {
  button_->validate();
  float w = widthOr(button_->actualWidth()), h = heightOr(button_->actualHeight());
  button_->setSize(w, h);
  button_->validate();
  setActualSize(w, h);
}

void PickerList::dispose() {
  if (isDisposed()) return;
  // Taken down directly and not through closeList(), so disposing an open picker sends no CLOSE.
  if (list_) list_->removeFromParent(true);
  if (overlay_) overlay_->removeFromParent(true);
  list_.reset();
  overlay_.reset();
  Control::dispose();
}

}  // namespace platform
