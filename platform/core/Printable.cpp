/*
 * Rewrites arbitrary bytes in one left-to-right pass, choosing at each position between a doubled
 * backslash, a plain copy and a hex escape. Bytes from 0x80 up are copied only as whole sequences
 * that utf8Length accepts; when it returns 0, the loop escapes a single byte and tries again at
 * the next one.
 */
#include "platform/core/Printable.h"

namespace platform {

namespace {

// Length of the well-formed UTF-8 sequence starting at `at`, or 0.
std::size_t utf8Length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // After E0 a second byte below A0 would spell a code point that fits in two bytes, so E0 9F BF
    // (U+07FF) is refused.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Tested before any later byte is read, so a sequence cut off by the end of the text gives 0
  // instead of an access past it.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string printable(std::string_view text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      out += "\\\\";
      ++i;
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      ++i;
    } else if (std::size_t n = c >= 0x80 ? utf8Length(text, i) : 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      // Byte 0x1B becomes \x1b: first the high four bits (1), then the low four (b).
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 0xF];
      ++i;
    }
  }
  return out;
}

}  // namespace platform
