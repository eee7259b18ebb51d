// The generated application folder, loaded through the game's own registries,
// holds every asset id that the code names.
#include "animation/Sequence.h"
#include "assets/AssetNames.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/core/Log.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Texture.h"
#include "platform/loader/ImageDecoder.h"
#include "platform/sound/SdlMixer.h"
#include "texture/AtlasDescription.h"
#include "texture/TextureAtlasExtended.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/MultilangString.h"
#include "utils/SequenceManager.h"
#include "utils/SoundManager.h"
#include "utils/TextureManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <sstream>

namespace fs = std::filesystem;
namespace names = moravels::AssetNames;
using moravels::MultilangString;
using moravels::SequenceManager;
using moravels::TextureManager;

namespace {

std::string s(names::Name n) { return std::string(n); }

// Reads a whole file in binary mode, so picture bytes come through unchanged. A file that cannot
// be opened throws with its path, which LoadedFolder turns into an entry in problems.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error(p.string() + ": cannot open");
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::vector<std::uint8_t> bytesOf(const fs::path& p) {
  std::string data = slurp(p);
  return {data.begin(), data.end()};
}

// The folder as the game sees it once its loader has run: pages in the
// texture and sequence registries, the texts as the current text file.
class LoadedFolder {
 public:
  // Fills the global registries as a side effect, so the tests must reach them after this has run.
  // The renderer is set before the first texture is registered, and a NullRenderer stands in for a
  // real display.
  LoadedFolder() {
    platform::Renderer::setCurrent(platform::NullRenderer::create());
    // Loaders may log trouble instead of throwing it. Messages above or below Info in kind are
    // kept as problems, so the first test fails on them too.
    platform::log::setSink([this](platform::log::Level level, const std::string& m) {
      if (level != platform::log::Level::Info) problems.push_back(m);
    });
    fs::path root = MORAVELS_APP_DIR;
    // Each load has its own attempt, so a fault in one folder does not hide faults in the others.
    // Within one folder, the first exception ends the loading of the pages that remain.
    attempt([&] { loadPages(root / s(names::INTERFACE_DIR), false); });
    attempt([&] { loadPages(root / s(names::ENTITIES_DIR), true); });
    attempt([&] {
      // loadPages passes over this picture because its name has no "_", so it is registered here
      // by itself.
      fs::path working = root / s(names::INTERFACE_DIR) / (s(names::TEXTURE_WORKING) + ".png");
      TextureManager::registerTexture(s(names::TEXTURE_WORKING),
                                      platform::decodeImage(slurp(working), working.string()));
    });
    attempt([&] {
      // The parsed texts become the shared current document that MultilangString values and the
      // tests below read.
      fs::path texts = root / s(names::TEXTS_FILE);
      MultilangString::CONTENT = MultilangString::parse(slurp(texts), texts.string());
    });
    // Takes the capturing sink out again, so messages logged by later tests do not land in
    // problems.
    platform::log::setSink({});
  }

  std::map<std::string, std::vector<fs::path>> pageFiles;  // atlas -> page pictures in page order
  // Holds both logged messages and caught exceptions, in the order they arose.
  std::vector<std::string> problems;

 private:
  // Catches what derives from std::exception and stores its message; anything else would still
  // escape the constructor.
  void attempt(const std::function<void()>& load) {
    try {
      load();
    } catch (const std::exception& e) {
      problems.push_back(e.what());
    }
  }

  // Pages are "<atlas>_<n>.png" with "<atlas>_<n>.xml" beside them, in the order of n.
  void loadPages(const fs::path& dir, bool sequences) {
    // Grouped by atlas, then by page number. The int key puts page 10 after page 2, which sorting
    // the names as text would not do.
    std::map<std::string, std::map<int, fs::path>> found;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().extension() != ".png") continue;
      std::string stem = e.path().stem().string();
      std::size_t us = stem.rfind('_');
      if (us == std::string::npos) continue;  // a single texture
      // "interfaz_1" is filed under "interfaz" with number 1. A suffix that is not a number makes
      // stoi throw, and as nothing is registered until this loop ends, that folder then adds no
      // pages at all.
      found[stem.substr(0, us)][std::stoi(stem.substr(us + 1))] = e.path();
    }
    for (const auto& [atlas, pages] : found) {
      for (const auto& [index, png] : pages) {
        // A missing description makes slurp throw, so a picture with a page number may not stand
        // alone.
        fs::path xml = fs::path(png).replace_extension(".xml");
        auto bytes = bytesOf(png);
        auto description = moravels::AtlasDescription::parse(slurp(xml), xml.string());
        // The caller says which registry a folder belongs to; the isSequence mark in the
        // description is not consulted here but checked by the first test.
        if (sequences)
          SequenceManager::registerCompressedAtlas(atlas, bytes, description, xml.string());
        else
          TextureManager::registerCompressedAtlas(atlas, bytes, description, xml.string());
        // Added in the same order as the registration, so a page's index in its atlas also finds
        // its picture here. The stamp test relies on that.
        pageFiles[atlas].push_back(png);
      }
    }
  }
};

