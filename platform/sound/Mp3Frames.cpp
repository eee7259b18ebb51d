#include "platform/sound/Mp3Frames.h"

#include <cstring>

namespace platform {

namespace {

struct FrameHeader {
  std::size_t bytes = 0;
  int samples = 0;
  int sampleRate = 0;
  std::size_t sideInfo = 0;  // Layer III side information after the header
};

// Reads the 4-byte header at p; empty when it is not a valid one.
std::optional<FrameHeader> readHeader(const std::uint8_t* p) {
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
  const int version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  const int layer = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I
  const int bitrateIndex = p[2] >> 4;
  const int rateIndex = (p[2] >> 2) & 3;
  if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
  static constexpr int kBitrates[2][3][15] = {// MPEG 1: layer I, II, III
                                              {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                                               {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                                               {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
                                              // MPEG 2 and 2.5
                                              {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                                               {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
                                               {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static constexpr int kRates[3] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const int layerIndex = 3 - layer;  // 0: I, 1: II, 2: III
  const long bitrate = kBitrates[mpeg1 ? 0 : 1][layerIndex][bitrateIndex] * 1000L;
  FrameHeader h;
  h.sampleRate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
  const int padding = (p[2] >> 1) & 1;
  if (layerIndex == 0) {
    h.samples = 384;
    h.bytes = static_cast<std::size_t>((12 * bitrate / h.sampleRate + padding) * 4);
  } else {
    h.samples = layerIndex == 2 && !mpeg1 ? 576 : 1152;
    h.bytes = static_cast<std::size_t>(h.samples / 8 * bitrate / h.sampleRate + padding);
  }
  if (layerIndex == 2) {
    const bool mono = (p[3] >> 6) == 3;
    h.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  }
  return h;
}

std::size_t id3v2Size(const std::uint8_t* bytes, std::size_t size) {
  if (size < 10 || std::memcmp(bytes, "ID3", 3) != 0) return 0;
  std::size_t body = (std::size_t(bytes[6] & 0x7F) << 21) | (std::size_t(bytes[7] & 0x7F) << 14) |
                     (std::size_t(bytes[8] & 0x7F) << 7) | std::size_t(bytes[9] & 0x7F);
  return 10 + body + ((bytes[5] & 0x10) ? 10 : 0);
}

bool headerAt(const std::uint8_t* bytes, std::size_t size, std::size_t at) {
  return at + 4 <= size && readHeader(bytes + at).has_value();
}

}  // namespace

std::optional<double> mp3LengthMs(const std::uint8_t* bytes, std::size_t size) {
  std::size_t at = id3v2Size(bytes, size);
  // The first frame is one whose successor is a frame too (or the end), so that a stray sync in a tag or
  // in junk is not taken for audio.
  std::optional<FrameHeader> first;
  for (; at + 4 <= size; ++at) {
    first = readHeader(bytes + at);
    if (first && (at + first->bytes >= size || headerAt(bytes, size, at + first->bytes))) break;
    first.reset();
  }
  if (!first) return std::nullopt;

  long long samples = 0;
  long long trimmed = 0;
  // A Xing/Info frame describes the stream and holds no audio.
  const std::size_t tag = at + 4 + first->sideInfo;
  if (first->sideInfo && tag + 8 <= size &&
      (std::memcmp(bytes + tag, "Xing", 4) == 0 || std::memcmp(bytes + tag, "Info", 4) == 0)) {
    // LAME's tag follows a Xing header with all four of its fields.
    const std::size_t lame = tag + 120;
    if (bytes[tag + 7] == 0x0F && lame + 24 <= size && std::memcmp(bytes + lame, "LAME", 4) == 0) {
      const std::uint8_t* d = bytes + lame + 21;
      const int delay = (d[0] << 4) | (d[1] >> 4);
      const int padding = ((d[1] & 0x0F) << 8) | d[2];
      trimmed = delay + padding;
    }
    at += first->bytes;
  }
  int sampleRate = first->sampleRate;
  while (at + 4 <= size) {
    auto header = readHeader(bytes + at);
    if (!header || header->sampleRate != sampleRate) break;
    samples += header->samples;
    at += header->bytes;
  }
  if (samples == 0) return std::nullopt;
  if (trimmed < samples) samples -= trimmed;
  return static_cast<double>(samples) * 1000.0 / sampleRate;
}

}  // namespace platform
