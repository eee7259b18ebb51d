// The sound registry on a fake mixer, a manual application clock and the
// main animation clock advanced by hand.
#include <gtest/gtest.h>

#include "HeadlessSetup.h"
#include "platform/display/AnimationClock.h"
#include "platform/runtime/Clock.h"
#include "platform/sound/FakeMixer.h"
#include "utils/SoundManager.h"

using moravels::SoundManager;
using moravels::SoundObject;

namespace {

// Every test gets its own mixer, while the sound registry is static, so SetUp and TearDown both
// reset it; otherwise a name registered by one test would be refused in the next.
struct Sounds : ::testing::Test {
  std::shared_ptr<platform::FakeMixer> mixer = platform::FakeMixer::create();
  std::shared_ptr<platform::ManualClock> clock;

  void SetUp() override {
    moravels::headless::resetGameStatics();
    moravels::headless::clearLiveObjects();
    clock = moravels::headless::useManualClock();
  }
  void TearDown() override { moravels::headless::resetGameStatics(); }

  // The same name goes to the mixer and to the registry, so a playback's sound field can be
  // compared with the registered name. The result is null when the name is already taken.
  std::shared_ptr<SoundObject> add(const std::string& name, double lengthMs, bool loop = false, double delay = 0) {
    return SoundManager::addSound(mixer->makeSound(name, lengthMs), name, loop, delay);
  }
  // Time passes for the sounds and the application clock; ends are delivered.
  void wait(double ms) {
    // The animation clock is left alone here, so fades don't move during a wait. The pump comes
    // last because the ends reached by the advance are delivered there, and a loop's next pass may
    // start from such an end.
    mixer->advance(ms);
    clock->advance(static_cast<std::int64_t>(ms));
    mixer->pump();
  }
  // The counterpart of wait: fades move, but playback positions and start delays do not.
  void frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) platform::AnimationClock::main()->advanceTime(seconds);
  }
  std::vector<platform::FakeMixer::Playback> sounding() const { return mixer->sounding(); }
  // Level of the object's current playback.
  double level(const SoundObject& s) const { return mixer->find(s.channel()->id())->volume; }
};

}  // namespace

// The click plays at 0.5 x 1. The music's level drops to 1 x 0.5 once the multiplier changes,
// while its own volume() stays 1.
TEST_F(Sounds, PlaybackLevelIsVolumeTimesMultiplier) {
  auto music = add("music", 10000);
  auto click = add("click", 100);
  SoundManager::playSoundByName("click", 0.5);
  EXPECT_DOUBLE_EQ(level(*click), 0.5);
  SoundManager::playSoundByName("music", 1, true);
  SoundManager::updateVolume(0.5);
  frames(1, 0.01);
  EXPECT_DOUBLE_EQ(level(*music), 0.5);
  EXPECT_DOUBLE_EQ(music->volume(), 1);
}

TEST_F(Sounds, FadeInThenFadeOutFromTheLevelReached) {
  auto music = add("music", 60000, true);
  music->fadeAndPlayTo(0.5, 4);
  ASSERT_EQ(sounding().size(), 1u);
  EXPECT_DOUBLE_EQ(level(*music), 0);
  frames(4, 0.25);  // 1 s of 4: ease-in (cubic) gives 1/64 of the way
  EXPECT_NEAR(music->volume(), 0.5 / 64, 1e-9);
  double reached = music->volume();
  // The fade-out is linear and begins at the level reached, about 0.0078, not at the target 0.5.
  // Halfway through its 0.5 s the level is half of that, and the second quarter second ends the
  // fade and stops the sound.
  music->fadeAndStop(0.5);
  frames(1, 0.25);
  EXPECT_NEAR(level(*music), reached / 2, 1e-9);
  frames(1, 0.25);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(sounding().empty());
}

TEST_F(Sounds, FullFadeInReachesItsTarget) {
  auto music = add("music", 60000, true);
  music->fadeAndPlayTo(0.5, 4);
  // Eight steps of 0.5 s make exactly the 4 s of the fade.
  frames(8, 0.5);
  EXPECT_DOUBLE_EQ(level(*music), 0.5);
}

TEST_F(Sounds, FadesStandStillWithTheAnimationClock) {
  auto music = add("music", 60000, true);
  SoundManager::playSoundByName("music", 1, true);
  music->fadeAndStop(0.5);
  // Ten times the fade's length passes for the sound, yet the level stays at 1 because no
  // animation frame has run.
  wait(5000);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_DOUBLE_EQ(level(*music), 1);
  platform::AnimationClock::main()->purge();  // an engine restart drops the fade
  // One second of frames is twice the fade's length. The sound plays on because purging drops the
  // stop at the fade's end along with the fade.
  frames(10, 0.1);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(Sounds, EffectsOverlapAndStopReachesTheNewest) {
  auto click = add("click", 300);
  click->play();
  wait(50);
  click->play();
  ASSERT_EQ(sounding().size(), 2u);
  // The object holds on to its latest channel, so this ends the second start; the first, 50 ms
  // into its 300, sounds on.
  click->stop();
  auto left = sounding();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].id, mixer->playbacks()[1].id);  // the first start (index 0 is the set-up playback)
}