// Loads once, on first use. Tests that go straight to a registry call this first, so each can also
// run alone.
const LoadedFolder& app() {
  static const LoadedFolder folder;
  return folder;
}

// Calls app() so the registries are filled whichever test comes first. Animation atlases live in a
// registry of their own, so the name decides which one is asked.
std::shared_ptr<moravels::MultiTextureAtlas> atlas(names::Name name) {
  app();
  return name == names::ATLAS_ENTITIES ? SequenceManager::getAtlas(s(name)) : TextureManager::getAtlas(s(name));
}

// False both when the atlas is not registered and when none of its pages gives a texture for the
// region.
bool hasRegion(names::Name atlasName, const std::string& region) {
  auto a = atlas(atlasName);
  return a && a->getTexture(region) != nullptr;
}

std::shared_ptr<moravels::Sequence> sequence(const std::string& name) {
  return SequenceManager::getSequenceFromAtlas(atlas(names::ATLAS_ENTITIES).get(), name);
}

// The frame list of a sequence as its description stores it, from the first
// registered page that lists it.
nlohmann::json storedFrames(const std::string& name) {
  // Parsing with exceptions off gives a discarded value for malformed JSON. That is not an array,
  // so the caller's is_array() check reports it by name.
  for (const auto& page : atlas(names::ATLAS_ENTITIES)->list())
    for (pugi::xml_node sq : page->atlasXML()->document_element().children("sequence"))
      if (name == sq.attribute("name").value())
        return nlohmann::json::parse(sq.attribute("info").value(), nullptr, false);
  // A sequence that no page lists comes back as JSON null, which fails the same check.
  return nullptr;
}

// The text of an id in a language, read the way labels read it.
std::string text(const std::string& id, names::Name lang) {
  app();
  // The language is global state, so it is switched for the one read and then put back; otherwise
  // a test would leave its last language to the next.
  std::string before = MultilangString::LANG;
  MultilangString::LANG = s(lang);
  std::string value = MultilangString(id).value();
  MultilangString::LANG = before;
  return value;
}

// Looks in the document itself for the language element, so a missing translation shows up
// separately from what a label would display.
bool hasLanguage(const std::string& id, names::Name lang) {
  return MultilangString::CONTENT &&
         MultilangString::CONTENT->document_element().child(id.c_str()).child(s(lang).c_str());
}

}  // namespace

