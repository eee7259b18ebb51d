// Playback tokens and end delivery, on the fake mixer.
#include <gtest/gtest.h>

#include "platform/sound/FakeMixer.h"

using platform::FakeMixer;

namespace {
// The mixer is declared first because the sound is made from it. One pass of the beep lasts 400
// ms, the figure behind the positions below.
struct MixerFixture : ::testing::Test {
  std::shared_ptr<FakeMixer> mixer = FakeMixer::create();
  std::shared_ptr<platform::Sound> beep = mixer->makeSound("beep", 400);
};
}  // namespace

// Two passes last 800 ms. After 300 + 200 the position is 500 - 400 = 100, counted within the
// current pass, and the next 300 reach the end exactly. advance() only notes the end; the callback
// waits for pump(), so it runs at a point the caller chooses, and just once. A finished channel
// stays at 400 and does not return to 0.
TEST_F(MixerFixture, NaturalEndIsDeliveredOnPumpOnly) {
  auto channel = beep->play(0, 2, 0.5);
  ASSERT_TRUE(channel);
  int ends = 0;
  channel->setOnComplete([&] { ++ends; });
  mixer->advance(300);
  EXPECT_DOUBLE_EQ(channel->position(), 300);
  mixer->advance(200);
  EXPECT_DOUBLE_EQ(channel->position(), 100);  // second pass
  mixer->advance(300);
  EXPECT_EQ(ends, 0);  // ended, but not pumped yet
  mixer->pump();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(channel->isPlaying());
  EXPECT_DOUBLE_EQ(channel->position(), 400);
  mixer->pump();
  EXPECT_EQ(ends, 1);
}

// Started at 100 and played for 150, the channel stops at 250 and stays there. A stop is the
// caller's own act, so no end is reported for it, even by later pumps.
TEST_F(MixerFixture, StopReportsNoEndAndKeepsItsPosition) {
  auto channel = beep->play(100, 1, 1);
  int ends = 0;
  channel->setOnComplete([&] { ++ends; });
  mixer->advance(150);
  channel->stop();
  EXPECT_DOUBLE_EQ(channel->position(), 250);
  mixer->advance(1000);
  mixer->pump();
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(mixer->find(channel->id())->halted);
}

// The first playback is over and its channel is free for the second. Handles are tied to a
// playback id, so a late stop() or setVolume() on the old one must not silence the new one.
TEST_F(MixerFixture, StaleHandleNeverReachesALaterPlayback) {
  auto first = beep->play();
  mixer->advance(500);
  mixer->pump();
  auto second = beep->play();
  first->stop();
  first->setVolume(0);
  EXPECT_TRUE(second->isPlaying());
  EXPECT_DOUBLE_EQ(mixer->find(second->id())->volume, 1);
  EXPECT_FALSE(mixer->find(second->id())->halted);
}

// The end at 400 is already noted when stop() comes. The pump must check again at delivery, or the
// caller would get a callback for a playback it has given up.
TEST_F(MixerFixture, EndReportedButStoppedBeforePumpIsDropped) {
  auto channel = beep->play();
  int ends = 0;
  channel->setOnComplete([&] { ++ends; });
  mixer->advance(500);
  channel->stop();
  mixer->pump();
  EXPECT_EQ(ends, 0);
}

// The start equals the length, so there is nothing to play. A channel is still returned and its
// end still waits for pump(), which leaves time to set the callback after play().
TEST_F(MixerFixture, StartAtOrPastTheEndEndsAtOnce) {
  auto channel = beep->play(400);
  ASSERT_TRUE(channel);
  int ends = 0;
  channel->setOnComplete([&] { ++ends; });
  EXPECT_TRUE(mixer->sounding().empty());
  EXPECT_DOUBLE_EQ(channel->position(), 400);
  mixer->pump();
  EXPECT_EQ(ends, 1);
}

