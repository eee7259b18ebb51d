/*
 * Looks up texts by id and language in a small XML document parsed from memory, and checks the
 * errors for bad files. The parsed content and the current language are static, so the fixture
 * sets the content before each test and resets both afterwards.
 */
#include <gtest/gtest.h>

#include "utils/MultilangString.h"

using moravels::MultilangString;

namespace {
const char* kTexts = R"(<?xml version="1.0" encoding="utf-8"?>
<content>
  <!-- settings -->
  <music><en>Music</en><es>Música</es></music>
  <fx><en>Sound FX</en><es>Efectos de sonido</es></fx>
  <onlyEs><es>Solo</es></onlyEs>
  <rateTitle><en><![CDATA[Rate <b>{applicationName}</b> & more]]></en></rateTitle>
</content>)";

struct Texts : ::testing::Test {
  void SetUp() override { MultilangString::CONTENT = MultilangString::parse(kTexts, "text/textos.xml"); }
  void TearDown() override { MultilangString::reset(); }
};

// Gives an empty string when parsing succeeds, so a search for the expected message then fails the
// test.
std::string errorOf(const std::string& text) {
  try {
    MultilangString::parse(text, "text/textos.xml");
  } catch (const moravels::TextFileError& e) {
    return e.what();
  }
  return "";
}
}  // namespace

// French has no entry and falls back to English. The fallback does not go on to Spanish: onlyEs in
// English is empty, as is an unknown id.
TEST_F(Texts, LookupWithLanguageFallback) {
  struct Case {
    const char* lang;
    const char* id;
    const char* text;
  } cases[] = {
      {"es", "music", "Música"}, {"fr", "music", "Music"}, {"en", "Pack0Level3", ""},
      {"en", "onlyEs", ""},      {"es", "onlyEs", "Solo"}, {"es", "rateTitle", "Rate <b>{applicationName}</b> & more"},
  };
  for (auto c : cases) {
    MultilangString::LANG = c.lang;
    EXPECT_EQ(MultilangString::getValueFrom(c.id), c.text) << c.lang << " " << c.id;
  }
}

TEST_F(Texts, ObjectFollowsLiveLanguageChange) {
  // The object is made before a language is chosen: it looks its text up at each call.
  MultilangString fx("fx");
  MultilangString::LANG = "en";
  EXPECT_EQ(fx.value(), "Sound FX");
  MultilangString::LANG = "es";
  EXPECT_EQ(fx.toString(), "Efectos de sonido");
  MultilangString::CONTENT.reset();
  EXPECT_EQ(fx.value(), "");
}

TEST(TextFile, BadFilesNameTheFileAndTheFault) {
  EXPECT_NE(errorOf("<content>\n<music><en>Music</music>\n</content>").find("text/textos.xml:2:"), std::string::npos);
  EXPECT_NE(errorOf("<texts/>").find("text/textos.xml: root element is <texts>"), std::string::npos);
  try {
    MultilangString::loadFile("/nonexistent/textos.xml");
    FAIL();
  } catch (const moravels::TextFileError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/textos.xml"), std::string::npos);
  }
}
