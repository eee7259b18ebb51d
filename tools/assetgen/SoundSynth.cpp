/*
 * Renders tones into a mono sample buffer, stores the buffer as a 16-bit WAV and has the lame
 * program turn that into an mp3. Each add sums onto what is already there, so peaks can pass 1;
 * normalize rescales them, and writeWav clamps what remains. Wrapping is decided during add, so
 * setWrap has to come before it. Noise advances a state kept in the buffer, so its samples depend
 * on the seed and on the order in which noise tones are added.
 */
#include "SoundSynth.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace assetgen {

// Holds at least one sample, which keeps the wrap's modulo from dividing by zero. The noise
// generator would stay at zero forever from a zero state, hence the lowest bit is set; seeds 6 and
// 7 therefore give the same noise.
Buffer::Buffer(double seconds, uint64_t seed)
    : samples_(static_cast<size_t>(std::max(1.0, seconds * SAMPLE_RATE)), 0.0f), noiseState_(seed | 1) {}

void Buffer::add(const Tone& t) {
  const size_t n = samples_.size();
  const long first = static_cast<long>(t.start * SAMPLE_RATE);
  const long count = static_cast<long>(t.duration * SAMPLE_RATE);
  double phase = 0, lp = 0;
  const double alpha = t.lowpass > 0 ? 1 - std::exp(-2 * M_PI * t.lowpass / SAMPLE_RATE) : 1;
  for (long i = 0; i < count; ++i) {
    long at = first + i;
    if (at < 0) continue;
    if (static_cast<size_t>(at) >= n) {
      if (!wrap_) break;
      at %= static_cast<long>(n);
    }
    double time = static_cast<double>(i) / SAMPLE_RATE;
    double u = static_cast<double>(i) / std::max(1L, count);
    // Glides by equal ratios, not equal steps in Hz: from 800 to 200 the halfway point is 400.
    double f = t.freqEnd > 0 ? t.freq * std::pow(t.freqEnd / t.freq, u) : t.freq;
    if (t.vibrato > 0) f *= 1 + t.vibrato * std::sin(2 * M_PI * t.vibratoRate * time);
    // Adding up the phase keeps the wave continuous while the frequency changes. It counts cycles
    // and is held in [0, 1), the range the wave formulas below expect.
    phase += f / SAMPLE_RATE;
    phase -= std::floor(phase);
    double v = 0;
    switch (t.wave) {
      case Wave::Sine:
        v = std::sin(2 * M_PI * phase);
        break;
      case Wave::Triangle:
        v = 4 * std::fabs(phase - 0.5) - 1;
        break;
      case Wave::Square:
        v = phase < t.duty ? 0.8 : -0.8;
        break;
      case Wave::Saw:
        v = 2 * phase - 1;
        break;
      case Wave::Noise: {
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 7;
        noiseState_ ^= noiseState_ << 17;
        v = static_cast<double>(noiseState_ >> 11) / static_cast<double>(1ULL << 53) * 2 - 1;
        break;
      }
    }
    if (t.harmonics > 0) {
      v = v * (1 - t.harmonics * 0.5) +
          t.harmonics * (0.35 * std::sin(4 * M_PI * phase) + 0.2 * std::sin(6 * M_PI * phase));
    }
    lp += alpha * (v - lp);
    double env = 1;
    double remaining = t.duration - time;
    if (time < t.attack) env = time / t.attack;
    if (remaining < t.release) env = std::min(env, std::max(0.0, remaining / t.release));
    samples_[static_cast<size_t>(at)] += static_cast<float>(lp * env * t.volume);
  }
}

void Buffer::add(const Buffer& other, double at, double gain) {
  long first = static_cast<long>(at * SAMPLE_RATE);
  for (size_t i = 0; i < other.samples_.size(); ++i) {
    long k = first + static_cast<long>(i);
    if (k < 0) continue;
    if (static_cast<size_t>(k) >= samples_.size()) {
      if (!wrap_) break;
      k %= static_cast<long>(samples_.size());
    }
    samples_[static_cast<size_t>(k)] += static_cast<float>(other.samples_[i] * gain);
  }
}

void Buffer::normalize(double peak) {
  float m = 0;
  for (float s : samples_) m = std::max(m, std::fabs(s));
  if (m <= 0) return;
  float g = static_cast<float>(peak / m);
  for (float& s : samples_) s *= g;
}

void writeWav(const std::string& path, const Buffer& b) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  const auto& s = b.samples();
  uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  auto u32 = [&out](uint32_t v) { out.put(v & 0xff).put((v >> 8) & 0xff).put((v >> 16) & 0xff).put((v >> 24) & 0xff); };
  auto u16 = [&out](uint16_t v) { out.put(v & 0xff).put((v >> 8) & 0xff); };
  out.write("RIFF", 4);
  // The 36 bytes are what follows this field besides the samples: 4 for WAVE, 24 for the format
  // chunk and 8 for the data chunk's header.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(SAMPLE_RATE);
  u32(SAMPLE_RATE * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (float v : s) {
    long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    u16(static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  if (!out) throw std::runtime_error("cannot write " + path);
}

void encodeMp3(const std::string& wav, const std::string& mp3) {
  // Fixed settings: mono, constant bit rate, no ID3 tag, no replay-gain
  // analysis; the LAME info frame carries the encoder delay and padding so
  // decoders can play loops without a gap. The output is the same every run.
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("cannot start lame");
  if (pid == 0) {
    // The paths go to lame as separate arguments without a shell, so spaces need no quoting.
    // execlp returns only on failure; _exit then ends the child without flushing output buffers
    // copied from the parent.
    execlp("lame", "lame", "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b", "96", "-q", "2", wav.c_str(),
           mp3.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("lame failed to encode " + wav + " (is lame installed?)");
}

}  // namespace assetgen
