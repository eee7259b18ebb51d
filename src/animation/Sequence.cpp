/*
 * Builds and copies frame lists; addFrame goes through addFrameAt, which adds the frame's length
 * to a running total as it inserts.
 */
#include "animation/Sequence.h"

#include <algorithm>

namespace moravels {

void Sequence::addFrame(Frame frame) { addFrameAt(std::move(frame), static_cast<int>(frames.size())); }

void Sequence::addFrameAt(Frame frame, int position) {
  if (!frame) return;
  // Read before the move below leaves `frame` null.
  totalFrames_ += frame->frameLength;
  // A negative position becomes 0 and a large one the size: with 3 frames, -2 inserts first and 9
  // appends.
  auto at = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, position)), 0, frames.size());
  frames.insert(frames.begin() + static_cast<std::ptrdiff_t>(at), std::move(frame));
}

std::shared_ptr<Sequence> Sequence::copySequence(const Sequence& source) {
  auto copy = std::make_shared<Sequence>();
  copy->frames = source.frames;
  copy->totalFrames_ = source.totalFrames_;
  return copy;
}

std::shared_ptr<Sequence> Sequence::reverseSequence(const Sequence& source) {
  auto copy = copySequence(source);
  std::reverse(copy->frames.begin(), copy->frames.end());
  return copy;
}

void Sequence::dispose() {
  frames.clear();
  frames.shrink_to_fit();
}

}  // namespace moravels
