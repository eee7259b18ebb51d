// Rules of the code layout that the compiler cannot check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {
std::vector<std::string> filesIncluding(const fs::path& root, const std::regex& pattern) {
  std::vector<std::string> hits;
  if (!fs::exists(root)) return hits;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    auto ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      if (std::regex_search(line, pattern)) {
        hits.push_back(entry.path().string() + ": " + line);
        break;
      }
    }
  }
  return hits;
}
}  // namespace

TEST(SourceRules, GameCodeReachesSdlOnlyThroughThePlatform) {
  auto hits = filesIncluding(fs::path(MORAVELS_SOURCE_DIR) / "src", std::regex(R"(#\s*include\s*[<"]SDL)"));
  EXPECT_TRUE(hits.empty()) << hits.front();
}

TEST(SourceRules, PlatformNeverIncludesGameCode) {
  // Game headers are included by their folder under src/; the platform names none of them.
  auto hits = filesIncluding(fs::path(MORAVELS_SOURCE_DIR) / "platform",
                             std::regex(R"(#\s*include\s*"(src/|utils/|texture/|animation/|app/|data/|assets/|packsInfo/|themes/|irregularTilemap/|entity/|entities/|inputHub/|screens/|popup/|android/))"));
  EXPECT_TRUE(hits.empty()) << hits.front();
}
