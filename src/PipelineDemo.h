#pragma once

#include <memory>
#include <vector>

namespace platform {
class AnimationClock;
class Image;
class Stage;
}  // namespace platform

namespace moravels {

// Until the game's start-up exists the executable shows this: textures drawn
// on the CPU, put on images and moved by tweens, so that a screenshot proves
// bitmaps, textures, the display list, the animation clock and the renderer.
class PipelineDemo {
 public:
  PipelineDemo(platform::Stage& stage, platform::AnimationClock& clock);

 private:
  std::vector<std::shared_ptr<platform::Image>> images_;
};

}  // namespace moravels
