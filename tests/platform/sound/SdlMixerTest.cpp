// SDL_mixer back end on the dummy audio driver (real time, no device).
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/sound/Mp3Frames.h"
#include "platform/sound/SdlMixer.h"

namespace {

// A 16-bit stereo 44.1 kHz WAV of a square wave, so no conversion applies.
std::vector<std::uint8_t> wavOf(int ms) {
  const std::uint32_t frames = 44100u * static_cast<std::uint32_t>(ms) / 1000u;
  const std::uint32_t dataBytes = frames * 4;
  std::vector<std::uint8_t> out;
  auto put = [&](const void* p, std::size_t n) {
    auto b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  auto u32 = [&](std::uint32_t v) { put(&v, 4); };
  auto u16 = [&](std::uint16_t v) { put(&v, 2); };
  put("RIFF", 4);
  u32(36 + dataBytes);
  put("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(44100);
  u32(44100 * 4);
  u16(4);
  u16(16);
  put("data", 4);
  u32(dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    std::int16_t s = (i / 50) % 2 ? 3000 : -3000;
    put(&s, 2);
    put(&s, 2);
  }
  return out;
}

std::vector<std::uint8_t> beepMp3() {
  std::ifstream in(MORAVELS_SOURCE_DIR "/tests/platform/sound/beep.mp3", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct SdlMixerFixture : ::testing::Test {
  void SetUp() override {
    mixer = platform::SdlMixer::create(4);
    if (!mixer->isOpen()) GTEST_SKIP() << "no audio device, even the dummy one";
  }
  // Pumps until `done` or the deadline.
  template <typename F>
  bool pumpUntil(F done, int ms = 3000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      mixer->pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  std::shared_ptr<platform::SdlMixer> mixer;
};

}  // namespace

TEST_F(SdlMixerFixture, DecodesMp3AndWav) {
  auto mp3 = mixer->decodeFile(MORAVELS_SOURCE_DIR "/tests/platform/sound/beep.mp3");
  EXPECT_NEAR(mp3->length(), 300, 60);
  auto wav = mixer->decodeMemory(wavOf(250), "tone");
  EXPECT_NEAR(wav->length(), 250, 1);
}

TEST_F(SdlMixerFixture, BrokenFilesNameThemselves) {
  EXPECT_THROW(mixer->decodeFile("/nonexistent/click.mp3"), platform::SoundError);
  // Decoded at once, or loaded: junk holds no frames, so it is never taken for a long sound.
  const std::vector<std::uint8_t> junk(64, 7), syncs(4096, 0xFF);
  for (bool viaLoad : {false, true}) {
    try {
      if (viaLoad)
        mixer->load(syncs, "junk.mp3");
      else
        mixer->decodeMemory(junk, "junk.mp3");
      FAIL();
    } catch (const platform::SoundError& e) {
      EXPECT_NE(std::string(e.what()).find("junk.mp3"), std::string::npos);
    }
  }
}

TEST_F(SdlMixerFixture, NaturalEndArrivesOnPump) {
  auto sound = mixer->decodeMemory(wavOf(60), "short");
  auto channel = sound->play();
  ASSERT_TRUE(channel);
  int ends = 0;
  channel->setOnComplete([&] { ++ends; });
  EXPECT_TRUE(pumpUntil([&] { return ends > 0; }));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(channel->isPlaying());
}

TEST_F(SdlMixerFixture, HaltIsNoEndAndReusedChannelIsSafe) {
  auto sound = mixer->decodeMemory(wavOf(2000), "long");
  auto first = sound->play(0, 1, 1);
  int firstEnds = 0;
  first->setOnComplete([&] { ++firstEnds; });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  first->stop();
  EXPECT_GE(first->position(), 0);
  // The freed channel is most likely handed to this one.
  auto second = sound->play(500, 1, 1);
  ASSERT_TRUE(second);
  int secondEnds = 0;
  second->setOnComplete([&] { ++secondEnds; });
  pumpUntil([] { return false; }, 100);
  first->stop();
  EXPECT_EQ(firstEnds, 0);
  EXPECT_TRUE(second->isPlaying());
  EXPECT_GE(second->position(), 500);
  second->stop();
  pumpUntil([] { return false; }, 50);
  EXPECT_EQ(secondEnds, 0);
}

TEST_F(SdlMixerFixture, AllChannelsBusyGivesNull) {
  auto sound = mixer->decodeMemory(wavOf(1000), "busy");
  std::vector<std::shared_ptr<platform::SoundChannel>> held;
  for (int i = 0; i < 4; ++i) held.push_back(sound->play());
  for (auto& c : held) ASSERT_TRUE(c);
  EXPECT_FALSE(sound->play());
  for (auto& c : held) c->stop();
}

TEST_F(SdlMixerFixture, ALongSoundIsDecodedOnlyWhileItPlays) {
  mixer->setKeepCompressedOverMs(100);  // the beep counts as long here
  auto beep = mixer->load(beepMp3(), "beep.mp3");
  ASSERT_TRUE(beep->keptCompressed());
  EXPECT_FALSE(beep->isDecoded());
  auto decoded = mixer->decodeMemory(beepMp3(), "beep.mp3");
  // Read from the frame headers, within a frame of what the decoder gives.
  EXPECT_NEAR(beep->length(), decoded->length(), 1152 * 1000.0 / 44100);

  for (int round = 0; round < 2; ++round) {
    auto channel = beep->play();
    ASSERT_TRUE(channel);
    int ends = 0;
    channel->setOnComplete([&] { ++ends; });
    EXPECT_TRUE(pumpUntil([&] { return beep->isDecoded(); }));
    EXPECT_TRUE(pumpUntil([&] { return ends > 0; }));
    mixer->pump();
    EXPECT_FALSE(beep->isDecoded()) << "round " << round;
  }
  // Stopped while it waits or sounds: the decode is let go either way.
  beep->play()->stop();
  auto stopped = beep->play();
  pumpUntil([&] { return beep->isDecoded(); });
  stopped->stop();
  mixer->pump();
  EXPECT_FALSE(beep->isDecoded());
}

TEST(Mp3Frames, LengthFromTheHeaders) {
  auto beep = beepMp3();
  auto length = platform::mp3LengthMs(beep.data(), beep.size());
  ASSERT_TRUE(length);
  EXPECT_NEAR(*length, 300, 70);
  // An ID3 tag before the frames is skipped; a tag's stray sync is no frame.
  std::vector<std::uint8_t> tagged = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20};
  for (int i = 0; i < 20; ++i) tagged.push_back(i % 2 ? 0xFB : 0xFF);
  tagged.insert(tagged.end(), beep.begin(), beep.end());
  EXPECT_DOUBLE_EQ(*platform::mp3LengthMs(tagged.data(), tagged.size()), *length);
  // No frames at all.
  const std::vector<std::vector<std::uint8_t>> notMp3 = {
      {}, {0xFF, 0xFB}, std::vector<std::uint8_t>(512, 0xFF), {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}};
  for (const auto& bytes : notMp3) EXPECT_FALSE(platform::mp3LengthMs(bytes.data(), bytes.size()));
}
