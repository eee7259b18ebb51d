/*
 * Turns the name of a control into a look and applies it. The constructor registers one styler for
 * each control type. For buttons and labels the styler first asks buttonStyleFor or labelStyleFor
 * for a plain record, which depends only on the name and the module, and then puts that record on
 * the control. Pictures come from makeSkin, which looks them up through TextureManager when it is
 * called. Order matters inside the rules, because a later rule overwrites what an earlier one set.
 */
#include "themes/MoravelsTheme.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/Config.h"
#include "app/Moravels.h"
#include "platform/core/Log.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/List.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Scale3Image.h"
#include "platform/ui/Scale9Image.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToggleButton.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

namespace {

using platform::TextFormat;

// Runs of blanks count as one separator and give no empty tokens, so an empty or blank name gives
// an empty list. The casts are needed because isspace is undefined for negative char values.
std::vector<std::string> tokensOf(const std::string& name) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < name.size()) {
    while (i < name.size() && std::isspace(static_cast<unsigned char>(name[i]))) ++i;
    std::size_t start = i;
    while (i < name.size() && !std::isspace(static_cast<unsigned char>(name[i]))) ++i;
    if (i > start) tokens.push_back(name.substr(start, i - start));
  }
  return tokens;
}

struct Tokens {
  std::vector<std::string> list;
  // Compares whole tokens and minds case: "Play" and "play" are different tokens.
  bool has(const std::string& token) const { return std::find(list.begin(), list.end(), token) != list.end(); }
  template <std::size_t N>
  bool hasAny(const std::array<const char*, N>& tokens) const {
    return std::any_of(tokens.begin(), tokens.end(), [this](const char* t) { return has(t); });
  }
};

// One of these tokens keeps a button from getting the standard frame and the module height. Some,
// such as "auto", get no skin from the rules below either, which leaves the skins to the code that
// made the button.
constexpr std::array<const char*, 27> kSkinTokens = {
    "play",   "back",   "link",  "color",  "pack",   "level", "next",  "previous", "gurdok",
    "tolbo",  "brixo",  "yelba", "auto",   "config", "help",  "share", "cursor",   "Continue",
    "Replay", "Levels", "Share", "Config", "Help",   "Play",  "Back",  "Pause",    "Close"};
// Compared with the whole name, not with its tokens. "Play big" is therefore no image button, and
// since "Play" is also a skin token it gets no standard frame either.
constexpr std::array<const char*, 12> kImageButtons = {"Play",  "Back",   "Help",   "Continue", "Replay",   "Close",
                                                       "Pause", "Levels", "Config", "Share",    "Facebook", "Twitter"};

TextFormat format(float size, std::uint32_t color, bool underline = false) {
  TextFormat f;
  f.font = Moravels::FONT_NAME;
  f.size = size;
  f.color = color;
  f.underline = underline;
  return f;
}

MoravelsTheme::Skin image(const std::string& name, const std::string& atlas = "interfaz") {
  return {.image = name, .atlas = atlas};
}
MoravelsTheme::Skin sliced(const std::string& name, float first, float second) {
  return {.image = name, .threeSlice = true, .first = first, .second = second};
}

}  // namespace

// The module is a twelfth of the viewport height, cut to a whole number: a height of 768 would
// give 64. The stylers capture this, so the theme must live as long as they can be called.
MoravelsTheme::MoravelsTheme(std::shared_ptr<platform::DisplayObjectContainer> root)
    : platform::Theme(std::move(root)), module_(int(Moravels::VIEWPORT.height / 12)) {
  setStyler<platform::Button>([this](platform::Control& c) { styleButton(c); });
  setStyler<platform::ToggleButton>([this](platform::Control& c) { styleButton(c); });
  setStyler<platform::Check>([this](platform::Control& c) { styleCheck(c); });
  setStyler<platform::Label>([this](platform::Control& c) { styleLabel(c); });
  setStyler<platform::List>([this](platform::Control& c) { styleList(c); });
  setStyler<platform::PageIndicator>([this](platform::Control& c) { stylePageIndicator(c); });
  setStyler<platform::ProgressBar>([this](platform::Control& c) { styleProgressBar(c); });
  // Scroll containers show no scroll bars here: there is nothing to style.
  setStyler<platform::ScrollContainer>([](platform::Control&) {});
  setStyler<platform::TextInput>([this](platform::Control& c) { styleTextInput(c); });
}

