#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/State.h"
#include "animation/StateManager.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

namespace platform {
class LoaderQueue;
}

namespace moravels {

class Cinematic;

// Shows the cutscene of the current catalogue entry once its atlases have
// loaded, with Replay, Levels and Continue; a new one is made each time the
// navigator shows "Cinematic".
class CinematicScreen : public platform::Screen {
 public:
  // The scale at which the cutscene atlases hold the art of the 800 x 450 stage.
  static constexpr double assetsScale = 0.92;

  CinematicScreen();
  ~CinematicScreen() override;

  std::string currentScene;
  std::shared_ptr<Cinematic> screen;
  // Every atlas this screen loads and frees.
  std::vector<std::string> forLoad;
  std::shared_ptr<platform::LoaderQueue> pngLoader, xmlLoader;
  std::shared_ptr<platform::Button> btnReplay, btnLevels, btnNext;
  std::shared_ptr<platform::Sprite> buttonContainer;
  std::unique_ptr<StateManager> stateManager;
  std::shared_ptr<State> s1, s2;
  float buttonSize = 0;

  void onBack();
  void onScreenTransitionComplete() override;
  // Releases the cutscene, the children and the atlases; runs once.
  void freeMemory();
  // The cutscene's end: the buttons move to the centred row.
  void menuState2();
  void onRestart();
  void onLevels();
  void onNext();
  void showNextScreen();
  void dispose() override;

  // True once both atlas queues have completed and the cutscene started.
  bool started() const { return started_; }

 protected:
  void initialize() override;

 private:
  void TextureComplete();
  void buildStates(float W, float H);
  std::shared_ptr<platform::Button> makeButton(const char* name, void (CinematicScreen::*handler)());
  // Stops and releases the cutscene before leaving; false while the navigator
  // is still in a transition (the press is then ignored).
  bool leave();

  bool started_ = false;
  bool left_ = false;
  bool freed_ = false;
  std::weak_ptr<platform::EventDispatcher> navigator_;
  platform::ListenerId navigatorListener_ = 0;
};

}  // namespace moravels