TEST(GeneratedFolder, LoadsIntoTheRegistriesAndPagesFitTheirTextures) {
  // Checked first, because a page that failed to load would make the later checks fail for less
  // obvious reasons.
  ASSERT_TRUE(app().problems.empty()) << app().problems.front();
  for (names::Name name :
       {names::ATLAS_INTERFAZ, names::ATLAS_SCREENS, names::ATLAS_MODIFIERS, names::ATLAS_ENTITIES}) {
    auto a = atlas(name);
    ASSERT_TRUE(a && a->length() > 0) << name;
    // For "entities" the texture registry must return null, and for the other three atlases it
    // must not.
    bool animation = name == names::ATLAS_ENTITIES;
    // each registry holds only its own kind of atlas
    EXPECT_EQ(TextureManager::getAtlas(s(name)) == nullptr, animation) << name;
    for (const auto& page : a->list()) {
      const auto& texture = page->texture();
      EXPECT_LE(texture->width(), 2048) << page->source();
      EXPECT_LE(texture->height(), 2048) << page->source();
      auto root = page->atlasXML()->document_element();
      EXPECT_EQ(std::string(root.attribute("isSequence").value()) == "true", animation) << page->source();
      for (pugi::xml_node st : root.children("SubTexture"))
        for (const char* attr : {"length", "offsetX", "offsetY"})
          EXPECT_TRUE(st.attribute(attr)) << page->source() << " " << st.attribute("name").value() << " lacks " << attr;
      // The loop above checks that three attributes are present; positions and sizes now come
      // through the game's own reader.
      const auto subs = moravels::AtlasDescription::readSubTextures(*page->atlasXML(), page->source());
      // The furthest edges reached by a picture on this page, used below to tell whether the page
      // is larger than it needs to be.
      double right = 0, bottom = 0;
      for (const auto& sub : subs) {
        EXPECT_LE(sub.x + sub.width, texture->width()) << page->source() << " " << sub.name;
        EXPECT_LE(sub.y + sub.height, texture->height()) << page->source() << " " << sub.name;
        right = std::max(right, sub.x + sub.width);
        bottom = std::max(bottom, sub.y + sub.height);
      }
      // Each picture keeps its clear border, which no other picture's cell takes.
      for (std::size_t i = 0; i < subs.size(); ++i)
        for (std::size_t j = i + 1; j < subs.size(); ++j) {
          const auto &p = subs[i], &q = subs[j];
          // Two pictures are apart if at least one side has a gap of two pixels, one of border for
          // each. A picture at x 10 with width 20 ends at 30, so a neighbour on its right may
          // start at 32 but not at 31.
          const bool apart = p.x + p.width + 2 <= q.x || q.x + q.width + 2 <= p.x || p.y + p.height + 2 <= q.y ||
                             q.y + q.height + 2 <= p.y;
          EXPECT_TRUE(apart) << page->source() << ": " << p.name << " and " << q.name << " touch";
        }
      // A page ends at its last cell: nothing beyond it costs memory once loaded.
      EXPECT_EQ(texture->width(), right + 1) << page->source();
      // One border pixel follows the last picture: if the lowest one ends at 150, the page has to
      // be exactly 151 high. A page rounded up to a larger size fails.
      EXPECT_EQ(texture->height(), bottom + 1) << page->source();
    }
  }
}

TEST(GeneratedFolder, SpinnerIsASingleTextureWithoutDescription) {
  // Called for its side effect: the texture registry is asked directly in the next line and has to
  // be filled by then.
  app();
  EXPECT_TRUE(TextureManager::getTexture(s(names::TEXTURE_WORKING)));
  EXPECT_FALSE(fs::exists(fs::path(MORAVELS_APP_DIR) / s(names::INTERFACE_DIR) / "working.xml"));
}

TEST(GeneratedFolder, EveryNamedRegionExists) {
  struct Case {
    names::Name atlas;
    std::span<const names::Name> regions;
  };
  const Case cases[] = {{names::ATLAS_INTERFAZ, names::INTERFAZ_REGIONS},
                        {names::ATLAS_INTERFAZ, names::PUSHABLE_IDS},
                        {names::ATLAS_SCREENS, names::SCREENS_REGIONS},
                        {names::ATLAS_MODIFIERS, names::MODIFIERS_REGIONS}};
  // Lookups go through getTexture, so a region counts as present when the registered atlas can
  // hand out a texture for it.
  for (const auto& c : cases)
    for (names::Name r : c.regions) EXPECT_TRUE(hasRegion(c.atlas, s(r))) << c.atlas << " lacks " << r;
}

