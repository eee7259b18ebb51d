// Playback tokens and end delivery, on the fake mixer.
#include <gtest/gtest.h>

#include "platform/sound/FakeMixer.h"

using platform::FakeMixer;

namespace {
struct MixerFixture : ::testing::Test {
  std::shared_ptr<FakeMixer> mixer = FakeMixer::create();
  std::shared_ptr<platform::Sound> beep = mixer->makeSound("beep", 400);
};
}  // namespace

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

TEST_F(MixerFixture, EndReportedButStoppedBeforePumpIsDropped) {
  auto channel = beep->play();
  int ends = 0;
  channel->setOnComplete([&] { ++ends; });
  mixer->advance(500);
  channel->stop();
  mixer->pump();
  EXPECT_EQ(ends, 0);
}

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

TEST_F(MixerFixture, NoFreeChannelGivesNoPlayback) {
  mixer->setChannelLimit(1);
  auto a = beep->play();
  EXPECT_TRUE(a);
  EXPECT_FALSE(beep->play());
  a->stop();
  EXPECT_TRUE(beep->play());
}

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
