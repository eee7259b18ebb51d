// Runs the game executable as a player's shell would.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/UniqueTempFolder.h"

namespace fs = std::filesystem;

namespace {

// Each test starts the built executable through the shell, waits for it to end, and judges it by
// its exit code, its captured stdout and stderr, and the files it leaves behind. The fixture makes
// a temporary folder for the running test; the two capture files go there, and so does the data
// folder that most tests name with --data-dir. run() overwrites the captures on each call, so a
// test that starts the game several times reads the results from the returned values, not from the
// files.
struct RunResult {
  // Stays nonzero when the command did not exit normally, so such a run cannot pass for a success.
  int exitCode = -1;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string, so a lost capture shows up as a failed
// text search.
std::string slurp(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AppCli : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::make_unique<testing_support::UniqueTempFolder>(
        "moravels-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    dir = folder->path();
  }

  RunResult run(const std::string& args) {
    fs::path outFile = dir / "stdout.txt", errFile = dir / "stderr.txt";
    // The executable and capture paths are quoted here, but args goes to the shell as it is and is
    // split there; callers put their own quotes around paths.
    std::string command = "'" MORAVELS_EXE "' " + args + " >'" + outFile.string() + "' 2>'" + errFile.string() + "'";
    int status = std::system(command.c_str());
    RunResult r;
    // system() returns a wait status, not the exit code: on Linux exit(1) arrives as 256, which
    // WEXITSTATUS turns back into 1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(outFile);
    r.err = slurp(errFile);
    return r;
  }

  std::unique_ptr<testing_support::UniqueTempFolder> folder;
  fs::path dir;
};

TEST_F(AppCli, HeadlessRunWritesANonBlankScreenshot) {
  fs::path shot = dir / "shot.png";
  RunResult r = run("--headless --window 320x200 --quit-after 1 --data-dir '" + (dir / "data").string() +
                    "' --screenshot '" + shot.string() + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_TRUE(fs::exists(shot)) << r.err;
  EXPECT_NE(r.err.find("random seed: "), std::string::npos) << r.err;  // the run can be replayed

  SDL_Surface* loaded = IMG_Load(shot.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // Converted to four bytes a pixel whatever the file's own format, because the loop below steps
  // by x * 4 and reads 32 bits at a time.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 320);
  EXPECT_EQ(rgba->h, 200);
  std::set<std::uint32_t> colours;
  // Every fourth pixel both ways gives 80 * 50 = 4000 samples. Rows are found by pitch, which may
  // be larger than w * 4.
  for (int y = 0; y < rgba->h; y += 4)
    for (int x = 0; x < rgba->w; x += 4)
      colours.insert(*reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgba->pixels) +
                                                             y * rgba->pitch + x * 4));
  SDL_FreeSurface(rgba);
  // A drawn scene has many colours; a blank or cleared frame has one or two.
  EXPECT_GT(colours.size(), 20u);
}

TEST_F(AppCli, BadOptionsPrintUsageAndFail) {
  // In order: an unknown option, a size with one number, a time that is not a number, and an
  // option without its value.
  const char* bad[] = {"--no-such-option", "--window 12", "--quit-after later", "--app-dir"};
  for (const char* args : bad) {
    RunResult r = run(args);
    EXPECT_NE(r.exitCode, 0) << args;
    EXPECT_NE(r.err.find("usage:"), std::string::npos) << args << ": " << r.err;
  }
  RunResult help = run("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--fullscreen"), std::string::npos) << help.out;
  RunResult version = run("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "moravels " MORAVELS_VERSION "\n");
}

TEST_F(AppCli, AFolderWithoutTheAssetsFailsNamingIt) {
  fs::create_directories(dir / "empty");
  RunResult r = run("--headless --quit-after 0.1 --data-dir '" + (dir / "data").string() + "' --app-dir '" +
                    (dir / "empty").string() + "'");
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("no game assets in " + (dir / "empty").string()), std::string::npos) << r.err;
}

TEST_F(AppCli, AMissingApplicationFolderIsNamed) {
  RunResult r = run("--headless --quit-after 0.1 --app-dir '" + (dir / "nowhere").string() + "'");
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.err.find("nowhere"), std::string::npos) << r.err;
}

TEST_F(AppCli, ADataFolderThatCannotBeUsedFailsNamingIt) {
  // A plain file stands where the data folder should be. The second path runs through that file,
  // so it cannot be created either.
  std::ofstream(dir / "plain") << "x";
  for (const fs::path& data : {dir / "plain", dir / "plain" / "sub"}) {
    RunResult r = run("--headless --quit-after 0.1 --data-dir '" + data.string() + "'");
    EXPECT_EQ(r.exitCode, 1) << data << ": " << r.err;
    EXPECT_NE(r.err.find("--data-dir " + data.string() + ": "), std::string::npos) << r.err;
  }
}

// A second copy of the game plays on without saving, and says so.
TEST_F(AppCli, ADataFolderInUseIsOnlyRead) {
  fs::create_directories(dir / "data");
  // flock ties the lock to this open of the folder, so a separate open in another process is
  // refused it until held is closed after the run.
  int held = ::open((dir / "data").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  RunResult r = run("--headless --window 64x64 --quit-after 0.3 --data-dir '" + (dir / "data").string() + "'");
  ::close(held);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("in use by another copy of the game"), std::string::npos) << r.err;
  // Entries without an extension may exist; a file with one fails the test.
  for (const auto& entry : fs::directory_iterator(dir / "data"))
    EXPECT_EQ(entry.path().extension(), "") << entry.path();  // no record written
}

TEST_F(AppCli, AnUnwritableScreenshotIsReportedNotCrashed) {
  RunResult r = run("--headless --window 64x64 --quit-after 0.2 --data-dir '" + (dir / "data").string() +
                    "' --screenshot '" + (dir / "missing/shot.png").string() + "'");
  // Exactly 1, so a crash, which gives another code, does not count as a report.
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("missing/shot.png"), std::string::npos) << r.err;
}

}  // namespace
