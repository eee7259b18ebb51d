/*
 * Gives UI controls a deferred redraw cycle. Setters store a value and call invalidate();
 * validate(), reached from stage arrival, render() or a direct call, then runs the virtual draw(),
 * which reports its size through setActualSize(). A first arrival on the stage applies the theme,
 * then initialises the control unless that is already done, then draws. Once a size is recorded,
 * getBounds() and the width and height properties answer from it.
 */
#include "platform/ui/Control.h"

#include <sstream>

#include "platform/ui/Theme.h"

namespace platform {

void resizeDisplayObject(DisplayObject& object, float width, float height) {
  if (auto* r = dynamic_cast<Resizable*>(&object)) {
    r->setSize(width, height);
    return;
  }
  object.setWidth(width);
  object.setHeight(height);
}

Control::Control() {
  addEventListener(DisplayEvent::ADDED_TO_STAGE, [this](Event&) { onAddedToStage(); });
}

Control::~Control() = default;

std::vector<std::string> Control::nameTokens() const {
  std::vector<std::string> out;
  std::istringstream in(name);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

bool Control::hasNameToken(const std::string& token) const {
  for (const auto& t : nameTokens())
    if (t == token) return true;
  return false;
}

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  invalidate();
}

void Control::setSize(float width, float height) {
  if (explicitWidth_ == width && explicitHeight_ == height) return;
  explicitWidth_ = width;
  // A side passed as NaN goes back to being measured, since widthOr() and heightOr() then take
  // draw()'s figure.
  explicitHeight_ = height;
  invalidate();
}

void Control::setWidth(float width) { setSize(width, explicitHeight_); }
void Control::setHeight(float height) { setSize(explicitWidth_, height); }

void Control::onAddedToStage() {
  if (!styled_) {
    // Set before the theme runs, so a nested arrival cannot style twice; leaving the stage and
    // returning does not restyle either.
    styled_ = true;
    Theme::styleOnArrival(*this);
  }
  initializeNow();
  validate();
}

void Control::initializeNow() {
  if (initialized_ || isDisposed()) return;
  initialized_ = true;
  initialize();
  invalidate();
  dispatchEventWith(ControlEvent::INITIALIZE);
}

void Control::validate() {
  if (!initialized_ || !invalid_ || validating_ || isDisposed()) return;
  validating_ = true;
  // Cleared before draw(), so a change made while drawing marks the control again for the next
  // validate(). validating_ makes a nested call return at once.
  invalid_ = false;
  draw();
  measured_ = true;
  validating_ = false;
}

void Control::draw() {
  // The qualified call bypasses Control::getBounds(), which would answer with the size being
  // replaced. Content starting at x = 10 and 50 wide gives right() = 60.
  Rectangle content = Sprite::getBounds(this);
  setActualSize(widthOr(content.right()), heightOr(content.bottom()));
}

void Control::setActualSize(float width, float height) {
  measured_ = true;
  if (width == actualWidth_ && height == actualHeight_) return;
  actualWidth_ = width;
  actualHeight_ = height;
  dispatchEventWith(ControlEvent::RESIZE);
}

Rectangle Control::getBounds(const DisplayObject* targetSpace) const {
  // Before the first measurement an explicit width of 100 alone gives a 100 by 0 box.
  float w = measured_ ? actualWidth_ : widthOr(0);
  float h = measured_ ? actualHeight_ : heightOr(0);
  if (!measured_ && std::isnan(explicitWidth_) && std::isnan(explicitHeight_)) return Sprite::getBounds(targetSpace);
  if (std::isnan(w)) w = 0;
  if (std::isnan(h)) h = 0;
  return getTransformationMatrix(targetSpace).transformRect({0, 0, w, h});
}

std::optional<double> Control::getProperty(const std::string& propertyName) const {
  if (propertyName == "width") return measured_ ? actualWidth_ : widthOr(0);
  if (propertyName == "height") return measured_ ? actualHeight_ : heightOr(0);
  return Sprite::getProperty(propertyName);
}

bool Control::setProperty(const std::string& propertyName, double value) {
  if (propertyName == "width") return setWidth(float(value)), true;
  if (propertyName == "height") return setHeight(float(value)), true;
  return Sprite::setProperty(propertyName, value);
}

void Control::render(RenderSupport& support, const RenderState& state) {
  validate();
  Sprite::render(support, state);
}

}  // namespace platform
