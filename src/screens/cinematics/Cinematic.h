#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/cinematics/SceneTable.h"
#include "screens/cinematics/SingleScene.h"

namespace platform {
class Tween;
}

namespace moravels {

// A cutscene: its scenes played one after another under one looping music
// track, each fading in over the one before. Scenes derive from it too, with
// no music, scenes or fade of their own.
class Cinematic : public SingleScene {
 public:
  static constexpr double FADE_SECONDS = 0.2;

  explicit Cinematic(std::function<void()> completeCallBack);
  ~Cinematic() override;

  int currentScene = 0;
  std::function<void()> onCompleteCallBack;
  std::string soundName;
  std::shared_ptr<platform::Tween> fadeTween;
  std::vector<std::shared_ptr<SingleScene>> scenes;
  // Further atlases the scenes read besides the one named by the level id.
  std::vector<std::string> forLoad;

  void init() override;
  void restart() override;
  void stop() override;
  void dispose() override;
  void removeChildren() override;

 protected:
  void showCurrentScene();
  void onEndScene();
  void fadeTo(const std::shared_ptr<platform::DisplayObject>& target, bool show, double time = FADE_SECONDS);
  static void onStartTween(platform::DisplayObject& target, const ImageState& state);

  // The callback each scene of this cutscene is made with; harmless once the
  // cutscene is gone.
  std::function<void()> endSceneCallBack();
  // Fits the 800 x 450 authoring stage to the viewport's height, centred across it.
  void fitToScreen();
  const std::shared_ptr<bool>& aliveToken() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace moravels