// With no room, play() returns an empty pointer that callers must test. stop() frees the channel
// at once, without a pump in between.
TEST_F(MixerFixture, NoFreeChannelGivesNoPlayback) {
  mixer->setChannelLimit(1);
  auto a = beep->play();
  EXPECT_TRUE(a);
  EXPECT_FALSE(beep->play());
  a->stop();
  EXPECT_TRUE(beep->play());
}

// The callback adds a playback while pump() is delivering ends, so the pump must cope with its
// list growing. Afterwards one playback is live: the finished one is gone and the new one is kept.
TEST_F(MixerFixture, CallbackMayStartAnotherPlayback) {
  auto channel = beep->play();
  std::shared_ptr<platform::SoundChannel> next;
  channel->setOnComplete([&] { next = beep->play(); });
  mixer->advance(400);
  mixer->pump();
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->isPlaying());
  EXPECT_EQ(mixer->liveCount(), 1u);
}

TEST_F(MixerFixture, ForeverDoesNotEnd) {
  auto channel = beep->play(0, platform::kRepeatForever);
  // A billion milliseconds are 2.5 million passes of the beep, which a large but finite repeat
  // count might not outlast.
  mixer->advance(1e9);
  mixer->pump();
  EXPECT_TRUE(channel->isPlaying());
}

TEST(FakeMixer, BadFileNamesItself) {
  auto mixer = FakeMixer::create();
  mixer->markBadFile("sounds/FX/broken.mp3");
  try {
    mixer->decodeFile("sounds/FX/broken.mp3");
    FAIL();
  } catch (const platform::SoundError& e) {
    EXPECT_NE(std::string(e.what()).find("sounds/FX/broken.mp3"), std::string::npos);
  }
}

// Long sounds kept compressed: decoded from a play until nothing plays them.
namespace {
struct Songs : ::testing::Test {
  std::shared_ptr<FakeMixer> mixer = FakeMixer::create();
  std::shared_ptr<platform::Sound> song = mixer->makeCompressedSound("song", 20000);
  std::shared_ptr<platform::Sound> other = mixer->makeCompressedSound("other", 30000);
  // Gives the playback only while it is sounding. Null therefore covers one that still waits for
  // its samples as well as one that has ended, though isPlaying() is already true for the waiting
  // one.
  const FakeMixer::Playback* heard(const platform::SoundChannel& c) const {
    const auto* p = mixer->find(c.id());
    return p && p->sounding() ? p : nullptr;
  }
};
}  // namespace

TEST_F(Songs, PlayedStoppedAndPlayedAgain) {
  ASSERT_TRUE(song->keptCompressed());
  auto first = song->play(0, platform::kRepeatForever, 0.5);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_FALSE(heard(*first));  // its samples come on the next pump
  mixer->pump();
  EXPECT_TRUE(song->isDecoded());
  ASSERT_TRUE(heard(*first));
  EXPECT_DOUBLE_EQ(heard(*first)->volume, 0.5);
  mixer->advance(1500);
  EXPECT_DOUBLE_EQ(first->position(), 1500);

  // Stopped and started again in one frame: the samples stay.
  first->stop();
  auto again = song->play();
  mixer->pump();
  EXPECT_TRUE(heard(*again));
  // The pump decides by what is in use at that moment. The song was stopped and replayed between
  // two pumps, so its samples were kept and no second decode began.
  EXPECT_EQ(mixer->decodesStarted(), 1);

  again->stop();
  EXPECT_TRUE(song->isDecoded());  // until the next pump
  mixer->pump();
  EXPECT_FALSE(song->isDecoded());
  EXPECT_EQ(mixer->decodedCount(), 0u);

  auto third = song->play();
  int ends = 0;
  third->setOnComplete([&] { ++ends; });
  mixer->pump();
  ASSERT_TRUE(heard(*third));
  EXPECT_EQ(mixer->decodesStarted(), 2);
  mixer->advance(20000);
  // This pump delivers the end; the samples are checked after one more, since an end callback may
  // start the song again.
  mixer->pump();
  EXPECT_EQ(ends, 1);
  mixer->pump();
  EXPECT_FALSE(song->isDecoded());  // a natural end lets go of them too
}

