// Rules of the code layout that the compiler cannot check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// An include line naming any of the given prefixes (after the quote or bracket).
bool includesAny(const std::string& line, const std::vector<std::string>& prefixes) {
  auto pos = line.find_first_not_of(" \t");
  if (pos == std::string::npos || line[pos] != '#') return false;
  pos = line.find_first_not_of(" \t", pos + 1);
  if (pos == std::string::npos || line.compare(pos, 7, "include") != 0) return false;
  pos = line.find_first_of("<\"", pos + 7);
  if (pos == std::string::npos) return false;
  for (const auto& p : prefixes)
    if (line.compare(pos + 1, p.size(), p) == 0) return true;
  return false;
}

std::vector<std::string> filesIncluding(const fs::path& root, const std::vector<std::string>& prefixes) {
  std::vector<std::string> hits;
  if (!fs::exists(root)) return hits;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    auto ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      if (includesAny(line, prefixes)) {
        hits.push_back(entry.path().string() + ": " + line);
        break;
      }
    }
  }
  return hits;
}
}  // namespace

TEST(SourceRules, GameCodeReachesSdlOnlyThroughThePlatform) {
  auto hits = filesIncluding(fs::path(MORAVELS_SOURCE_DIR) / "src", {"SDL"});
  EXPECT_TRUE(hits.empty()) << hits.front();
}

TEST(SourceRules, PlatformNeverIncludesGameCode) {
  // Game headers are included by their folder under src/; the platform names none of them.
  auto hits =
      filesIncluding(fs::path(MORAVELS_SOURCE_DIR) / "platform",
                     {"src/", "utils/", "texture/", "animation/", "app/", "data/", "assets/", "packsInfo/", "themes/",
                      "irregularTilemap/", "entity/", "entities/", "inputHub/", "screens/", "popup/", "android/"});
  EXPECT_TRUE(hits.empty()) << hits.front();
}
