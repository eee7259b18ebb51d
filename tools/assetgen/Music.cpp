/*
 * Turns plain-text note lists into looping audio buffers. Each .txt file is parsed into a song of
 * melody notes and chords timed in beats, which is then synthesised tone by tone into one buffer.
 * Beats become seconds only in that second stage, so the tempo line may stand anywhere in the
 * file. A parse error throws and nothing here catches it, so one bad file stops the whole batch.
 */
#include "Music.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

struct Note {
  int midi;  // -1 for a rest
  double beats;
};

struct Song {
  double tempo = 120;
  int meter = 4;
  Wave lead = Wave::Square;
  std::vector<Note> melody;
  std::vector<std::pair<std::vector<int>, double>> chords;  // notes of the chord, beats
};

// Reads a letter and at most one accidental, leaving i on the next character so the caller can go
// on with the octave or chord quality. The result counts semitones from C and is not wrapped: Cb
// gives -1 and B# gives 12, which lands in the neighbouring octave once the caller adds its own.
int parsePitch(const std::string& s, size_t& i, const std::string& where) {
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (i >= s.size() || s[i] < 'A' || s[i] > 'G') throw std::runtime_error(where + ": bad note " + s);
  int n = base[s[i] - 'A'];
  ++i;
  if (i < s.size() && s[i] == '#') {
    ++n;
    ++i;
  } else if (i < s.size() && s[i] == 'b') {
    --n;
    ++i;
  }
  return n;
}

Note parseNote(const std::string& tok, const std::string& where) {
  size_t colon = tok.find(':');
  if (colon == std::string::npos) throw std::runtime_error(where + ": a note needs :beats, got " + tok);
  double beats = std::stod(tok.substr(colon + 1));
  if (beats <= 0) throw std::runtime_error(where + ": a note lasts no time: " + tok);
  std::string p = tok.substr(0, colon);
  if (p == "R") return {-1, beats};
  size_t i = 0;
  int n = parsePitch(p, i, where);
  if (i >= p.size() || !std::isdigit(static_cast<unsigned char>(p[i])))
    throw std::runtime_error(where + ": a note needs an octave: " + tok);
  int octave = p[i] - '0';
  // MIDI numbers C4 as 60, hence the octave plus one: A4 gives 12 * 5 + 9 = 69, and Cb4 gives 59,
  // the same as B3.
  return {12 * (octave + 1) + n, beats};
}

std::pair<std::vector<int>, double> parseChord(const std::string& tok, const std::string& where) {
  size_t colon = tok.find(':');
  if (colon == std::string::npos) throw std::runtime_error(where + ": a chord needs :beats, got " + tok);
  double beats = std::stod(tok.substr(colon + 1));
  std::string c = tok.substr(0, colon);
  if (c == "R") return {{}, beats};
  size_t i = 0;
  int root = parsePitch(c, i, where) + 48;  // around C3
  std::string q = c.substr(i);
  std::vector<int> notes;
  if (q == "")
    notes = {0, 4, 7};
  else if (q == "m")
    notes = {0, 3, 7};
  else if (q == "7")
    notes = {0, 4, 7, 10};
  else if (q == "m7")
    notes = {0, 3, 7, 10};
  else if (q == "dim")
    notes = {0, 3, 6};
  else
    throw std::runtime_error(where + ": unknown chord " + tok);
  // Bb7 has root 10 + 48 = 58 and yields 58, 62, 65 and 68. The root stays first, and render
  // relies on that to pick the bass note.
  for (int& n : notes) n += root;
  return {notes, beats};
}

Song parse(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  Song song;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::string where = file.string() + ":" + std::to_string(lineNo);
    // A # opens a comment only at the start of a line or after a space; elsewhere it is a sharp,
    // so F#4:1 survives.
    if (auto h = line.find('#'); h != std::string::npos && (h == 0 || line[h - 1] == ' ')) line.erase(h);
    std::istringstream words(line);
    std::string key;
    if (!(words >> key)) continue;
    std::string tok;
    if (key == "tempo")
      words >> song.tempo;
    else if (key == "meter")
      words >> song.meter;
    else if (key == "lead") {
      words >> tok;
      song.lead = tok == "triangle" ? Wave::Triangle : tok == "sine" ? Wave::Sine : Wave::Square;
    } else if (key == "melody") {
      while (words >> tok) song.melody.push_back(parseNote(tok, where));
    } else if (key == "chords") {
      while (words >> tok) song.chords.push_back(parseChord(tok, where));
    } else {
      throw std::runtime_error(where + ": unknown line " + key);
    }
  }
  if (song.tempo <= 0 || song.meter <= 0)
    throw std::runtime_error(file.string() + ": tempo and meter must be positive");
  if (song.melody.empty()) throw std::runtime_error(file.string() + ": no melody");
  return song;
}