// play() only asks for samples and the decode starts in pump(), so a playback stopped before that
// costs nothing.
TEST_F(Songs, StartedAndStoppedBeforeAnyPumpIsNeverDecoded) {
  song->play()->stop();
  mixer->pump();
  EXPECT_EQ(mixer->decodesStarted(), 0);
  EXPECT_FALSE(song->isDecoded());
}

TEST_F(Songs, PausedAndResumedFromThePositionReached) {
  // From here a decode stays unfinished until finishDecodes(), which makes the waiting phase
  // visible to the test.
  mixer->holdDecodes(true);
  auto playing = song->play(0, 1, 1);
  mixer->pump();
  EXPECT_FALSE(heard(*playing));  // still decoding
  EXPECT_DOUBLE_EQ(playing->position(), 0);
  mixer->finishDecodes();
  mixer->pump();
  mixer->advance(7250);
  double reached = playing->position();
  EXPECT_DOUBLE_EQ(reached, 7250);
  playing->stop();
  mixer->pump();
  EXPECT_FALSE(song->isDecoded());

  // The samples were released, so resuming needs a second decode. While it runs, position()
  // already gives the requested 7250 and not 0, and the volume set in the meantime is kept and
  // applied when the sound starts.
  auto resumed = song->play(reached, 1, 1);
  resumed->setVolume(0.25);  // while it waits for its samples
  mixer->pump();
  EXPECT_DOUBLE_EQ(resumed->position(), reached);
  mixer->finishDecodes();
  mixer->pump();
  ASSERT_TRUE(heard(*resumed));
  EXPECT_DOUBLE_EQ(heard(*resumed)->startMs, reached);
  EXPECT_DOUBLE_EQ(heard(*resumed)->volume, 0.25);
  mixer->advance(100);
  EXPECT_DOUBLE_EQ(resumed->position(), reached + 100);
}

// The incoming song starts at volume 0 but still counts as in use. Samples are held per song, so
// stopping one releases its own and leaves the other playing.
TEST_F(Songs, TwoCrossfadingSongsAreHeldTogetherThenOnlyTheOneLeft) {
  auto outgoing = song->play(0, platform::kRepeatForever, 1);
  mixer->pump();
  auto incoming = other->play(0, platform::kRepeatForever, 0);
  mixer->pump();
  ASSERT_TRUE(heard(*outgoing) && heard(*incoming));
  EXPECT_EQ(mixer->decodedCount(), 2u);
  outgoing->stop();
  mixer->pump();
  EXPECT_FALSE(song->isDecoded());
  EXPECT_TRUE(other->isDecoded());
  EXPECT_TRUE(heard(*incoming));
}

// The playback stops while its decode is under way. When the result arrives nobody needs it, and
// the pump must discard it instead of keeping it or starting the stopped channel.
TEST_F(Songs, ADecodeThatOutlivesItsPlaybackIsDropped) {
  mixer->holdDecodes(true);
  auto channel = song->play();
  mixer->pump();
  channel->stop();
  mixer->finishDecodes();
  mixer->pump();
  EXPECT_FALSE(song->isDecoded());
  EXPECT_EQ(mixer->decodedCount(), 0u);
}

// A failed decode ends the playback through the normal callback, even one set to repeat for ever,
// so a caller waiting for the end is not left hanging. The failure is remembered: a later play()
// still returns a channel, which ends on the next pump, and the count of decodes stays at 1.
TEST_F(Songs, ABrokenFileEndsItsPlaybackAndIsNotDecodedAgain) {
  mixer->markBadFile("song");
  auto channel = song->play(0, platform::kRepeatForever, 1);
  int ends = 0;
  channel->setOnComplete([&] { ++ends; });
  mixer->pump();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(channel->isPlaying());
  auto later = song->play();
  ASSERT_TRUE(later);
  mixer->pump();
  EXPECT_FALSE(later->isPlaying());
  EXPECT_EQ(mixer->decodesStarted(), 1);
  EXPECT_TRUE(mixer->sounding().empty());
  EXPECT_EQ(mixer->decodedCount(), 0u);
}
