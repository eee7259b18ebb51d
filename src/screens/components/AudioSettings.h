#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/ui/ToggleButton.h"
#include "utils/MultilangString.h"

namespace moravels {

class Label;

// Two check boxes that switch music and sound effects on and off through the
// sound policy of Config, which keeps them in the saved record. Laid out in
// its own units on a nominal width of 300; setting its width or height
// scales it as a whole.
class AudioSettings : public platform::Sprite {
 public:
  static constexpr float NOMINAL_WIDTH = 300;
  static constexpr double FADE_IN_SECONDS = 4;
  static constexpr const char* CLICK_SOUND = "Button";

  // soundToPlay: faded in when music is switched on. The panel comes
  // built, its boxes showing the saved switches.
  static std::shared_ptr<AudioSettings> create(std::string soundToPlay);
  explicit AudioSettings(std::string soundToPlay) : soundName(std::move(soundToPlay)) {}

  // Both set the two scales to value / 300, keeping the proportions.
  void setWidth(float value);
  void setHeight(float value);

  std::string soundName;
  std::shared_ptr<platform::Check> chkMusic, chkSfx;
  std::shared_ptr<Label> lblMusic, lblSfx;
  MultilangString music{"music"}, fx{"fx"};

 private:
  void build();
  void onMusicChange();
  void onFXChange();
};

}  // namespace moravels
