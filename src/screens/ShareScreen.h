#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/TiledImage.h"
#include "screens/menus/MenuScreen.h"

namespace moravels {

class MultiTextureAtlas;

// A background and a Back button; entering it switches the music to the
// main theme.
class ShareScreen : public MenuScreen {
 public:
  // Faded out on entry; nothing happens when no sound has this name.
  static constexpr const char* GAME_PLAY_SOUND = "GamePlay";

  ShareScreen() = default;
  void onScreenTransitionComplete() override;
  // The Back button and the hardware back key.
  void onBack();

  std::shared_ptr<platform::TiledImage> background;
  std::shared_ptr<platform::Button> btnBack;
  std::shared_ptr<MultiTextureAtlas> interfaz, screens;

 protected:
  void initialize() override;
};

}  // namespace moravels
