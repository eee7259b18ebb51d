#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"
#include "texture/TextureExtended.h"

namespace moravels {

// One animation of an entity: frames with lengths in entity ticks. Copies
// made by copySequence and reverseSequence hold the same frame records as
// their source, so a change through one shows in the other.
class Sequence : public platform::EventDispatcher {
 public:
  using Frame = std::shared_ptr<TextureExtended>;

  std::vector<Frame> frames;
  std::string id;
  bool isLoop = true;

  // The sum of the lengths as the frames were added; a later change of a
  // frame's length does not change it.
  int totalFrames() const { return totalFrames_; }

  void addFrame(Frame frame);
  // Before `position`; at or past the end appends.
  void addFrameAt(Frame frame, int position);

  // Empty id, looping, whatever the source's.
  static std::shared_ptr<Sequence> reverseSequence(const Sequence& source);
  static std::shared_ptr<Sequence> copySequence(const Sequence& source);

  // Drops the frame list; records and textures are not released.
  void dispose();

 private:
  int totalFrames_ = 0;
};

}  // namespace moravels
