#include "platform/sound/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"

namespace platform {

namespace {
// SDL_mixer's end callback carries no user data; one mixer is open at a time.
std::atomic<SdlMixer*> openMixer{nullptr};

class SdlSamples : public SoundSamples {
 public:
  explicit SdlSamples(Mix_Chunk* decoded) : chunk(decoded) {}
  ~SdlSamples() override {
    if (chunk) Mix_FreeChunk(chunk);
  }
  SdlSamples(const SdlSamples&) = delete;
  SdlSamples& operator=(const SdlSamples&) = delete;
  Mix_Chunk* chunk;
};

// Throws SoundError naming the sound.
Mix_Chunk* decodeChunk(const std::uint8_t* bytes, std::size_t size, const std::string& name) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) throw SoundError(name + ": cannot decode sound (" + Mix_GetError() + ")");
  return chunk;
}
}  // namespace

std::shared_ptr<SdlMixer> SdlMixer::create(int channels) {
  std::shared_ptr<SdlMixer> mixer(new SdlMixer());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warning(std::string("sound: no audio (") + SDL_GetError() + "); sounds stay silent");
    return mixer;
  }
  mixer->subsystemStarted_ = true;
  Mix_Init(MIX_INIT_MP3);
  SdlMixer* expected = nullptr;
  if (!openMixer.compare_exchange_strong(expected, mixer.get())) {
    log::warning("sound: an audio mixer is already open; this one stays silent");
    return mixer;
  }
  // Every sound of the game is mono: a mono device keeps each decoded sound at half the memory of a stereo
  // copy of the same samples, and the system plays it on both speakers alike.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
    openMixer = nullptr;
    log::warning(std::string("sound: cannot open the audio device (") + Mix_GetError() + "); sounds stay silent");
    return mixer;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&mixer->frequency_, &format, &mixer->outputChannels_);
  mixer->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  int allocated = Mix_AllocateChannels(std::max(1, channels));
  mixer->slots_.resize(static_cast<std::size_t>(allocated));
  Mix_ChannelFinished(&SdlMixer::channelFinished);
  mixer->open_ = true;
  return mixer;
}

SdlMixer::~SdlMixer() {
  if (open_) {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    abandonDecodes();
    Mix_CloseAudio();
    openMixer = nullptr;
  }
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixer::channelFinished(int channel) {
  SdlMixer* self = openMixer.load();
  if (!self || channel < 0) return;
  PlaybackId token = 0;
  {
    std::lock_guard<std::mutex> lock(self->slotsMutex_);
    if (static_cast<std::size_t>(channel) >= self->slots_.size()) return;
    token = self->slots_[static_cast<std::size_t>(channel)].token;
    self->slots_[static_cast<std::size_t>(channel)].token = 0;
  }
  if (token != 0) self->reportNaturalEnd(token);
}

double SdlMixer::bytesPerMs() const {
  return static_cast<double>(frequency_) * outputChannels_ * bytesPerSample_ / 1000.0;
}

std::shared_ptr<Sound> SdlMixer::decoded(Mix_Chunk* chunk, const std::string& name) {
  double length = bytesPerMs() > 0 ? chunk->alen / bytesPerMs() : 0;
  return std::make_shared<Sound>(name, length, weak_from_this(), std::make_shared<SdlSamples>(chunk));
}

std::shared_ptr<Sound> SdlMixer::decodeFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw SoundError(path + ": no such sound file");
  if (!open_) return std::make_shared<Sound>(path, 0, weak_from_this());
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) throw SoundError(path + ": cannot decode sound (" + Mix_GetError() + ")");
  return decoded(chunk, path);
}

std::shared_ptr<Sound> SdlMixer::decodeMemory(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  if (!open_) return std::make_shared<Sound>(name, 0, weak_from_this());
  return decoded(decodeChunk(bytes.data(), bytes.size(), name), name);
}

