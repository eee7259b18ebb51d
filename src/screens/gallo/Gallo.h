#pragma once

#include <functional>
#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace moravels {

class TimeIndicator;

// The rooster clock: a night dial, a day dial above it that shows from 85 % to 95 % of the level's time,
// and a hand that makes one turn over the time limit. At the limit it crows once per play.
class Gallo : public platform::Sprite {
 public:
  explicit Gallo(std::shared_ptr<TimeIndicator> timeIndicator);
  // Adds the dials and the hand; call once the clock is owned by a shared pointer.
  void build();

  double percent() const { return percent_; }
  void setPercent(double value);
  // The hand's alpha goes to f in 0.3 s.
  void fade(double f = 0);
  void reset();
  void fitTo(float side);
  void dispose() override;

  const std::shared_ptr<platform::Image>& dayDial() const { return over_; }
  const std::shared_ptr<platform::Sprite>& hand() const { return manecilla_; }
  // The sound played at the limit (tests listen to it).
  static std::function<void(const std::string&)> playSound;

 private:
  std::shared_ptr<platform::Image> bg_, over_;
  // The hand image sits in its own holder so that the holder can be tweened.
  std::shared_ptr<platform::Sprite> manecilla_;
  std::weak_ptr<TimeIndicator> timeIndicator_;
  double percent_ = 0;
  float baseWidth_ = 0, baseHeight_ = 0;
};

}  // namespace moravels
