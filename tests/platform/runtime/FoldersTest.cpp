/*
 * Checks the services between the game and the host system: reading the application folder,
 * writing the documents folder, finding the assets at startup, opening links and describing the
 * device. The folder tests work in a temporary tree with an app folder and one file beside it,
 * which serves as the target for paths that try to leave. The link handler, data folder and device
 * description are process-wide, so their values outlast a test unless it puts them back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/ApplicationFolder.h"
#include "platform/runtime/ApplicationFolderSearch.h"
#include "platform/runtime/DeviceCapabilities.h"
#include "platform/runtime/DocumentsFolder.h"
#include "platform/runtime/OpenURL.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class FoldersTest : public ::testing::Test {
 protected:
  // The names mix upper and lower case and are written out of order, so the listing test cannot
  // pass on the order in which the files were created.
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("moravels-folders-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "app/levels/LevelsAssets");
    write("app/levels/b_info.xml", "<b/>");
    write("app/levels/a_info.xml", "<a/>");
    write("app/levels/C_upper.xml", "");
    write("app/secret.txt", "inside");
    write("outside.txt", "outside");
  }
  void TearDown() override { fs::remove_all(root); }
  // Parent folders are not created here, so the target folder must exist beforehand.
  void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel, std::ios::binary) << text; }

  fs::path root;
};

TEST_F(FoldersTest, ListsSortedByNameAndReadsFiles) {
  ApplicationFolder app(root / "app");
  // Names are sorted by byte value, which puts upper case first: C, L, a, b. Folders are mixed in
  // with files, and their contents are not listed.
  EXPECT_EQ(app.listDirectory("levels"),
            (std::vector<std::string>{"C_upper.xml", "LevelsAssets", "a_info.xml", "b_info.xml"}));
  EXPECT_EQ(app.listDirectory(""), (std::vector<std::string>{"levels", "secret.txt"}));
  EXPECT_EQ(app.readFile("levels/a_info.xml"), "<a/>");
  // An empty file is a valid result and gives an empty string; failure is reported by FileError
  // alone.
  EXPECT_EQ(app.readFile("levels/C_upper.xml"), "");
  EXPECT_TRUE(app.isDirectory("levels/LevelsAssets"));
  EXPECT_TRUE(app.exists("./secret.txt"));
}

TEST_F(FoldersTest, MissingFilesAndFoldersNameThePath) {
  ApplicationFolder app(root / "app");
  // The second path exists but is a folder, and reading it must fail just as a missing file does.
  const char* bad[] = {"levels/missing.xml", "levels"};
  for (const char* rel : bad) {
    try {
      app.readFile(rel);
      // Reached only when no exception was thrown, which would otherwise pass unnoticed.
      ADD_FAILURE() << rel << " was read";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(rel), std::string::npos) << e.what();
    }
  }
  try {
    app.listDirectory("nowhere");
    ADD_FAILURE() << "listed a missing folder";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("nowhere"), std::string::npos) << e.what();
  }
}

TEST_F(FoldersTest, PathsMayNotLeaveTheFolder) {
  ApplicationFolder app(root / "app");
  // These cover climbing directly, climbing after first going down, absolute paths and a bare
  // "..". Counting only a leading ".." would let the second one through. Reading and listing
  // throw, while exists() answers false.
  const std::string refused[] = {"../outside.txt", "levels/../../outside.txt", (root / "outside.txt").string(),
                                 "/etc/passwd", ".."};
  for (const auto& rel : refused) {
    EXPECT_THROW(app.readFile(rel), FileError) << rel;
    EXPECT_THROW(app.listDirectory(rel), FileError) << rel;
    EXPECT_FALSE(app.exists(rel)) << rel;
  }
  DocumentsFolder docs(root / "docs");
  EXPECT_THROW(docs.writeFile("../outside.txt", "x"), FileError);
  // Opened from one level up, the same file can be read, so the refusals above come from the path
  // rule and not from a missing file.
  EXPECT_EQ(ApplicationFolder(root).readFile("outside.txt"), "outside");
}

// The docs folder does not exist yet, so the first write has to create it along with its
// subfolder. The second write replaces the contents and does not append.
TEST_F(FoldersTest, DocumentsWriteCreatesFoldersAndReplaces) {
  DocumentsFolder docs(root / "docs");
  fs::path written = docs.writeFile("Moravels/card.png", "one");
  EXPECT_EQ(written, root / "docs/Moravels/card.png");
  docs.writeFile("Moravels/card.png", "two");
  EXPECT_EQ(docs.readFile("Moravels/card.png"), "two");
  EXPECT_EQ(fs::directory_iterator(root / "docs/Moravels")->path().filename(), "card.png");  // no temp left
}

TEST_F(FoldersTest, UnwritableDocumentsReportTheFile) {
  // A plain file stands where the documents folder should be, so no folder can be created under
  // it, whatever rights the user running the test has.
  write("blocker", "a file where a folder should be");
  DocumentsFolder docs(root / "blocker");
  try {
    docs.writeFile("Moravels/card.png", "x");
    ADD_FAILURE() << "wrote below a file";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("card.png"), std::string::npos) << e.what();
  }
}

TEST_F(FoldersTest, DataFolderIsCreatedWhenSet) {
  setDataFolder(root / "data/nested");
  EXPECT_TRUE(fs::is_directory(root / "data/nested"));
  EXPECT_EQ(dataFolder(), root / "data/nested");
}

TEST_F(FoldersTest, TheApplicationFolderIsFoundBesideTheExecutableThenInThePrefix) {
  // A folder holds the game's assets only with its atlases and texts, not merely by existing.
  auto assets = [&](const std::string& rel) {
    fs::create_directories(root / rel / "interface");
    fs::create_directories(root / rel / "entities");
    fs::create_directories(root / rel / "text");
    write(rel + "/text/textos.xml", "<texts/>");
  };
  fs::create_directories(root / "build/app");  // an empty app/ beside the executable
  assets("usr/share/moravels");
  assets("prefix/share/moravels");
  // The exe value is relative to the test root, and an empty one stands for an unknown executable
  // folder. An empty found value means the search must fail.
  struct Case {
    std::string named, exe;
    std::optional<fs::path> found;
  } cases[] = {
      {"", "usr/bin", root / "usr/share/moravels"},              // an installed bin/
      {"", "build", root / "prefix/share/moravels"},             // empty app/: the prefix
      {"", "", root / "prefix/share/moravels"},                  // no known executable folder
      {(root / "build/app").string(), "usr/bin", std::nullopt},  // a named folder is the only one tried
      {(root / "usr/share/moravels").string(), "build", root / "usr/share/moravels"},
  };
  for (const Case& c : cases) {
    // An empty exe is passed on as an empty path; joining it to root would give the root itself
    // and make it look like a known folder.
    const auto search =
        findApplicationFolder(c.named, c.exe.empty() ? fs::path() : root / c.exe, root / "prefix/share/moravels");
    EXPECT_EQ(search.found, c.found) << c.named << " " << c.exe;
  }
  const auto none = findApplicationFolder("", root / "build", root / "nowhere");
  ASSERT_FALSE(none.found);
  // The order of the search: app beside the executable, then share/moravels next to the
  // executable's folder, then the prefix. For build the second one is root/share/moravels, because
  // the step up from build leads to root.
  EXPECT_EQ(none.tried, (std::vector<fs::path>{root / "build/app", root / "share/moravels", root / "nowhere"}));
  EXPECT_EQ(none.describeFailure(), "no game assets in " + (root / "build/app").string() + ", " +
                                        (root / "share/moravels").string() + " or " + (root / "nowhere").string());
}

TEST(OpenURLTest, GoesThroughTheInjectedHandler) {
  std::vector<std::string> opened;
  setOpenURLHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(openURL("market://details?id=x"));
  EXPECT_TRUE(openFile("/tmp/a/../card.png"));
  // Replaces the handler that captured the local vector. The next URL goes to the logging handler,
  // so the vector keeps its two entries.
  setOpenURLHandler(loggingOpenURLHandler());
  EXPECT_TRUE(openURL("https://example.org"));
  setOpenURLHandler({});
  EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=x", "file:///tmp/card.png"}));
}

// The code is lower-cased and taken from the front of the locale, with either "_" or "-" after it.
// Fewer than two letters, or a digit among them, gives an empty string and not a partial code.
TEST(DeviceCapabilitiesTest, LanguageIsTheTwoLetterCode) {
  const std::pair<const char*, const char*> cases[] = {{"es_ES", "es"}, {"pt-BR", "pt"}, {"EN", "en"}, {"de", "de"},
                                                       {"x", ""},       {"", ""},        {"1a", ""}};
  for (auto [locale, code] : cases) EXPECT_EQ(languageFromLocale(locale), code) << locale;
}

TEST(DeviceCapabilitiesTest, DetectedOnceAndInjectable) {
  // Drops any value set or detected earlier, so the lines below look at a fresh detection. The
  // language is checked by length alone because it depends on the host's locale.
  resetDeviceCapabilities();
  const DeviceCapabilities& caps = deviceCapabilities();
  EXPECT_EQ(caps.os, SDL_GetPlatform());
  EXPECT_EQ(caps.touchscreenType, "finger");
  EXPECT_EQ(caps.physicalKeyboardType, "alphanumeric");
  EXPECT_EQ(caps.language.size(), 2u);
  EXPECT_FALSE(caps.supportsGameController);
  EXPECT_FALSE(caps.supportsAccelerometer);
  DeviceCapabilities fake;
  fake.os = "Android";
  fake.cpuArchitecture = "ARM";
  setDeviceCapabilities(fake);
  EXPECT_EQ(deviceCapabilities().os, "Android");
  EXPECT_EQ(deviceCapabilities().cpuArchitecture, "ARM");
  // The description is global, so the fake one has to go before other tests read it.
  resetDeviceCapabilities();
}

}  // namespace
