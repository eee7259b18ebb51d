#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace moravels {

// The on-time slot: "timeYes" or the empty "placeholder", faded in when shown; hidden at first.
class TimeIndicator : public platform::Sprite {
 public:
  // Adds the picture, hidden; call once the slot is owned by a shared pointer.
  void build();
  void fitTo(float side);
  void showAccomplished();
  void showUnaccomplished();
  void unshow();
  const std::string& imageName() const { return imageName_; }
  void dispose() override;

 private:
  void setImage(const std::string& name);
  void fadeIn();
  std::shared_ptr<platform::Image> image_;
  std::string imageName_;
};

}  // namespace moravels
