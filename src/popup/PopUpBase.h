#pragma once

#include <memory>
#include <utility>

#include "platform/core/Geometry.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tween.h"

namespace moravels {

// Base of every modal pop-up: a full-viewport overlay that blocks touches
// beneath it (it hit-tests even while transparent) and the fades.
//
// Pop-ups are built in two phases so that the concrete class's overrides
// run: always create them with make<T>(args...), which constructs the object
// and then calls build() on the finished shared object.
class PopUpBase : public platform::Sprite {
 public:
  template <typename T, typename... Args>
  static std::shared_ptr<T> make(Args&&... args) {
    auto popUp = std::make_shared<T>(std::forward<Args>(args)...);
    static_cast<PopUpBase&>(*popUp).build();
    return popUp;
  }

  // The full-screen rectangle all pop-up layout derives from.
  static platform::Rectangle viewport();

  // Fades sprite to alpha 1 in 1 s, or to 0 in 0.5 s; adds and removes nothing.
  void show(const std::shared_ptr<platform::DisplayObject>& sprite, bool show = true);
  // show: alpha 0, added last to parent (this pop-up when none), faded to 1
  // in 0.4 s. Otherwise faded to 0 in 0.4 s, then removed without disposal.
  void showAndRemove(const std::shared_ptr<platform::DisplayObject>& sprite, bool show = true,
                     const std::shared_ptr<platform::DisplayObjectContainer>& parent = nullptr);
  // Removes and disposes every child, the overlay included.
  void disposeChildren();

  // Takes this pop-up's fades and entry tweens off the clock first, so no
  // callback of them runs after disposal.
  void dispose() override;

  const std::shared_ptr<platform::Quad>& overlayQuad() const { return overlay; }

 protected:
  // Phase two: children and tweens. Overrides call their base's first.
  virtual void build();
  // Puts a tween on the animation clock; it is taken off again at disposal.
  void startTween(const std::shared_ptr<platform::Tween>& tween);
  // Runs fn only while this pop-up is alive and not disposed.
  template <typename Fn>
  std::function<void()> whileAlive(Fn fn) {
    std::weak_ptr<platform::DisplayObject> weak = shared_from_this();
    return [weak, fn = std::move(fn)]() {
      auto self = weak.lock();
      if (self && !self->isDisposed()) fn();
    };
  }

  std::shared_ptr<platform::Quad> overlay;

 private:
  std::shared_ptr<platform::Tween> fade_;
  std::vector<std::weak_ptr<platform::Tween>> tweens_;
};

// The integer half of a value: converted to an integer, shifted right once.
inline int intHalf(double value) { return static_cast<int>(value) >> 1; }

}  // namespace moravels