// Starts from the standard look and lets each matching token change it. With a module of 64, "link
// big" gets the three link skins, an underlined 0xCCCCAA label, a height of 64 and a label size of
// 64 instead of 48.
MoravelsTheme::ButtonStyle MoravelsTheme::buttonStyleFor(const std::string& name, int module) {
  const Tokens t{tokensOf(name)};
  const float m = float(module);
  ButtonStyle s;
  s.defaultLabel = format(0.75f * m, 0x331111);
  s.disabledLabel = format(0.75f * m, 0x999999);
  s.hoverDownLabel = format(0.75f * m, 0xFFFFFF);
  if (!t.hasAny(kSkinTokens)) {
    s.defaultSkin = s.up = sliced("buttonUp", 50, 50);
    s.hover = sliced("buttonHover", 50, 50);
    s.down = sliced("buttonDown", 50, 50);
    s.disabled = sliced("buttonDisabled", 50, 50);
    s.height = m;
  }
  if (std::find(kImageButtons.begin(), kImageButtons.end(), name) != kImageButtons.end()) {
    Skin upSkin = image("button" + name + "Up");
    upSkin.scaleX = 0.5f;
    s.defaultSkin = s.up = upSkin;
    s.hover = image("button" + name + "Hover");
    s.down = image("button" + name + "Down");
    // Other image buttons leave this slot as it was, and styleButton does not touch a slot that
    // holds nothing.
    if (name == "Continue") s.disabled = image("button" + name + "Disabled");
  }
  // Drops the 16 pixels of side padding. styleList gives this token to its item renderers.
  if (t.has("color")) std::fill(std::begin(s.padding), std::end(s.padding), 0.f);
  if (t.has("link")) {
    s.defaultSkin = s.up = sliced("linkUp", 50, 50);
    s.hover = sliced("linkHover", 50, 50);
    s.down = sliced("linkDown", 50, 50);
    s.defaultLabel.color = 0xCCCCAA;
    s.defaultLabel.underline = true;
    s.disabledLabel.color = 0x999999;
    s.disabledLabel.underline = true;
    s.height = m;
  }
  if (t.has("pack")) {
    s.defaultSkin = image("packBack", "screens");
    // All five selected states share one description; styleButton still builds a separate object
    // for each.
    s.defaultSelected = s.selectedUp = s.selectedHover = s.selectedDown = s.selectedDisabled =
        image("packBackSelected", "screens");
  }
  if (t.has("level")) {
    s.defaultSkin = image("levelBack");
    s.disabled = image("levelBackDisabled");
  }
  // The region name needs a capital: "gurdok" gives "btnGurdokUp", "btnGurdokHover" and
  // "btnGurdokDisabled". If a name holds several creatures, the last one in this list wins.
  for (const char* creature : {"gurdok", "tolbo", "brixo", "yelba"}) {
    if (!t.has(creature)) continue;
    std::string id = creature;
    id[0] = char(std::toupper(static_cast<unsigned char>(id[0])));
    s.defaultSkin = image("btn" + id + "Up");
    s.hover = image("btn" + id + "Hover");
    s.disabled = image("btn" + id + "Disabled");
  }
  // With several size tokens the last test wins, so "big small" is big. Without one the size stays
  // at three quarters of the module. The half is an integer division: a module of 65 gives 32.
  std::optional<float> size;
  if (t.has("small")) size = float(module / 2);
  if (t.has("medium")) size = 0.75f * m;
  if (t.has("big")) size = m;
  if (t.has("extra")) size = 1.5f * m;
  if (size) s.defaultLabel.size = s.disabledLabel.size = s.hoverDownLabel.size = *size;
  if (t.has("white")) s.defaultLabel.color = 0xEEEEEE;
  // Tested after white and link, so it overrides their label colour. Unlike white it also
  // recolours the hover and down label.
  if (t.has("yellow")) {
    s.defaultLabel.color = 0xEECC00;
    s.hoverDownLabel.color = 0xFFDD00;
  }
  if (t.has("cursor")) s.defaultSkin = image("cursor");
  s.clickSound = t.has("close") || t.has("back") ? "ButtonBack" : "Button";
  return s;
}