// Unlike effects, a looping sound never overlaps itself: starting it again first stops the
// playback that would otherwise repeat for ever.
TEST_F(Sounds, PlayingALoopAgainReplacesTheEarlierPlayback) {
  auto music = add("music", 10000);
  SoundManager::playSoundByName("music", 1, true);
  wait(100);
  SoundManager::playSoundByName("music", 1, true);
  EXPECT_EQ(sounding().size(), 1u);
  SoundManager::playSoundByName("music", 1, false);  // the looping one still goes first
  EXPECT_EQ(sounding().size(), 1u);
  SoundManager::stopAll();
  EXPECT_TRUE(sounding().empty());
  (void)music;
}

TEST_F(Sounds, DelayMinusOneKeepsTheRegisteredDelay) {
  auto hit = add("hit", 200, false, 300);
  // With the delay argument left out, the registered 300 ms applies. The object counts as playing
  // from the call on, though nothing sounds until the delay is over.
  SoundManager::playSoundByName("hit");
  EXPECT_TRUE(hit->isPlaying());
  EXPECT_TRUE(sounding().empty());
  wait(299);
  EXPECT_TRUE(sounding().empty());
  wait(1);
  EXPECT_EQ(sounding().size(), 1u);
  // An explicit 0 overwrites the stored delay and starts at once, overlapping the 200 ms effect
  // that has just begun.
  SoundManager::playSoundByName("hit", 1, false, 0);
  EXPECT_EQ(hit->delay, 0);
  EXPECT_EQ(sounding().size(), 2u);
}

TEST_F(Sounds, PausedLoopFinishesItsPassThenStartsOver) {
  auto music = add("music", 1000, true);
  music->play();
  wait(500);
  music->pause();
  EXPECT_TRUE(music->isPaused());
  EXPECT_DOUBLE_EQ(music->pausePosition(), 500);
  EXPECT_TRUE(sounding().empty());
  // Resuming a loop takes two playbacks: a single pass from 500 to the end at 1000, then, when
  // that end is delivered, an endless one from 0.
  music->resume();
  ASSERT_EQ(sounding().size(), 1u);
  EXPECT_DOUBLE_EQ(sounding()[0].startMs, 500);
  EXPECT_EQ(sounding()[0].repeatCount, 1);
  wait(500);
  ASSERT_EQ(sounding().size(), 1u);
  EXPECT_DOUBLE_EQ(sounding()[0].startMs, 0);
  EXPECT_EQ(sounding()[0].repeatCount, platform::kRepeatForever);
}

