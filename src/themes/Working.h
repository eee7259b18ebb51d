/*
 * Keeps a gear, its tween and an optional label together, with the clock membership of the tween
 * as the only record of whether the gear turns.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Sprite.h"

namespace platform {
class Image;
class Label;
class Quad;
class Tween;
}  // namespace platform

namespace moravels {

// The busy gear: turns while on the stage, with an optional message under it.
class Working : public platform::Sprite {
 public:
  static constexpr double TURN_SECONDS = 3;

  Working(float width, float height, std::optional<std::string> message = std::nullopt);
  ~Working() override;

  void start();
  void stop();
  bool isTurning() const;
  void setMessage(const std::string& message);

  // Starts as the constructor's width and grows if the label is wider.
  float realWidth() const { return realWidth_; }
  float realHeight() const { return realHeight_; }
  const std::shared_ptr<platform::Image>& gear() const { return gear_; }
  // Null until the first message is set.
  const std::shared_ptr<platform::Label>& label() const { return label_; }

 private:
  std::shared_ptr<platform::Image> gear_;
  std::shared_ptr<platform::Quad> backing_;
  std::shared_ptr<platform::Tween> tween_;
  // Created by setMessage and kept for later messages.
  std::shared_ptr<platform::Label> label_;
  float realWidth_, realHeight_;
};

}  // namespace moravels
