/*
 * Feeds level XML to LevelDescription and checks both the values it yields and the LevelFileError
 * it throws. One test reads a fixture from disk, while most others build the text in memory from
 * Parts, change one piece and pass it on through read() with knownClass as the class check. The
 * shared default pieces form a level that parses, so an error in the table of bad files can be put
 * down to the piece that was spoiled. Error cases compare the wording of the problem, so rewording
 * a message in the parser means changing the table here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "display/irregularTilemap/LevelDescription.h"

using moravels::LevelDescription;
using moravels::LevelFileError;

namespace {

const std::string kGurdok = "kestrova.moravels.entities.moravels.Gurdok";
const std::string kApple = "kestrova.moravels.entities.pushables.Apple";
// Counts as the level's key: a level with only Gurdok and Apple is refused with "the level has no
// key", so nearly every entity list below includes this class.
const std::string kGoal = "kestrova.moravels.entities.map_objects.Goal";

// Matches the full dotted name, case included. The bare "Gurdok" and the lower-case "gurdok" in
// the bad-file table are refused because of this.
bool knownClass(const std::string& name) {
  static const std::set<std::string> known{kGurdok, kApple, kGoal};
  return known.count(name) > 0;
}

// MORAVELS_TEST_FIXTURES has to be defined by the build as a string; wrapping it in std::string
// lets the + operators join the parts.
std::string fixture(const std::string& name) { return std::string(MORAVELS_TEST_FIXTURES) + "/levels/" + name; }

// The params text goes unescaped into a double-quoted attribute, so JSON quotes must be passed in
// as &quot;. The cell is a string rather than a number so that a case can give "1.5" or "-1". The
// row is fixed at 0, which suits the one-row grid.
std::string entity(const std::string& className, const std::string& params = "{}", const std::string& cell = "0") {
  return "<entity className=\"" + className + "\" params=\"" + params + "\" column=\"" + cell + "\" row=\"0\"/>";
}

// A valid 2 x 1 level, piece by piece, so a case can spoil one piece.
struct Parts {
  // Written into both the opening and the closing tag, so another name still gives well-formed XML
  // and reaches the check of the root element.
  std::string root = "LevelInfo";
  std::string data = R"(<data gridModuleSize="20"/>)";
  std::string box0 = R"(<box_0 width="40" height="20" scale="1"/>)";
  // Two columns by one row need two tiles, and entity columns may run from 0 to 1. A case that
  // changes the grid has to change the tiles to match.
  std::string box1234 = R"(<box_1_2_3_4 columns="2" rows="1" width="40" height="20"/>)";
  std::string tiles = R"(<tile isSolid="true"/><tile isKiller="true"/>)";
  std::string entities = entity(kGurdok) + entity(kGoal);
  // Extra elements placed after the entities. Empty by default, since cachedPositions and
  // texturesToProcess may be left out.
  std::string rest;

  // The grid and entities tags are written whatever the fields hold, so clearing one of those
  // fields leaves an empty element, whereas clearing data or a box removes that element entirely.
  std::string text() const {
    return "<" + root + ">" + data + box0 + box1234 + "<grid>" + tiles + "</grid><entities>" + entities +
           "</entities>" + rest + "</" + root + ">";
  }
};

// The path is only a label, as the text comes from memory. The bad-file test expects the same
// label back from fileName() and what().
LevelDescription read(const Parts& parts) {
  return LevelDescription::fromText(parts.text(), "levels/T_info.xml", knownClass);
}

}  // namespace

TEST(LevelDescription, ReadsTheFixtureLevel) {
  const auto level = LevelDescription::readFile(fixture("TinyLevel_info.xml"), knownClass);
  EXPECT_EQ(level.gridModuleSize, 20u);
  EXPECT_EQ(level.box0.width, 100);
  EXPECT_EQ(level.box0.height, 60);
  EXPECT_DOUBLE_EQ(level.box0.scale, 1.0);
  EXPECT_EQ(level.box1234.width, 80);
  EXPECT_EQ(level.box1234.height, 60);
  // The size checks are ASSERTs because the lines after them index into the tiles, and going on
  // with a wrong size could read out of bounds.
  ASSERT_EQ(level.columns, 4);
  ASSERT_EQ(level.rows, 3);
  ASSERT_EQ(level.tiles.size(), 12u);
  EXPECT_TRUE(level.tileAt(3, 0).isSolid);
  EXPECT_FALSE(level.tileAt(2, 0).isSolid);
  EXPECT_TRUE(level.tileAt(2, 1).isKiller);
  EXPECT_TRUE(level.tileAt(3, 1).isScalable);
  EXPECT_TRUE(level.tileAt(1, 2).isDiggable);
  EXPECT_FALSE(level.tileAt(0, 2).isDiggable);

  ASSERT_EQ(level.entities.size(), 3u);  // document order is creation order
  EXPECT_EQ(level.entities[0].className, kGurdok);
  EXPECT_EQ(level.entities[0].params.at("focused"), true);
  EXPECT_EQ(level.entities[1].className, kApple);
  EXPECT_EQ(level.entities[1].column, 1);
  EXPECT_EQ(level.entities[1].row, 1);
  EXPECT_EQ(level.entities[2].params.at("id"), "key1");
  // A JSON null is kept as a key with a null value; at() would throw if the parser dropped it.
  EXPECT_EQ(level.entities[2].params.at("idsToControl"), nullptr);

  EXPECT_EQ(level.texturesToProcess, (std::vector<int>{1, 0}));
  ASSERT_EQ(level.cachedPositions.size(), 3u);
  EXPECT_EQ(level.cachedPositions[1].name, "Rock_100x100_180");
  EXPECT_EQ(level.cachedPositions[1].x, 40);
  EXPECT_EQ(level.cachedPositions[1].y, 40);
  EXPECT_EQ(level.cachedPositions[1].layer, 2u);
  EXPECT_EQ(level.cachedPositions[2].layer, 0u);
}

TEST(LevelDescription, PathOfALevel) {
  EXPECT_EQ(LevelDescription::pathFor("Pack0Level3"), "levels/Pack0Level3_info.xml");
}

// The comparison is exact: other capitals, a leading space, "1" and an empty value all read as
// false without an error, and so does a missing attribute.
TEST(LevelDescription, AFlagIsSetOnlyByExactlyTrue) {
  const std::pair<std::string, bool> cases[] = {
      {R"(isSolid="true")", true},  {R"(isSolid="True")", false},
      {R"(isSolid="TRUE")", false}, {R"(isSolid="1")", false},
      {R"(isSolid="")", false},     {R"(isSolid=" true")", false},
      {R"(isSolid="yes")", false},  {"", false},
  };
  for (const auto& [attribute, solid] : cases) {
    Parts parts;
    // The second, plain tile fills the other cell of the 2 x 1 grid; with one tile the level would
    // be refused.
    parts.tiles = "<tile " + attribute + "/><tile/>";
    EXPECT_EQ(read(parts).tileAt(0, 0).isSolid, solid) << attribute;
  }
}

TEST(LevelDescription, EachAttributeSetsItsOwnFlag) {
  Parts parts;
  parts.box1234 = R"(<box_1_2_3_4 columns="4" rows="1" width="80" height="20"/>)";
  parts.tiles = R"(<tile isSolid="true"/><tile isKiller="true"/><tile isDiggable="true"/><tile isScalable="true"/>)";
  const auto level = read(parts);
  // Row c holds the flags expected of the tile in column c, in the order solid, killer, diggable,
  // scalable. Only the diagonal is true, so two attributes swapped in the parser would show up.
  const bool expected[4][4] = {{true, false, false, false},
                               {false, true, false, false},
                               {false, false, true, false},
                               {false, false, false, true}};
  for (int c = 0; c < 4; ++c) {
    const auto& tile = level.tileAt(c, 0);
    EXPECT_EQ(tile.isSolid, expected[c][0]) << c;
    EXPECT_EQ(tile.isKiller, expected[c][1]) << c;
    EXPECT_EQ(tile.isDiggable, expected[c][2]) << c;
    EXPECT_EQ(tile.isScalable, expected[c][3]) << c;
  }
}

TEST(LevelDescription, TilesAreTakenInDocumentOrderAndExtrasIgnored) {
  Parts parts;
  parts.box1234 = R"(<box_1_2_3_4 columns="2" rows="2" width="40" height="40"/>)";
  // Names and x, y disagree with the order on purpose: the order wins.
  parts.tiles = R"(<tile name="1_1" x="1" y="1"/><tile name="0_0" x="0" y="0" isSolid="true"/>)"
                R"(<tile isKiller="true"/><tile/><tile isSolid="true" isKiller="true"/>)";
  // Tiles fill the grid row by row: with 2 columns, the third tile has index 2 and lands at column
  // 0, row 1. The fifth has no cell and is dropped. It is both solid and killer, so if it replaced
  // the fourth, the last check would fail.
  const auto level = read(parts);
  ASSERT_EQ(level.tiles.size(), 4u);
  EXPECT_FALSE(level.tileAt(0, 0).isSolid);
  EXPECT_TRUE(level.tileAt(1, 0).isSolid);
  EXPECT_TRUE(level.tileAt(0, 1).isKiller);
  EXPECT_FALSE(level.tileAt(1, 1).isKiller);
}

TEST(LevelDescription, ElementOrderDoesNotMatter) {
  Parts parts;
  parts.entities = entity(kGoal, "{}", "0") + entity(kApple, "{&quot;isPrize&quot;:true}", "1");
  // The entities come before the box that sets the number of columns, yet column 1 must still be
  // accepted against the limit taken from that box.
  const std::string text = "<LevelInfo><entities>" + parts.entities + "</entities><grid>" + parts.tiles + "</grid>" +
                           parts.box1234 + parts.box0 + parts.data + "</LevelInfo>";
  const auto level = LevelDescription::fromText(text, "levels/T_info.xml", knownClass);
  ASSERT_EQ(level.entities.size(), 2u);
  EXPECT_EQ(level.entities[0].column, 0);
  EXPECT_EQ(level.entities[1].column, 1);
  EXPECT_EQ(level.entities[1].params.at("isPrize"), true);
  // Leaving out the two optional lists gives empty vectors, not an error.
  EXPECT_TRUE(level.texturesToProcess.empty());
  EXPECT_TRUE(level.cachedPositions.empty());
}

TEST(LevelDescription, BadFilesAreReportedWithTheFileAndTheFault) {
  struct Case {
    const char* label;
    // Edits a fresh copy of the valid level in place, so one case can't affect the next.
    std::function<void(Parts&)> spoil;
    const char* problem;
  };
  // Entities, positions and textures are numbered from 1 in the messages, while columns and rows
  // count from 0: in a grid of 2 columns the highest entity column is 1. The huge grid must fail
  // on its column limit of 1024, before columns times rows is used as a tile count, since
  // 2000000000 squared does not fit in 32 bits.
  const Case cases[] = {
      {"not XML", [](Parts& p) { p.tiles = "<tile>"; }, "not valid XML (line 1"},
      {"wrong root", [](Parts& p) { p.root = "Level"; }, "the root element is not LevelInfo"},
      {"no data", [](Parts& p) { p.data = ""; }, "missing element data"},
      {"no grid size", [](Parts& p) { p.data = "<data/>"; }, "data has no gridModuleSize"},
      {"grid size 0", [](Parts& p) { p.data = R"(<data gridModuleSize="0"/>)"; },
       "data gridModuleSize must be at least 1, not 0"},
      {"grid size text", [](Parts& p) { p.data = R"(<data gridModuleSize="twenty"/>)"; },
       "data gridModuleSize \"twenty\" is not an integer"},
      {"grid size too big", [](Parts& p) { p.data = R"(<data gridModuleSize="99999999999"/>)"; },
       "data gridModuleSize \"99999999999\" is out of range for an integer"},
      {"scale text", [](Parts& p) { p.box0 = R"(<box_0 width="40" height="20" scale="one"/>)"; },
       "box_0 scale \"one\" is not a number"},
      {"scale infinite", [](Parts& p) { p.box0 = R"(<box_0 width="40" height="20" scale="inf"/>)"; },
       "box_0 scale \"inf\" is not a finite number"},
      {"no play box", [](Parts& p) { p.box1234 = ""; }, "missing element box_1_2_3_4"},
      {"no columns", [](Parts& p) { p.box1234 = R"(<box_1_2_3_4 columns="0" rows="1" width="40" height="20"/>)"; },
       "box_1_2_3_4 columns must be at least 1, not 0"},
      {"negative rows", [](Parts& p) { p.box1234 = R"(<box_1_2_3_4 columns="2" rows="-1" width="40" height="20"/>)"; },
       "box_1_2_3_4 rows must be at least 1, not -1"},
      {"too few tiles", [](Parts& p) { p.tiles = "<tile/>"; }, "grid holds 1 tiles, 2 needed for 2 x 1 cells"},
      {"huge grid",
       [](Parts& p) { p.box1234 = R"(<box_1_2_3_4 columns="2000000000" rows="2000000000" width="40" height="20"/>)"; },
       "box_1_2_3_4 columns must be at most 1024, not 2000000000"},
      {"too many rows",
       [](Parts& p) { p.box1234 = R"(<box_1_2_3_4 columns="2" rows="1025" width="40" height="20"/>)"; },
       "box_1_2_3_4 rows must be at most 1024, not 1025"},
      {"huge grid module", [](Parts& p) { p.data = R"(<data gridModuleSize="2147483647"/>)"; },
       "data gridModuleSize must be at most 256, not 2147483647"},
      {"entity left of the grid", [](Parts& p) { p.entities = entity(kGurdok, "{}", "-1") + entity(kGoal); },
       "entity 1 column must be at least 0, not -1"},
      {"entity right of the grid", [](Parts& p) { p.entities = entity(kGurdok) + entity(kGoal, "{}", "2147483647"); },
       "entity 2 column must be at most 1, not 2147483647"},
      {"no entities element", [](Parts& p) { p.entities = ""; }, "the level has no entity"},
      {"no key", [](Parts& p) { p.entities = entity(kGurdok) + entity(kApple); }, "the level has no key"},
      {"unknown class", [](Parts& p) { p.entities += entity("kestrova.moravels.entities.moravels.gurdok"); },
       "entity 3 className \"kestrova.moravels.entities.moravels.gurdok\" is not a known class"},
      {"class without package", [](Parts& p) { p.entities = entity("Gurdok") + entity(kGoal); },
       "entity 1 className \"Gurdok\" is not a known class"},
      {"no class", [](Parts& p) { p.entities = R"(<entity params="{}" column="0" row="0"/>)" + entity(kGoal); },
       "entity 1 has no className"},
      {"params not JSON", [](Parts& p) { p.entities = entity(kGurdok, "{standing:") + entity(kGoal); },
       "entity 1 params \"{standing:\" is not a JSON object"},
      {"params an array", [](Parts& p) { p.entities = entity(kGurdok) + entity(kGoal, "[1,2]"); },
       "entity 2 params \"[1,2]\" is not a JSON object"},
      {"long params cut short",
       [](Parts& p) { p.entities = entity(kGurdok, "[" + std::string(500, '7')) + entity(kGoal); },
       "entity 1 params \"[77777777777777777777777777777777777777777777777777777777777...\" is not a JSON "
       "object"},
      {"params nested too deep",
       [](Parts& p) {
         // The brackets balance, so this is well-formed JSON and only the limit of 64 levels can
         // refuse it. The depth of 100000 would strain a parser that recurses once per level.
         p.entities = entity(kGurdok, "{&quot;a&quot;:" + std::string(100000, '[') + std::string(100000, ']') + "}") +
                      entity(kGoal);
       },
       "[[[[...\" nest deeper than 64 levels"},
      {"params empty", [](Parts& p) { p.entities = entity(kGurdok, "") + entity(kGoal); },
       "entity 1 params \"\" is not a JSON object"},
      {"no params", [](Parts& p) { p.entities = R"(<entity className=")" + kGoal + R"(" column="0" row="0"/>)"; },
       "entity 1 has no params"},
      {"column text", [](Parts& p) { p.entities = entity(kGurdok, "{}", "1.5") + entity(kGoal); },
       "entity 1 column \"1.5\" is not an integer"},
      {"layer too high",
       [](Parts& p) { p.rest = R"(<cachedPositions><position name="a" x="0" y="0" layer="7"/></cachedPositions>)"; },
       "position 1 layer must be 0 to 6, not 7"},
      {"layer negative",
       [](Parts& p) { p.rest = R"(<cachedPositions><position name="a" x="0" y="0" layer="-1"/></cachedPositions>)"; },
       "position 1 layer must be at least 0, not -1"},
      {"position without x",
       [](Parts& p) { p.rest = R"(<cachedPositions><position name="a" y="0" layer="1"/></cachedPositions>)"; },
       "position 1 has no x"},
      {"negative art group",
       [](Parts& p) { p.rest = R"(<texturesToProcess><texture child="0"/><texture child="-2"/></texturesToProcess>)"; },
       "texture 2 child must be at least 0, not -2"},
  };
  for (const auto& c : cases) {
    Parts parts;
    c.spoil(parts);
    try {
      read(parts);
      // ADD_FAILURE records the failure and lets the loop go on, where FAIL would return and skip
      // the remaining cases.
      ADD_FAILURE() << c.label << ": accepted";
    } catch (const LevelFileError& e) {
      EXPECT_EQ(e.fileName(), "levels/T_info.xml") << c.label;
      EXPECT_NE(e.problem().find(c.problem), std::string::npos) << c.label << ": " << e.problem();
      EXPECT_EQ(std::string(e.what()), "levels/T_info.xml: " + e.problem()) << c.label;
    }
  }
}

TEST(LevelDescription, TheXmlErrorNamesItsLine) {
  const std::string text = "<LevelInfo>\n<data gridModuleSize=\"20\"/>\n<grid>\n</LevelInfo>";
  try {
    LevelDescription::fromText(text, "x.xml", knownClass);
    FAIL() << "accepted";
  } catch (const LevelFileError& e) {
    EXPECT_NE(e.problem().find("line 4"), std::string::npos) << e.problem();
  }
}

TEST(LevelDescription, MissingOrUnreadableFiles) {
  const std::string missing = fixture("NoSuchLevel_info.xml");
  try {
    LevelDescription::readFile(missing, knownClass);
    FAIL() << "accepted";
  } catch (const LevelFileError& e) {
    // The path comes back exactly as it was passed in, not shortened to the file name.
    EXPECT_EQ(e.fileName(), missing);
    EXPECT_EQ(e.problem(), "cannot be opened");
  }
  // A directory exists and may even open on some platforms, so the failure can come at the read
  // instead. Only the exception type is checked, not the wording.
  EXPECT_THROW(LevelDescription::readFile(std::string(MORAVELS_TEST_FIXTURES) + "/levels", knownClass), LevelFileError);
}

TEST(LevelDescription, AnEmptyClassCheckAcceptsEveryName) {
  Parts parts;
  parts.entities = entity("any.Thing") + entity(kGoal);
  // The empty braces stand for no class check, so a name outside the known set gets through. The
  // goal entity is still there to serve as the key.
  EXPECT_EQ(LevelDescription::fromText(parts.text(), "t.xml", {}).entities[0].className, "any.Thing");
}