TEST(GeneratedFolder, ErasingStampsCoverTheCellsTheyClear) {
  // Cells relative to the target cell, and where the stamp's corner lies.
  struct Stamp {
    const char* name;
    int width, height, left, top;
    std::vector<std::pair<int, int>> cells;
  };
  std::vector<std::pair<int, int>> cuete;
  // Column 0 is cleared from the target cell up to eight rows above it; the next loop adds the
  // cells on both sides for the top three rows.
  for (int r = 0; r >= -8; --r) cuete.push_back({0, r});
  for (int r = -6; r >= -8; --r) {
    cuete.push_back({-1, r});
    cuete.push_back({1, r});
  }
  const Stamp stamps[] = {{"hole", 72, 69, -26, -45, {{0, 0}, {0, -1}, {0, -2}, {1, -1}, {-1, -1}}},
                          {"cuete", 74, 190, -28, -167, cuete}};
  auto modifiers = atlas(names::ATLAS_MODIFIERS);
  ASSERT_TRUE(modifiers);
  for (const auto& st : stamps) {
    // The stamp may be on any page of the atlas, so the owning page is found first; its index is
    // needed below to open the right picture.
    auto owner = modifiers->getOwnerFrom(st.name);
    ASSERT_TRUE(owner) << st.name;
    const platform::Rectangle r = *owner->getRegion(st.name);
    EXPECT_EQ(r.width, st.width);
    EXPECT_EQ(r.height, st.height);
    // The atlas is used for the position alone. The pixels come from the PNG on disk, decoded
    // again into a bitmap that can be read.
    const fs::path& png = app().pageFiles.at(s(names::ATLAS_MODIFIERS)).at(static_cast<size_t>(owner->index));
    platform::Bitmap page = platform::decodeImage(slurp(png), png.string());
    for (auto [c, row] : st.cells)
      for (int y = row * 20; y < row * 20 + 20; ++y)
        for (int x = c * 20; x < c * 20 + 20; ++x) {
          // Shifts from cell to picture coordinates. For "cuete", row -8 starts at y -160, which
          // is 7 pixels below the stamp's top at -167, and row 0 ends at 186 of its 190 pixels.
          int ix = x - st.left, iy = y - st.top;
          // The alpha is in the top byte of the pixel value, so the shift leaves it alone. The
          // region's own corner is added because the bitmap holds the whole page.
          ASSERT_EQ(page.getPixel(int(r.x) + ix, int(r.y) + iy) >> 24, 255u)
              << st.name << " leaves cell (" << c << ", " << row << ") partly uncut at " << ix << "," << iy;
        }
  }
}

TEST(GeneratedFolder, EverySequenceHasItsFramesWithPositiveLengths) {
  for (const std::string& name : names::allSequenceNames()) {
    nlohmann::json stored = storedFrames(name);
    // Covers a missing sequence, malformed JSON and an empty frame list at once.
    ASSERT_TRUE(stored.is_array() && !stored.empty()) << "entities lacks " << name;
    // a region missing from every page drops its frame
    auto seq = sequence(name);
    // Compares what the game built with what the file lists, so a dropped frame shows as a smaller
    // count.
    EXPECT_EQ(seq->frames.size(), stored.size()) << name;
    int total = 0;
    for (const auto& f : stored) {
      // the game reads a length below 1 as 1, which would silently change the timing
      ASSERT_TRUE(f.contains("length") && f["length"].is_number_integer()) << name;
      EXPECT_GE(f["length"].get<int>(), 1) << name;
      total += f["length"].get<int>();
    }
    // With lengths of at least 1, the game's total must equal the plain sum: frames of 2, 3 and 3
    // give 8.
    EXPECT_EQ(seq->totalFrames(), total) << name;
  }
}

TEST(GeneratedFolder, TimingsFollowTheRules) {
  // Takes the total from the sequence the game built, not from the stored JSON, so it is the
  // duration that play will use.
  auto ticks = [](const std::string& name) { return sequence(name)->totalFrames(); };
  // Pushing keeps step with the pushable's built-in 8-tick slide.
  for (const char* pusher : {"Gurdok", "Tolbo"})
    for (const char* seq : {"push1", "push2", "pushUp1", "pushUp2"})
      EXPECT_EQ(ticks(std::string(pusher) + "_" + seq), 8) << pusher << " " << seq;
  // A walk step is about 8 ticks.
  for (auto c : names::CREATURES) EXPECT_EQ(ticks(s(c) + "_step1"), 8) << c;
  // Tolbo's pull and the lever's throw both last about the lever's 500 ms delay.
  EXPECT_NEAR(ticks("Tolbo_switch") * 32, 500, 32);
  // Counts in steps of 32 ms. The range is 468 to 532, which leaves 15 or 16 ticks.
  EXPECT_NEAR(ticks("switch_action") * 32, 500, 32);
}

TEST(GeneratedFolder, StepsStartBehindTheCellAndEnemyStepsRunForward) {
  // creatures take their new cell when a step starts, enemies when it ends
  auto steps = sequence("Brixo_step1");
  auto wasp = sequence("Wasp_flyFront");
  auto idle = sequence("Brixo_idle");
  auto waspIdle = sequence("Wasp_idle");
  // front(), back() and frames[0] need at least one frame, so an empty sequence ends the test
  // here.
  ASSERT_FALSE(steps->frames.empty() || wasp->frames.empty() || idle->frames.empty() || waspIdle->frames.empty());
  // offsets are those of trimmed pictures, so poses shift them by a few pixels
  int idleX = idle->frames[0]->offsetX;
  // The creature already belongs to the new cell, so its first frame is drawn more than 10 pixels
  // back, where it came from.
  EXPECT_LT(steps->frames.front()->offsetX, idleX - 10);
  // By the last frame it has caught up with the cell, give or take the trimming.
  EXPECT_NEAR(steps->frames.back()->offsetX, idleX, 4);
  int waspX = waspIdle->frames[0]->offsetX;
  // The enemy still belongs to its old cell, so it starts from the idle position and moves ahead
  // of it. Swapping the two styles would make either one jump by a cell.
  EXPECT_NEAR(wasp->frames.front()->offsetX, waspX, 4);
  EXPECT_GT(wasp->frames.back()->offsetX, waspX + 10);
}

