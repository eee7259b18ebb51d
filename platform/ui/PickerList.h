#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/List.h"

namespace platform {

class Quad;

// A button showing the selected item; a tap opens a list of the items over
// the whole stage, and picking one closes it and sends "change". A tap
// beside the list closes it unchanged.
class PickerList : public Control {
 public:
  static constexpr const char* OPEN = "open";
  static constexpr const char* CLOSE = "close";

  PickerList();

  void setDataProvider(std::vector<std::any> items);
  const std::vector<std::any>& dataProvider() const { return items_; }
  void setLabelFunction(List::LabelFunction f);
  // Shown on the button while nothing is selected.
  void setPrompt(const std::string& prompt);

  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int index);
  const std::any* selectedItem() const;

  // Size of the open list (NaN: its content's size, within the stage).
  float listWidth = NAN, listHeight = NAN;
  std::string listName;  // style tokens of the list
  // Makes the list each time it opens (default: a plain List).
  std::function<std::shared_ptr<List>()> listFactory;

  const std::shared_ptr<Button>& button() const { return button_; }
  // The open list, or null.
  const std::shared_ptr<List>& list() const { return list_; }
  bool isOpen() const { return list_ != nullptr; }
  void openList();
  void closeList();

  void dispose() override;

 protected:
  void initialize() override;
  void draw() override;

 private:
  void updateLabel();
  std::vector<std::any> items_;
  List::LabelFunction labelFunction_;
  std::string prompt_;
  int selected_ = -1;
  std::shared_ptr<Button> button_;
  std::shared_ptr<List> list_;
  std::shared_ptr<Quad> overlay_;
};

}  // namespace platform
