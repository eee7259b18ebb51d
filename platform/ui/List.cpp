/*
 * Keeps a list of items and builds one renderer control for each. Changes to the items, factory,
 * name or label function set rebuild_ and invalidate, so the renderers are replaced together in
 * the next draw(), before the scroll container's own draw. Selection is an index into the items
 * and is shown on the existing renderers without a rebuild.
 */
#include "platform/ui/List.h"

#include "platform/ui/ToggleButton.h"

namespace platform {

List::List() { setLayout(std::make_shared<VerticalLayout>()); }

void List::setDataProvider(std::vector<std::any> items) {
  items_ = std::move(items);
  // The old index would point into other items, so the selection is dropped; no "change" is sent
  // for this.
  selected_ = -1;
  rebuild_ = true;
  invalidate();
}

void List::setItemRendererFactory(ItemRendererFactory factory) {
  factory_ = std::move(factory);
  rebuild_ = true;
  invalidate();
}

void List::setItemRendererName(const std::string& rendererName) {
  rendererName_ = rendererName;
  rebuild_ = true;
  invalidate();
}

void List::setLabelFunction(LabelFunction f) {
  labelFunction_ = std::move(f);
  rebuild_ = true;
  invalidate();
}

std::string List::labelOf(const std::any& item, const LabelFunction& labelFunction) {
  if (labelFunction) return labelFunction(item);
  // The pointer form of any_cast gives null on another type instead of throwing, so an item
  // holding neither kind of string gets an empty label.
  if (const auto* s = std::any_cast<std::string>(&item)) return *s;
  if (const auto* c = std::any_cast<const char*>(&item)) return *c;
  return "";
}

void List::setSelectedIndex(int index) {
  if (index < -1 || index >= int(items_.size()) || index == selected_) return;
  selected_ = index;
  showSelection();
  dispatchEventWith(ControlEvent::CHANGE);
}

const std::any* List::selectedItem() const {
  // Points into items_, so it must not be kept across setDataProvider().
  return selected_ >= 0 && selected_ < int(items_.size()) ? &items_[std::size_t(selected_)] : nullptr;
}

void List::rebuild() {
  rebuild_ = false;
  for (auto& r : renderers_) removeChild(r, true);
  renderers_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    std::shared_ptr<Control> r = factory_ ? factory_() : nullptr;
    if (!r) {
      auto button = std::make_shared<ToggleButton>();
      button->isToggle = false;
      r = button;
    }
    // Item and name are set before addChild(), because joining a container on the stage can style
    // and initialise the renderer at once.
    r->storedValue = items_[i];
    if (!rendererName_.empty()) r->name = rendererName_;
    if (auto b = std::dynamic_pointer_cast<Button>(r)) b->setLabel(itemToLabel(items_[i]));
    // The index stays right because any new set of items brings new renderers.
    int index = int(i);
    r->addEventListener(ControlEvent::TRIGGERED, [this, index](Event&) {
      if (isSelectable) setSelectedIndex(index);
    });
    renderers_.push_back(r);
    addChild(r);
  }
  // Fresh renderers know nothing of a selection made before they were built.
  showSelection();
}

void List::showSelection() {
  for (std::size_t i = 0; i < renderers_.size(); ++i)
    if (auto t = std::dynamic_pointer_cast<ToggleButton>(renderers_[i])) t->setSelected(int(i) == selected_);
}

void List::draw() {
  if (rebuild_) rebuild();
  ScrollContainer::draw();
}

void List::dispose() {
  if (isDisposed()) return;
  renderers_.clear();
  ScrollContainer::dispose();
}

}  // namespace platform