TEST(GeneratedFolder, EverySoundIsAnMp3AndAliasesHaveNoFile) {
  fs::path dir = fs::path(MORAVELS_APP_DIR) / s(names::SOUNDS_DIR);
  for (const std::string& n : names::allSoundNames()) {
    std::ifstream in(dir / (n + "." + s(names::SOUND_EXTENSION)), std::ios::binary);
    ASSERT_TRUE(in) << "missing sound " << n;
    // A file with fewer than two bytes leaves zeros here, which do not match the frame mark.
    unsigned char head[2] = {0, 0};
    in.read(reinterpret_cast<char*>(head), 2);
    // The mark is eleven set bits, so 0xff 0xfb passes, while the "ID" of a leading tag does not.
    EXPECT_TRUE(head[0] == 0xff && (head[1] & 0xe0) == 0xe0) << n << " does not start with an mp3 frame";
  }
  for (names::Name alias : names::SOUND_ALIASES)
    EXPECT_FALSE(fs::exists(dir / (s(alias) + "." + s(names::SOUND_EXTENSION)))) << alias;
}

TEST(GeneratedFolder, EverySoundDecodesIntoTheSoundRegistry) {
  auto mixer = platform::SdlMixer::create();
  // Decoding needs an open mixer. A machine without audio skips the test instead of failing it,
  // and the header test above still runs there.
  if (!mixer->isOpen()) GTEST_SKIP() << "no audio device opens here, so sounds cannot be decoded";
  fs::path dir = fs::path(MORAVELS_APP_DIR) / s(names::SOUNDS_DIR);
  for (const std::string& n : names::allSoundNames()) {
    try {
      // Decodes the whole file, which catches damage that a look at the first two bytes would
      // miss.
      auto sound = mixer->decodeFile((dir / (n + "." + s(names::SOUND_EXTENSION))).string());
      EXPECT_GT(sound->length(), 0) << n;
      moravels::SoundManager::addSound(sound, n);
    } catch (const platform::SoundError& e) {
      // Records the failure and goes on to the next name. That sound was not added, so the check
      // after the loop reports it as well.
      ADD_FAILURE() << e.what();
    }
  }
  // A second pass, so it also shows that later additions did not push out earlier ones.
  for (const std::string& n : names::allSoundNames()) EXPECT_TRUE(moravels::SoundManager::existSound(n)) << n;
  // The registry is global; emptying it keeps these sounds from reaching other tests.
  moravels::SoundManager::clear();
}

TEST(GeneratedFolder, TextsHoldBothLanguagesAndTheGivenWordings) {
  app();
  // The document is null if the texts failed to load, and the checks below would then have nothing
  // to read.
  ASSERT_TRUE(MultilangString::CONTENT);
  for (names::Name id : names::TEXT_IDS)
    for (names::Name lang : names::LANGUAGES) {
      // Presence and content are checked apart, so the message tells a missing element from an
      // empty one.
      EXPECT_TRUE(hasLanguage(s(id), lang)) << id << " lacks " << lang;
      EXPECT_FALSE(text(s(id), lang).empty()) << id << "/" << lang;
    }
  // Every topic a sign may raise has its text.
  for (names::Name topic : names::HELP_TOPICS) EXPECT_FALSE(text("Help" + s(topic) + "Touch", "en").empty()) << topic;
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
  // The values are read through MultilangString, so this also shows that quotes, accents and the
  // {applicationName} mark pass through it unchanged.
  for (const auto& g : given) {
    EXPECT_EQ(text(g.id, "en"), g.en) << g.id;
    EXPECT_EQ(text(g.id, "es"), g.es) << g.id;
  }
  // the restricted topics name their creatures with the creature's button icon
  for (const char* id : {"HelpDigTouch", "HelpJumpTouch", "HelpClimbTouch", "HelpPushTouch", "HelpSwitchTouch",
                         "HelpBraidsTouch", "HelpBridgeTouch"})
    for (names::Name lang : names::LANGUAGES) {
      // Both marks are needed in each language, so a translation that lost its icon or its "|"
      // fails by id.
      std::string t = text(id, lang);
      EXPECT_NE(t.find('|'), std::string::npos) << id;
      EXPECT_NE(t.find("{{btn"), std::string::npos) << id;
    }
}

