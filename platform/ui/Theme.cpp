/*
 * Keeps one static list of live themes and finds the theme for a control by climbing from it
 * through its parents. Construction puts a theme on the list and detach takes it off;
 * styleOnArrival asks themeFor for a match, runs that theme's styler and turns a thrown error into
 * a log line.
 */
#include "platform/ui/Theme.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/Control.h"

namespace platform {

namespace {
// Live themes; each removes itself when it goes.
std::vector<Theme*>& themes() {
  static std::vector<Theme*> list;
  return list;
}
}  // namespace

Theme::Theme(std::shared_ptr<DisplayObjectContainer> root) : root_(root), rootKey_(root.get()) {
  themes().push_back(this);
}

Theme::~Theme() { detach(); }

void Theme::detach() {
  auto& list = themes();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // With a null key themeFor can no longer match this theme, and a second detach, such as the
  // destructor's, finds nothing to erase.
  rootKey_ = nullptr;
}

void Theme::setStylerForKind(std::type_index kind, Styler styler) { stylers_[kind] = std::move(styler); }

void Theme::styleControl(Control& control) {
  auto it = stylers_.find(control.kind());
  if (it != stylers_.end() && it->second) it->second(control);
}

Theme* Theme::themeFor(const DisplayObject& object) {
  const auto& list = themes();
  if (list.empty()) return nullptr;
  std::shared_ptr<const DisplayObject> keep;  // holds each ancestor while we look at it
  for (const DisplayObject* o = &object; o;) {
    // Newest first, so of two themes on the same root the later one wins. The expired check is
    // needed because a new object may get the address of a root that has died.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if ((*it)->rootKey_ == o && !(*it)->root_.expired()) return *it;
    keep = o->parent();
    o = keep.get();
  }
  return nullptr;
}

void Theme::styleOnArrival(Control& control) {
  Theme* theme = themeFor(control);
  if (!theme) return;
  try {
    theme->styleControl(control);
  } catch (const std::exception& e) {
    log::error("theme: cannot style control '" + control.name + "': " + e.what());
  } catch (...) {
    log::error("theme: cannot style control '" + control.name + "': unknown error");
  }
}

}  // namespace platform
