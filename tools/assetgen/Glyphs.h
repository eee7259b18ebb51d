// Glyph images of the bitmap-font label and the arrow-key characters.
#pragma once

#include "AtlasBuilder.h"

#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace assetgen {

// A font file opened for cairo drawing.
class Font {
 public:
  explicit Font(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  cairo_font_face_t* face() const { return cairoFace_; }
  bool has(char16_t c) const;

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  cairo_font_face_t* cairoFace_ = nullptr;
};

// Adds "c" + code for every character and "k" + code for the arrow keys.
void addGlyphs(AtlasBuilder& atlas, const std::string& fontPath, const std::vector<char16_t>& characters);

}  // namespace assetgen
