// The frame-length table is read and checked whole before anything is drawn.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "FrameTable.h"

using assetgen::FrameTable;
using assetgen::FrameTableError;

// Both tests hand JSON text to FrameTable::parse along with a file name for its messages. The
// first looks lists up by entity, family and name, or by a top-level name; the second gives tables
// with one fault each and expects a FrameTableError that names the file and the offending value.
TEST(FrameTable, AnEntityFallsBackOnItsFamilyAndTopLevelListsStandAlone) {
  const auto table = FrameTable::parse(R"({"about": "notes",
      "creature": {"idle": [14, 8], "step1": [2, 2]}, "Gurdok": {"idle": [3]}, "prize_taken": [2, 1000]})",
                                       "frames.json");
  // The entity's own list replaces the family's whole: [3], not [14, 8]. Only a name the entity
  // lacks, such as step1, is taken from the family.
  EXPECT_EQ(table.lengths("Gurdok", "creature", "idle"), (std::vector<int>{3}));
  EXPECT_EQ(table.lengths("Gurdok", "creature", "step1"), (std::vector<int>{2, 2}));
  EXPECT_EQ(table.list("prize_taken"), (std::vector<int>{2, 1000}));
  // A name that neither holds throws instead of giving an empty list, and so does asking for
  // "creature", an object, as a list.
  EXPECT_THROW(table.lengths("Gurdok", "creature", "dig1"), FrameTableError);
  EXPECT_THROW(table.list("creature"), FrameTableError);
  EXPECT_THROW(FrameTable::load(MORAVELS_SOURCE_DIR "/content/entities/none.json"), FrameTableError);
}

TEST(FrameTable, RefusesWhatTheGameCouldNotHoldNamingTheFileAndValue) {
  // Builds 1 + 256 = 257 ones, the count the last case expects in the message.
  std::string many = "[1";
  for (int i = 0; i < 256; ++i) many += ", 1";
  many += "]";
  struct Case {
    std::string text;
    std::string says;
  };
  // 18446744073709551615 is the largest unsigned 64-bit value and must be printed unchanged, not
  // wrapped to a negative. The control character in a key must come out escaped as \x01.
  for (const Case& c : {
           Case{R"({"a": {"idle": [2147483647]}})", "2147483647"},
           Case{R"({"a": {"idle": [0]}})", "the length 0"},
           Case{R"({"a": {"idle": [-3]}})", "the length -3"},
           Case{R"({"a": {"idle": [1.5]}})", "the length 1.5"},
           Case{R"({"a": {"idle": [18446744073709551615]}})", "18446744073709551615"},
           Case{R"({"a": {"idle": []}})", "\"idle\" is an empty list"},
           Case{R"({"a": {"idle": 3}})", "\"a\" \"idle\" is not a list"},
           Case{R"({"a": 3})", "\"a\" is neither"},
           Case{R"({"a\u0001": 3})", "\"a\\x01\""},
           Case{R"({"a": {"idle": [[[1]]]}})", "nests deeper"},
           Case{R"([1, 2])", "not an object"},
           Case{R"({"a": )", "not JSON"},
           Case{R"({"a": {"idle": )" + many + "}}", "257 frames"},
       }) {
    try {
      // A refusal jumps past the next line; reaching it means the table was accepted.
      FrameTable::parse(c.text, "frames.json");
      ADD_FAILURE() << "accepted " << c.text;
    } catch (const FrameTableError& e) {
      const std::string what = e.what();
      EXPECT_TRUE(what.starts_with("frames.json")) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}
