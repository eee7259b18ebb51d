// Runs the level compiler and the simulator on bad input as a shell would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/UniqueTempFolder.h"

namespace fs = std::filesystem;

namespace {

// One command line with the exit code and message expected of it. An empty said is found in any
// output, so such a case checks just the exit code and the absence of raw escape bytes.
struct Case {
  std::string args;
  int exitCode;
  std::string said;
};

struct Outcome {
  // Stays distinct from the codes 0, 1 and 2 that the cases expect, so a tool ended by a signal
  // fails its case.
  int exitCode = -1;
  std::string err;
};

class ToolsCli : public ::testing::Test {
 protected:
  // Runs the command through the shell, drops stdout and reads stderr back from a file. The
  // redirection truncates that file on each run, so no text carries over from the case before.
  Outcome run(const std::string& command) {
    const fs::path errFile = dir / "stderr.txt";
    int status = std::system((command + " >/dev/null 2>'" + errFile.string() + "'").c_str());
    std::ifstream in(errFile);
    std::stringstream text;
    text << in.rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
  }
  // Each case's exit code and message; no raw control byte reaches the terminal.
  void expectCases(const std::string& exe, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.args);
      Outcome r = run("'" + exe + "' " + c.args);
      EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
      EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
      EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "raw bytes in: " << r.err;
    }
  }
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  }

  testing_support::UniqueTempFolder folder{"moravels-tools-cli"};
  // Bound to folder's path, so folder has to stay declared above it: members are initialised in
  // declaration order.
  const fs::path& dir = folder.path();
};

}  // namespace

TEST_F(ToolsCli, LevelcNamesWhatIsWrongWithItsInput) {
  const fs::path out = dir / "out";
  // ESC followed by [2J clears a terminal. The tool must print it as the visible text \x1b.
  const fs::path raw = write("raw.level", "id: Raw\n\x1b[2Jwipe: 1\n");
  // Exit code 2 goes with a bad command line, 1 with an input that was named properly but cannot
  // be used.
  expectCases(LEVELC_EXE,
              {
                  {"--out", 2, "levelc: --out needs a folder"},
                  {"--out '" + out.string() + "' --solutions", 2, "levelc: --solutions needs a folder"},
                  {"--out '" + out.string() + "' '" + dir.string() + "'", 1,
                   dir.string() + ": is a folder, not a level source"},
                  {"--out '" + out.string() + "' '" + raw.string() + "'", 1, "unknown key \"\\x1b[2Jwipe\""},
              });
}

TEST_F(ToolsCli, SimulatorNamesWhatIsWrongWithItsInput) {
  const std::string base = "--app-dir '" MORAVELS_APP_DIR "' --level Pack3Level6 ";
  // The coordinates are the two ends of a 32-bit int, where careless arithmetic on a tap position
  // would overflow.
  const fs::path script = write("taps.txt", "0 tap 2147483647 2147483647\n1 tap -2147483648 0\n");
  const fs::path raw = write("raw.txt", "0 jump\x1b[2J\n");
  expectCases(
      SIM_EXE,
      {
          {base + "--script '" + dir.string() + "'", 1, dir.string() + ": is a folder, not a script"},
          {base + "--script '" + script.string() + "' --ticks soon", 2, "--ticks \"soon\" is not a whole number"},
          {base + "--script '" + script.string() + "' --ticks 100000000", 2, "--ticks \"100000000\" is not"},
          {base + "--script '" + script.string() + "' --ticks 99999999999999999999", 2, "is not a whole number"},
          {base + "--script '" + script.string() + "' --seed -1", 2, "--seed \"-1\" is not"},
          {base + "--script '" + raw.string() + "'", 1, "unknown command \"jump\\x1b[2J\""},
          // Taps far off the grid hit nothing.
          {base + "--script '" + script.string() + "' --ticks 5", 0, ""},
      });
}
