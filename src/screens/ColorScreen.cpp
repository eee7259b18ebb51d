/*
 * Lays out a colour editing screen and records which creature and which options are chosen.
 * build() nests the containers from the outside in: background, main row, then the creature column
 * beside the option column. Control events feed two public fields: a triggered creature button
 * stores its token in currentState through changeState(), and each check box adds or subtracts its
 * own flag in modifierFlags.
 */
#include "screens/ColorScreen.h"

#include <algorithm>

#include "assets/AssetNames.h"
#include "display/BitmapUtils.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"

namespace moravels {

namespace {

// A fixed box of the given size that never scrolls, clips or stretches.
std::shared_ptr<platform::ScrollContainer> box(std::shared_ptr<platform::Layout> layout, float width, float height) {
  auto container = std::make_shared<platform::ScrollContainer>();
  container->horizontalScrollPolicy = platform::ScrollContainer::ScrollPolicy::Off;
  container->verticalScrollPolicy = platform::ScrollContainer::ScrollPolicy::Off;
  container->hasElasticEdges = false;
  container->setLayout(std::move(layout));
  container->setSize(width, height);
  return container;
}

// Works for a layout type that has these three fields; build() uses it for rows and for columns.
template <typename L>
std::shared_ptr<L> aligned(const char* horizontal, const char* vertical, float gap) {
  auto layout = std::make_shared<L>();
  layout->horizontalAlign = horizontal;
  layout->verticalAlign = vertical;
  layout->gap = gap;
  return layout;
}

// Our creature button art is larger than the row made for it: shrink the
// button, keeping its picture's shape, until four fit side by side.
void fitToCell(platform::Button& button, float cellWidth, float cellHeight) {
  // The cast gives null both for a missing skin and for one that is not an Image; the button then
  // keeps its size.
  const auto* skin = dynamic_cast<const platform::Image*>(button.defaultSkin().get());
  const auto texture = skin ? skin->texture() : nullptr;
  if (!texture || texture->width() <= 0 || texture->height() <= 0) return;
  // One factor for both axes keeps the shape, and the 1 prevents enlarging. Art of 160 by 100 in
  // an 80 by 70 cell gives min(1, 0.5, 0.7) = 0.5, so the button becomes 80 by 50.
  const float scale = std::min({1.f, cellWidth / texture->width(), cellHeight / texture->height()});
  button.setSize(texture->width() * scale, texture->height() * scale);
}

}  // namespace

std::shared_ptr<ColorScreen> ColorScreen::create() {
  // The constructor is private, which rules out make_shared. build() runs only after the pointer
  // exists, so the screen is already owned when children are added.
  std::shared_ptr<ColorScreen> screen(new ColorScreen());
  screen->build();
  return screen;
}

void ColorScreen::build() {
  using platform::LayoutAlign::CENTER;
  using platform::LayoutAlign::LEFT;
  using platform::LayoutAlign::MIDDLE;
  using platform::LayoutAlign::TOP;

  // When no texture is found the screen is still built, but background stays null; check it before
  // use.
  if (auto texture = textureOf(std::string(AssetNames::ATLAS_INTERFAZ), "popUp")) {
    // The rectangle marks the part that stretches, 50 by 50 at (50, 50); the corners around it
    // keep their size when the panel grows to W by H.
    background = std::make_shared<platform::Scale9Image>(texture, platform::Rectangle{50, 50, 50, 50});
    background->setSize(W, H);
    addChild(background);
  }

  auto mainLayout = aligned<platform::HorizontalLayout>(CENTER, MIDDLE, 0);
  mainLayout->setPadding(24);
  mainContainer = box(mainLayout, W, H);
  addChild(mainContainer);

  // The casts drop fractions to keep the panel on whole units: a width of 800 would give 266.
  const float panelWidth = float(int(W / 3));
  const float panelHeight = float(int(H - 250));
  moravelContainer = std::make_shared<platform::Sprite>();
  moravelContainer->addChild(
      std::make_shared<platform::Image>(roundRectTexture(panelWidth, panelHeight, 8, 8, 0x000000, nullptr, 0.4f)));

  auto columnLayout = aligned<platform::VerticalLayout>(CENTER, TOP, 3);
  columnLayout->paddingBottom = 20;
  creatureColumn = box(columnLayout, panelWidth + 70, panelHeight + 50);
  creatureColumn->addChild(moravelContainer);
  creatureRow = box(aligned<platform::HorizontalLayout>(CENTER, MIDDLE, 0), panelWidth, CREATURE_ROW_HEIGHT);
  for (const char* token : CREATURE_TOKENS) {
    auto button = std::make_shared<platform::Button>();
    // The same token names the button and is the state it selects.
    button->name = token;
    creatureRow->addChild(button);
    // The theme gives the button its picture when it reaches the stage.
    std::weak_ptr<platform::Button> weak = button;
    // Fitting has to wait for this event, since without a skin fitToCell() returns at once. The
    // button owns the listener, so the listener holds it weakly; the cell width is copied because
    // panelWidth is local to build().
    button->addEventListener(platform::ControlEvent::INITIALIZE, [weak, cell = panelWidth / 4](platform::Event&) {
      if (auto b = weak.lock()) fitToCell(*b, cell, CREATURE_ROW_HEIGHT);
    });
    // The token is copied into the listener, but the screen is captured as a bare pointer: do not
    // let a button outlive the screen and still be triggered.
    button->addEventListener(platform::ControlEvent::TRIGGERED,
                             [this, state = std::string(token)](platform::Event&) { changeState(state); });
    creatureButtons.push_back(button);
  }
  creatureColumn->addChild(creatureRow);
  mainContainer->addChild(creatureColumn);

  auto optionLayout = aligned<platform::VerticalLayout>(LEFT, TOP, 0);
  optionLayout->setPadding(24);
  optionLayout->paddingLeft = 50;
  optionColumn = box(optionLayout, 2 * panelWidth, H - 150);
  for (const Option& option : OPTIONS) optionColumn->addChild(getCheckAndLabel(option.label, option.flag));

  // Laid out, but they do nothing yet.
  buttonRow = std::make_shared<platform::Sprite>();
  randomButton = std::make_shared<platform::Button>();
  randomButton->setLabel("Random");
  randomButton->setScale(0.6f);
  saveButton = std::make_shared<platform::Button>();
  saveButton->setLabel("Save");
  // A plain Sprite arranges nothing itself, so the second button is placed by hand to the right of
  // the first.
  saveButton->x = 100;
  saveButton->setScale(0.6f);
  buttonRow->addChild(randomButton);
  buttonRow->addChild(saveButton);
  optionColumn->addChild(buttonRow);
  mainContainer->addChild(optionColumn);

  // Replaces the initial "none" with the first creature token. No button is triggered for this, so
  // code added to a button's listener would not run here.
  changeState("brixo");
}

std::shared_ptr<platform::Sprite> ColorScreen::getCheckAndLabel(const std::string& label, std::uint32_t flag) {
  auto row = std::make_shared<platform::Sprite>();
  // An invisible strip that gives the row a height of at least 50, which keeps the option rows
  // evenly spaced in a column without a gap.
  auto spacer = std::make_shared<platform::Quad>(1, 50, 0x000000);
  spacer->alpha = 0;
  row->addChild(spacer);

  auto check = std::make_shared<platform::Check>();
  check->name = std::to_string(flag);
  std::weak_ptr<platform::Check> weak = check;
  // Adding and subtracting matches setting and clearing bits only while every flag is a distinct
  // power of two. Selecting 1 and then 4 gives 5; clearing 1 leaves 4.
  check->addEventListener(platform::ControlEvent::CHANGE, [this, weak, flag](platform::Event&) {
    auto box = weak.lock();
    if (!box) return;
    // "change" comes only when the selection flips, so the sum stays a sum of selected flags.
    if (box->isSelected())
      modifierFlags += flag;
    else
      modifierFlags -= flag;
  });
  row->addChild(check);
  // Kept in call order, so after build() checks[2] belongs to OPTIONS[2], flag 4. Each further
  // call appends another box.
  checks.push_back(check);

  auto text = std::make_shared<platform::Label>(label);
  text->name = "white";
  text->x = 50;
  row->addChild(text);
  return row;
}

// Takes any string without comparing it to CREATURE_TOKENS, and redraws nothing.
void ColorScreen::changeState(const std::string& newState) { currentState = newState; }

}  // namespace moravels
