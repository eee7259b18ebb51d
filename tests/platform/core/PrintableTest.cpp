/*
 * Checks that control bytes and malformed UTF-8 become visible hex escapes while well-formed text
 * passes unchanged.
 */
#include <gtest/gtest.h>

#include "platform/core/Printable.h"

using platform::printable;

// A backslash is doubled, so typed escape text cannot be confused with an escaped byte. Broken
// sequences are escaped byte by byte.
TEST(Printable, EscapesControlAndBrokenBytesAndKeepsTheRest) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain text: 12 [x]", "plain text: 12 [x]"},
      {"a\nb\tc\rd", "a\\x0ab\\x09c\\x0dd"},
      {std::string("nul\0here", 8), "nul\\x00here"},
      {"\x1b[2Jwiped", "\\x1b[2Jwiped"},
      {"back\\slash", "back\\\\slash"},
      {"Espa\xc3\xb1ol \xe2\x82\xac \xf0\x9f\x90\xb8", "Espa\xc3\xb1ol \xe2\x82\xac \xf0\x9f\x90\xb8"},
      {"\xff\xfe bad", "\\xff\\xfe bad"},
      {"cut \xe2\x82", "cut \\xe2\\x82"},
      {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"del \x7f", "del \\x7f"},
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.out;
}
