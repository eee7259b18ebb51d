/*
 * Lays text out as images and adds them to one batch. The method draw splits the text into lines
 * and words, has place turn each glyph or icon into an image, moves words that overrun the wrap
 * width down a line, and shifts each finished line for its alignment. The first drawing happens
 * when the label reaches the stage or draw is called; from then on a change of text, width,
 * alignment, color or line height redraws at once.
 */
#include "display/ui/Label.h"

#include <cmath>

#include "app/Moravels.h"
#include "assets/AssetNames.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

namespace {

// Neighbouring separators give empty parts, and an empty text gives one empty part. In draw an
// empty word still adds a word spacing, so repeated spaces widen the gap.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    auto at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

std::string join(const std::vector<std::string>& words, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

// UTF-8 to UTF-16 code units; a broken byte stands for itself.
std::vector<unsigned> codeUnits(const std::string& utf8) {
  std::vector<unsigned> units;
  for (std::size_t i = 0; i < utf8.size();) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    unsigned code = byte;
    std::size_t extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    if (extra && i + extra < utf8.size()) {
      // The mask strips the length bits of the lead byte. Bytes C3 A9 give 3, then (3 << 6) | 0x29
      // = 0xE9, so the glyph is "c233".
      code = byte & (0x3F >> extra);
      for (std::size_t k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    } else {
      extra = 0;
    }
    i += extra + 1;
    // Code points above 0xFFFF become a surrogate pair, and each half looks up its own image:
    // 0x1F600 gives 0xD83D and 0xDE00.
    if (code > 0xFFFF) {
      code -= 0x10000;
      units.push_back(0xD800 + (code >> 10));
      units.push_back(0xDC00 + (code & 0x3FF));
    } else {
      units.push_back(code);
    }
  }
  return units;
}

bool isIconWord(const std::string& word) {
  return word.size() >= 4 && word.compare(0, 2, "{{") == 0 && word.compare(word.size() - 2, 2, "}}") == 0;
}

}  // namespace

std::shared_ptr<Label> Label::create() { return std::make_shared<Label>(); }

Label::Label() : atlas_(TextureManager::getAtlas(std::string(AssetNames::ATLAS_INTERFAZ))) {
  touchable = false;
  fontSize_ = sizeFor(NORMAL);
  // The spacing stays tied to the normal size even when setFontSize changes the glyphs; a normal
  // size of 30 gives 7.
  wordSpacing_ = sizeFor(NORMAL) / 4;
  addEventListener(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) { draw(); });
}

int Label::sizeFor(const std::string& name) {
  // A viewport 480 high gives a module of 40, hence 20 for small, 30 for normal and 70 for huge.
  const int module = int(Moravels::VIEWPORT.height / 12);
  if (name == SMALL) return module / 2;
  if (name == BIG) return module;
  if (name == LARGE) return int(1.2 * module);
  if (name == EXTRA) return int(1.5 * module);
  if (name == HUGE) return int(1.75 * module);
  return int(0.75 * module);
}

void Label::setText(const std::string& text) {
  text_ = text;
  redrawIfDrawn();
}

void Label::setWrapWidth(double width) {
  wrapWidth_ = int(width);
  redrawIfDrawn();
}

void Label::setAlign(const std::string& align) {
  align_ = align;
  redrawIfDrawn();
}

void Label::setColor(std::uint32_t rgb) {
  color_ = rgb;
  redrawIfDrawn();
}

void Label::setLineHeight(double factor) {
  lineHeight_ = factor;
  redrawIfDrawn();
}

void Label::setFontSize(const std::string& sizeName) { fontSize_ = sizeFor(sizeName); }

void Label::place(const std::string& imageName, int& penX, int penY, std::vector<Placed>& out) const {
  auto image = atlas_ ? atlas_->getImage(imageName) : nullptr;
  // The height test also keeps zero out of the division below.
  if (!image || image->texture()->height() <= 0) return;
  const float scale = float(fontSize_) / image->texture()->height();
  image->setScale(scale);
  image->x = float(penX);
  image->y = float(penY);
  // The pen is cut to whole pixels after each image: at scale 0.75 a 25-pixel glyph moves it from
  // 0 to 18.
  penX = int(penX + image->texture()->width() * scale);
  out.push_back({std::move(image)});
}

void Label::draw() {
  // Set even while there is no text, so that a later setText draws immediately.
  drawn_ = true;
  reset();
  if (!text_) {
    height_ = 0;
    return;
  }
  std::vector<std::string> lines = split(*text_, '\n');
  std::vector<Placed> all;
  int penY = 0;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const std::vector<std::string> words = split(lines[li], ' ');
    std::vector<Placed> line;
    int penX = 0;
    int used = 0;
    for (std::size_t wi = 0; wi < words.size(); ++wi) {
      const std::string& word = words[wi];
      std::vector<Placed> placed;
      if (isIconWord(word)) {
        place(word.substr(2, word.size() - 4), penX, penY, placed);
      } else {
        for (unsigned unit : codeUnits(word)) place(GLYPH_PREFIX + std::to_string(unit), penX, penY, placed);
      }
      // The first word stays however wide it is; moving it down would repeat the same overflow on
      // each new line without end. The images of an overrunning word are dropped with placed and
      // made again on the next line.
      if (wi > 0 && penX > wrapWidth_) {
        // The rest of the line moves down; the break that stood there goes.
        std::string rest = join(words, wi);
        if (li + 1 == lines.size())
          lines.push_back(rest);
        else
          lines[li + 1] = rest + " " + lines[li + 1];
        break;
      }
      // Taken before the spacing is added, so alignment measures up to the end of the last word
      // that fits.
      used = penX;
      penX += wordSpacing_;
      line.insert(line.end(), placed.begin(), placed.end());
    }
    int shift = 0;
    if (align_ == CENTER)
      shift = (wrapWidth_ - used) / 2;
    else if (align_ == RIGHT)
      shift = wrapWidth_ - used;
    // With a wrap width of 480 and 400 used, the shift is 40 when centered and 80 when aligned
    // right.
    for (auto& p : line) p.image->x += float(shift);
    all.insert(all.end(), line.begin(), line.end());
    penY = int(penY + lineHeight_ * fontSize_);
  }
  // An empty string counts as one line and so has a line's height, unlike text that was never set,
  // which gives 0.
  height_ = penY;
  for (auto& p : all) {
    p.image->setColor(color_);
    addImage(*p.image);
  }
}

}  // namespace moravels
