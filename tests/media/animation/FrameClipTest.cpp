/*
 * Checks how a clip turns elapsed seconds into the picture it shows, when it reports completion,
 * and what happens to its frames on disposal. Most tests build a clip from plain quads, push time
 * in by hand through advanceTime and read back the frame, the time and the child on display. The
 * last two put the clip on a stage and on the main animation clock instead. The timing tests use
 * steps that are exact binary fractions, so doubles can be compared for equality.
 */
#include <gtest/gtest.h>

#include "animation/FrameClip.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"

using moravels::FrameClip;

namespace {
// Every frame gets its own object, so comparing pointers tells which frame is on display.
std::vector<FrameClip::Object> quads(int n) {
  std::vector<FrameClip::Object> out;
  for (int i = 0; i < n; ++i) out.push_back(std::make_shared<platform::Quad>(10.0f + i, 10.0f));
  return out;
}

// One table row: a clip's set-up, the seconds fed to it step by step, and the state expected after
// the last step.
struct Advance {
  const char* what;
  int frames;
  double fps;
  bool loop;
  bool listener;
  bool callback;
  std::vector<double> steps;
  int endFrame;
  double endTime;
  int completes;
};
}  // namespace

TEST(FrameClip, AdvanceCases) {
  // Two frames at 4 fps last 0.5 s, so a step of 1.875 s covers three whole passes and leaves
  // 0.375, inside frame 1. An unwatched loop that lands exactly on its total holds the last frame
  // and wraps only once time goes past it. A one-shot is held at its total: four frames at 8 fps
  // given 0.625 s stop at 0.5.
  const Advance cases[] = {
      {"loop, nobody waits: stays at the end, then wraps", 3, 4, true, false, false, {0.25, 0.5}, 2, 0.75, 0},
      {"loop, nobody waits: wraps into frame 0", 3, 4, true, false, false, {0.25, 0.625}, 0, 0.125, 0},
      {"loop, nobody waits: several passes in one step", 2, 4, true, false, false, {1.875}, 1, 0.375, 0},
      {"one-shot ends exactly on the total", 2, 2, false, true, false, {1.0}, 1, 1.0, 1},
      {"one-shot stands still after its end", 2, 2, false, true, false, {1.0, 0.5}, 1, 1.0, 1},
      {"one-shot with a callback only", 4, 8, false, false, true, {0.625}, 3, 0.5, 1},
      {"loop with a listener reports each pass", 2, 2, true, true, false, {1.25}, 0, 0.25, 1},
      {"loop with a listener across two passes", 2, 2, true, true, false, {2.25}, 0, 0.25, 2},
      {"paused time and negative steps do nothing", 2, 2, true, false, false, {0, -1}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto clipPtr = FrameClip::create(quads(c.frames), c.fps);
    auto& clip = *clipPtr;
    clip.setLoop(c.loop);
    int completes = 0;
    // Hooked up only where the row asks, because the first rows need a loop with nobody to report
    // to.
    if (c.listener) clip.addEventListener("complete", [&](platform::Event&) { ++completes; });
    if (c.callback) clip.onComplete([&](const std::vector<std::any>&) { ++completes; });
    for (double s : c.steps) clip.advanceTime(s);
    EXPECT_EQ(clip.currentFrame(), c.endFrame) << c.what;
    EXPECT_DOUBLE_EQ(clip.currentTime(), c.endTime) << c.what;
    EXPECT_EQ(completes, c.completes) << c.what;
    EXPECT_EQ(clip.currentChild(), clip.getFrameDisplayObject(c.endFrame)) << c.what;
  }
}

TEST(FrameClip, CompletionStateAndCallbackArguments) {
  auto clipPtr = FrameClip::create(quads(2), 2);
  auto& clip = *clipPtr;
  clip.setLoop(false);
  std::vector<std::any> got;
  clip.onComplete([&](const std::vector<std::any>& args) { got = args; });
  // Set after the callback, yet still handed to it when the one-second clip runs out.
  clip.onCompleteArgs({std::string("done"), 7});
  EXPECT_TRUE(clip.isPlaying());
  clip.advanceTime(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(std::any_cast<int>(got[1]), 7);
  EXPECT_TRUE(clip.isComplete());
  EXPECT_FALSE(clip.isPlaying());
}

TEST(FrameClip, DisposedByItsListenerAdvancesNoMore) {
  auto clip = FrameClip::create(quads(2), 2);
  int completes = 0;
  clip->addEventListener("complete", [&](platform::Event&) {
    ++completes;
    clip->dispose();
    // This happens inside the clip's own advanceTime, which therefore has to keep the object alive
    // until it returns.
    clip.reset();  // the last reference goes too
  });
  clip->advanceTime(3.25);  // three passes' worth
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(clip);
}

TEST(FrameClip, FpsCurrentFrameAndDurations) {
  auto clipPtr = FrameClip::create(quads(4), 8);
  auto& clip = *clipPtr;
  clip.advanceTime(0.1875);  // in frame 1
  // Doubling the rate halves the frame length and the elapsed time alike, 0.1875 to 0.09375, so
  // the clip stays in frame 1, which now spans 0.0625 to 0.125.
  clip.setFps(16);
  EXPECT_DOUBLE_EQ(clip.getFrameDuration(0), 0.0625);
  EXPECT_DOUBLE_EQ(clip.currentTime(), 0.09375);
  clip.advanceTime(0);
  EXPECT_EQ(clip.currentFrame(), 1);
  clip.setCurrentFrame(2);
  EXPECT_DOUBLE_EQ(clip.currentTime(), 0.125);
  EXPECT_EQ(clip.currentChild(), clip.getFrameDisplayObject(2));
  // The other three frames keep 0.0625 each: 0.5 + 0.1875 = 0.6875.
  clip.setFrameDuration(0, 0.5);
  EXPECT_DOUBLE_EQ(clip.totalTime(), 0.6875);
  // Stopping also rewinds to frame 0, and time passed afterwards moves nothing.
  clip.stop();
  EXPECT_EQ(clip.currentFrame(), 0);
  clip.advanceTime(1);
  EXPECT_EQ(clip.currentFrame(), 0);
}

TEST(FrameClip, Errors) {
  EXPECT_THROW(FrameClip::create(quads(1), 0), std::invalid_argument);
  try {
    FrameClip::create(quads(1), -2);
    // Without this, a create that accepted the rate would let the test pass unnoticed.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Invalid fps: -2");
  }
  auto clipPtr = FrameClip::create(quads(2), 12);
  auto& clip = *clipPtr;
  EXPECT_THROW(clip.setFps(0), std::invalid_argument);
  EXPECT_THROW(clip.addFrameAt(3, quads(1)[0]), std::out_of_range);
  EXPECT_THROW(clip.removeFrameAt(2), std::out_of_range);
  EXPECT_THROW(clip.getFrameDuration(-1), std::out_of_range);
  EXPECT_THROW(clip.setCurrentChild(nullptr), std::invalid_argument);
  // One frame is left after this, and the last one may not be removed.
  clip.removeFrameAt(1);
  EXPECT_THROW(clip.removeFrameAt(0), std::logic_error);
}

TEST(FrameClip, EmptyClipShowsNothingAndStandsStill) {
  auto clipPtr = FrameClip::create({}, 12);
  auto& clip = *clipPtr;
  clip.advanceTime(1);
  EXPECT_EQ(clip.numChildren(), 0);
  EXPECT_EQ(clip.totalTime(), 0);
  // The first frame added to an empty clip goes on display at once, without waiting for an
  // advance.
  clip.addFrame(quads(1)[0], 0.25);
  EXPECT_EQ(clip.numChildren(), 1);
}

TEST(FrameClip, OneImageAtSeveralPositionsIsReleasedOnce) {
  auto image = std::make_shared<platform::Quad>(5, 5);
  auto other = std::make_shared<platform::Quad>(5, 5);
  auto clipPtr = FrameClip::create({image, image, image, other}, 4);
  auto& clip = *clipPtr;
  int removals = 0;
  // Moving between positions that hold the same object must not take it off the clip and put it
  // back, which would raise this event.
  image->addEventListener(platform::DisplayEvent::REMOVED, [&](platform::Event&) { ++removals; });
  clip.advanceTime(0.5);  // through positions 1 and 2
  EXPECT_EQ(clip.currentChild(), image);
  EXPECT_EQ(removals, 0);
  clip.dispose();
  EXPECT_TRUE(image->isDisposed());
  EXPECT_TRUE(other->isDisposed());
  EXPECT_EQ(clip.numFrames(), 0);
  EXPECT_TRUE(clip.isFinished());
}

TEST(FrameClip, TapRaisesTriggeredOnlyWhenItStaysOn) {
  auto stage = platform::Stage::create(200, 200);
  auto clip = FrameClip::create({std::make_shared<platform::Quad>(50, 50)}, 12);
  clip->x = 10;
  clip->y = 10;
  stage->addChild(clip);
  int triggered = 0;
  stage->addEventListener("triggered", [&](platform::Event&) { ++triggered; });  // it bubbles
  stage->injectTouch(0, platform::TouchPhase::BEGAN, 20, 20);
  // The quad covers 10 to 60 on both axes, so this leaves it; coming back before the release does
  // not revive the tap.
  stage->injectTouch(0, platform::TouchPhase::MOVED, 100, 100);
  stage->injectTouch(0, platform::TouchPhase::ENDED, 20, 20);
  EXPECT_EQ(triggered, 0);
  stage->injectTouch(0, platform::TouchPhase::BEGAN, 20, 20);
  stage->injectTouch(0, platform::TouchPhase::MOVED, 30, 30);
  stage->injectTouch(0, platform::TouchPhase::ENDED, 30, 30);
  EXPECT_EQ(triggered, 1);
}

TEST(FrameClip, RunsOnTheClockUntilDisposed) {
  auto clock = platform::AnimationClock::main();
  // The main clock is shared by the whole process, so leftovers are cleared before and after.
  clock->purge();
  auto clip = FrameClip::create(quads(2), 4);
  clock->add(clip);
  clock->advanceTime(0.375);
  EXPECT_EQ(clip->currentFrame(), 1);
  clip->dispose();
  EXPECT_FALSE(clock->contains(clip.get()));
  clock->purge();
}
