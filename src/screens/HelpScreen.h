#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/TiledImage.h"
#include "screens/menus/MenuScreen.h"

namespace moravels {

class Help;

// The help browser: a tab per creature, a column of that creature's actions,
// and the help pop-up of the chosen action with its looping demonstration
// inside a panel.
class HelpScreen : public MenuScreen {
 public:
  struct Accion {
    std::string imagen;  // region of "screens"
    std::string ayuda;   // help topic
    int index = -1;
  };
  struct MoravelEntry {
    std::string moravel;
    std::vector<Accion> acciones;
    int index = -1;
  };

  HelpScreen() = default;
  void onScreenTransitionComplete() override;
  // The Back button and the hardware back key.
  void onBack();
  void selectMoravel(int i);
  void selectAccion(int j);

  // The entry and action shown, or null before the interface is built.
  const MoravelEntry* currentMoravel() const;
  const Accion* currentAccion() const;

  // Side of an action button: a quarter of the padded box's height.
  float actionButtonSide() { return P().height / 4; }

  std::vector<MoravelEntry> moravels;
  std::shared_ptr<Help> help;
  std::shared_ptr<platform::TiledImage> background;
  std::shared_ptr<platform::Image> shadow, cursorMoravel, cursorAccion;
  std::vector<std::shared_ptr<platform::Button>> tabs;
  std::shared_ptr<platform::Sprite> imagenes;
  std::shared_ptr<platform::Button> btnBack;

 protected:
  void initialize() override;

 private:
  void createInterfaceElements();
  std::shared_ptr<platform::Image> croppedShadow(float width, float height);
  float module() const { return float(int(H / 12)); }

  int currentMoravel_ = -1;
  int currentAccion_ = -1;
};

}  // namespace moravels
