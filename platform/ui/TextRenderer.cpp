/*
 * Measures text and rasterises it through SDL_ttf. measure() and render() take their font from
 * fontFor() and their lines from layoutLines(), so both break the same text alike. They share one
 * State holding the registered files and a cache of open fonts; the library starts on first need
 * and runs until shutdown() or the end of the program.
 */
#include "platform/ui/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "platform/core/Log.h"
#include "platform/runtime/ApplicationFolder.h"

namespace platform::TextRenderer {

namespace {

struct State {
  std::map<std::string, std::filesystem::path> fonts;
  std::filesystem::path defaultFile;
  // Keyed by file and whole size. A null entry records a failed open, so that pair is not tried
  // again until close().
  std::map<std::tuple<std::string, int>, TTF_Font*> open;
  std::set<std::string> reported;  // files already reported as unreadable
  bool initialized = false;
  // Set when the library did not start; no further attempt is made until shutdown() clears it.
  bool failed = false;

  ~State() { close(); }
  void close() {
    // Fonts have to be closed before TTF_Quit().
    for (auto& [k, f] : open)
      if (f) TTF_CloseFont(f);
    open.clear();
    if (initialized) TTF_Quit();
    initialized = false;
  }
};

State& state() {
  static State s;
  return s;
}

TTF_Font* fontFor(const TextFormat& format) {
  State& s = state();
  if (!s.initialized && !s.failed) {
    if (TTF_Init() != 0) {
      s.failed = true;
      log::error(std::string("text: cannot start the font library: ") + TTF_GetError());
    } else {
      s.initialized = true;
    }
  }
  if (!s.initialized) return nullptr;
  std::string file = fontFile(format.font).string();
  // Sizes are rounded and at least 1: 15.6 and 16 share one cached font, and 0.2 becomes 1.
  int size = std::max(1, int(std::lround(format.size)));
  auto key = std::make_tuple(file, size);
  auto it = s.open.find(key);
  if (it == s.open.end()) {
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    // The set is keyed by file alone, so a file that fails at several sizes is logged once.
    if (!f && s.reported.insert(file).second)
      log::error("text: cannot open font file '" + file + "': " + TTF_GetError());
    it = s.open.emplace(key, f).first;
  }
  if (TTF_Font* f = it->second) {
    // Style is a setting of the shared font and not part of the key, so it is brought in line on
    // every fetch. A font obtained earlier for the same file and size changes with it.
    int style = (format.bold ? TTF_STYLE_BOLD : 0) | (format.underline ? TTF_STYLE_UNDERLINE : 0);
    if (TTF_GetFontStyle(f) != style) TTF_SetFontStyle(f, style);
    return f;
  }
  return nullptr;
}

int textWidth(TTF_Font* font, const std::string& s) {
  if (s.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(font, s.c_str(), &w, &h);
  return w;
}

// Breaks the text into lines: at "\n", and between words past wrapWidth.
std::vector<std::string> layoutLines(TTF_Font* font, const std::string& text, int wrapWidth) {
  std::vector<std::string> lines;
  std::string paragraph;
  std::istringstream in(text);
  bool any = false;
  while (std::getline(in, paragraph)) {
    any = true;
    if (wrapWidth <= 0) {
      lines.push_back(paragraph);
      continue;
    }
    std::string line;
    std::size_t pos = 0;
    // Using <= lets an empty paragraph pass once and yield an empty line; pos then becomes size +
    // 1 and ends the loop.
    while (pos <= paragraph.size()) {
      std::size_t end = paragraph.find(' ', pos);
      if (end == std::string::npos) end = paragraph.size();
      std::string word = paragraph.substr(pos, end - pos);
      std::string candidate = line.empty() ? word : line + " " + word;
      // Words are added while the line still fits: if "aa bb" fits but "aa bb cc" does not, the
      // lines are "aa bb" and "cc". A word alone on its line is kept whole even when it is wider
      // than wrapWidth.
      if (!line.empty() && textWidth(font, candidate) > wrapWidth) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      pos = end + 1;
    }
    lines.push_back(line);
  }
  // std::getline gives nothing for empty text and no last line after a final "\n"; both are added
  // here, so "" gives one line and "a\n" gives two.
  if (!any || (!text.empty() && text.back() == '\n')) lines.push_back("");
  return lines;
}

}  // namespace

void registerFont(const std::string& name, const std::filesystem::path& file) { state().fonts[name] = file; }

void setDefaultFontFile(const std::filesystem::path& file) { state().defaultFile = file; }

std::filesystem::path fontFile(const std::string& name) {
  State& s = state();
  // A registered name wins, then the configured default, then the application's own font file; an
  // unknown name is not an error.
  if (auto it = s.fonts.find(name); it != s.fonts.end()) return it->second;
  if (!s.defaultFile.empty()) return s.defaultFile;
  return applicationFolder().root() / "fonts" / "DejaVuSans.ttf";
}

bool canRender(const TextFormat& format) { return fontFor(format) != nullptr; }

Measure measure(const std::string& utf8, const TextFormat& format, int wrapWidth) {
  TTF_Font* font = fontFor(format);
  if (!font) return {};
  auto lines = layoutLines(font, utf8, wrapWidth);
  Measure m;
  for (const auto& l : lines) m.width = std::max(m.width, textWidth(font, l));
  m.height = TTF_FontLineSkip(font) * int(lines.size());
  return m;
}

Bitmap render(const std::string& utf8, const TextFormat& format, int wrapWidth) {
  TTF_Font* font = fontFor(format);
  if (!font) return {};
  auto lines = layoutLines(font, utf8, wrapWidth);
  int widest = 0;
  for (const auto& l : lines) widest = std::max(widest, textWidth(font, l));
  // An unbreakable word can widen the bitmap: wrapWidth 100 with a widest line of 130 gives 130.
  int width = wrapWidth > 0 ? std::max(wrapWidth, widest) : widest;
  int skip = TTF_FontLineSkip(font);
  int height = skip * int(lines.size());
  // Empty text without wrapping has width 0 and ends here.
  if (width <= 0 || height <= 0) return {};
  Bitmap out(width, height, true, 0);
  // The casts keep the low eight bits: 0x336699 gives 0x33, 0x66 and 0x99.
  SDL_Color color{Uint8(format.color >> 16), Uint8(format.color >> 8), Uint8(format.color), 255};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, lines[i].c_str(), color);
    if (!raw) continue;
    // RGBA32 means bytes in the order R, G, B, A on any platform, so pixels can be copied byte for
    // byte below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) continue;
    int offset = 0;
    // In a bitmap 100 wide, a line of 40 starts at 30 when centred and at 60 when right-aligned.
    if (format.align == TextAlign::CENTER)
      offset = (width - rgba->w) / 2;
    else if (format.align == TextAlign::RIGHT)
      offset = width - rgba->w;
    int top = skip * int(i);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h && top + y < height; ++y) {
      // Surface rows are stepped by pitch, which may exceed 4 * w; bitmap rows are addressed as
      // packed.
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        int dx = offset + x;
        if (dx < 0 || dx >= width) continue;
        std::uint8_t* d = out.data() + 4 * (std::size_t(top + y) * std::size_t(width) + std::size_t(dx));
        std::copy(row + 4 * x, row + 4 * x + 4, d);
      }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  }
  return out;
}

void shutdown() {
  // Registered names and the default file are kept, and the next use starts the library again.
  state().close();
  state().failed = false;
}

}  // namespace platform::TextRenderer
