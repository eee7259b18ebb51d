#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/TiledImage.h"
#include "screens/menus/MenuScreen.h"

namespace moravels {

class AudioSettings;
class MultiTextureAtlas;

// The settings screen: a Back button and the audio panel over a tiled
// yellow background.
class ConfigScreen : public MenuScreen {
 public:
  static constexpr const char* THEME_SONG = "MainTheme";

  ConfigScreen();
  void onScreenTransitionComplete() override;
  // Back button and hardware back key: drops the button's listeners, then
  // returns to the main menu.
  void onBack();
  void dispose() override;

  std::shared_ptr<platform::Button> backButton;
  std::shared_ptr<platform::TiledImage> background;
  std::shared_ptr<MultiTextureAtlas> interfaz, screens;
  std::shared_ptr<AudioSettings> audioSettings;

 protected:
  void initialize() override;

 private:
  void buildInterface();
};

}  // namespace moravels