// Works like buttonStyleFor, but the default size is cut to a whole number: a module of 65 gives
// 48, not 48.75.
MoravelsTheme::LabelStyle MoravelsTheme::labelStyleFor(const std::string& name, int module) {
  const Tokens t{tokensOf(name)};
  LabelStyle s;
  s.format = format(float(int(0.75 * module)), 0x999999);
  const std::pair<const char*, std::uint32_t> colours[] = {
      {"red", 0x442222},   {"green", 0x113311}, {"white", 0xFFFFFF},  {"cyan", 0x33FFFF},
      {"black", 0x000000}, {"blue", 0x000610},  {"yellow", 0xFFCC00}, {"error", 0xCC3333}};
  // The order of the table decides, not the order in the name: "yellow red" comes out yellow,
  // because yellow stands later in the table.
  for (const auto& [token, colour] : colours)
    if (t.has(token)) s.format.color = colour;
  if (t.has("alignLeft")) s.format.align = platform::TextAlign::LEFT;
  if (t.has("alignCenter")) s.format.align = platform::TextAlign::CENTER;
  if (t.has("alignRight")) s.format.align = platform::TextAlign::RIGHT;
  // Runs after the colour and alignment tokens and overrides them: "red alignLeft title" is white
  // and centred. The size tokens are tested later, so "title small" keeps the title colour at half
  // a module.
  if (t.has("title")) {
    s.format.color = 0xFFFFFF;
    s.format.size = float(module);
    s.format.align = platform::TextAlign::CENTER;
    s.alpha = 0.9f;
  }
  if (t.has("popupTitle")) {
    s.format.color = 0x110000;
    s.format.size = float(module);
    s.format.align = platform::TextAlign::CENTER;
  }
  if (t.has("small")) s.format.size = float(module / 2);
  if (t.has("big")) s.format.size = float(module);
  if (t.has("extra")) s.format.size = float(int(1.5 * module));
  return s;
}

// An atlas that is not found is handled like a missing image. Each call builds a new object around
// the texture, so callers can use the same description for several slots.
std::shared_ptr<platform::DisplayObject> MoravelsTheme::makeSkin(const Skin& skin, const std::string& controlName) {
  auto atlas = TextureManager::getAtlas(skin.atlas);
  auto texture = atlas ? atlas->getTexture(skin.image) : nullptr;
  if (!texture) {
    // A fault of the asset set: the control goes on without this skin.
    platform::log::error("theme: \"" + skin.atlas + "\" has no image \"" + skin.image + "\" (control \"" + controlName +
                         "\")");
    return nullptr;
  }
  std::shared_ptr<platform::DisplayObject> object;
  if (skin.threeSlice)
    object = std::make_shared<platform::Scale3Image>(texture, skin.first, skin.second);
  else
    object = std::make_shared<platform::Image>(texture);
  object->scaleX = skin.scaleX;
  return object;
}

// Serves both button types and finds out with dynamic_cast whether the selected slots exist. Each
// call adds a click listener, so styling the same button twice would play the sound twice.
void MoravelsTheme::styleButton(platform::Control& control) {
  auto& button = static_cast<platform::Button&>(control);
  const ButtonStyle s = buttonStyleFor(button.name, module_);
  // Gives null both for an absent description and for an image that cannot be found.
  auto skin = [&](const std::optional<Skin>& wanted) { return wanted ? makeSkin(*wanted, button.name) : nullptr; };
  button.setDefaultLabelFormat(s.defaultLabel);
  button.setDisabledLabelFormat(s.disabledLabel);
  button.setHoverLabelFormat(s.hoverDownLabel);
  button.setDownLabelFormat(s.hoverDownLabel);
  button.setPadding(s.padding[0], s.padding[1], s.padding[2], s.padding[3]);
  // One object may not stand in two slots: each slot gets its own.
  if (s.defaultSkin) button.setDefaultSkin(skin(s.defaultSkin));
  // Absent slots are skipped rather than cleared, so skins set elsewhere survive. The level tiles,
  // named "auto", rely on this.
  if (s.up) button.setUpSkin(skin(s.up));
  if (s.hover) button.setHoverSkin(skin(s.hover));
  if (s.down) button.setDownSkin(skin(s.down));
  if (s.disabled) button.setDisabledSkin(skin(s.disabled));
  if (auto* toggle = dynamic_cast<platform::ToggleButton*>(&button)) {
    if (s.defaultSelected) toggle->setDefaultSelectedSkin(skin(s.defaultSelected));
    if (s.selectedUp) toggle->setSelectedUpSkin(skin(s.selectedUp));
    if (s.selectedHover) toggle->setSelectedHoverSkin(skin(s.selectedHover));
    if (s.selectedDown) toggle->setSelectedDownSkin(skin(s.selectedDown));
    if (s.selectedDisabled) toggle->setSelectedDisabledSkin(skin(s.selectedDisabled));
  }
  if (s.height) button.setHeight(*s.height);
  // The sound name is copied into the listener because the style record ends with this call.
  button.addEventListener(platform::ControlEvent::TRIGGERED,
                          [sound = s.clickSound](platform::Event&) { Config::playFx(sound); });
}