double freq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Buffer render(const Song& s) {
  double beat = 60.0 / s.tempo;
  double melodyBeats = 0, chordBeats = 0;
  for (const auto& n : s.melody) melodyBeats += n.beats;
  for (const auto& c : s.chords) chordBeats += c.second;
  // Rounds the longer part up to whole bars so the loop restarts on a downbeat: 14 beats in a
  // meter of 4 become 16.
  double beats = std::ceil(std::max(melodyBeats, chordBeats) / s.meter) * s.meter;
  Buffer b(beats * beat);
  b.setWrap(true);
  double t = 0;
  for (const auto& n : s.melody) {
    double dur = n.beats * beat;
    if (n.midi >= 0) {
      Tone lead;
      lead.start = t;
      lead.duration = dur * 0.95;
      lead.freq = freq(n.midi);
      lead.wave = s.lead;
      lead.duty = 0.3;
      lead.lowpass = 3200;
      lead.volume = s.lead == Wave::Square ? 0.2 : 0.35;
      lead.attack = 0.01;
      lead.release = std::min(0.12, dur * 0.4);
      lead.vibrato = dur > 0.4 ? 0.006 : 0;
      b.add(lead);
      // Copied once the lead is complete, so this octave-lower layer shares its timing and
      // envelope.
      Tone body = lead;
      body.wave = Wave::Triangle;
      body.freq /= 2;
      body.volume = 0.16;
      b.add(body);
    }
    t += dur;
  }
  // accompaniment: bass on the first beat of a chord's bars, chord stabs on the others
  t = 0;
  for (const auto& [notes, cb] : s.chords) {
    int count = static_cast<int>(std::lround(cb));
    for (int k = 0; k < count && !notes.empty(); ++k) {
      double at = t + k * beat;
      // Counts from the start of the song, not of the chord: a chord entering on beat 6 with a
      // meter of 4 gets its bass there, since 6 % 4 = 2. Rounding removes the error of going to
      // seconds and back.
      int inBar = static_cast<int>(std::lround(at / beat)) % s.meter;
      bool strong = inBar == 0 || (s.meter == 4 && inBar == 2);
      if (strong) {
        Tone bass = {at, beat * 0.9, freq(notes[0] - 12), 0, Wave::Triangle, 0.38, 0.005, 0.1};
        b.add(bass);
        Tone kick = {at, 0.09, 110, 45, Wave::Sine, 0.35, 0.002, 0.07};
        b.add(kick);
      } else {
        // Skips the root, which the bass plays on strong beats: a C chord has its bass at 36 and
        // its stabs at 64 and 67.
        for (size_t j = 1; j < notes.size(); ++j) {
          Tone stab = {at, beat * 0.5, freq(notes[j] + 12), 0, Wave::Triangle, 0.09, 0.005, 0.12};
          b.add(stab);
        }
        Tone hat = {at, 0.04, 100, 0, Wave::Noise, 0.05, 0.001, 0.03};
        hat.lowpass = 9000;
        b.add(hat);
      }
    }
    t += cb * beat;
  }
  b.normalize(0.7);
  return b;
}

}  // namespace

std::map<std::string, Buffer> renderSongs(const std::string& musicDir) {
  std::vector<fs::path> files;
  if (fs::exists(musicDir))
    for (const auto& e : fs::directory_iterator(musicDir))
      if (e.path().extension() == ".txt") files.push_back(e.path());
  // Directory order is unspecified; sorting makes the first failing file, and so the reported
  // error, the same on each run.
  std::sort(files.begin(), files.end());
  std::map<std::string, Buffer> songs;
  for (const auto& f : files) songs.emplace(f.stem().string(), render(parse(f)));
  return songs;
}

}  // namespace assetgen
