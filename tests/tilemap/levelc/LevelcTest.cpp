/*
 * Runs level sources through the compiler and reads the output back with the game's own level
 * reader, then feeds it broken sources and expects each to be refused. Text becomes a LevelSource
 * through readSource or parseSource, checkLevel throws SourceError on a broken rule, and
 * compileLevel writes an info XML and an art folder with art.json under the output folder it is
 * given. The refusal tests start from one of two valid texts and edit them by exact string match,
 * so those texts and the edits have to change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <fstream>
#include "ArtGroups.h"
#include "LevelCompiler.h"
#include "LevelSource.h"
#include "display/irregularTilemap/LevelDescription.h"
#include "display/irregularTilemap/TileTextureName.h"

#include <nlohmann/json.hpp>

namespace levelc {
namespace {

namespace fs = std::filesystem;

const char* kSmall = R"(theme: sky
map:
....
#DD#
end
entities:
Gurdok 0 0
Goal 1 0
Apple 2 0 {"isPrize": true}
end
solution:
0 select gurdok
5 press right  # walk
end
)";

TEST(LevelcTest, EveryLevelSourceCompilesAndReadsBackAsTheGameReadsIt) {
  // The process id in the folder name keeps test processes that run at the same time from writing
  // into each other's output.
  const fs::path out = fs::temp_directory_path() / ("levelc_all_" + std::to_string(::getpid()));
  int sources = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(MORAVELS_SOURCE_DIR) / "content/levels")) {
    if (entry.path().extension() != ".level") continue;
    ++sources;
    SCOPED_TRACE(entry.path().string());
    LevelSource source = readSource(entry.path().string());
    ASSERT_NO_THROW(compileLevel(source, out.string()));
    auto level = moravels::LevelDescription::readFile((out / "levels" / (source.id + "_info.xml")).string(), nullptr);
    const fs::path art = out / "levels/LevelsAssets" / source.id;
    nlohmann::json clip = nlohmann::json::parse(std::ifstream(art / "art.json"));
    // Names of all textures the art can supply, gathered over the groups the level loads and
    // compared at the end with the names its positions ask for.
    std::set<std::string> drawn;
    for (int child : level.texturesToProcess) {
      long area = 0;
      int artPieces = 0;
      for (const auto& piece : clip["groups"].at(std::size_t(child))["pieces"]) {
        // Pieces of another kind count neither towards the area nor as a drawn texture.
        if (piece["kind"] != "art") continue;
        area += piece["bounds"][2].get<long>() * piece["bounds"][3].get<long>();
        ++artPieces;
        EXPECT_LE(piece["bounds"][2].get<double>(), 1024);
        EXPECT_LE(piece["bounds"][3].get<double>(), 1024);
        EXPECT_TRUE(fs::exists(art / piece["image"].get<std::string>()));
        // The name is built from class, scale and rotation with the game's own function, so a
        // position matches only if the compiler and the game agree on that naming.
        drawn.insert(moravels::tileTextureName(piece["className"].get<std::string>(), piece["scaleX"], piece["scaleY"],
                                               piece["rotation"]));
      }
      // A group is captured within one load tick: small, unless it is one big piece.
      if (artPieces > 1) {
        // The budget covers the sum of the pieces: a single piece may exceed it, since it cannot
        // be split between groups, but two or more together may not.
        EXPECT_LE(area, ART_GROUP_PIXELS) << "group " << child;
      }
    }
    for (const auto& position : level.cachedPositions) EXPECT_TRUE(drawn.count(position.name)) << position.name;
    EXPECT_FALSE(source.solution.empty());
  }
  // Without this the test would pass on an empty folder, having compiled nothing.
  EXPECT_GT(sources, 0);
  fs::remove_all(out);
}

// artGroupSizes walks the areas in order and returns how many consecutive pieces go into each
// group. With a budget of 100, areas 40, 40, 20, 40 fill the first group to exactly 100 and push
// the last piece into a second, giving 3 and 1. Pieces are not reordered to fill gaps: in 10, 150,
// 10 the two small ones stay apart.
TEST(LevelcTest, ArtGroupsStayWithinTheirPixelBudget) {
  struct Case {
    std::vector<long> areas;
    long budget;
    std::vector<std::size_t> sizes;
  } cases[] = {
      {{}, 100, {}},
      {{40, 40, 20, 40}, 100, {3, 1}},  // exactly the budget still fits
      {{40, 70, 30}, 100, {1, 2}},      // the next piece would overflow: a new group
      {{150, 10, 10}, 100, {1, 2}},     // too big for any group: alone
      {{10, 150, 10}, 100, {1, 1, 1}},
      {{0, 0, 100, 0}, 100, {4}},  // empty pieces cost nothing
  };
  for (const Case& c : cases) EXPECT_EQ(artGroupSizes(c.areas, c.budget), c.sizes);

  // A level of solid rock under one open row: 12 chunks of about 200 x 200 make more than one group.
  const fs::path out = fs::temp_directory_path() / ("levelc_groups_" + std::to_string(::getpid()));
  const fs::path file = out / "Wide.level";
  // Opening an output file does not create its folder, so the folder has to exist before the
  // source is written.
  fs::create_directories(out);
  std::string map;
  // At 20 px a cell, 40 x 30 cells make 800 x 600 px. Row 0 is open, so the rock is 580 px tall
  // and splits into 4 x 3 chunks.
  for (int row = 0; row < 30; ++row) map += std::string(40, row == 0 ? '.' : '#') + "\n";
  // The unnamed stream closes at the end of this statement, so the text is on disk before
  // readSource opens the file.
  std::ofstream(file) << "theme: sky\nmap:\n"
                      << map
                      << "end\nentities:\nGurdok 0 0\nGoal 1 0\nApple 2 0 {\"isPrize\": true}\nend\n"
                         "solution:\n0 select gurdok\nend\n";
  compileLevel(readSource(file.string()), out.string());
  nlohmann::json clip = nlohmann::json::parse(std::ifstream(out / "levels/LevelsAssets/Wide/art.json"));
  std::size_t terrainGroups = 0, pieces = 0;
  for (const auto& group : clip["groups"]) {
    if (group["name"].get<std::string>().starts_with("terrain_")) ++terrainGroups;
    for (const auto& piece : group["pieces"]) {
      if (piece["kind"] != "art") continue;
      ++pieces;
      EXPECT_LE(piece["bounds"][2].get<int>(), FAR_PIECE_SIDE);
      EXPECT_LE(piece["bounds"][3].get<int>(), FAR_PIECE_SIDE);
    }
  }
  EXPECT_GE(terrainGroups, 2u);
  // The 800 x 600 sky in 512 px squares, and the rock chunks.
  EXPECT_EQ(pieces, 4u + 12u);
  auto level = moravels::LevelDescription::readFile((out / "levels/Wide_info.xml").string(), nullptr);
  // Each group in art.json must also be listed in the level, or the game would never process it.
  EXPECT_EQ(level.texturesToProcess.size(), clip["groups"].size());
  fs::remove_all(out);
}

TEST(LevelcTest, ReadsCellsEntitiesAndSolution) {
  LevelSource level = parseSource(kSmall, "small.level");
  EXPECT_EQ(level.columns(), 4);
  EXPECT_TRUE(cellFlags(level.cell(1, 1)).diggable);
  ASSERT_EQ(level.entities.size(), 3u);
  EXPECT_EQ(level.entities[0].className, "kestrova.moravels.entities.moravels.Gurdok");
  // The source gives Gurdok no parameters: focused and facing are defaults filled in by the
  // parser.
  EXPECT_EQ(level.entities[0].params["focused"], false);
  EXPECT_EQ(level.entities[0].params["facing"], "Right");
  EXPECT_EQ(level.entities[2].params["isPrize"], true);
  // The trailing "# walk" adds no command of its own.
  EXPECT_EQ(level.solution.size(), 2u);
}

TEST(LevelcTest, RefusesBrokenSources) {
  const std::string base = kSmall;
  // Replaces the first occurrence of cut, or deletes it when no replacement is given. If cut is no
  // longer in the text, replace throws std::out_of_range, so an outdated case fails instead of
  // testing the unedited source.
  auto without = [&](const std::string& cut, const std::string& with = "") {
    std::string text = base;
    text.replace(text.find(cut), cut.size(), with);
    return text;
  };
  // The problem is a fragment of the expected message. Some cases sit on a limit: 2147483647 is
  // the largest 32-bit int, so a range check that adds to the column would overflow, and 1025
  // cells is one past the largest side. With the second row kept, the long row fails as a width
  // mismatch; with it gone, as a map too wide.
  struct Case {
    std::string text;
    const char* problem;
  } cases[] = {
      {without("#DD#", "#Dx#"), "not a cell"},
      {without("#DD#", "#DD"), "map row"},
      {without("Gurdok 0 0", "Nobody 0 0"), "not an entity class"},
      {without("Gurdok 0 0", "Gurdok 0 0 {\"speed\": 2}"), "no parameter"},
      {without("5 press right", "5 press jump"), "not a solution command"},
      {without("Goal 1 0\n"), "no key"},
      {without("{\"isPrize\": true}", "{\"isPrize\": false}"), "no prize"},
      {without("Apple 2 0", "Cuete 2 0"), "no prize"},  // a firecracker is never a prize
      {without("Apple 2 0", "Apple 9 0"), "outside the map"},
      {without("Apple 2 0", "Apple 2147483647 0"), "bad.level:9: entity at 2147483647,0 lies outside the map"},
      {without("theme: sky", "far: 100000x100000"), "far must be at most 4096 px a side, not \"100000x100000\""},
      {without("....\n", std::string(1025, '.') + "\n"), "map row of 4 cells, the first row has 1025"},
      {without("....\n#DD#\n", std::string(1025, '.') + "\n"), "the map is 1025 x 1 cells, more than 1024 a side"},
      {without("{\"isPrize\": true}", "{\"isPrize\": " + std::string(100, '[') + std::string(100, ']') + "}"),
       "nest too deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    try {
      // Parsing and checking share the try block because a case does not say which of the two has
      // to refuse it.
      LevelSource level = parseSource(c.text, "bad.level");
      checkLevel(level, {});
      ADD_FAILURE() << "accepted";
    } catch (const SourceError& e) {
      EXPECT_NE(std::string(e.what()).find("bad.level"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
}

// Every entity here writes what it must; each case breaks one rule, and the error
// names the line that holds the mark.
const char* kPlayable = R"(theme: sky
map:
........
.V......
.V......
########
end
entities:
Gurdok 0 2
Tolbo 1 0
Goal 3 2
Apple 4 2 {"isPrize": true}
Crate 7 2 {"isPrize": false}
FloorButton 6 2 {"facing": "Right", "standing": "floor"}
Sign 2 2 {"idsToControl": "Dig,Gurdok"}
Wasp 5 0 {"moveX": 2, "doPatrol": true}
Door 0 0 {"activateByCollision": false}
Helpgurdokdig 2 0 {"activateByCollision": false}
end
)";

TEST(LevelcTest, RefusesUnplayableSources) {
  using Edits = std::vector<std::pair<std::string, std::string>>;
  // Edits apply one after another, each to the first match in the text left by those before it.
  auto edited = [](const Edits& edits) {
    std::string text = kPlayable;
    for (const auto& [cut, with] : edits) text.replace(text.find(cut), cut.size(), with);
    return text;
  };
  // Only the last entity line is directly followed by "end", so this match appends the new entity
  // at the end of the list.
  auto adding = [&](const std::string& entity) { return edited({{"false}\nend", "false}\n" + entity + "\nend"}}); };
  const std::string facingLeft = "\"facing\": \"Left\"", onRoof = "\"standing\": \"roof\"";
  // Still playable: the crate in the button's zone, the key just outside it, whichever way it faces, and a
  // wasp that moves at random.
  for (const std::string& text :
       {std::string(kPlayable), edited({{"Goal 3 2", "Goal 5 1"}}), edited({{"Goal 3 2", "Goal 6 3"}}),
        edited({{"\"doPatrol\": true", "\"doPatrol\": false"}}),
        edited({{"\"facing\": \"Right\"", facingLeft}, {"Goal 3 2", "Goal 7 1"}})}) {
    EXPECT_NO_THROW(checkLevel(parseSource(text, "good.level"), {})) << text;
  }
  // The zone turns with the button. At 6,2 on the floor facing Right it holds 6,1, 7,1 and 7,2 but
  // neither 5,1 nor 6,3; facing Left it holds 5,1 and no longer 7,1; on the roof it reaches 7,3.
  // The crate at 7,2 is allowed there, a lever on the same cell is not.
  struct Case {
    std::string text;
    const char* mark;  // text on the line the error names
    const char* problem;
  } cases[] = {
      {adding("Goal 5 2"), "Goal 5 2", "a second key"},
      {adding("Tolbo 5 2"), "Tolbo 5 2", "a second Tolbo"},
      {adding("Mango 5 2"), "Mango 5 2", "does not write \"isPrize\""},
      {edited({{"\"isPrize\": false", "\"isPrize\": \"no\""}}), "Crate", "true or false"},
      {edited({{"\"moveX\": 2, ", ""}}), "Wasp", "does not write \"moveX\""},
      {edited({{", \"doPatrol\": true", ""}}), "Wasp", "does not write \"doPatrol\""},
      {edited({{"\"doPatrol\": true", "\"doPatrol\": 0"}}), "Wasp", "true or false"},
      {edited({{"Door 0 0 {\"activateByCollision\": false}", "Door 0 0"}}), "Door", "\"activateByCollision\""},
      {edited({{"Helpgurdokdig 2 0 {\"activateByCollision\": false}", "Helpgurdokdig 2 0"}}), "Help",
       "\"activateByCollision\""},
      {edited({{"Dig,Gurdok", "Digging,Gurdok"}}), "Sign", "\"Digging\" is not a help topic"},
      {edited({{"Dig,Gurdok", " Dig"}}), "Sign", "not a help topic"},
      {edited({{"Sign 2 2 {\"idsToControl\": \"Dig,Gurdok\"}", "Sign 2 2"}}), "Sign", "not a help topic"},
      {edited({{"Goal 3 2", "Goal 7 1"}}), "Goal", "zone of the floor button"},
      {edited({{"Sign 2 2", "Sign 6 1"}}), "Sign", "zone of the floor button"},
      {adding("Lever 7 2"), "Lever", "zone of the floor button"},
      {edited({{"\"facing\": \"Right\"", facingLeft}, {"Goal 3 2", "Goal 5 1"}}), "Goal", "zone of the floor button"},
      {edited({{"\"standing\": \"floor\"", onRoof}, {"Goal 3 2", "Goal 7 3"}}), "Goal", "zone of the floor button"},
      {edited({{".V......\n.V......", "........\n.V......"}}), ".V......", "one cell high"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    // The first match decides the expected line, so a mark for an added entity carries its
    // coordinates: plain "Goal" would find the original key.
    const std::size_t at = c.text.find(c.mark);
    ASSERT_NE(at, std::string::npos);
    // The line number is one more than the newlines before the mark: "Goal" in the unedited text
    // has ten before it, so the error must start with "bad.level:11: ".
    const std::string where =
        "bad.level:" + std::to_string(1 + std::count(c.text.begin(), c.text.begin() + long(at), '\n')) + ": ";
    try {
      checkLevel(parseSource(c.text, "bad.level"), {});
      ADD_FAILURE() << "accepted";
    } catch (const SourceError& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with(where)) << e.what() << " (expected " << where << ")";
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
}

// The other refusal tests pass no art groups; here the level itself is valid, as the first check
// shows, so the group alone causes each refusal. A width of 1025 is one pixel past the 1024
// allowed to a piece.
TEST(LevelcTest, RefusesUndrawnTexturesAndOversizedPieces) {
  LevelSource level = parseSource(kSmall, "art.level");
  ArtGroupOut group{"terrain", {{"Rock", "rock.png", 0, 0, 20, 20, 2}}};
  EXPECT_NO_THROW(checkLevel(level, {group}));
  ArtGroupOut flat{"terrain", {{"Flat", "flat.png", 0, 0, 0, 20, 2}}};  // placed, but it draws nothing
  EXPECT_THROW(checkLevel(level, {flat}), SourceError);
  ArtGroupOut big{"terrain", {{"Big", "big.png", 0, 0, 1025, 20, 2}}};
  EXPECT_THROW(checkLevel(level, {big}), SourceError);
}

}  // namespace
}  // namespace levelc
