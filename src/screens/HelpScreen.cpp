/*
 * Fills a table of creatures and their actions, then lets two selections drive what is shown. The
 * interface is built when the first screen transition completes, and that ends by choosing the
 * first creature. Choosing a creature rebuilds the action column and chooses its first action,
 * which in turn creates the help pop-up. The two current indices point into the table, with -1 for
 * nothing chosen.
 */
#include "screens/HelpScreen.h"

#include "app/Config.h"
#include "app/Moravels.h"
#include "assets/AssetNames.h"
#include "popup/help/Help.h"
#include "popup/help/assets/Hand.h"
#include "screens/menus/CroppedRegion.h"

namespace moravels {

namespace {

const std::string SCREENS(AssetNames::ATLAS_SCREENS);
const std::string INTERFAZ(AssetNames::ATLAS_INTERFAZ);

// Creature names lower-cased are the tabs' style tokens.
std::string styleTokenOf(std::string name) {
  // The cast matters because std::tolower is undefined for negative char values.
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

void HelpScreen::initialize() {
  if (auto texture = croppedRegion(SCREENS, "backgroundGreen", "croppedBk")) {
    background = std::make_shared<platform::TiledImage>(texture);
    background->setSize(W, H);
    background->touchable = false;
    // Index 0 puts the background beneath whatever the screen already holds.
    addChildAt(background, 0);
  }
  // The order here sets the order of the tabs and the action buttons. In each action the first
  // string is the button's picture and the second the topic given to Help::create, together with
  // the creature's name exactly as spelled here.
  moravels = {
      {"Gurdok", {{"helpGurdokPush", "Move"}, {"helpGurdokDig", "Dig"}}},
      {"Tolbo", {{"helpTolboPush", "Move"}, {"helpTolboClimb", "Climb"}}},
      {"Brixo", {{"helpBrixoWalk", "Move"}, {"helpBrixoClimb", "Climb"}, {"helpBrixoBridge", "Bridge"}}},
      {"Yelba", {{"helpYelbaWalk", "Move"}, {"helpYelbaJump", "Jump"}, {"helpYelbaBraids", "Braids"}}},
  };
}

void HelpScreen::onScreenTransitionComplete() {
  // The back button doubles as the sign that the interface exists, so a second transition does not
  // build it twice.
  if (btnBack) return;
  Config::playMainTheme();
  createInterfaceElements();
}

// Stretches one shadow region to the given size, for the panel and both cursors alike. It adds the
// image to the screen itself, so the order of calls is the drawing order.
std::shared_ptr<platform::Image> HelpScreen::croppedShadow(float width, float height) {
  auto texture = croppedRegion(INTERFAZ, "shadow", "croppedShadow");
  auto image = std::make_shared<platform::Image>(texture);
  if (!texture) image->visible = false;  // the layout stays, nothing shows
  image->touchable = false;
  image->setWidth(width);
  image->setHeight(height);
  addChild(image);
  return image;
}

void HelpScreen::createInterfaceElements() {
  Hand::createInstance();
  btnBack = addBackButton([] {
    if (auto root = Moravels::instance()) root->gotoScreen(Moravels::MAIN);
  });

  const ExtendedRectangle box = P();
  const float m = module();
  const float q = actionButtonSide();
  // The strip of width q to the left of the panel is left for the action column. With a box 400
  // high, q is 100 and the panel is 320 high.
  shadow = croppedShadow(box.width - q, 0.8f * box.height);
  shadow->x = box.x + q;
  shadow->y = box.y + 2 * m;
  cursorMoravel = croppedShadow(2 * m, 2 * m);
  cursorMoravel->x = shadow->x;
  cursorMoravel->y = shadow->y - 2 * m;
  cursorAccion = croppedShadow(q, q);
  cursorAccion->x = box.x;
  cursorAccion->y = shadow->y;

  for (auto& entry : moravels) {
    entry.index = int(tabs.size());
    auto tab = std::make_shared<platform::Button>();
    tab->name = styleTokenOf(entry.moravel);
    tab->storedValue = entry.index;
    tab->setSize(2 * m, 1.5f * m);
    // Tabs stand two modules apart, shifted left by a quarter. With a module of 50, the first
    // starts 12.5 left of the panel's edge and the second 87.5 right of it.
    tab->x = shadow->x + 2 * m * float(entry.index) - 0.25f * m;
    tab->y = shadow->y - 1.7f * m;
    addChild(tab);
    tab->addEventListener(platform::ControlEvent::TRIGGERED,
                          [this, i = entry.index](platform::Event&) { selectMoravel(i); });
    tabs.push_back(tab);
  }

  imagenes = std::make_shared<platform::Sprite>();
  imagenes->x = box.x;
  imagenes->y = shadow->y;
  addChild(imagenes);

  // Must come after imagenes is created, since selectMoravel returns at once without it.
  selectMoravel(0);
}

void HelpScreen::onBack() {
  if (backButtonHandler) backButtonHandler();
}

// The pointer leads into the moravels vector, so it holds good as long as that vector is not
// changed.
const HelpScreen::MoravelEntry* HelpScreen::currentMoravel() const {
  return currentMoravel_ < 0 ? nullptr : &moravels[std::size_t(currentMoravel_)];
}

const HelpScreen::Accion* HelpScreen::currentAccion() const {
  const MoravelEntry* entry = currentMoravel();
  if (!entry || currentAccion_ < 0) return nullptr;
  return &entry->acciones[std::size_t(currentAccion_)];
}

// Ignores calls made before the interface is built and indices outside the table.
void HelpScreen::selectMoravel(int i) {
  if (!imagenes || i < 0 || i >= int(moravels.size())) return;
  currentMoravel_ = i;
  // Reset before the column is rebuilt, so an index from the previous creature cannot outlast it:
  // a third action exists for Brixo but not for Gurdok.
  currentAccion_ = -1;
  const float m = module();
  // The cursor slides by the same two modules that separate the tabs: with the panel at x 100 and
  // a module of 50, index 2 goes to 300.
  startTween(cursorMoravel, 0.25, {{"x", double(int(shadow->x + 2 * m * float(i)))}}, "easeOut");

  imagenes->removeChildren(0, -1, true);
  const float q = actionButtonSide();
  auto& acciones = moravels[std::size_t(i)].acciones;
  for (std::size_t j = 0; j < acciones.size(); ++j) {
    Accion& accion = acciones[j];
    accion.index = int(j);
    auto button = std::make_shared<platform::Button>();
    button->name = "auto";  // no frame: the picture is the whole button
    button->storedValue = accion.index;
    if (auto icon = imageOf(SCREENS, accion.imagen)) button->setDefaultSkin(icon);
    button->setSize(q, q);
    button->y = q * float(j);
    imagenes->addChild(button);
    button->addEventListener(platform::ControlEvent::TRIGGERED,
                             [this, index = accion.index](platform::Event&) { selectAccion(index); });
  }
  selectAccion(0);
}

// Needs a chosen creature, because j counts within that creature's actions.
void HelpScreen::selectAccion(int j) {
  const MoravelEntry* entry = currentMoravel();
  if (!entry || j < 0 || j >= int(entry->acciones.size())) return;
  currentAccion_ = j;
  const float q = actionButtonSide();
  startTween(cursorAccion, 0.25, {{"y", double(int(shadow->y + q * float(j)))}}, "easeOut");

  const platform::Rectangle area = shadow->getBounds(this);
  // The pop-up's layout follows the panel's shape; a square panel gets the vertical one.
  const char* layout = area.width > area.height ? Help::HORIZONTAL : "vertical";
  help = Help::create(entry->acciones[std::size_t(j)].ayuda, entry->moravel, area, layout, Label::CENTER, false);
  if (help) addChild(help);
}

}  // namespace moravels