TEST(GeneratedFolder, EveryCharacterAndIconOfTheTextsHasAnImage) {
  app();
  ASSERT_TRUE(MultilangString::CONTENT);
  // Builds a glyph's region name from its code with the game's own prefix.
  auto glyph = [](int code) { return s(names::GLYPH_PREFIX) + std::to_string(code); };
  std::set<std::string> missing;
  for (pugi::xml_node t : MultilangString::CONTENT->document_element().children()) {
    for (names::Name lang : names::LANGUAGES) {
      // Reads the languages by name instead of walking the child elements, so the text is the one
      // a label would get.
      std::string v = text(t.name(), lang);
      // inline icons are whole words between "{{" and "}}"
      for (size_t a; (a = v.find("{{")) != std::string::npos;) {
        size_t b = v.find("}}", a);
        ASSERT_NE(b, std::string::npos) << t.name();
        std::string icon = v.substr(a + 2, b - a - 2);
        if (!hasRegion(names::ATLAS_INTERFAZ, icon)) missing.insert("icon " + icon);
        // Removes the braces and the name together. The search starts from the front again, and it
        // ends because the text gets shorter each time.
        v.erase(a, b + 2 - a);
      }
      for (size_t a; (a = v.find("{applicationName}")) != std::string::npos;) v.replace(a, 17, "Moravels");
      std::u16string units;
      // Uses the conversion from AssetNames and stops on malformed UTF-8, since the units would
      // then mean nothing.
      ASSERT_TRUE(names::appendUtf16(units, v)) << t.name() << " is not valid UTF-8";
      for (char16_t c : units) {
        if (c == u' ' || c == u'|' || c == u'\n') continue;
        // Looks up single UTF-16 units, so a character outside the 16-bit range would need a
        // region for each half of its pair.
        if (!hasRegion(names::ATLAS_INTERFAZ, glyph(c)))
          missing.insert("glyph " + std::to_string(static_cast<int>(c)) + " of " + t.name());
      }
    }
  }
  // Arrow keys have their own pictures under the key cap prefix, while the letter keys below use
  // the ordinary glyphs.
  for (int code : names::ARROW_KEY_CODES)
    if (!hasRegion(names::ATLAS_INTERFAZ, s(names::KEY_CAP_PREFIX) + std::to_string(code)))
      missing.insert("key cap " + std::to_string(code));
  for (char c = 'A'; c <= 'Z'; ++c)
    if (!hasRegion(names::ATLAS_INTERFAZ, glyph(c))) missing.insert(std::string("key ") + c);
  // Prints the first entry in sorted order, not the first one found.
  EXPECT_TRUE(missing.empty()) << *missing.begin();
}

TEST(GeneratedFolder, GlyphsShareOneHeight) {
  // the label scales every glyph to the font size, so one height keeps lines even
  auto interfaz = atlas(names::ATLAS_INTERFAZ);
  ASSERT_TRUE(interfaz);
  auto a = interfaz->getRegion("c65"), g = interfaz->getRegion("c103"), i = interfaz->getRegion("c161");
  // Codes 65, 103 and 161 are "A", "g" and "¡". Their inked shapes differ in height, so equal
  // regions mean the glyphs were not trimmed vertically.
  ASSERT_TRUE(a && g && i);
  EXPECT_EQ(a->height, g->height);
  EXPECT_EQ(a->height, i->height);
}

// Looks for the font file and two folders on disk without opening them, so it does not depend on
// LoadedFolder.
TEST(GeneratedFolder, HoldsTheFontAndTheFoldersOtherToolsFill) {
  fs::path root = MORAVELS_APP_DIR;
  EXPECT_TRUE(fs::is_regular_file(root / s(names::FONT_FILE)));
  EXPECT_TRUE(fs::is_directory(root / s(names::LEVELS_DIR)));
  EXPECT_TRUE(fs::is_directory(root / s(names::CINEMATICS_DIR)));
}
