#pragma once

#include <memory>

#include "platform/display/Image.h"

namespace moravels {

// The game's own pointer: follows hovering touches, takes none itself. Its
// top-left corner is the hot spot.
class Cursor : public platform::Image {
 public:
  // size: the height in pixels; the width keeps the texture's proportions.
  Cursor(std::shared_ptr<platform::Texture> texture, float size);
  ~Cursor() override;

 private:
  void follow(platform::Event& event);
  std::weak_ptr<platform::EventDispatcher> stage_;
  platform::ListenerId listener_ = 0;
};

}  // namespace moravels
