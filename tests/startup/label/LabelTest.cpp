// Layout of the bitmap-font label against glyphs of known sizes.
#include <gtest/gtest.h>

#include "HeadlessSetup.h"
#include "app/Moravels.h"
#include "display/ui/Label.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/display/NullRenderer.h"
#include "texture/AtlasDescription.h"
#include "utils/TextureManager.h"

using namespace moravels;

namespace {

// Every printable ASCII glyph 10 x 20 px except "{", "}" and ",", and the
// icon "btnYelbaUp" 20 x 20 px; a 720 px viewport (module 60, "normal" 45).
class BitmapFont : public ::testing::Test {
 protected:
  // The viewport is set before any label is made, because the named sizes and the word gap derive
  // from it.
  void SetUp() override {
    headless::resetGameStatics();
    platform::Renderer::setCurrent(platform::NullRenderer::create(64, 64));
    Moravels::VIEWPORT = {0, 0, 1280, 720};
    auto description = AtlasDescription::create("interfaz_0.png");
    float x = 0;
    auto add = [&](const std::string& name, float w) {
      SubTextureDescription sub;
      sub.name = name, sub.x = x, sub.y = 0, sub.width = w, sub.height = 20;
      AtlasDescription::appendSubTexture(*description, sub, false);
      x += w;
    };
    for (int c = 33; c < 127; ++c)
      if (c != '{' && c != '}' && c != ',') add("c" + std::to_string(c), 10);
    add("btnYelbaUp", 20);
    // The glyphs lie side by side: 91 of 10 px and the icon of 20 px take 930 of the 1024 px.
    TextureManager::createAtlas("interfaz", platform::Bitmap(1024, 20, false, 0xFFFFFFFF), description);
  }
  void TearDown() override { headless::resetGameStatics(); }
  // The default size of 20 equals the glyph height, so glyphs keep their 10 px width and expected
  // values can be added up directly. The label comes back already drawn.
  std::shared_ptr<Label> label(const std::string& text, int fontSize = 20, int wrap = 480,
                               const std::string& align = Label::LEFT) {
    auto l = Label::create();
    l->setFontSize(fontSize);
    l->setWrapWidth(wrap);
    l->setAlign(align);
    l->setText(text);
    l->draw();
    return l;
  }
  // Measured in the label's own space, so it shows only the shift made by the alignment.
  static float left(Label& l) { return l.getBounds(&l).x; }
};

TEST_F(BitmapFont, NamedSizesFollowTheViewportAndTheGapStaysThatOfNormal) {
  auto l = Label::create();
  EXPECT_EQ(l->fontSize(), 45);
  EXPECT_EQ(l->wordSpacing(), 11);
  EXPECT_EQ(Label::sizeFor("small"), 30);
  EXPECT_EQ(Label::sizeFor("large"), 72);
  EXPECT_EQ(Label::sizeFor("extra"), 90);
  // An unknown name falls back to "normal".
  EXPECT_EQ(Label::sizeFor("whatever"), 45);
  l->setText("ab");
  l->draw();
  const int before = l->textHeight();
  l->setFontSize(Label::HUGE);
  EXPECT_EQ(l->textHeight(), before);  // shows at the next drawing only
  l->draw();
  EXPECT_EQ(l->textHeight(), 105);
  // The gap does not grow with the font: it stays 11 although the size went from 45 to 105.
  EXPECT_EQ(l->wordSpacing(), 11);
}

TEST_F(BitmapFont, GlyphsIconsAndMissingGlyphs) {
  auto l = Label::create();
  l->setFontSize(Label::BIG);
  l->setText("03/15");
  l->draw();
  EXPECT_EQ(l->numQuads(), 5);
  EXPECT_EQ(l->textHeight(), 60);
  EXPECT_FLOAT_EQ(l->getBounds(l.get()).width, 150);  // each glyph one module high, so 30 wide

  // The icon counts as one quad and spaces as none.
  EXPECT_EQ(label("Only {{btnYelbaUp}} Yelba can")->numQuads(), 4 + 1 + 5 + 3);
  // With the comma the word is no icon: its letters are drawn, the braces and comma left out.
  EXPECT_EQ(label("{{btnYelbaUp}},")->numQuads(), 10);
  // A missing glyph takes no width either: only a and b count, 10 px each.
  EXPECT_FLOAT_EQ(label("a{b")->getBounds(nullptr).width, 20);
}

TEST_F(BitmapFont, HeightCountsEveryLine) {
  // An empty text still counts as one line, and a trailing line break opens another. A label whose
  // text was never set has height 0.
  EXPECT_EQ(label("")->textHeight(), 20);
  EXPECT_EQ(label("a\n")->textHeight(), 40);
  auto unset = Label::create();
  unset->draw();
  EXPECT_EQ(unset->textHeight(), 0);
  auto pitch = label("a\nb\nc", 104);
  pitch->setLineHeight(0.6);
  EXPECT_EQ(pitch->textHeight(), 186);
}

TEST_F(BitmapFont, WrappedWordsJoinTheNextLine) {
  // "one two" is 71 px wide, "one two three" 132, "three four" 101.
  auto l = label("one two three\nfour", 20, 110);
  // "three" does not fit behind "one two" and moves down, where "four" joins it in spite of the
  // line break. Otherwise there would be three lines and a height of 60.
  EXPECT_EQ(l->textHeight(), 40);
  EXPECT_EQ(l->numQuads(), 15);
  auto single = label("three", 20, 20, Label::CENTER);
  // A word wider than the wrap width is not broken; centred, it sticks out on both sides: (20 -
  // 50) / 2 = -15.
  EXPECT_FLOAT_EQ(left(*single), -15);
}

TEST_F(BitmapFont, AlignmentShiftsEachLine) {
  struct Case {
    const char* text;
    const char* align;
    float left;
  };
  // A trailing space counts in the width: "ab " is 20 + 11 = 31 wide, and (100 - 31) / 2 = 34.5 is
  // cut to 34. An unknown alignment acts as left.
  for (Case c : {Case{"ab", Label::LEFT, 0}, Case{"ab", Label::RIGHT, 80}, Case{"ab", Label::CENTER, 40},
                 Case{"ab ", Label::CENTER, 34}, Case{"ab", "middle", 0}}) {
    EXPECT_FLOAT_EQ(left(*label(c.text, 20, 100, c.align)), c.left) << c.text << " " << c.align;
  }
}

TEST_F(BitmapFont, ChangesRedrawOnceDrawn) {
  auto l = Label::create();
  l->setFontSize(20);
  l->setText("ab");
  // Before the first drawing, setters only store their values; after it, each change shows without
  // another call to draw.
  EXPECT_EQ(l->numQuads(), 0);
  l->draw();
  l->setText("abc");
  EXPECT_EQ(l->numQuads(), 3);
  l->setWrapWidth(100);
  l->setAlign(Label::RIGHT);
  EXPECT_FLOAT_EQ(left(*l), 70);
}

}  // namespace
