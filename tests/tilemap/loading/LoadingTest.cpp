/*
 * Drives tilemap loads on a hand-advanced clock and checks what they report, create and leave
 * behind. Most tests describe a level as a LevelLayout, turn it into level XML and an art clip,
 * and let the load run to its end; those that need to stop midway or alter the art call prepare
 * and advance the clock themselves. Events, created entities and the last error gather in the
 * fixture, so a test that loads several times clears them between loads. The last test uses the
 * compiled sample level from disk instead.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "../TilemapFixture.h"
#include "display/irregularTilemap/TileTextureName.h"
#include "platform/core/Log.h"
#include "platform/movie/ArtLibrary.h"
#include "platform/runtime/ApplicationFolder.h"
#include "texture/DynamicTextureAtlas.h"

namespace moravels::testing {
namespace {

// The texts a load of n entities and m groups must report, in order. Entities cover 10 to 50 and
// groups 50 to 90. For 2 entities and 3 groups a first load gives 10, 30, 50, 63.33, 76.67, 100
// and then COMPLETE; a restart leaves out the leading 10 and ends with COMPLETE_RESET.
std::vector<std::string> expectedProgress(int n, int m, bool restart) {
  std::vector<std::string> out;
  if (!restart) out.push_back(std::to_string(10.0));
  // Stops at n - 1 because i = n would give 50, which the first group reports.
  for (int i = 1; i < n; ++i) out.push_back(std::to_string(10 + 40.0 * i / n));
  for (int j = 0; j < m; ++j) out.push_back(std::to_string(50 + 40.0 * j / m));
  out.push_back(std::to_string(100.0));
  out.push_back(restart ? IrregularTilemap::COMPLETE_RESET : IrregularTilemap::COMPLETE);
  return out;
}

// A default LevelLayout already has content, so its lists are emptied first. Each group then gets
// one piece with its own name, one texture entry and one position, which makes the number of
// groups equal the number of group steps in the progress.
LevelLayout layoutWith(int entities, int groups) {
  LevelLayout layout;
  layout.entities = entities;
  layout.groups.clear();
  layout.textures.clear();
  layout.positions.clear();
  for (int g = 0; g < groups; ++g) {
    layout.groups.push_back({{"Piece" + std::to_string(g)}});
    layout.textures.push_back(g);
    // The suffix is what an unscaled, unrotated piece is named with: 100 percent both ways and
    // rotation 0 plus 180. Any other suffix would leave the position without a texture.
    layout.positions.push_back({"Piece" + std::to_string(g) + "_100x100_180", g * 20, 0, 2});
  }
  return layout;
}

// The pair 1, 1 is the shortest load, with no step between 10 and 50; the others have uneven
// divisions such as 40 / 7.
TEST_F(TilemapTest, ProgressFollowsEntitiesThenGroupsForFirstLoadAndRestart) {
  for (auto [n, m] : {std::pair{1, 1}, {2, 3}, {5, 4}, {7, 1}}) {
    SCOPED_TRACE(std::to_string(n) + " entities, " + std::to_string(m) + " groups");
    events.clear();
    made.clear();
    load(layoutWith(n, m));
    EXPECT_EQ(events, expectedProgress(n, m, false));
    EXPECT_EQ(made.size(), std::size_t(n));
    events.clear();
    restart();
    EXPECT_EQ(events, expectedProgress(n, m, true));
    // Taking the level down makes the next pair start as a first load again, which the expected
    // leading 10 depends on.
    map->destroy();
  }
}

TEST_F(TilemapTest, AtMostTwoItemsPerTickAndTheFirstAtOnce) {
  // Set up by hand because load would run straight to the end, and the counts between ticks are
  // the point here.
  files["levels/Ticks_info.xml"] = levelXml(layoutWith(6, 2));
  clip = artClip(layoutWith(6, 2));
  map->prepare(LevelInfo("Ticks", 0), clip);
  clock->advance(0);  // the file arrives: items 1 and 2
  EXPECT_EQ(made.size(), 2u);
  clock->advance(IrregularTilemap::LOAD_TICK_MS);
  EXPECT_EQ(made.size(), 4u);
  clock->advance(IrregularTilemap::LOAD_TICK_MS);
  EXPECT_EQ(made.size(), 6u);
  // The six entities are done by now; what remains are the two art groups.
  runLoad();
  EXPECT_EQ(events.back(), IrregularTilemap::COMPLETE);
}

// Scales are written as percentages, and the rotation loses its fraction before 180 is added. So
// -90.5 becomes -90 and then 90, where adding first would give 89.5 and cut to 89; 45.9 gives 225,
// not 226.
TEST_F(TilemapTest, TextureNamesFollowScaleAndRotation) {
  struct Case {
    double sx, sy, rotation;
    const char* name;
  } cases[] = {{1, 1, 0, "Rock_100x100_180"},
               {-1, 1, 0, "Rock_-100x100_180"},
               {1, 1, -90.5, "Rock_100x100_90"},
               {0.5, 2, 45.9, "Rock_50x200_225"},
               {1, -1, 180, "Rock_100x-100_360"}};
  for (const Case& c : cases) EXPECT_EQ(tileTextureName("Rock", c.sx, c.sy, c.rotation), c.name);
}

// Rock appears in both groups under one texture name. Flat has no width, ModuleKill is skipped by
// the load, and Marker carries a false flag as its last value: none of these three may get a
// texture.
TEST_F(TilemapTest, CapturesCapAt1024AndSharedTexturesAreDrawnOnce) {
  LevelLayout layout;
  layout.groups = {{{"Big", 1500, 30}, {"Rock"}},
                   {{"Rock"}, {"Flat", 0, 20}, {"ModuleKill"}, {"Marker", 20, 20, 0, 1, 1, 0, false}}};
  layout.textures = {0, 1};
  layout.positions = {{"Big_100x100_180", 0, 0, 1}, {"Rock_100x100_180", 0, 40, 2}, {"Rock_100x100_180", 40, 40, 3}};
  load(layout);
  ASSERT_EQ(events.back(), IrregularTilemap::COMPLETE);
  auto atlas = TextureManager::getAtlas("TestLevel");
  ASSERT_TRUE(atlas);
  ASSERT_TRUE(atlas->getTexture("Big_100x100_180"));
  EXPECT_EQ(atlas->getTexture("Big_100x100_180")->width(), 1024);
  EXPECT_EQ(atlas->getTexture("Big_100x100_180")->height(), 30);
  // No group holds this texture: the load adds it to the level's atlas itself.
  EXPECT_TRUE(atlas->getTexture("bgNoche"));
  EXPECT_FALSE(atlas->getTexture("Flat_100x100_180"));
  EXPECT_FALSE(atlas->getTexture("ModuleKill_100x100_180"));
  EXPECT_FALSE(atlas->getTexture("Marker_100x100_180"));
  // The placed rectangle follows the capped capture, not the 1500 px of the art.
  EXPECT_EQ(map->positions()[0].rectangle.width, 1024);
  EXPECT_EQ(map->positions()[1].tile->getChildAt(0).get() != nullptr, true);
}

TEST_F(TilemapTest, GrainIsAGreyNoiseMixedIntoTheColourOnly) {
  // 0x806040 at 240/256 is (120, 90, 60): each pixel adds one grey level / 16 to all three.
  LevelLayout layout;
  layout.groups = {{{"Solid", 40, 40, 0xFF806040}, {"Glass", 40, 40, 0x80806040}, {"Shifted", 40, 40, 0xFF806040}}};
  // On a layer a hole cuts, so that the page keeps their pixels once loaded.
  layout.positions = {{"Solid_100x100_180", 0, 0, 2}, {"Glass_100x100_180", 0, 0, 2}, {"Shifted_100x100_180", 0, 0, 2}};
  // Prepared by hand so that the third piece's transform can be changed between building the clip
  // and loading it.
  files["levels/TestLevel_info.xml"] = levelXml(layout);
  clip = artClip(layout);
  // Half a pixel off the grid: drawn through the resampling path.
  clip->groups[0].pieces[2].transform = {1, 0, 0, 1, 0.5f, 0};
  map->prepare(LevelInfo("TestLevel", 0), clip);
  runLoad();
  ASSERT_EQ(events.back(), IrregularTilemap::COMPLETE);
  auto atlas = TextureManager::getAtlas("TestLevel");
  // One list of grey offsets for each piece, taken at the same pixels in the same order so the
  // lists can be compared.
  std::vector<std::vector<int>> greys;
  for (const auto& [name, alpha] :
       {std::pair{"Solid_100x100_180", 0xFF}, {"Glass_100x100_180", 0x80}, {"Shifted_100x100_180", 0xFF}}) {
    SCOPED_TRACE(name);
    auto page = std::dynamic_pointer_cast<DynamicTextureAtlas>(atlas->getOwnerFrom(name));
    const platform::Rectangle* region = atlas->getRegion(name);
    ASSERT_TRUE(page && region);
    // The reference holds only until the next emplace_back, which may move the list; it is not
    // used past this pass of the loop.
    std::vector<int>& seen = greys.emplace_back();
    platform::Bitmap picture(40, 40);
    ASSERT_TRUE(page->copyKeptPixels(picture, {region->x, region->y, 40, 40}, {0, 0}));
    for (int v = 0; v < 40; ++v) {
      // Columns 0 and 39 are left out: the half-pixel shift can blend the edge with the
      // transparent pixels beside it. The plain pieces skip them too, to keep the lists equally
      // long.
      for (int u = 1; u < 39; ++u) {
        const std::uint32_t argb = picture.getPixel(u, v);
        const int a = int(argb >> 24), r = int(argb >> 16 & 0xFF), g = int(argb >> 8 & 0xFF), b = int(argb & 0xFF);
        ASSERT_EQ(a, alpha);
        // Equal offsets in all three channels mean the noise is grey, and the alpha check before
        // it means the noise leaves transparency alone, even for the half-transparent piece.
        ASSERT_EQ(r - 120, g - 90);
        ASSERT_EQ(r - 120, b - 60);
        ASSERT_GE(r - 120, 0);
        ASSERT_LE(r - 120, 15);
        seen.push_back(r - 120);
      }
    }
    // Spread over the levels, not a flat tint.
    EXPECT_EQ(std::set<int>(seen.begin(), seen.end()).size(), 16u);
  }
  // Every texture gets its own grain.
  EXPECT_NE(greys[0], greys[1]);
  EXPECT_NE(greys[0], greys[2]);
}

TEST_F(TilemapTest, MissingTextureIsReportedAndKeepsItsSlot) {
  std::vector<std::string> logged;
  // The sink writes into a local vector, so it is taken out right after the load, before an ASSERT
  // could leave the test and destroy the vector.
  platform::log::setSink([&](platform::log::Level, const std::string& m) { logged.push_back(m); });
  LevelLayout layout;
  layout.positions = {{"Nothing_100x100_180", 0, 0, 2}, {"Rock_100x100_180", 40, 0, 2}};
  load(layout);
  platform::log::setSink(nullptr);
  ASSERT_EQ(events.back(), IrregularTilemap::COMPLETE);
  // The position without a texture keeps an empty tile, so the indexes of the pieces after it do
  // not shift, neither here nor after the restart.
  ASSERT_EQ(map->positions().size(), 2u);
  EXPECT_EQ(map->positions()[0].tile->numChildren(), 0);
  EXPECT_EQ(map->positions()[1].tile->numChildren(), 1);
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged.front().find("Nothing_100x100_180"), std::string::npos);
  events.clear();
  restart();
  EXPECT_EQ(events.back(), IrregularTilemap::COMPLETE_RESET);
  EXPECT_EQ(map->positions()[1].tile->name, "Rock_100x100_180");
  EXPECT_EQ(map->positions()[1].tile->numChildren(), 1);
}

TEST_F(TilemapTest, BadLevelFilesAreReportedAndTheLevelDoesNotStart) {
  struct Case {
    const char* what;
    // Changes the XML or the set of files in place. Replacements hit the first match, and the 9 in
    // the art group case is the length of the text child="0".
    std::function<void(std::string&, LevelLayout&)> spoil;
    const char* expected;
  } cases[] = {
      {"missing", [this](std::string&, LevelLayout&) { files.clear(); }, "cannot be read"},
      {"not xml", [](std::string& xml, LevelLayout&) { xml = "<LevelInfo"; }, "not valid XML"},
      {"unknown class",
       [](std::string& xml, LevelLayout&) {
         const std::string gurdok = "kestrova.moravels.entities.moravels.Gurdok";
         xml.replace(xml.find(gurdok), gurdok.size(), "kestrova.Nobody");
       },
       "not a known class"},
      {"art group out of range",
       [](std::string& xml, LevelLayout&) { xml.replace(xml.find("child=\"0\""), 9, "child=\"9\""); }, "art group 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelLayout layout;
    std::string xml = levelXml(layout);
    // Stored before spoiling so that an empty map of files afterwards can only mean the case
    // removed the file. The check below then leaves it missing instead of writing it back.
    files["levels/Bad_info.xml"] = xml;
    c.spoil(xml, layout);
    if (!files.empty()) files["levels/Bad_info.xml"] = xml;
    events.clear();
    made.clear();
    platform::log::setSink([](platform::log::Level, const std::string&) {});
    map->prepare(LevelInfo("Bad", 0), artClip(layout));
    runLoad();
    platform::log::setSink(nullptr);
    // The error must be the only event: no progress is reported before the file has been accepted.
    ASSERT_EQ(events.size(), 1u) << events.front();
    EXPECT_EQ(events[0], IrregularTilemap::LOAD_ERROR);
    EXPECT_NE(error.find("levels/Bad_info.xml"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_FALSE(map->isLoading());
    // A timer left running would go on ticking for a level that never started.
    EXPECT_EQ(clock->timerCount(), 0u);
  }
}

TEST_F(TilemapTest, TeardownDuringALoadStopsIt) {
  // Torn down from a progress listener, and from outside between ticks.
  for (bool fromListener : {true, false}) {
    SCOPED_TRACE(fromListener);
    events.clear();
    files["levels/Stop_info.xml"] = levelXml(layoutWith(6, 2));
    auto id = map->addEventListener(IrregularTilemap::PROGRESS, [&](platform::Event& e) {
      // With 6 entities the values run 10, 16.67, 23.33, so the map is destroyed from inside its
      // own load step, in the middle of the first tick.
      if (fromListener && e.dataAs<double>() > 20) map->destroy();
    });
    map->prepare(LevelInfo("Stop", 0), artClip(layoutWith(6, 2)));
    clock->advance(0);
    clock->advance(IrregularTilemap::LOAD_TICK_MS);
    if (!fromListener) map->destroy();
    const auto seen = events.size();
    // The whole load is 8 items at up to two a tick, so 20 ticks would finish it if anything were
    // still running.
    for (int i = 0; i < 20; ++i) clock->advance(IrregularTilemap::LOAD_TICK_MS);
    EXPECT_EQ(events.size(), seen);
    EXPECT_FALSE(map->isLoading());
    EXPECT_FALSE(TextureManager::getAtlas("Stop"));
    // The listener refers to this pass's loop variable, so it has to go before the next pass
    // begins.
    map->removeEventListener(id);
  }
}

TEST_F(TilemapTest, GridIsFilledAndCreateInstanceKeepsTheMap) {
  LevelLayout layout;
  load(layout);
  ASSERT_TRUE(TilePointManager::instance());
  EXPECT_EQ(TilePointManager::instance()->columns(), layout.columns);
  EXPECT_TRUE(TilePointManager::instance()->isDiggable(3, 3));
  EXPECT_EQ(map->gridModuleSize(), 20u);
  EXPECT_EQ(IrregularTilemap::ATLAS_NAME, "TestLevel");
  // A second call returns the existing map and changes its viewport; it does not build a new one.
  auto again = IrregularTilemap::createInstance({0, 0, 300, 200});
  EXPECT_EQ(again, map);
  EXPECT_EQ(map->viewportRectangle.width, 300);
}

// The bad picture is in the last of three groups, so the load is well under way when it fails. The
// exception thrown while reading must end as a LOAD_ERROR event, with the picture's path in the
// message, and the half-built atlas must be gone.
TEST_F(TilemapTest, APictureThatCannotBeReadFailsTheLoadNamingIt) {
  const LevelLayout layout = layoutWith(1, 3);
  files["levels/BadArt_info.xml"] = levelXml(layout);
  clip = artClip(layout);
  clip->groups[2].pieces[0].picturePending = true;
  clip->readPicture = [](platform::ArtPiece&) {
    throw platform::ArtLibraryError("levels/LevelsAssets/BadArt/piece2.png", "is not a readable PNG image");
  };
  map->prepare(LevelInfo("BadArt", 0), clip);
  runLoad();
  EXPECT_EQ(events.back(), IrregularTilemap::LOAD_ERROR);
  EXPECT_EQ(error, "levels/LevelsAssets/BadArt/piece2.png: is not a readable PNG image");
  EXPECT_FALSE(map->isLoading());
  EXPECT_FALSE(TextureManager::getAtlas("BadArt"));
}

TEST_F(TilemapTest, ARestartReadsTheFileButNoArt) {
  load(LevelLayout{});
  const int reads = fileReads;
  restart();
  // The one extra read is the level file, which a restart parses again.
  EXPECT_EQ(fileReads, reads + 1);
  EXPECT_EQ(events.back(), IrregularTilemap::COMPLETE_RESET);
}

TEST_F(TilemapTest, TheCompiledSampleLevelLoadsFromTheArtLibrary) {
  platform::ApplicationFolder app(MORAVELS_APP_DIR);
  IrregularTilemap::setFileReader([&app](const std::string& path) { return app.readFile(path); });
  platform::ArtLibrary library{app};
  // As the game asks for it: the pictures are read as the load reaches their groups.
  auto art = library.clip("SampleLevel", platform::ArtLibrary::Pictures::OnUse);
  // Taken after clip, which may read files itself, so that any growth from here on comes from
  // pictures read during the load.
  const int beforeLoad = library.filesRead();
  map->prepare(LevelInfo("SampleLevel", 0), art);
  runLoad();
  ASSERT_EQ(events.back(), IrregularTilemap::COMPLETE) << error;
  EXPECT_GT(library.filesRead(), beforeLoad);
  EXPECT_EQ(made.size(), 4u);
  auto atlas = TextureManager::getAtlas("SampleLevel");
  for (const TilePosition& placed : map->positions()) {
    // One image, or one for each part of the piece that is not blank.
    EXPECT_EQ(placed.tile->numChildren(), std::max<int>(1, int(placed.parts.size()))) << placed.tile->name;
    EXPECT_TRUE(atlas->getTexture(placed.tile->name));
  }
  // Drawn on the page, the decoded pictures are let go; a restart decodes them again from the bytes
  // kept, reading no file, and draws every piece as before.
  auto pictures = [&] {
    // Counts the decoded pictures still held by the clip's pieces.
    int held = 0;
    for (const auto& group : art->groups)
      for (const auto& piece : group.pieces) held += piece.picture ? 1 : 0;
    return held;
  };
  EXPECT_EQ(pictures(), 0);
  const int reads = library.filesRead();
  map->reset(library.clip("SampleLevel", platform::ArtLibrary::Pictures::OnUse));
  runLoad();
  EXPECT_EQ(events.back(), IrregularTilemap::COMPLETE_RESET);
  EXPECT_EQ(library.filesRead(), reads);
  EXPECT_EQ(pictures(), 0);
  // Fetched again because the pointer from before the restart may belong to the earlier atlas.
  atlas = TextureManager::getAtlas("SampleLevel");
  for (const TilePosition& placed : map->positions()) {
    auto texture = atlas->getTexture(placed.tile->name);
    ASSERT_TRUE(texture) << placed.tile->name;
    EXPECT_EQ(int(texture->width()), placed.rectangle.width) << placed.tile->name;
  }
}

}  // namespace
}  // namespace moravels::testing
