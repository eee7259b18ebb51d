/*
 * Gives menu screens their shared layout values and keeps track of the animations they start.
 * startTween() and delayFrames() put work on the main clock and note it in started_, which
 * dispose() walks to take off whatever is left. whileAlive() adds a second guard by checking the
 * screen at the moment a callback runs.
 */
#include "screens/menus/MenuScreen.h"

#include "app/Moravels.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/DelayedCall.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

// p is computed from H, which works because H is declared before it: members are initialized in
// declaration order.
MenuScreen::MenuScreen()
    : W(Moravels::VIEWPORT.width), H(Moravels::VIEWPORT.height), p(H / 12), composition(W, H, H / 12.0) {}

std::shared_ptr<platform::Tween> MenuScreen::startTween(
    std::shared_ptr<platform::Tweenable> target, double time,
    std::initializer_list<std::pair<std::string, double>> properties, const std::string& transition) {
  auto tween = platform::AnimationClock::main()->tween(std::move(target), time, properties, transition);
  started_.push_back(tween);
  return tween;
}

std::shared_ptr<platform::Tween> MenuScreen::startTween(std::shared_ptr<platform::Tween> tween) {
  platform::AnimationClock::main()->add(tween);
  // Held weakly, so this list does not keep a finished tween in memory.
  started_.push_back(tween);
  return tween;
}

void MenuScreen::delayFrames(std::function<void()> fn, int frames) {
  started_.push_back(platform::AnimationClock::main()->delayFrames(whileAlive(std::move(fn)), frames));
}

std::function<void()> MenuScreen::whileAlive(std::function<void()> fn) {
  // A weak pointer lets a screen store its own callback, as backButtonHandler does, without
  // keeping itself alive. shared_from_this() needs a shared owner, so this cannot be called from a
  // constructor.
  std::weak_ptr<platform::DisplayObject> weak = shared_from_this();
  return [weak, fn = std::move(fn)] {
    auto self = weak.lock();
    if (self && !self->isDisposed()) fn();
  };
}

std::shared_ptr<platform::Texture> MenuScreen::textureOf(const std::string& atlas, const std::string& region) {
  auto a = TextureManager::getAtlas(atlas);
  return a ? a->getTexture(region) : nullptr;
}

std::shared_ptr<platform::Image> MenuScreen::imageOf(const std::string& atlas, const std::string& region) {
  auto texture = textureOf(atlas, region);
  return texture ? std::make_shared<platform::Image>(texture) : nullptr;
}

std::shared_ptr<platform::Button> MenuScreen::addBackButton(std::function<void()> onBack) {
  auto back = std::make_shared<platform::Button>();
  back->name = "Back";
  const float side = 1.75f * p;
  back->setSize(side, side);
  back->x = back->y = float(int(p) / 2);
  addChild(back);  // styled on arrival, so the click sound comes before our handler
  // The button owns the listener, so a shared pointer inside it would form a cycle and the button
  // would never be freed.
  std::weak_ptr<platform::Button> weak = back;
  auto leave = [weak, onBack = std::move(onBack)] {
    // Dropped before onBack runs, so a second tap during the change of screen does not call it
    // again.
    if (auto b = weak.lock()) b->removeAllEventListeners();
    onBack();
  };
  back->addEventListener(platform::ControlEvent::TRIGGERED, [leave](platform::Event&) { leave(); });
  backButtonHandler = whileAlive(leave);
  return back;
}

void MenuScreen::dispose() {
  // A repeated call ends here, so the teardown runs once.
  if (isDisposed()) return;
  auto& clock = platform::AnimationClock::main();
  for (auto& weak : started_)
    if (auto object = weak.lock()) clock->remove(object.get());
  started_.clear();
  platform::Screen::dispose();
}

}  // namespace moravels
