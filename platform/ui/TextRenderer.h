#pragma once

#include <filesystem>
#include <string>

#include "platform/bitmap/Bitmap.h"
#include "platform/ui/TextFormat.h"

namespace platform {

// Draws text of the UI controls with TrueType fonts. Fonts are registered by
// name; the default font is "fonts/DejaVuSans.ttf" of the application
// folder unless another file is configured. A font that cannot be opened is
// reported once and its text draws as nothing.
namespace TextRenderer {

void registerFont(const std::string& name, const std::filesystem::path& file);
void setDefaultFontFile(const std::filesystem::path& file);
// The file a font name stands for.
std::filesystem::path fontFile(const std::string& name);
// Whether text in this format can be drawn (its font opens).
bool canRender(const TextFormat& format);

struct Measure {
  int width = 0;
  int height = 0;  // at least one line, also for empty text
};
// Size of the text laid out as render() would; wrapWidth <= 0: no wrapping.
Measure measure(const std::string& utf8, const TextFormat& format, int wrapWidth = 0);
// The text in the format's colour on a transparent bitmap. Lines break at
// "\n" and, with wrapWidth > 0, between words; each line is aligned within
// the bitmap's width (wrapWidth when wrapping, else the widest line).
Bitmap render(const std::string& utf8, const TextFormat& format, int wrapWidth = 0);

// Closes the fonts and the library (tests, shutdown).
void shutdown();

}  // namespace TextRenderer

}  // namespace platform
