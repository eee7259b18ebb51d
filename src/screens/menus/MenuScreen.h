#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "utils/CompositionRectangle.h"

namespace platform {
class IAnimatable;
}

namespace moravels {

// What the menu screens share: the layout box of the viewport (padding a
// twelfth of its height), the tweens and delayed calls they start (taken off
// the animation clock when the screen is disposed), image lookups and the
// Back button.
class MenuScreen : public platform::Screen {
 public:
  void dispose() override;

 protected:
  MenuScreen();

  // Puts a tween on the main animation clock and remembers it.
  std::shared_ptr<platform::Tween> startTween(std::shared_ptr<platform::Tweenable> target, double time,
                                              std::initializer_list<std::pair<std::string, double>> properties,
                                              const std::string& transition = "linear");
  std::shared_ptr<platform::Tween> startTween(std::shared_ptr<platform::Tween> tween);
  // Calls fn after `frames` display frames, unless the screen is gone by then.
  void delayFrames(std::function<void()> fn, int frames);

  // A new image of a region, or null when the atlas or region is missing.
  static std::shared_ptr<platform::Image> imageOf(const std::string& atlas, const std::string& region);
  static std::shared_ptr<platform::Texture> textureOf(const std::string& atlas, const std::string& region);

  // The themed square "Back" button at the top left; a tap or the hardware
  // back key drops its listeners and then calls onBack.
  std::shared_ptr<platform::Button> addBackButton(std::function<void()> onBack);

  // Runs fn only while the screen is alive and not disposed.
  std::function<void()> whileAlive(std::function<void()> fn);

  float W, H;
  float p;  // the padding: a twelfth of H, not rounded
  CompositionRectangle composition;
  // The padded box.
  ExtendedRectangle& P() { return composition.padded(); }

 private:
  std::vector<std::weak_ptr<platform::IAnimatable>> started_;
};

}  // namespace moravels
