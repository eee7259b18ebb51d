// Reading atlas description text: required attributes and clear errors.
#include <gtest/gtest.h>

#include "texture/AtlasDescription.h"

using namespace moravels;

namespace {

// Runs parse and then readSubTextures in one try block, so a fault raised by either step comes
// back as text. An empty result means the description was accepted. An exception of another type
// is not caught here and fails the calling test.
std::string errorOf(const std::string& text, const std::string& source = "interfaz_0.xml") {
  try {
    auto doc = AtlasDescription::parse(text, source);
    AtlasDescription::readSubTextures(*doc, source);
  } catch (const AtlasDescriptionError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

// Element b stands before a, so a reader that sorted by name would fail here. The sequence and
// Other elements are passed over without an error, which leaves two entries.
TEST(AtlasDescription, ReadsEveryAttributeInDocumentOrder) {
  auto doc = AtlasDescription::parse(
      R"(<TextureAtlas imagePath="x.png"><sequence name="a_walk" info="[]"/>
           <SubTexture name="b" x="1" y="2.5" width="30" height="40" length="2.7" offsetX="3" offsetY="-2"
                       frameX="-1" frameY="-2" frameWidth="32" frameHeight="44"/>
           <Other/>
           <SubTexture name="a" x="0" y="0" width="4" height="5" packerX="7" packerWidth="9"/>
         </TextureAtlas>)",
      "t.xml");
  auto subs = AtlasDescription::readSubTextures(*doc, "t.xml");
  ASSERT_EQ(subs.size(), 2u);
  EXPECT_EQ(subs[0].name, "b");
  EXPECT_EQ(subs[0].y, 2.5);
  EXPECT_EQ(subs[0].length, 2.7);
  EXPECT_EQ(subs[0].offsetY, -2);
  EXPECT_TRUE(subs[0].hasFrame());
  // An absent packer attribute tests as false, while the absent length of the second element reads
  // as 0.
  EXPECT_FALSE(subs[0].packerX);
  EXPECT_EQ(subs[1].name, "a");
  EXPECT_EQ(subs[1].length, 0);
  EXPECT_EQ(subs[1].packerX, 7);
  EXPECT_EQ(subs[1].packerWidth, 9);
  EXPECT_FALSE(subs[1].packerY);
}

TEST(AtlasDescription, FrameExistsOnlyWithBothSidesAboveZero) {
  struct Case {
    double w, h;
    // A frame needs both sides: 40 wide and 0 high is none, and in -3 by 10 the negative side
    // counts like zero.
    bool frame;
  } cases[] = {{0, 10, false}, {40, 0, false}, {-3, 10, false}, {1, 1, true}};
  for (const auto& c : cases) {
    SubTextureDescription s;
    s.frameWidth = c.w;
    s.frameHeight = c.h;
    EXPECT_EQ(s.hasFrame(), c.frame) << c.w << "x" << c.h;
  }
}

// Each fragment must occur somewhere in the message; their order is not checked. SubTexture
// elements are numbered from 1, with the name in quotes after the number when there is one. The
// value 1px must be refused whole rather than read as 1, and an empty length is an error although
// a missing one is not.
TEST(AtlasDescription, BadDescriptionsNameTheFileAndTheElement) {
  struct Case {
    const char* text;
    std::vector<std::string> fragments;
  } cases[] = {
      {"<TextureAtlas><SubTexture name='a'", {"interfaz_0.xml", "XML error"}},
      {"<Atlas/>", {"interfaz_0.xml", "root element is Atlas"}},
      {"", {"interfaz_0.xml"}},
      {"<TextureAtlas><SubTexture x='0' y='0' width='1' height='1'/></TextureAtlas>",
       {"interfaz_0.xml", "SubTexture #1", "'name'"}},
      {"<TextureAtlas><SubTexture name='ok' x='0' y='0' width='1' height='1'/>"
       "<SubTexture name='w' x='0' y='0' height='1'/></TextureAtlas>",
       {"interfaz_0.xml", "SubTexture #2 \"w\"", "'width'"}},
      {"<TextureAtlas><SubTexture name='n' x='1px' y='0' width='1' height='1'/></TextureAtlas>",
       {"SubTexture #1 \"n\"", "'x' is not a number", "1px"}},
      {"<TextureAtlas><SubTexture name='n' x='0' y='0' width='1' height='1' length=''/></TextureAtlas>",
       {"'length' is not a number"}},
      {"<TextureAtlas><SubTexture name='n' x='0' y='0' width='-4' height='1'/></TextureAtlas>",
       {"\"n\"", "negative size"}},
      {"<TextureAtlas><SubTexture name='n' x='0' y='0' width='4' height='1' length='2147483647'/></TextureAtlas>",
       {"\"n\"", "'length' must be 0 to 1000, not \"2147483647\""}},
      {"<TextureAtlas><SubTexture name='n' x='0' y='0' width='4' height='1' length='-1'/></TextureAtlas>",
       {"'length' must be 0 to 1000, not \"-1\""}},
  };
  for (const auto& c : cases) {
    std::string message = errorOf(c.text);
    // An empty message would mean that the bad text was accepted. The assertion leaves the test at
    // once, so later cases are not tried after that.
    ASSERT_FALSE(message.empty()) << c.text;
    for (const auto& f : c.fragments) EXPECT_NE(message.find(f), std::string::npos) << message;
  }
}

TEST(AtlasDescription, LoadFileNamesAMissingFile) {
  try {
    AtlasDescription::loadFile("/nonexistent/screens_0.xml");
    FAIL();
  } catch (const AtlasDescriptionError& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/screens_0.xml"), std::string::npos);
  }
}

TEST(AtlasDescription, WrittenElementsReadBack) {
  auto doc = AtlasDescription::create("auto");
  SubTextureDescription s;
  s.name = "modifier_1";
  s.x = 1;
  s.y = 1;
  s.width = 70.2;
  s.height = 69;
  s.length = 1;
  s.packerX = 0;
  s.packerY = 0;
  s.packerWidth = 73;
  s.packerHeight = 71;
  AtlasDescription::appendSubTexture(*doc, s, true);
  EXPECT_STREQ(doc->child("TextureAtlas").attribute("imagePath").value(), "auto");
  auto copy = AtlasDescription::clone(*doc);
  // Emptying the original after cloning shows that the copy has nodes of its own: the entry can
  // still be read from it.
  doc->child("TextureAtlas").remove_children();
  auto subs = AtlasDescription::readSubTextures(*copy, "");
  ASSERT_EQ(subs.size(), 1u);
  // The comparison is exact, so the text written for 70.2 has to convert back to the very same
  // double.
  EXPECT_EQ(subs[0].width, 70.2);
  EXPECT_EQ(subs[0].packerWidth, 73);
  EXPECT_EQ(subs[0].frameWidth, 0);
  EXPECT_STREQ(copy->child("TextureAtlas").child("SubTexture").attribute("frameHeight").value(), "0");
}
