// A tiny synthesiser for the game's sound effects and music: oscillators,
// envelopes and noise mixed into a mono buffer, written as WAV and encoded to
// mp3 by lame with fixed settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int SAMPLE_RATE = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Tone {
  double start = 0;       // seconds
  double duration = 0.1;  // seconds
  double freq = 440;      // Hz at the start
  double freqEnd = 0;     // Hz at the end (0: no glide)
  Wave wave = Wave::Sine;
  double volume = 0.5;
  double attack = 0.005, release = 0.05;  // seconds
  double vibrato = 0;                     // depth as a fraction of the frequency
  double vibratoRate = 6;
  double duty = 0.5;     // square waves
  double lowpass = 0;    // one-pole cutoff in Hz, 0 for none
  double harmonics = 0;  // 0..1: adds a second and third partial (voice-like)
};

class Buffer {
 public:
  explicit Buffer(double seconds, uint64_t seed = 1);
  void add(const Tone& t);
  void add(const Buffer& other, double at, double gain);
  // Keeps notes that run past the end: they wrap to the start (seamless loops).
  void setWrap(bool wrap) { wrap_ = wrap; }
  void normalize(double peak);
  double seconds() const { return static_cast<double>(samples_.size()) / SAMPLE_RATE; }
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::vector<float> samples_;
  uint64_t noiseState_;
  bool wrap_ = false;
};

void writeWav(const std::string& path, const Buffer& b);
// Encodes a WAV file to mp3 with lame and fixed settings; throws when lame fails.
void encodeMp3(const std::string& wav, const std::string& mp3);

}  // namespace assetgen
