#pragma once

#include <memory>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/ui/Button.h"
#include "screens/menus/MenuScreen.h"

namespace moravels {

// The main menu: an animated title scene with Play, Config and Share.
class MainScreen : public MenuScreen {
 public:
  // Scales the entry animation; 1 for the first main menu of a run, 0.33
  // after the first one is disposed.
  static double delayMultiplier;
  // The clock jump that makes the clouds look as if they had been drifting.
  static constexpr double CLOUDS_HEAD_START = 20;

  MainScreen();
  void onScreenTransitionComplete() override;
  void dispose() override;

  std::shared_ptr<platform::Quad> background;
  std::vector<std::shared_ptr<platform::Image>> clouds;
  std::shared_ptr<platform::Image> landscape, logo;
  std::shared_ptr<platform::Image> brixo, tolbo, yelba, gurdo;
  std::shared_ptr<platform::Button> playButton, configButton, shareButton;
  std::shared_ptr<platform::Sprite> buttonRow;

 protected:
  void initialize() override;

 private:
  void buildInterface();
  void layoutAndAnimate();
  void offerRating();
  std::shared_ptr<platform::Image> addImage(const char* region);
  std::shared_ptr<platform::Button> makeButton(const char* name, float side);
};

}  // namespace moravels
