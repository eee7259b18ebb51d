/*
 * Plays a list of scenes one after another, with one piece of music under all of them. init shows
 * the first scene; each end of a scene, reported through endSceneCallBack, advances the index and
 * cross-fades to the next, until the last one calls the completion callback. The scenes share this
 * object's lifetime calls: stopping, clearing and disposing are passed on to each of them.
 */
#include "screens/cinematics/Cinematic.h"

#include "app/Config.h"
#include "app/Moravels.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Tween.h"

namespace moravels {

Cinematic::Cinematic(std::function<void()> completeCallBack) : onCompleteCallBack(std::move(completeCallBack)) {}

Cinematic::~Cinematic() = default;

std::function<void()> Cinematic::endSceneCallBack() {
  // The weak token lets a callback that outlives this cutscene see that it is gone, instead of
  // calling into a dead object.
  std::weak_ptr<bool> alive = alive_;
  return [this, alive] {
    if (!alive.expired()) onEndScene();
  };
}

void Cinematic::fitToScreen() {
  const float s = Moravels::VIEWPORT.height / 450.0f;
  setScale(s);
  // Centres a stage 800 wide and 450 high, scaled to the full height. A 2000 by 900 viewport gives
  // scale 2 and x = 1000 - 800 = 200.
  x = float(int(Moravels::VIEWPORT.width) >> 1) - 800.0f * s * 0.5f;
  y = 0;
}

void Cinematic::init() {
  showCurrentScene();
  Config::stopGamePlay();
  Config::stopMainTheme();
  Config::playMusic(soundName, 1, true);
}

void Cinematic::showCurrentScene() {
  if (currentScene < 0 || currentScene >= int(scenes.size())) return;
  auto scene = scenes[std::size_t(currentScene)];
  scene->init();
  addChild(scene);
  fadeTo(scene, true);
}

void Cinematic::fadeTo(const std::shared_ptr<platform::DisplayObject>& target, bool show, double time) {
  // A fade in starts from nothing; a fade out starts from the alpha the target has now.
  if (show) target->alpha = 0;
  fadeTween = std::make_shared<platform::Tween>(target, time, "linear");
  fadeTween->fadeTo(show ? 1 : 0);
  animationClock().add(fadeTween);
}

void Cinematic::onEndScene() {
  ++currentScene;
  if (currentScene < int(scenes.size())) {
    // The index has already moved on, so the scene that ended is one behind it. With two scenes,
    // the first end fades 0 out and 1 in, and the second end makes the index 2 and completes.
    fadeTo(scenes[std::size_t(currentScene - 1)], false);
    showCurrentScene();
  } else if (onCompleteCallBack) {
    auto done = onCompleteCallBack;  // the callback may release this cutscene
    done();
  }
}

void Cinematic::stop() {
  Config::stopSound(soundName);
  SingleScene::stop();
  for (const auto& scene : scenes) scene->stop();
  if (fadeTween) animationClock().remove(fadeTween.get());
}

void Cinematic::restart() {
  // Tweens and music stop before the children go, and the index returns to 0 before
  // showCurrentScene reads it.
  stop();
  removeChildren();
  currentScene = 0;
  showCurrentScene();
  Config::playMusic(soundName, 1, true);
}

void Cinematic::removeChildren() {
  SingleScene::removeChildren();
  for (const auto& scene : scenes) scene->removeChildren();
}

void Cinematic::dispose() {
  if (isDisposed()) return;
  for (const auto& scene : scenes) scene->dispose();
  SingleScene::dispose();
}

void Cinematic::onStartTween(platform::DisplayObject& target, const ImageState& state) {
  // Every listed property is overwritten, so nothing of the target's earlier pose in these fields
  // remains.
  target.x = float(state.x);
  target.y = float(state.y);
  target.scaleX = float(state.scaleX);
  target.scaleY = float(state.scaleY);
  target.alpha = float(state.alpha);
  target.rotation = float(state.rotation);
}

}  // namespace moravels
