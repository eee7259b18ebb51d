// The generated application folder holds every asset id that the code names.
#include "AppFolder.h"

#include "assets/AssetNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
namespace names = moravels::AssetNames;
using contenttest::AppFolder;

namespace {

// The folder is read once, when the first test asks for it, and the tests share the result.
// Reading does not throw for a bad page, so the first test below checks problems() for what went
// wrong.
const AppFolder& app() {
  static const AppFolder folder(MORAVELS_APP_DIR);
  return folder;
}

std::string s(names::Name n) { return std::string(n); }

// Parses the file anew for each caller. A failed load marks the test as failed but still returns
// the document, and lookups in it then give empty strings.
pugi::xml_document texts() {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file((s(MORAVELS_APP_DIR) + "/" + s(names::TEXTS_FILE)).c_str()));
  return doc;
}

// pugixml lets a missing node be followed further and gives "" at the end, so an absent id, an
// absent language and an empty text look the same here.
std::string text(const pugi::xml_document& doc, const std::string& id, const std::string& lang) {
  return doc.child("content").child(id.c_str()).child(lang.c_str()).text().get();
}

// Turns UTF-8 into UTF-16 units, because glyph regions are named by unit value. For example, the
// bytes c2 a1 give (0x02 << 6) | 0x21 = 0xa1, which is 161 and region "c161". It expects
// well-formed input and does not report bad bytes.
std::u16string utf16(const std::string& u8) {
  std::u16string out;
  for (size_t i = 0; i < u8.size();) {
    unsigned char c = static_cast<unsigned char>(u8[i]);
    // The lead byte tells how many continuation bytes follow: 0xc2 means one, 0xe2 two, 0xf0
    // three.
    int extra = c < 0x80 ? 0 : (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : 3;
    // Shifting the mask drops the length bits of the lead byte: one extra byte leaves 0x1f, two
    // leave 0x0f, three leave 0x07.
    uint32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    for (int k = 1; k <= extra && i + k < u8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(u8[i + k]) & 0x3f);
    i += 1 + extra;
    if (cp >= 0x10000) {
      // Values past 16 bits become a surrogate pair. U+1F600 leaves 0xf600, so the high unit is
      // 0xd800 + 0x3d = 0xd83d and the low one 0xdc00 + 0x200 = 0xde00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xd800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xdc00 + (cp & 0x3ff)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace

TEST(AppFolder, PagesPairWithDescriptionsAndFitTheirTextures) {
  EXPECT_TRUE(app().problems().empty()) << app().problems().front();
  for (const char* atlas : {"interfaz", "screens", "modifiers", "entities"}) {
    ASSERT_TRUE(app().hasAtlas(atlas)) << atlas;
    for (const auto& page : app().pages(atlas)) {
      EXPECT_LE(page.width, 2048) << page.png;
      EXPECT_LE(page.height, 2048) << page.png;
      // The flag has to be set on "entities" pages and clear on the pages of the other three
      // atlases.
      EXPECT_EQ(page.isSequence, std::string(atlas) == "entities") << page.png;
      for (pugi::xml_node st : page.xml->child("TextureAtlas").children("SubTexture")) {
        // A missing attribute would read as 0 and pass the range checks below, so presence is
        // tested separately.
        for (const char* attr : {"name", "x", "y", "width", "height", "length", "offsetX", "offsetY"})
          EXPECT_TRUE(st.attribute(attr)) << page.png << " " << st.attribute("name").value() << " lacks " << attr;
        EXPECT_LE(st.attribute("x").as_int() + st.attribute("width").as_int(), page.width) << st.attribute("name").value();
        EXPECT_LE(st.attribute("y").as_int() + st.attribute("height").as_int(), page.height) << st.attribute("name").value();
      }
    }
  }
}

// readFolder passes over this picture by name, so the index cannot vouch for it and the test looks
// at the disk.
TEST(AppFolder, SpinnerIsASingleTextureWithoutDescription) {
  std::string dir = s(MORAVELS_APP_DIR) + "/" + s(names::INTERFACE_DIR) + "/";
  EXPECT_TRUE(fs::exists(dir + "working.png"));
  EXPECT_FALSE(fs::exists(dir + "working.xml"));
}

TEST(AppFolder, EveryNamedRegionExists) {
  struct Case {
    const char* atlas;
    std::span<const names::Name> regions;
  };
  const Case cases[] = {{"interfaz", names::INTERFAZ_REGIONS},
                        {"interfaz", names::PUSHABLE_IDS},
                        {"screens", names::SCREENS_REGIONS},
                        {"modifiers", names::MODIFIERS_REGIONS}};
  // EXPECT rather than ASSERT, so one run lists the missing regions together.
  for (const auto& c : cases)
    for (names::Name r : c.regions) EXPECT_TRUE(app().region(c.atlas, s(r))) << c.atlas << " lacks " << r;
}

TEST(AppFolder, ErasingStampsCoverTheCellsTheyClear) {
  // Cells relative to the target cell, and where the stamp's corner lies.
  struct Stamp {
    const char* name;
    int width, height, left, top;
    std::vector<std::pair<int, int>> cells;
  };
  // A column of nine cells, rows 0 to -8, widened to three cells in rows -6 to -8, which makes 15
  // cells in total.
  std::vector<std::pair<int, int>> cuete;
  for (int r = 0; r >= -8; --r) cuete.push_back({0, r});
  for (int r = -6; r >= -8; --r) {
    cuete.push_back({-1, r});
    cuete.push_back({1, r});
  }
  const Stamp stamps[] = {{"hole", 72, 69, -26, -45, {{0, 0}, {0, -1}, {0, -2}, {1, -1}, {-1, -1}}},
                          {"cuete", 74, 190, -28, -167, cuete}};
  for (const auto& st : stamps) {
    auto r = app().region("modifiers", st.name);
    ASSERT_TRUE(r) << st.name;
    EXPECT_EQ(r->width, st.width);
    EXPECT_EQ(r->height, st.height);
    auto px = app().pixels("modifiers", *r);
    for (auto [c, row] : st.cells)
      for (int y = row * 20; y < row * 20 + 20; ++y)
        for (int x = c * 20; x < c * 20 + 20; ++x) {
          // Cell coordinates count from the target cell's corner, picture coordinates from the
          // stamp's. For "hole", cell (-1, -1) starts at x -20, y -20, which is picture pixel (6,
          // 25).
          int ix = x - st.left, iy = y - st.top;
          // Byte 3 of each RGBA pixel is its alpha. Even slightly transparent pixels fail, since
          // 255 is required, and the first one ends the test.
          ASSERT_EQ(px[(static_cast<size_t>(iy) * r->width + ix) * 4 + 3], 255)
              << st.name << " leaves cell (" << c << ", " << row << ") partly uncut at " << ix << "," << iy;
        }
  }
}

TEST(AppFolder, EverySequenceExistsWithPositiveLengthsAndKnownFrames) {
  for (const std::string& name : names::allSequenceNames()) {
    auto frames = app().sequence("entities", name);
    ASSERT_TRUE(frames) << "entities lacks " << name;
    ASSERT_FALSE(frames->empty()) << name;
    for (const auto& f : *frames) {
      // The type is checked as well as the value, because get<int>() would quietly cut a length
      // such as 1.5 down to 1.
      EXPECT_TRUE(f["length"].is_number_integer()) << name;
      EXPECT_GE(f["length"].get<int>(), 1) << name;
      // A frame names a region, which may lie on a different page from the one that lists the
      // sequence.
      EXPECT_TRUE(app().region("entities", f["name"].get<std::string>())) << name << " names " << f["name"];
    }
  }
}

namespace {
// Adds up the frame lengths. A missing sequence counts as 0 ticks, so the timing checks fail with
// a message instead of reading an empty optional.
int totalTicks(const std::string& name) {
  int total = 0;
  auto frames = app().sequence("entities", name);
  if (!frames) return 0;
  for (const auto& f : *frames) total += f["length"].get<int>();
  return total;
}
}  // namespace

TEST(AppFolder, TimingsFollowTheRules) {
  // Pushing keeps step with the pushable's built-in 8-tick slide.
  for (const char* pusher : {"Gurdok", "Tolbo"})
    for (const char* seq : {"push1", "push2", "pushUp1", "pushUp2"})
      EXPECT_EQ(totalTicks(std::string(pusher) + "_" + seq), 8) << pusher << " " << seq;
  // A walk step is about 8 ticks.
  for (auto c : names::CREATURES) EXPECT_EQ(totalTicks(s(c) + "_step1"), 8) << c;
  // Tolbo's pull and the lever's throw both last about the lever's 500 ms delay.
  EXPECT_NEAR(totalTicks("Tolbo_switch") * 32, 500, 32);
  // At 32 ms a tick, 15 ticks give 480 and 16 give 512; both are within 32 of 500, while 14 and 17
  // are not.
  EXPECT_NEAR(totalTicks("switch_action") * 32, 500, 32);
}

TEST(AppFolder, StepsStartBehindTheCellAndEnemyStepsRunForward) {
  // creatures take their new cell when a step starts, enemies when it ends
  auto steps = *app().sequence("entities", "Brixo_step1");
  auto wasp = *app().sequence("entities", "Wasp_flyFront");
  auto idleX = (*app().sequence("entities", "Brixo_idle"))[0]["x"].get<int>();
  // offsets are those of trimmed pictures, so poses shift them by a few pixels
  EXPECT_LT(steps.front()["x"].get<int>(), idleX - 10);
  // The last pose has to land where the idle pose stands, or the creature would jump when the step
  // ends.
  EXPECT_NEAR(steps.back()["x"].get<int>(), idleX, 4);
  auto waspIdle = (*app().sequence("entities", "Wasp_idle"))[0]["x"].get<int>();
  // The enemy's step is the reverse case: it begins at the idle offset and ends more than 10
  // pixels further on, because its cell has not changed yet.
  EXPECT_NEAR(wasp.front()["x"].get<int>(), waspIdle, 4);
  EXPECT_GT(wasp.back()["x"].get<int>(), waspIdle + 10);
}

TEST(AppFolder, EverySoundIsAnMp3AndAliasesHaveNoFile) {
  std::string dir = s(MORAVELS_APP_DIR) + "/" + s(names::SOUNDS_DIR) + "/";
  for (const std::string& n : names::allSoundNames()) {
    std::ifstream in(dir + n + ".mp3", std::ios::binary);
    ASSERT_TRUE(in) << "missing sound " << n;
    // Zeroed first, so a file shorter than two bytes fails the check below instead of comparing
    // leftover memory.
    unsigned char head[2] = {0, 0};
    in.read(reinterpret_cast<char*>(head), 2);
    // An MPEG audio frame opens with eleven set bits: the whole first byte and the top three of
    // the second. A file that starts with an ID3 tag therefore fails.
    EXPECT_TRUE(head[0] == 0xff && (head[1] & 0xe0) == 0xe0) << n << " does not start with an mp3 frame";
  }
  // An alias has to stay without a file of its own under the alias name.
  for (names::Name alias : names::SOUND_ALIASES) EXPECT_FALSE(fs::exists(dir + s(alias) + ".mp3")) << alias;
}

TEST(AppFolder, TextsHoldBothLanguagesAndTheGivenWordings) {
  auto doc = texts();
  for (names::Name id : names::TEXT_IDS)
    for (names::Name lang : names::LANGUAGES) EXPECT_FALSE(text(doc, s(id), s(lang)).empty()) << id << "/" << lang;
  struct Given {
    const char *id, *en, *es;
  };
  const Given given[] = {
      {"Pack0", "\"La Fiesta\"", "La Fiesta"},
      {"Pack1", "Jump Yelba, jump!", "¡Salta Yelba, salta!"},
      {"fx", "Sound FX", "Efectos de sonido"},
      {"ComingSoon", "Coming Soon!", "¡Proximamente!"},
      {"rateTitle", "Rate {applicationName}", "Califica {applicationName}"},
      {"rateMessage",
       "If you enjoy {applicationName}, would you mind taking a moment to rate it? It will not take more than a "
       "minute. Thanks for your support!.",
       "Si te gusta {applicationName}, ¿Podrías darnos una calificación? No te tomará más de un minuto. ¡Gracias por "
       "tu apoyo!"},
      {"rateCancel", "No, Thanks", "No, Gracias"},
      {"BBMPersonalMessage", "Playing Moravels!", "¡Jugando Moravels!"},
  };
  // Compared byte for byte, so punctuation and accents count, and {applicationName} must still be
  // unreplaced in the file.
  for (const auto& g : given) {
    EXPECT_EQ(text(doc, g.id, "en"), g.en) << g.id;
    EXPECT_EQ(text(doc, g.id, "es"), g.es) << g.id;
  }
  // the restricted topics name their creatures with the creature's button icon
  for (const char* id : {"HelpDigTouch", "HelpJumpTouch", "HelpClimbTouch", "HelpPushTouch", "HelpSwitchTouch",
                         "HelpBraidsTouch", "HelpBridgeTouch"})
    for (const char* lang : {"en", "es"}) {
      std::string t = text(doc, id, lang);
      EXPECT_NE(t.find('|'), std::string::npos) << id;
      EXPECT_NE(t.find("{{btn"), std::string::npos) << id;
    }
}

TEST(AppFolder, EveryCharacterAndIconOfTheTextsHasAnImage) {
  auto doc = texts();
  // A set, since the same glyph may be missing from many texts; gathering first lets the loops
  // finish before the test fails.
  std::set<std::string> missing;
  for (pugi::xml_node t : doc.child("content").children()) {
    for (pugi::xml_node lang : t.children()) {
      // Skips children that are not elements, such as stray text between the language tags.
      if (lang.type() != pugi::node_element) continue;
      std::string v = lang.text().get();
      // inline icons are whole words between "{{" and "}}"
      for (size_t a; (a = v.find("{{")) != std::string::npos;) {
        // An opening "{{" without its "}}" ends the test here, as the cut below needs both ends.
        size_t b = v.find("}}", a);
        ASSERT_NE(b, std::string::npos) << t.name();
        std::string icon = v.substr(a + 2, b - a - 2);
        if (!app().region("interfaz", icon)) missing.insert("icon " + icon);
        // Cutting out the icon with its braces lets the loop move on to the next one and keeps the
        // icon's name from being checked as glyphs.
        v.erase(a, b + 2 - a);
      }
      for (size_t a; (a = v.find("{applicationName}")) != std::string::npos;) v.replace(a, 17, "Moravels");
      for (char16_t c : utf16(v)) {
        // Spaces, "|" and line breaks need no picture of their own.
        if (c == u' ' || c == u'|' || c == u'\n') continue;
        if (!app().region("interfaz", "c" + std::to_string(static_cast<int>(c))))
          missing.insert("glyph " + std::to_string(static_cast<int>(c)) + " of " + t.name());
      }
    }
  }
  for (int code : names::ARROW_KEY_CODES)
    if (!app().region("interfaz", "k" + std::to_string(code))) missing.insert("key cap " + std::to_string(code));
  // Capital letters are needed even if no text contains them, as the message below reports them as
  // keys.
  for (char c = 'A'; c <= 'Z'; ++c)
    if (!app().region("interfaz", "c" + std::to_string(static_cast<int>(c)))) missing.insert(std::string("key ") + c);
  EXPECT_TRUE(missing.empty()) << *missing.begin();
}

TEST(AppFolder, GlyphsShareOneHeight) {
  // the label scales every glyph to the font size, so one height keeps lines even
  auto a = app().region("interfaz", "c65"), g = app().region("interfaz", "c103"), i = app().region("interfaz", "c161");
  // The three are "A", "g" and "¡": a capital, a letter that hangs below the line and an inverted
  // mark, shapes that trimming would leave at different heights.
  ASSERT_TRUE(a && g && i);
  EXPECT_EQ(a->height, g->height);
  EXPECT_EQ(a->height, i->height);
}

// Checks that these exist and are of the right kind; the two folders may be empty.
TEST(AppFolder, HoldsTheFontAndTheFoldersOtherToolsFill) {
  std::string root = MORAVELS_APP_DIR;
  EXPECT_TRUE(fs::is_regular_file(root + "/" + s(names::FONT_FILE)));
  EXPECT_TRUE(fs::is_directory(root + "/" + s(names::LEVELS_DIR)));
  EXPECT_TRUE(fs::is_directory(root + "/" + s(names::CINEMATICS_DIR)));
}
