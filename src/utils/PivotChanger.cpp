/*
 * Turns a two-letter code into a pivot: letter reads one character, place maps it to 0, the size
 * or half of it, and change measures the object and sets both pivots.
 */
#include "utils/PivotChanger.h"

#include <cctype>
#include <cmath>

#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "platform/ui/Button.h"

namespace moravels {

namespace {
char letter(const std::string& code, std::size_t at) {
  // A missing character becomes the null character, which place treats as the middle. The cast
  // keeps toupper defined for negative chars.
  return at < code.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(code[at]))) : '\0';
}

float place(char code, char start, char end, float size) {
  if (code == start) return 0;
  if (code == end) return size;
  // M, C and unknown letters give the middle, rounded down: 15 gives 7.
  return std::floor(size / 2);
}
}  // namespace

void PivotChanger::change(platform::DisplayObject& object, const std::string& code) {
  float width = 0, height = 0;
  auto* image = dynamic_cast<platform::Image*>(&object);
  auto* button = dynamic_cast<platform::Button*>(&object);
  if (image && image->texture()) {
    width = image->texture()->width();
    height = image->texture()->height();
  } else if (button && button->defaultSkin()) {
    button->validate();  // lay it out now: its skin may not be sized yet
    width = button->defaultSkin()->width();
    height = button->defaultSkin()->height();
  } else {
    width = object.width();
    height = object.height();
  }
  // Cut to whole numbers, so a right anchor on a width of 15.8 stands at 15.
  width = std::trunc(width);
  height = std::trunc(height);
  object.pivotY = place(letter(code, 0), 'T', 'B', height);
  object.pivotX = place(letter(code, 1), 'L', 'R', width);
}

}  // namespace moravels
