/*
 * Prepares atlases and background first, then, once the transition is over, turns the music to the
 * main theme and adds the Back button, whose presence marks that the entry work is done.
 */
#include "screens/ShareScreen.h"

#include "app/Config.h"
#include "app/Moravels.h"
#include "app/SoundPolicyBackend.h"
#include "assets/AssetNames.h"
#include "data/MoravelsData.h"
#include "screens/menus/CroppedRegion.h"
#include "utils/TextureManager.h"

namespace moravels {

void ShareScreen::initialize() {
  interfaz = TextureManager::getAtlas(std::string(AssetNames::ATLAS_INTERFAZ));
  screens = TextureManager::getAtlas(std::string(AssetNames::ATLAS_SCREENS));
  if (auto texture = croppedRegion(std::string(AssetNames::ATLAS_SCREENS), "backgroundPurple", "croppedBk")) {
    background = std::make_shared<platform::TiledImage>(texture);
    background->setSize(W, H);
    background->touchable = false;
    // Index 0 puts the background behind whatever the screen already holds.
    addChildAt(background, 0);
  }
}

void ShareScreen::onScreenTransitionComplete() {
  if (btnBack) return;
  if (MoravelsData::instance().isMusicActive()) {
    // The sound link may be null, in which case the music is left alone.
    if (const auto& sounds = Config::links().sounds) {
      sounds->fadeAndStop(GAME_PLAY_SOUND, 0.5);
      // A main theme that is already playing is not started again.
      if (!sounds->isPlaying(Config::MAIN_THEME)) sounds->fadeAndPlayTo(Config::MAIN_THEME, 1, 4);
    }
  }
  btnBack = addBackButton([] {
    if (auto root = Moravels::instance()) root->gotoScreen(Moravels::MAIN);
  });
}

void ShareScreen::onBack() {
  // Does nothing while no handler is set.
  if (backButtonHandler) backButtonHandler();
}

}  // namespace moravels
