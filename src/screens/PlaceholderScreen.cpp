/*
 * Fills the screen with a gradient, its id as a title and up to two buttons, each leading to the
 * screen id it was given. The constructor only stores the strings; initialize reads them and
 * leaves out a button whose target is empty. The back key gets the same target as the Back button.
 */
#include "screens/PlaceholderScreen.h"

#include "app/Moravels.h"
#include "display/ui/Label.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"

namespace moravels {

PlaceholderScreen::PlaceholderScreen(std::string id, std::string backTo, std::string nextTo, std::string nextLabel)
    : id_(std::move(id)), backTo_(std::move(backTo)), nextTo_(std::move(nextTo)), nextLabel_(std::move(nextLabel)) {}

void PlaceholderScreen::initialize() {
  const float w = Moravels::VIEWPORT.width, h = Moravels::VIEWPORT.height;
  auto background = std::make_shared<platform::Quad>(w, h, 0x041117);
  background->setVertexColor(2, 0x243C5D);
  background->setVertexColor(3, 0x243C5D);
  addChild(background);

  auto title = Label::create();
  title->setFontSize(Label::HUGE);
  title->setWrapWidth(w);
  title->setAlign(Label::CENTER);
  title->setText(id_);
  title->y = h / 3;
  addChild(title);

  // A sixth of the height, in whole units. At a height of 768 the side is 128, and the buttons
  // stand 64 from the bottom and from their side edge.
  const float side = float(int(h / 6));
  if (!backTo_.empty()) {
    addButton("Back", backTo_, side / 2, h - 1.5f * side, side);
    backButtonHandler = [target = backTo_] {
      if (auto root = Moravels::instance()) root->gotoScreen(target);
    };
  }
  if (!nextTo_.empty()) addButton(nextLabel_, nextTo_, w - 1.5f * side, h - 1.5f * side, side);
}

void PlaceholderScreen::addButton(const std::string& name, const std::string& target, float x, float y, float side) {
  auto button = std::make_shared<platform::Button>();
  button->name = name;
  button->setSize(side, side);
  button->x = x;
  button->y = y;
  // The target is captured by value because the listener outlives this call and its reference
  // parameters.
  button->addEventListener(platform::ControlEvent::TRIGGERED, [target](platform::Event&) {
    if (auto root = Moravels::instance()) root->gotoScreen(target);
  });
  addChild(button);
}

}  // namespace moravels
