/*
 * Shows the tiled background at initialization and leaves the rest until the transition has ended,
 * when the main theme starts and the Back button and audio panel are built. The button doubles as
 * the sign that the interface exists, so a second transition end does nothing. Leaving goes
 * through onBack to the navigator root.
 */
#include "screens/ConfigScreen.h"

#include "app/Config.h"
#include "app/Moravels.h"
#include "assets/AssetNames.h"
#include "screens/components/AudioSettings.h"
#include "screens/menus/CroppedRegion.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

ConfigScreen::ConfigScreen()
    : interfaz(TextureManager::getAtlas(std::string(AssetNames::ATLAS_INTERFAZ))),
      screens(TextureManager::getAtlas(std::string(AssetNames::ATLAS_SCREENS))) {}

void ConfigScreen::initialize() {
  auto tile = croppedRegion(std::string(AssetNames::ATLAS_SCREENS), "backgroundYellow", "croppedBk");
  if (!tile) return;
  background = std::make_shared<platform::TiledImage>(tile);
  background->setSize(W, H);
  background->touchable = false;
  addChild(background);
}

void ConfigScreen::onScreenTransitionComplete() {
  if (backButton) return;
  Config::playMainTheme();
  buildInterface();
}

void ConfigScreen::buildInterface() {
  backButton = addBackButton(whileAlive([this] { onBack(); }));
  audioSettings = AudioSettings::create(THEME_SONG);
  const int panelHeight = int(P().height);
  // With P().height 720 and W 1280 the panel is 360 wide, x is 460 and y is p + 180.
  const int panelWidth = panelHeight >> 1;
  audioSettings->setWidth(float(panelWidth));
  audioSettings->x = float((int(W) - panelWidth) >> 1);
  audioSettings->y = p + float(panelHeight >> 2);
  addChild(audioSettings);
}

void ConfigScreen::onBack() {
  if (backButton) backButton->removeAllEventListeners();
  if (auto root = Moravels::instance()) root->gotoScreen(Moravels::MAIN);
}

void ConfigScreen::dispose() {
  if (isDisposed()) return;
  removeChildren(0, -1, true);
  MenuScreen::dispose();
}

}  // namespace moravels
