#pragma once

#include <memory>

#include "platform/display/Image.h"
#include "platform/display/Tween.h"

namespace moravels {

// One dot of the hand's trail: it grows from a quarter to full size while it
// fades out in 1 s, then leaves its parent (it is kept for reuse, not disposed).
class Dot : public platform::Image {
 public:
  static constexpr double FADE_TIME = 1.0;
  static constexpr float START_SCALE = 0.25f;

  // A dot of "punto" of "interfaz", its fade already running.
  static std::shared_ptr<Dot> create();
  explicit Dot(std::shared_ptr<platform::Texture> texture);

  // Stops the fade and runs it again from the start.
  void reset();
  void dispose() override;

  bool isFading() const;

 private:
  void stopFade();

  std::shared_ptr<platform::Tween> fade_;
};

}  // namespace moravels