TEST_F(Sounds, StoppingAResumedPassIsNoEnd) {
  auto music = add("music", 1000, true);
  music->play();
  wait(500);
  music->pause();
  music->resume();
  music->stop();
  // Long enough to pass the point where the resumed pass would have ended. If the stop counted as
  // an end, the loop would start over here.
  wait(1000);
  EXPECT_TRUE(sounding().empty());
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(Sounds, PausedDuringItsDelayStartsOnlyOnResume) {
  auto hit = add("hit", 400, false, 300);
  hit->playWithDelay();
  wait(100);
  hit->pause();
  // Goes well past the 300 ms delay, so a start still pending would be heard. Resuming then plays
  // from 0 at once, without the 200 ms that were left.
  wait(500);
  EXPECT_TRUE(sounding().empty());
  hit->resume();
  ASSERT_EQ(sounding().size(), 1u);
  EXPECT_DOUBLE_EQ(sounding()[0].startMs, 0);
}

// A natural end does not clear the playing flag, so pausing everything takes in this click too and
// records its full length, 100, as the position.
TEST_F(Sounds, FinishedEffectStillCountsAsPlaying) {
  auto click = add("click", 100);
  click->play();
  wait(200);
  EXPECT_TRUE(click->isPlaying());
  SoundManager::pausePlayingSounds();
  EXPECT_TRUE(click->isPaused());
  EXPECT_DOUBLE_EQ(click->pausePosition(), 100);
  SoundManager::resumePausedSounds();
  EXPECT_TRUE(click->isPlaying());
  EXPECT_TRUE(sounding().empty());  // resumed at its end
}

// Pausing and resuming walk the registry, where this object stands twice. Handling it once per
// name could start a second playback or lose the position 250.
TEST_F(Sounds, ObjectUnderTwoNamesActsOnce) {
  auto music = add("music", 1000, true);
  SoundManager::addCreatedSound(music, "menu");
  music->play();
  wait(250);
  SoundManager::pausePlayingSounds();
  SoundManager::resumePausedSounds();
  ASSERT_EQ(sounding().size(), 1u);
  EXPECT_DOUBLE_EQ(sounding()[0].startMs, 250);
}

// The two ways to register differ on a taken name: addSound returns null and keeps the first
// object, addCreatedSound replaces it.
TEST_F(Sounds, Registration) {
  auto first = add("click", 100);
  EXPECT_FALSE(add("click", 200));
  EXPECT_EQ(SoundManager::getSoundByName("click"), first);
  auto other = std::make_shared<SoundObject>();
  SoundManager::addCreatedSound(other, "click");
  EXPECT_EQ(SoundManager::getSoundByName("click"), other);
  EXPECT_TRUE(SoundManager::existSound("click"));
  EXPECT_FALSE(SoundManager::getSoundByName("nothing"));
  SoundManager::playSoundByName("nothing");  // plays nothing, raises nothing
  SoundManager::clear();
  EXPECT_FALSE(SoundManager::existSound("click"));
}

TEST_F(Sounds, NoFreeChannelKeepsTheFlags) {
  auto click = add("click", 100);
  mixer->setChannelLimit(0);
  // Without a free channel the object is still marked as playing and can be stopped as usual, but
  // channel() stays null.
  click->play();
  EXPECT_TRUE(click->isPlaying());
  EXPECT_FALSE(click->channel());
  click->stop();
  EXPECT_FALSE(click->isPlaying());
  click->destroy();
  // Channels are free again, so the silence that follows comes from destroy and not from the
  // limit.
  mixer->setChannelLimit(4);
  click->play();
  EXPECT_TRUE(sounding().empty());
}

// Songs kept compressed: their samples are held from a play to its stop.
TEST_F(Sounds, SongsAreDecodedOnlyWhilePlayedThroughACrossfadeAndABackgroundPause) {
  auto theme = SoundManager::addSound(mixer->makeCompressedSound("theme", 14000), "theme", true);
  auto song = SoundManager::addSound(mixer->makeCompressedSound("song", 40000), "song", true);
  wait(16);
  EXPECT_EQ(mixer->decodesStarted(), 0);  // registering plays nothing
  EXPECT_EQ(mixer->decodedCount(), 0u);

  theme->fadeAndPlayTo(1, 0.5);
  // A compressed song has to be decoded before it sounds, so the playback is looked for after a
  // pump and not right after the call.
  wait(16);
  ASSERT_EQ(sounding().size(), 1u);
  EXPECT_TRUE(theme->sound()->isDecoded());
  frames(5, 0.1);
  EXPECT_DOUBLE_EQ(level(*theme), 1);

  // The crossfade: both are heard until the outgoing one has faded out.
  theme->fadeAndStop(0.5);
  song->fadeAndPlayTo(1, 0.5);
  wait(16);
  EXPECT_EQ(sounding().size(), 2u);
  EXPECT_EQ(mixer->decodedCount(), 2u);
  // 0.6 s of frames covers both 0.5 s fades. The outgoing theme stops at the end of its fade,
  // which releases its samples.
  frames(6, 0.1);
  wait(16);
  EXPECT_FALSE(theme->isPlaying());
  EXPECT_FALSE(theme->sound()->isDecoded());
  ASSERT_EQ(sounding().size(), 1u);
  EXPECT_EQ(sounding()[0].sound, "song");

  // In the background nothing is held; back in front the song goes on where it was.
  wait(3000);
  SoundManager::pausePlayingSounds();
  wait(16);
  EXPECT_EQ(mixer->decodedCount(), 0u);
  const double reached = song->pausePosition();
  EXPECT_GE(reached, 3000);
  SoundManager::resumePausedSounds();
  wait(16);
  ASSERT_EQ(sounding().size(), 1u);
  EXPECT_DOUBLE_EQ(sounding()[0].startMs, reached);
  EXPECT_DOUBLE_EQ(level(*song), 1);
  // The rest of that pass, then the loop starts over without waiting for a decode.
  wait(40000 - reached);
  ASSERT_EQ(sounding().size(), 1u);
  EXPECT_DOUBLE_EQ(sounding()[0].startMs, 0);
  // One decode for the theme and two for the song: at the crossfade and after the background
  // pause. The loop's restart added none.
  EXPECT_EQ(mixer->decodesStarted(), 3);
  SoundManager::stopAll();
  wait(16);
  EXPECT_EQ(mixer->decodedCount(), 0u);
}
