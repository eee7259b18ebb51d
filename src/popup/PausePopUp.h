#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/ui/Button.h"
#include "popup/PopUp.h"

namespace moravels {

class GamePopUpHost;

// Shown while play is paused: Play, and under it Levels and Replay. Create with make<PausePopUp>().
class PausePopUp : public PopUp {
 public:
  PausePopUp();

  void onClose() override;
  void onRestart();
  void onLevels();

  std::shared_ptr<platform::Button> btnPlay, btnLevels, btnReplay;

 protected:
  void build() override;

 private:
  std::shared_ptr<GamePopUpHost> game() const;
  std::shared_ptr<platform::Button> makeButton(const std::string& token, float size, void (PausePopUp::*fn)());

  std::shared_ptr<platform::Sprite> buttonsContainer;
  unsigned currentHeight = 0;
  int buttonSize = 0;
};

}  // namespace moravels
