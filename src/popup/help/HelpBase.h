#pragma once

#include <memory>
#include <vector>

#include "animation/State.h"
#include "animation/StateManager.h"
#include "platform/core/Geometry.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace moravels {
class Hand;
class MultiTextureAtlas;
}  // namespace moravels

// The demonstrations live apart from the level's help markers, whose base shares the name.
namespace moravels::helpwidgets {

// The base of the help demonstrations: a 300 x 300 box that lets touches
// through and plays its own looping list of states (the hand touching and
// swiping, or key caps going down and up).
class HelpBase : public platform::Sprite {
 public:
  static constexpr float BOX = 300;

  // Makes a widget and starts its demonstration; what the pop-up's makers call.
  template <class T>
  static std::shared_ptr<T> make(bool showBackground = false) {
    auto widget = std::make_shared<T>(showBackground);
    static_cast<HelpBase&>(*widget).build();
    return widget;
  }

  explicit HelpBase(bool showBackground = false);

  // Stops the demonstration; a movement under way runs to its end. The shared
  // hand is only lent: it leaves us undisposed.
  void dispose() override;

  // The size the pop-up lays its widgets out by, whatever the content.
  virtual float reportedWidth() const { return BOX; }
  virtual float reportedHeight() const { return BOX; }

  StateManager sm;

 protected:
  // Content and states; runs once the widget is held by a shared pointer.
  virtual void start() {}
  // Resets the shared hand and shows it as our child; null when there is none.
  std::shared_ptr<Hand> takeHand();
  // Plays the states in order, looped; a state may stand in the list more than once.
  void playLoop(const std::vector<std::shared_ptr<State>>& states);

  std::shared_ptr<MultiTextureAtlas> atlas;
  platform::Rectangle croppedRectangle;
  std::shared_ptr<platform::Image> background;

 private:
  void build();
  void addBackground();

  bool showBackground_;
};

}  // namespace moravels::helpwidgets
