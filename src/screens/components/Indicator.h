#pragma once

#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Sprite.h"

namespace moravels {

// A heads-up slot: an empty picture from "interfaz", scaled so that it fills a square, and a picture
// that pops in above it.
class Indicator : public platform::Sprite {
 public:
  explicit Indicator(std::string emptyImage) : emptyName_(std::move(emptyImage)) {}
  // Adds the empty picture; call once the slot is owned by a shared pointer.
  void build();

  // Scales the slot so that its empty picture fills side x side.
  void fitTo(float side);
  // The picture shown above the empty one, or null.
  const std::shared_ptr<platform::Image>& takenImage() const { return taken_; }
  void showUntaken();
  void dispose() override;

 protected:
  // Shows the named picture: it grows from its centre in 0.5 s ("easeOutBounce") after delay seconds.
  void showPicture(const std::string& name, double delay);

  std::string emptyName_;
  std::shared_ptr<platform::Image> empty_;
  std::shared_ptr<platform::Image> taken_;
};

}  // namespace moravels