void MoravelsTheme::styleLabel(platform::Control& control) {
  auto& label = static_cast<platform::Label&>(control);
  const LabelStyle s = labelStyleFor(label.name, module_);
  label.setTextFormat(s.format);
  // An alpha the label already has is kept unless the style asks for its own.
  if (s.alpha != 1) label.alpha = s.alpha;
}

// The look is the same for every name; the name only serves the error message.
void MoravelsTheme::styleCheck(platform::Control& control) {
  auto& check = static_cast<platform::Check&>(control);
  check.setDefaultSkin(makeSkin(image("pageUnselected"), check.name));
  check.setDefaultSelectedSkin(makeSkin(image("pageChecked"), check.name));
  check.setDefaultLabelFormat(format(0.75f * float(module_), 0xFFFFFF));
}

// Builds its background without makeSkin, because it needs a nine-part image, and so logs a
// missing texture itself.
void MoravelsTheme::styleList(platform::Control& control) {
  auto& list = static_cast<platform::List&>(control);
  auto atlas = TextureManager::getAtlas("interfaz");
  if (auto texture = atlas ? atlas->getTexture("linkHover") : nullptr)
    list.setBackgroundSkin(std::make_shared<platform::Scale9Image>(texture, platform::Rectangle{50, 20, 50, 20}));
  else
    platform::log::error("theme: \"interfaz\" has no image \"linkHover\" (control \"" + list.name + "\")");
  list.setLayout(std::make_shared<platform::HorizontalLayout>());
  list.setItemRendererName("color");
}

void MoravelsTheme::stylePageIndicator(platform::Control& control) {
  auto& indicator = static_cast<platform::PageIndicator&>(control);
  // The factories can run after this call, so they hold a copy of the name instead of a reference
  // to the control.
  std::string name = indicator.name;
  indicator.setNormalSymbolFactory([name] { return makeSkin(image("pageUnselected"), name); });
  indicator.setSelectedSymbolFactory([name] { return makeSkin(image("pageSelected"), name); });
}

void MoravelsTheme::styleProgressBar(platform::Control& control) {
  auto& bar = static_cast<platform::ProgressBar&>(control);
  bar.setBackgroundSkin(makeSkin(sliced("fondoProgress", 20, 40), bar.name));
  bar.setFillSkin(makeSkin(sliced("barraProgress", 20, 40), bar.name));
  // The disabled state looks like the enabled one, but has objects of its own because one object
  // cannot fill two slots.
  bar.setBackgroundDisabledSkin(makeSkin(sliced("fondoProgress", 20, 40), bar.name));
  bar.setFillDisabledSkin(makeSkin(sliced("barraProgress", 20, 40), bar.name));
  bar.setPadding(5);
}

void MoravelsTheme::styleTextInput(platform::Control& control) {
  auto& input = static_cast<platform::TextInput&>(control);
  input.setBackgroundSkin(makeSkin(sliced("textInput", 50, 50), input.name));
  input.setPadding(10);
  // An unset size is NaN, and std::max would return that NaN, since comparisons with it are false.
  // Taken as 0 it yields to the minimum: 400 wide with no height becomes 400 by 50.
  const float w = std::isnan(input.explicitWidth()) ? 0 : input.explicitWidth();
  const float h = std::isnan(input.explicitHeight()) ? 0 : input.explicitHeight();
  input.setSize(std::max(w, 320.f), std::max(h, 50.f));
  input.setTextFormat(format(32, 0x33EEEE));
  const Tokens t{tokensOf(input.name)};
  // These tokens only switch a setting one way; without them the input keeps what it had.
  if (t.has("password")) input.displayAsPassword = true;
  if (t.has("notEditable")) input.isEditable = false;
}

}  // namespace moravels
