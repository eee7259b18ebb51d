#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/ui/Button.h"
#include "popup/PopUpTop.h"
#include "utils/CompositionRectangle.h"

namespace moravels {

class GamePopUpHost;

// The level result: three marks with their sounds, the win pictures and Share after a win, and the
// buttons Levels, Replay and Continue. Create with make<WinPopUp>(...).
class WinPopUp : public PopUpTop {
 public:
  static constexpr int COMPLETED_DELAY_MS = 1843;
  static constexpr int NOT_COMPLETED_DELAY_MS = 2500;
  static constexpr int KEY_AFTER_MS = 463;
  static constexpr int TIME_AFTER_MS = 330;

  WinPopUp(bool isWinner, bool isCompleted, bool isKeyTaken, bool isCompletedOnTime,
           std::shared_ptr<platform::Sprite> _screenShot = nullptr);

  // The sounds asked for at construction: name and delay in ms.
  const std::vector<std::pair<std::string, int>>& soundSchedule() const { return sounds_; }
  // The three mark images' names: completed, key, on time.
  const std::vector<std::string>& markNames() const { return marks_; }

  void onRestart();
  void onLevels();
  void onNext();
  void onShare();
  void onClose() override;
  void dispose() override;

  std::shared_ptr<platform::Button> btnNext, btnReplay, btnLevels, btnShare;
  std::shared_ptr<platform::Image> looser;
  std::shared_ptr<platform::Sprite> screenShot;

 protected:
  void build() override;

 private:
  std::shared_ptr<GamePopUpHost> game() const;
  std::shared_ptr<platform::Button> makeButton(const std::string& token, float size, void (WinPopUp::*fn)());
  void detachScreenShot();

  bool isWinner_, isCompleted_, isKeyTaken_, isCompletedOnTime_;
  std::shared_ptr<platform::Sprite> assignmentsContainer, buttonsContainer;
  std::vector<std::pair<std::string, int>> sounds_;
  std::vector<std::string> marks_;
  CompositionRectangle comp;
  unsigned currentHeight = 0;
  int iconSize = 0, buttonSize = 0, gap = 0;
};

}  // namespace moravels
