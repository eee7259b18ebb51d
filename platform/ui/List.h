#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollContainer.h"

namespace platform {

// A scrolling list of items: one item renderer per entry of the data
// provider, made by the item renderer factory (default: a button showing
// labelFunction of the item). Each renderer carries its item as its
// storedValue; a renderer's "triggered" selects its item and sends "change".
// Toggle-button renderers show the selection.
class List : public ScrollContainer {
 public:
  using ItemRendererFactory = std::function<std::shared_ptr<Control>()>;
  using LabelFunction = std::function<std::string(const std::any& item)>;

  List();

  const std::vector<std::any>& dataProvider() const { return items_; }
  void setDataProvider(std::vector<std::any> items);
  void setItemRendererFactory(ItemRendererFactory factory);
  // The name (style tokens) every item renderer gets.
  void setItemRendererName(const std::string& name);
  const std::string& itemRendererName() const { return rendererName_; }
  void setLabelFunction(LabelFunction f);
  // The text of an item: the label function's, or the item itself when it
  // holds a string.
  std::string itemToLabel(const std::any& item) const { return labelOf(item, labelFunction_); }
  static std::string labelOf(const std::any& item, const LabelFunction& labelFunction);

  bool isSelectable = true;
  int selectedIndex() const { return selected_; }
  // -1 for none; other values outside the items are ignored.
  void setSelectedIndex(int index);
  const std::any* selectedItem() const;

  // One per item, in order (after validation).
  const std::vector<std::shared_ptr<Control>>& itemRenderers() const { return renderers_; }

  void dispose() override;

 protected:
  void draw() override;

 private:
  void rebuild();
  void showSelection();
  std::vector<std::any> items_;
  ItemRendererFactory factory_;
  std::string rendererName_;
  LabelFunction labelFunction_;
  std::vector<std::shared_ptr<Control>> renderers_;
  int selected_ = -1;
  bool rebuild_ = true;
};

}  // namespace platform
