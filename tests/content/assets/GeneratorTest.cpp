// The generator is deterministic and reports bad sources by name.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The process id in the name keeps test processes that run side by side apart, and anything left
// under that name is wiped first. Two live objects in one process need different tags, or the
// second would delete the first one's files.
struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& tag) {
    path = fs::temp_directory_path() / ("moravels_content_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() {
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the whole test program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The command goes through the shell, so callers quote their own paths. Each call truncates
// errFile, which therefore holds the messages of the latest run. A shell that did not exit
// normally gives -1, which matches no expected exit code.
int run(const std::string& args, const fs::path& errFile) {
  std::string cmd = std::string("\"") + MORAVELS_ASSETGEN + "\" " + args + " 2> \"" + errFile.string() + "\"";
  int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace

TEST(Generator, WritesTheSameFilesAsTheBuild) {
  TempDir tmp("again");
  fs::path out = tmp.path / "app";
  ASSERT_EQ(run("--part all --content \"" + std::string(MORAVELS_CONTENT) + "\" --out \"" + out.string() + "\"",
                tmp.path / "err.txt"),
            0)
      << slurp(tmp.path / "err.txt");
  // Counted because the loop alone would pass on an empty output folder.
  size_t compared = 0;
  for (const auto& e : fs::recursive_directory_iterator(out)) {
    if (!e.is_regular_file()) continue;
    fs::path rel = fs::relative(e.path(), out);
    fs::path built = fs::path(MORAVELS_APP_DIR) / rel;
    ASSERT_TRUE(fs::exists(built)) << rel;
    // A plain comparison inside EXPECT_TRUE keeps whole file contents out of the failure message.
    EXPECT_TRUE(slurp(e.path()) == slurp(built)) << rel << " differs between two generations";
    ++compared;
  }
  EXPECT_GT(compared, 60u);
}

TEST(Generator, NamesTheFileOfABadFrameTable) {
  TempDir tmp("bad");
  fs::path content = tmp.path / "content";
  fs::create_directories(content / "entities");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // generator starts. The JSON breaks off with its braces open.
  std::ofstream(content / "entities" / "frames.json") << "{ \"creature\": { \"idle\": [1, 0] ";
  int rc = run("--part entities --content \"" + content.string() + "\" --out \"" + (tmp.path / "app").string() + "\"",
               tmp.path / "err.txt");
  EXPECT_EQ(rc, 1);
  EXPECT_NE(slurp(tmp.path / "err.txt").find("frames.json"), std::string::npos) << slurp(tmp.path / "err.txt");

  // Now the braces close and the text parses, so this run must fail over the content of the table
  // and still name the file.
  std::ofstream(content / "entities" / "frames.json", std::ios::trunc) << "{ \"creature\": { \"idle\": [1, 0] } }";
  rc = run("--part entities --content \"" + content.string() + "\" --out \"" + (tmp.path / "app").string() + "\"",
           tmp.path / "err.txt");
  EXPECT_EQ(rc, 1);
  EXPECT_NE(slurp(tmp.path / "err.txt").find("frames.json"), std::string::npos) << slurp(tmp.path / "err.txt");
}
