// The layer check that the build runs before the game's libraries: it must stop a backward include.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/UniqueTempFolder.h"

namespace fs = std::filesystem;

namespace {

// The tests write small source trees into a temporary folder, run the CMake layer script on them
// with a layer table, and judge its exit code and output. Both go through runCheck: the first by
// way of runTwoLayers, which supplies a table of two made-up layers, the second with the game's
// own table. Every case builds its own folder, so the script sees just that case's files. A case
// with a null fault must be accepted; the others must fail with output that contains the fault
// text.
struct Check {
  int exitCode;
  std::string output;
};

// Makes missing parent folders and replaces old content. The stream is a temporary, closed at the
// end of its statement, so the text is on disk before the script starts.
void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

using Files = std::vector<std::pair<std::string, std::string>>;

// Runs the check on the files, laid under the folder's src/, with a layer table.
Check runCheck(const testing_support::UniqueTempFolder& folder, const Files& files, const std::string& table) {
  const fs::path root = folder / "src";
  for (const auto& [name, text] : files) write(root / name, text);
  write(folder / "table.cmake", table);
  const fs::path out = folder / "out.txt";
  // The -D definitions have to stand before -P, or the script would not see them. Stderr is joined
  // to stdout because CMake prints its errors there.
  const std::string command = "'" MORAVELS_CMAKE_COMMAND "' -DTABLE='" + (folder / "table.cmake").string() +
                              "' -DROOT='" + root.string() +
                              "' -P '" MORAVELS_SOURCE_DIR "/cmake/CheckLayers.cmake' >'" + out.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  // An abnormal end gives -1, which the accepting cases reject.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

// Two layers: "low" owns base/ and the class shared/Low and builds lowSource, "high" owns top/ and shared/.
Check runTwoLayers(const testing_support::UniqueTempFolder& folder, const Files& files, const std::string& lowSource) {
  // lowSource is made absolute under the folder's src/: "base/A.cpp" is listed as
  // <folder>/src/base/A.cpp. The shared folder belongs to high while the class shared/Low belongs
  // to low, so the table also covers one folder split between two layers.
  return runCheck(folder, files,
                  "set(LAYERS low high)\n"
                  "set(LAYER_low_FOLDERS base)\nset(LAYER_low_CLASSES shared/Low)\nset(LAYER_low_SOURCES \"" +
                      (folder / "src" / lowSource).string() +
                      "\")\n"
                      "set(LAYER_high_FOLDERS top shared)\nset(LAYER_high_CLASSES)\nset(LAYER_high_SOURCES \"\")\n");
}

TEST(LayerCheck, AcceptsIncludesDownwardAndStopsEveryOtherKind) {
  struct Case {
    const char* what;
    Files files;
    const char* fault;  // null: the check passes
    // Last in the struct so that a case can leave it out; just the wrong-library case sets it, to
    // "top/B.cpp".
    const char* lowSource = "base/A.cpp";
  };
  // The accepted case also names <vector> and platform/x.h, which the tree does not hold, and
  // reaches top/B.h by its short name. The second case puts spaces around the # to show that such
  // a line still counts as an include.
  const std::vector<Case> cases = {
      {"downward and sideways",
       {{"base/A.cpp",
         "#include \"base/A.h\"\n#include \"shared/Low.h\"\n#include <vector>\n#include \"platform/x.h\"\n"},
        {"base/A.h", "#pragma once\n"},
        {"shared/Low.h", "#pragma once\n"},
        {"top/B.cpp", "#include \"base/A.h\"\n#include \"B.h\"\n#include \"shared/Up.h\"\n"},
        {"top/B.h", "#pragma once\n"},
        {"shared/Up.h", "#pragma once\n"}},
       nullptr},
      {"a lower file names a higher header",
       {{"base/A.cpp", "#include \"base/A.h\"\n  #  include \"top/B.h\"\n"}, {"base/A.h", ""}, {"top/B.h", ""}},
       "src/base/A.cpp: includes top/B.h of the layer 'high', above its own layer 'low'"},
      {"a lower class beside higher ones includes its neighbour by its short name",
       {{"base/A.cpp", ""}, {"shared/Low.h", "#include \"Up.h\"\n"}, {"shared/Up.h", ""}},
       "src/shared/Low.h: includes Up.h of the layer 'high'"},
      {"a folder no layer owns", {{"base/A.cpp", ""}, {"stray/C.h", ""}}, "src/stray/C.h: belongs to no layer"},
      {"a source built into the wrong library",
       {{"base/A.cpp", ""}, {"top/B.cpp", ""}},
       "src/top/B.cpp: built into moravels_low, but its layer is another",
       "top/B.cpp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::UniqueTempFolder folder("moravels-layers");
    const Check check = runTwoLayers(folder, c.files, c.lowSource);
    if (!c.fault) {
      EXPECT_EQ(check.exitCode, 0) << check.output;
    } else {
      EXPECT_NE(check.exitCode, 0);
      EXPECT_NE(check.output.find(c.fault), std::string::npos) << check.output;
    }
  }
}

// The game's own table, on stand-in files (the libraries' sources left out): the entity base and the rules of a
// play sit below the kinds, and the kinds below the screens.
TEST(LayerCheck, TheGameKeepsTheEntityBaseBelowTheKinds) {
  // The loop comes after the include because LAYERS is set there. Emptying each source list leaves
  // the script with just the files written by the case.
  const std::string table = std::string("include(\"" MORAVELS_LAYER_TABLE "\")\n") +
                            "foreach(layer ${LAYERS})\n  set(LAYER_${layer}_SOURCES \"\")\nendforeach()\n";
  struct Case {
    const char* file;
    const char* header;
    const char* fault;  // null: the check passes
  };
  // The direction is tested from both sides: Pushable.cpp may include entity/Entity.h, while
  // Entity.cpp including Pushable.h must fail.
  const std::vector<Case> cases = {
      {"entities/pushables/Pushable.cpp", "entity/Entity.h", nullptr},
      {"entities/moravels/Moravel.h", "entity/Creature.h", nullptr},
      {"entity/PlaySession.cpp", "app/Input.h", nullptr},
      {"entity/Entity.cpp", "entities/pushables/Pushable.h",
       "src/entity/Entity.cpp: includes entities/pushables/Pushable.h of the layer 'entities', above its own layer "
       "'entity'"},
      {"entity/PlaySession.cpp", "entities/moravels/Moravel.h", "of the layer 'entities'"},
      {"app/Input.cpp", "entities/moravels/Moravel.h", "of the layer 'entities'"},
      {"entities/EntityClasses.cpp", "screens/GameScreen.h", "of the layer 'screens'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " includes " + c.header);
    testing_support::UniqueTempFolder folder("moravels-layers");
    // The header is written too, empty, so that both ends of the include exist in the tree.
    const Check check =
        runCheck(folder, {{c.file, std::string("#include \"") + c.header + "\"\n"}, {c.header, ""}}, table);
    if (!c.fault) {
      EXPECT_EQ(check.exitCode, 0) << check.output;
    } else {
      EXPECT_NE(check.exitCode, 0);
      // The fault may be a fragment, so most cases pin down just the layer that the message names.
      EXPECT_NE(check.output.find(c.fault), std::string::npos) << check.output;
    }
  }
}

}  // namespace