std::future<std::shared_ptr<SoundSamples>> SdlMixer::decodeLater(const Sound& sound) {
  if (!open_) {
    std::promise<std::shared_ptr<SoundSamples>> silent;
    silent.set_value(nullptr);
    return silent.get_future();
  }
  // Tens of milliseconds for a long song: more than a frame can spare.
  return std::async(std::launch::async, [bytes = sound.compressed(), name = sound.name()] {
    // SDL keeps an error buffer for each thread that calls it and frees it only on threads it started.
    struct SdlThreadState {
      ~SdlThreadState() { SDL_TLSCleanup(); }
    } sdlThreadState;
    return std::shared_ptr<SoundSamples>(std::make_shared<SdlSamples>(decodeChunk(bytes->data(), bytes->size(), name)));
  });
}

bool SdlMixer::startPlayback(PlaybackId id, const Sound& sound, double startMs, int repeatCount, double volume) {
  const auto* samples = dynamic_cast<const SdlSamples*>(sound.samples());
  if (!open_ || !samples || !samples->chunk) return false;
  Mix_Chunk* whole = samples->chunk;
  // Start on a whole sample frame.
  Uint32 frameBytes = static_cast<Uint32>(std::max(1, outputChannels_ * bytesPerSample_));
  auto offset = static_cast<Uint32>(startMs * bytesPerMs());
  offset -= offset % frameBytes;
  if (offset >= whole->alen) return false;
  auto view = std::make_unique<Mix_Chunk>();
  view->allocated = 0;
  view->abuf = whole->abuf + offset;
  view->alen = whole->alen - offset;
  view->volume = MIX_MAX_VOLUME;
  int loops = repeatCount >= kRepeatForever ? -1 : repeatCount - 1;

  // Our own pick of a channel whose last playback's end has been handled
  // (token 0), marked before it starts so that its end callback, which may
  // come at once on the audio thread, already finds this token.
  std::vector<int> candidates;
  {
    std::lock_guard<std::mutex> lock(slotsMutex_);
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].token == 0) candidates.push_back(static_cast<int>(i));
  }
  // Only this thread marks slots, so a free one stays free meanwhile; no
  // SDL_mixer call is made under the slots' lock (see setPlaybackVolume).
  auto pick = std::find_if(candidates.begin(), candidates.end(), [](int c) { return Mix_Playing(c) == 0; });
  if (pick == candidates.end()) return false;
  int channel = *pick;
  {
    std::lock_guard<std::mutex> lock(slotsMutex_);
    auto& slot = slots_[static_cast<std::size_t>(channel)];
    slot.token = id;
    slot.startTicks = SDL_GetTicks64();
    slot.startMs = offset / bytesPerMs();
    slot.passMs = view->alen / bytesPerMs();
    slot.repeatCount = repeatCount;
    slot.view = std::move(view);  // the channel's previous view has finished
  }
  Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  if (Mix_PlayChannel(channel, slots_[static_cast<std::size_t>(channel)].view.get(), loops) < 0) {
    std::lock_guard<std::mutex> lock(slotsMutex_);
    slots_[static_cast<std::size_t>(channel)].token = 0;
    return false;
  }
  return true;
}

int SdlMixer::channelOf(PlaybackId id) const {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].token == id) return static_cast<int>(i);
  return -1;
}

void SdlMixer::haltPlayback(PlaybackId id) {
  int channel = -1;
  {
    std::lock_guard<std::mutex> lock(slotsMutex_);
    channel = channelOf(id);
    if (channel < 0) return;  // already ended
    slots_[static_cast<std::size_t>(channel)].token = 0;
  }
  Mix_HaltChannel(channel);
}

void SdlMixer::setPlaybackVolume(PlaybackId id, double volume) {
  int channel = -1;
  {
    // Never hold the slots while SDL_mixer takes the audio lock: the end
    // callback takes them in the other order.
    std::lock_guard<std::mutex> lock(slotsMutex_);
    channel = channelOf(id);
  }
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

double SdlMixer::playbackPosition(PlaybackId id) const {
  std::lock_guard<std::mutex> lock(slotsMutex_);
  int channel = channelOf(id);
  if (channel < 0) return 0;
  const Slot& slot = slots_[static_cast<std::size_t>(channel)];
  double elapsed = static_cast<double>(SDL_GetTicks64() - slot.startTicks);
  if (slot.passMs <= 0) return slot.startMs;
  if (slot.repeatCount < kRepeatForever && elapsed >= slot.passMs * slot.repeatCount) return slot.startMs + slot.passMs;
  return slot.startMs + std::fmod(elapsed, slot.passMs);
}

}  // namespace platform
