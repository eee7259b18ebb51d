/*
 * Checks how a sequence keeps its frame total and what its copies share with the source.
 */
#include <gtest/gtest.h>

#include "animation/Sequence.h"

using moravels::Sequence;
using moravels::TextureExtended;

namespace {
Sequence::Frame frame(int length) { return std::make_shared<TextureExtended>(nullptr, 0, 0, length); }
}  // namespace

TEST(Sequence, TotalsCountTheLengthsAsAdded) {
  Sequence s;
  s.addFrame(frame(2));
  s.addFrame(frame(3));
  auto first = frame(2);
  // Each length joins the total on insertion: 2 + 3 + 2 = 7. The index 99 below is past the end
  // and simply appends, making 8.
  s.addFrameAt(first, 0);
  EXPECT_EQ(s.totalFrames(), 7);
  EXPECT_EQ(s.frames.front(), first);
  s.addFrameAt(frame(1), 99);
  EXPECT_EQ(s.frames.back()->frameLength, 1);
  s.frames[0]->frameLength = 10;  // a later change keeps the total
  EXPECT_EQ(s.totalFrames(), 8);
}

TEST(Sequence, CopiesShareTheFrameRecords) {
  Sequence source;
  source.id = "walk";
  source.isLoop = false;
  for (int n : {1, 2, 3}) source.addFrame(frame(n));
  // Only the frames carry over: the id and the loop flag do not follow the source. The records are
  // shared, so a write through a copy shows in the source, while disposing a copy empties just its
  // own list.
  auto reversed = Sequence::reverseSequence(source);
  ASSERT_EQ(reversed->frames.size(), 3u);
  EXPECT_EQ(reversed->frames[0], source.frames[2]);
  EXPECT_EQ(reversed->frames[2], source.frames[0]);
  EXPECT_EQ(reversed->totalFrames(), 6);
  EXPECT_EQ(reversed->id, "");
  EXPECT_TRUE(reversed->isLoop);
  auto copy = Sequence::copySequence(source);
  copy->frames[1]->offsetX = 9;
  EXPECT_EQ(source.frames[1]->offsetX, 9);
  copy->dispose();
  EXPECT_TRUE(copy->frames.empty());
  EXPECT_EQ(source.frames.size(), 3u);
}
