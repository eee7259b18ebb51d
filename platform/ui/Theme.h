#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

class Control;

// Styles the controls that enter the display list below its root. Each
// control is styled once, the first time it reaches the stage, by the styler
// registered for its exact kind (a kind derived from it is not matched).
// An error a styler raises is logged with the control's name and the
// control goes on unstyled from there.
class Theme {
 public:
  using Styler = std::function<void(Control&)>;

  explicit Theme(std::shared_ptr<DisplayObjectContainer> root);
  virtual ~Theme();
  Theme(const Theme&) = delete;
  Theme& operator=(const Theme&) = delete;

  template <typename T>
  void setStyler(Styler styler) {
    setStylerForKind(typeid(T), std::move(styler));
  }
  void setStylerForKind(std::type_index kind, Styler styler);
  bool hasStylerForKind(std::type_index kind) const { return stylers_.count(kind) != 0; }

  // Runs the styler of the control's exact kind, if any.
  virtual void styleControl(Control& control);

  std::shared_ptr<DisplayObjectContainer> root() const { return root_.lock(); }
  // Stops styling (a theme also stops when destroyed).
  void detach();

  // The theme whose root is the object or its nearest ancestor that has one.
  static Theme* themeFor(const DisplayObject& object);
  // Called by a control on its first arrival on the stage.
  static void styleOnArrival(Control& control);

 private:
  std::weak_ptr<DisplayObjectContainer> root_;
  const DisplayObject* rootKey_;
  std::map<std::type_index, Styler> stylers_;
};

}  // namespace platform
