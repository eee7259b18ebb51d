// Every sound of sounds/FX: effects and creature voices synthesised here, music
// rendered from the note lists of content/music, all encoded to mp3.
#include "Music.h"
#include "Parts.h"
#include "SoundSynth.h"

#include "assets/AssetNames.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;

namespace assetgen {

namespace names = moravels::AssetNames;

namespace {

// The release is capped at half the length so that short tones still sound before fading: 0.06 s
// gets 0.03, while 0.3 s gets 0.08.
Tone tone(double start, double dur, double f, double fEnd, Wave w, double vol) {
  Tone t;
  t.start = start;
  t.duration = dur;
  t.freq = f;
  t.freqEnd = fEnd;
  t.wave = w;
  t.volume = vol;
  t.release = std::min(0.08, dur * 0.5);
  return t;
}

// The 100 Hz does not shape the sound, since the noise wave ignores the phase. Fading over 80% of
// the length makes it a quick hit and not a steady hiss.
Tone noise(double start, double dur, double vol, double lowpass) {
  Tone t = tone(start, dur, 100, 0, Wave::Noise, vol);
  t.lowpass = lowpass;
  t.attack = 0.002;
  t.release = dur * 0.8;
  return t;
}

// A cartoon voice: a buzzy tone with vowel-like partials and vibrato.
Tone voice(double start, double dur, double f, double fEnd, double vol) {
  // The cutoff follows the starting pitch and stays there during a glide: a voice from 700 Hz is
  // filtered at 3500 Hz throughout.
  Tone t = tone(start, dur, f, fEnd, Wave::Saw, vol);
  t.harmonics = 0.6;
  t.lowpass = f * 5;
  t.vibrato = 0.03;
  t.vibratoRate = 7;
  t.attack = 0.015;
  return t;
}

// Starts a note every step seconds, each with a quieter copy an octave higher, and lets them
// overlap while they fade. Four notes with step 0.07 and len 0.35 give a buffer of 0.63 s; the
// last note starts at 0.21 and ends at 0.56, so it is not cut off.
Buffer chime(const std::vector<double>& notes, double step, double len) {
  Buffer b(step * notes.size() + len);
  for (size_t i = 0; i < notes.size(); ++i) {
    Tone t = tone(step * i, len, notes[i], 0, Wave::Sine, 0.5);
    t.release = len * 0.9;
    b.add(t);
    Tone o = t;
    o.freq *= 2;
    o.volume = 0.15;
    b.add(o);
  }
  return b;
}

using Maker = std::function<Buffer()>;

// Maps each file name, without its extension, to a recipe that runs when buildSoundsPart calls it.
// The names have to match those in allSoundNames. A second argument to Buffer seeds the noise, so
// Paso1 and Paso2 differ in grain as well as in pitch.
std::map<std::string, Maker> effectMakers() {
  std::map<std::string, Maker> m;
  m["Paso1"] = [] {
    Buffer b(0.09);
    b.add(noise(0, 0.07, 0.6, 900));
    b.add(tone(0, 0.06, 140, 90, Wave::Sine, 0.5));
    return b;
  };
  m["Paso2"] = [] {
    Buffer b(0.09, 7);
    b.add(noise(0, 0.07, 0.6, 1100));
    b.add(tone(0, 0.06, 160, 100, Wave::Sine, 0.5));
    return b;
  };
  m["Sonido4"] = [] {
    Buffer b(0.25, 3);
    b.add(noise(0, 0.22, 0.7, 2500));
    b.add(noise(0.08, 0.12, 0.5, 600));
    return b;
  };
  m["ObjectHit"] = [] {
    Buffer b(0.2);
    b.add(tone(0, 0.15, 220, 110, Wave::Triangle, 0.7));
    b.add(noise(0, 0.05, 0.4, 1500));
    return b;
  };
  m["ObjectWin"] = [] { return chime({784, 988, 1175, 1568}, 0.07, 0.35); };
  m["Switch"] = [] {
    Buffer b(0.22, 5);
    b.add(noise(0, 0.03, 0.7, 4000));
    b.add(tone(0, 0.04, 900, 600, Wave::Square, 0.25));
    b.add(noise(0.12, 0.03, 0.7, 3000));
    b.add(tone(0.12, 0.05, 700, 400, Wave::Square, 0.25));
    return b;
  };
  m["Button"] = [] {
    Buffer b(0.08);
    b.add(tone(0, 0.06, 1200, 800, Wave::Sine, 0.6));
    return b;
  };
  m["ButtonBack"] = [] {
    Buffer b(0.08);
    b.add(tone(0, 0.06, 700, 450, Wave::Sine, 0.6));
    return b;
  };
  m["Gallo"] = [] {
    // cock-a-doodle-doo: four voiced glides
    Buffer b(1.3);
    b.add(voice(0.0, 0.14, 700, 900, 0.5));
    b.add(voice(0.16, 0.14, 800, 1000, 0.5));
    b.add(voice(0.32, 0.16, 900, 1100, 0.5));
    b.add(voice(0.5, 0.7, 1150, 800, 0.55));
    return b;
  };
  m["ganar_inicio_comprimido"] = [] {
    Buffer b(1.8);
    const double notes[] = {523, 659, 784, 1047};
    for (int i = 0; i < 4; ++i) {
      Tone t = tone(i * 0.14, i == 3 ? 1.1 : 0.16, notes[i], 0, Wave::Square, 0.3);
      t.duty = 0.3;
      t.lowpass = 3000;
      b.add(t);
    }
    // The low note enters together with the last note of the run, at 3 * 0.14 = 0.42, and ends at
    // 1.62, inside the 1.8 s buffer.
    Tone c = tone(0.42, 1.2, 262, 0, Wave::Triangle, 0.4);
    c.release = 0.6;
    b.add(c);
    return b;
  };
  m["ganar_completo_comprimido"] = [] { return chime({1047, 1319, 1568}, 0.06, 0.4); };
  m["ganar_llave_comprimido"] = [] { return chime({1175, 1480, 1760}, 0.06, 0.4); };
  m["ganar_tiempo_comprimido"] = [] { return chime({1319, 1661, 1976, 2637}, 0.05, 0.4); };
  m["perder_comprimido"] = [] {
    Buffer b(1.8);
    const double notes[] = {392, 370, 349, 330};
    for (int i = 0; i < 4; ++i) {
      // The notes sound an octave below the listed values. An end frequency of 0 holds the first
      // three steady, while the last slides from 165 to 150 Hz.
      Tone t = voice(i * 0.35, i == 3 ? 0.9 : 0.32, notes[i] / 2, i == 3 ? notes[i] / 2.2 : 0, 0.5);
      t.vibrato = i == 3 ? 0.05 : 0.02;
      b.add(t);
    }
    return b;
  };
  m["Bad"] = [] {
    Buffer b(0.3);
    b.add(tone(0, 0.25, 180, 120, Wave::Square, 0.3));
    return b;
  };
  m["Bad2"] = [] {
    Buffer b(0.3);
    b.add(tone(0, 0.25, 160, 105, Wave::Square, 0.3));
    return b;
  };
  m["Bad3"] = [] {
    Buffer b(0.3);
    b.add(tone(0, 0.25, 140, 90, Wave::Square, 0.3));
    return b;
  };
  return m;
}

// Factor on the 300 Hz base of the voices: Tolbo speaks lowest at 195 Hz, then Gurdok at 240,
// Brixo at 330 and Yelba at 435. A name not listed here gets Yelba's pitch.
double pitchOf(const std::string& creature) {
  if (creature == "Gurdok") return 0.8;
  if (creature == "Tolbo") return 0.65;
  if (creature == "Brixo") return 1.1;
  return 1.45;  // Yelba
}

// Picks the recipe by action and scales its voices by the creature's pitch. Each recipe assigns b
// a buffer of its own length, which has to cover its last tone because tones past the end are cut.
// An action without a recipe throws.
Buffer creatureSound(const std::string& action, const std::string& creature) {
  const double p = pitchOf(creature) * 300;
  Buffer b(1.0, std::hash<std::string>{}(action + creature) | 1);
  if (action == "die") {
    b = Buffer(0.8);
    b.add(voice(0, 0.7, p * 1.2, p * 0.45, 0.55));
  } else if (action == "fallInit") {
    b = Buffer(0.3);
    b.add(voice(0, 0.25, p, p * 1.6, 0.5));
  } else if (action == "fallEnd") {
    b = Buffer(0.25, 11);
    b.add(tone(0, 0.18, 160 * pitchOf(creature), 70, Wave::Sine, 0.7));
    b.add(noise(0, 0.08, 0.4, 900));
  } else if (action == "select") {
    b = Buffer(0.3);
    b.add(voice(0, 0.1, p * 1.2, p * 1.3, 0.5));
    b.add(voice(0.12, 0.14, p * 1.5, p * 1.6, 0.5));
  } else if (action == "win") {
    b = Buffer(0.8);
    b.add(voice(0, 0.15, p * 1.2, 0, 0.45));
    b.add(voice(0.16, 0.15, p * 1.5, 0, 0.45));
    b.add(voice(0.32, 0.4, p * 1.8, p * 2.0, 0.5));
  } else if (action == "digInit") {
    // No pitch of the creature enters here, so the strike into the ground sounds the same for each
    // digger; dig1 and digUnable work that way too.
    b = Buffer(0.35, 13);
    b.add(noise(0, 0.25, 0.6, 1800));
    b.add(tone(0, 0.12, 600, 300, Wave::Triangle, 0.4));
  } else if (action == "dig1") {
    b = Buffer(0.3, 17);
    b.add(noise(0, 0.2, 0.7, 1200));
    b.add(noise(0.1, 0.15, 0.5, 500));
  } else if (action == "digUnable") {
    b = Buffer(0.5);
    Tone ping = tone(0, 0.45, 1400, 1350, Wave::Sine, 0.5);
    ping.release = 0.4;
    b.add(ping);
    b.add(tone(0, 0.05, 2900, 0, Wave::Square, 0.15));
  } else if (action == "digUnableS") {
    b = Buffer(0.3);
    b.add(voice(0, 0.22, p * 1.1, p * 0.9, 0.45));
  } else if (action == "climbInit") {
    b = Buffer(0.3, 19);
    b.add(voice(0, 0.14, p * 1.2, p * 1.5, 0.45));
    b.add(noise(0.05, 0.1, 0.3, 3000));
  } else if (action == "switch") {
    b = Buffer(0.35);
    b.add(voice(0, 0.3, p * 1.0, p * 0.9, 0.5));
  } else if (action == "actionUnable" || action == "bridgeUnable" || action == "jumpUnable") {
    b = Buffer(0.45);
    b.add(voice(0, 0.16, p * 1.3, 0, 0.45));
    b.add(voice(0.2, 0.2, p * 1.0, p * 0.9, 0.45));
  } else if (action == "bridgeInit" || action == "jump") {
    b = Buffer(0.4);
    // Sweeps up to three times the starting pitch with a fast wobble of 18 Hz, like a spring;
    // bridgeEnd runs a similar sweep downwards.
    Tone t = tone(0, 0.3, p * 0.8, p * 2.4, Wave::Triangle, 0.5);
    t.vibrato = 0.04;
    t.vibratoRate = 18;
    b.add(t);
  } else if (action == "bridgeEnd") {
    b = Buffer(0.4);
    Tone t = tone(0, 0.3, p * 2.2, p * 0.8, Wave::Triangle, 0.5);
    t.vibrato = 0.04;
    t.vibratoRate = 18;
    b.add(t);
  } else {
    throw std::runtime_error("no recipe for the sound " + action + creature);
  }
  return b;
}

// Runs lame for every pair, several at a time.
void encodeAll(const std::vector<std::pair<std::string, std::string>>& jobs) {
  const size_t parallel = 8;
  std::map<pid_t, std::string> running;
  size_t next = 0;
  std::string failure;
  while (next < jobs.size() || !running.empty()) {
    while (next < jobs.size() && running.size() < parallel) {
      const auto& [wav, mp3] = jobs[next++];
      pid_t pid = fork();
      if (pid < 0) throw std::runtime_error("cannot start lame");
      if (pid == 0) {
        try {
          encodeMp3(wav, mp3);
          // The child has to end here. If it returned or let an exception out, it would carry on
          // with the parent's loop or unwinding; the exit status is how the parent learns of the
          // failure.
          _exit(0);
        } catch (...) {
          _exit(1);
        }
      }
      running[pid] = wav;
    }
    int status = 0;
    // Takes whichever child ends first, so the caller must have no other child processes of its
    // own running at this point.
    pid_t done = wait(&status);
    if (done < 0) throw std::runtime_error("lost track of the lame processes");
    // A failure is noted and the loop goes on, so the children are collected before the exception
    // is thrown. With several failures, the one that finished last is named.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) failure = running[done];
    running.erase(done);
  }
  if (!failure.empty()) throw std::runtime_error("lame failed to encode " + failure + " (is lame installed?)");
}

}  // namespace

// Synthesises the sounds in memory first, then writes a WAV for each, checks that no expected name
// is missing and encodes them together. A missing recipe thus stops the run before lame starts.
// The map's emplace keeps the first entry of a name, so an effect would win over a creature sound
// or a song with the same name.
void buildSoundsPart(const Options& o) {
  std::string dir = o.appDir + "/" + std::string(names::SOUNDS_DIR);
  std::string work = o.appDir + ".work/sounds";  // WAV files for lame, beside the folder
  makeDirs(dir);
  makeDirs(work);
  std::map<std::string, Buffer> sounds;
  for (auto& [name, make] : effectMakers()) sounds.emplace(name, make());
  for (const auto& s : names::CREATURE_SOUNDS)
    for (names::Name c : s.creatures) {
      Buffer b = creatureSound(std::string(s.action), std::string(c));
      // Brings the creature sounds to a common peak, since their recipes add up to different
      // levels; the effects above keep the volumes of their recipes.
      b.normalize(0.8);
      sounds.emplace(std::string(s.action) + std::string(c), std::move(b));
    }
  for (auto& [name, song] : renderSongs(o.contentDir + "/music")) sounds.emplace(name, std::move(song));

  std::set<std::string> aliases(names::SOUND_ALIASES.begin(), names::SOUND_ALIASES.end());
  std::vector<std::pair<std::string, std::string>> jobs;
  for (auto& [name, buffer] : sounds) {
    // An alias is a name without audio of its own, so a recipe under that name is treated as an
    // error.
    if (aliases.count(name)) throw std::runtime_error("the alias " + name + " must not have a file of its own");
    std::string wav = work + "/" + name + ".wav";
    writeWav(wav, buffer);
    jobs.push_back({wav, dir + "/" + name + ".mp3"});
  }
  for (const std::string& n : names::allSoundNames())
    if (!sounds.count(n)) throw std::runtime_error("no recipe for the sound " + n);
  encodeAll(jobs);
}

}  // namespace assetgen
