// Glyph images of the bitmap-font label: one picture per character, all of the
// same height, white with a dark outline so that the label's tint colours them.
#include "Glyphs.h"

#include "assets/AssetNames.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

using namespace artkit;
namespace names = moravels::AssetNames;

namespace {

// The label advances by a picture's width, so the picture is the glyph's
// advance: narrow enough that a counter such as 00/45 fits in the room the
// menus leave for it (about two line heights).
constexpr int GLYPH_HEIGHT = 64;
constexpr double FONT_SIZE = 46;
constexpr double CONDENSE = 0.76;  // horizontal squeeze of the bold face
constexpr double BASELINE = 48;
constexpr double OUTLINE_W = 4.5;

std::string utf8(char16_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xc0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    s += static_cast<char>(0xe0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    s += static_cast<char>(0x80 | (c & 0x3f));
  }
  return s;
}

void outlinedPath(cairo_t* cr) {
  setColor(cr, Color::hex(0x1c1210));
  cairo_set_line_width(cr, OUTLINE_W);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  setColor(cr, Color::hex(0xffffff));
  cairo_fill(cr);
}

void setGlyphFont(cairo_t* cr, const Font& font) {
  cairo_set_font_face(cr, font.face());
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, FONT_SIZE * CONDENSE, FONT_SIZE);
  cairo_set_font_matrix(cr, &m);
  // unhinted metrics: the extents below are the outline's, not rounded to pixels
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

Canvas glyph(const Font& font, char16_t c) {
  std::string text = utf8(c);
  Canvas probe(8, 8);
  setGlyphFont(probe.cr(), font);
  cairo_text_extents_t ext;
  cairo_text_extents(probe.cr(), text.c_str(), &ext);
  // The width is the font's advance; only ink whose outline pokes past it
  // (left of the origin or right of the advance) widens the picture.
  double left = 0, right = ext.x_advance;
  if (ext.width > 0) {
    left = std::min(0.0, ext.x_bearing - OUTLINE_W / 2);
    right = std::max(right, ext.x_bearing + ext.width + OUTLINE_W / 2);
  }
  int width = std::max(1, static_cast<int>(std::ceil(right - left)));
  Canvas c2(width, GLYPH_HEIGHT);
  cairo_t* cr = c2.cr();
  setGlyphFont(cr, font);
  cairo_move_to(cr, -left, BASELINE);
  cairo_text_path(cr, text.c_str());
  outlinedPath(cr);
  return c2;
}

Canvas arrowKey(int code) {
  // the arrow keys' characters for the key caps
  Canvas c(56, GLYPH_HEIGHT);
  cairo_t* cr = c.cr();
  cairo_translate(cr, 28, 34);
  double angle = code == 37 ? M_PI : code == 38 ? -M_PI / 2 : code == 39 ? 0 : M_PI / 2;
  cairo_rotate(cr, angle);
  polygon(cr, {{20, 0}, {2, -17}, {2, -7}, {-18, -7}, {-18, 7}, {2, 7}, {2, 17}});
  outlinedPath(cr);
  return c;
}

}  // namespace

Font::Font(const std::string& path) {
  if (FT_Init_FreeType(&library_)) throw std::runtime_error("cannot start FreeType");
  if (FT_New_Face(library_, path.c_str(), 0, &face_)) {
    FT_Done_FreeType(library_);
    throw std::runtime_error("cannot read the font " + path);
  }
  cairoFace_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
}

Font::~Font() {
  cairo_font_face_destroy(cairoFace_);
  FT_Done_Face(face_);
  FT_Done_FreeType(library_);
}

bool Font::has(char16_t c) const { return FT_Get_Char_Index(face_, c) != 0; }

void addGlyphs(AtlasBuilder& atlas, const std::string& fontPath, const std::vector<char16_t>& characters) {
  Font font(fontPath);
  for (char16_t c : characters) {
    if (c >= 0xd800 && c <= 0xdfff) continue;  // halves of pairs have no picture of their own
    if (!font.has(c)) throw std::runtime_error("the glyph font " + fontPath + " has no character " + std::to_string(c));
    atlas.add(std::string(names::GLYPH_PREFIX) + std::to_string(static_cast<int>(c)), glyph(font, c));
  }
  for (int code : names::ARROW_KEY_CODES)
    atlas.add(std::string(names::KEY_CAP_PREFIX) + std::to_string(code), arrowKey(code));
}

}  // namespace assetgen
