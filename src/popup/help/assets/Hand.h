#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Timer.h"
#include "popup/help/assets/Dot.h"

namespace moravels {

// The demonstration hand the help widgets move about: one finger or two,
// pressed or not, laying a trail of fading dots while it touches and moves.
// There is one hand at a time; widgets adopt it as their child in turn.
//
// The hand itself stays at (0, 0) of its parent: its position and scale are
// the finger image's. Tweens and states reach them under the names "x", "y",
// "scaleX", "scaleY" and "scale", and also "fingers" and "touching" (0/1).
class Hand : public platform::Sprite {
 public:
  static constexpr int DOT_COUNT = 10;
  static constexpr std::int64_t DOT_INTERVAL_MS = 250;
  static constexpr float IMAGE_PIVOT = 20;
  static constexpr float DOT_OFFSET_X = -10;

  static const std::shared_ptr<Hand>& instance();
  // Makes the hand when there is none, else resets it.
  static void createInstance();
  // Stops the trail, takes the dots off screen, disposes and forgets the hand.
  static void disposeInstance();

  Hand();  // children come in build(): use createInstance()
  ~Hand() override;

  // Stops the trail and takes the dots off screen; not touching, not moving,
  // one finger. Position, scale and parent stay.
  void reset();

  float fingerX() const { return image->x; }
  float fingerY() const { return image->y; }
  // Each write records whether it moved the finger on that axis.
  void setFingerX(float value);
  void setFingerY(float value);
  float fingerScaleX() const { return image->scaleX; }
  float fingerScaleY() const { return image->scaleY; }
  void setFingerScaleX(float value) { image->scaleX = value; }
  void setFingerScaleY(float value) { image->scaleY = value; }

  unsigned fingers() const { return _fingers; }
  // Clamped to 1..2.
  void setFingers(int value);
  bool touching() const { return _touching; }
  void setTouching(bool value);
  bool moving() const { return isMoving; }

  const std::shared_ptr<platform::Image>& fingerImage() const { return image; }
  // The texture name the finger shows now.
  std::string imageName() const;
  const std::vector<std::shared_ptr<Dot>>& trail() const { return dots; }
  bool trailRunning() const { return dotsTimer && dotsTimer->running(); }

  std::optional<double> getProperty(const std::string& name) const override;
  bool setProperty(const std::string& name, double value) override;
  void dispose() override;

 protected:
  void build();
  void updateImage();
  void stopTrail();
  // One tick of the trail: a dot where the finger is, when it has moved.
  void layDot();

  std::shared_ptr<platform::Image> image;
  unsigned _fingers = 1;
  bool _touching = false;
  std::string atlas;
  std::unique_ptr<platform::Timer> dotsTimer;
  bool isMoving = false;
  std::vector<std::shared_ptr<Dot>> dots;

 private:
  static std::shared_ptr<Hand>& slot();
};

}  // namespace moravels
