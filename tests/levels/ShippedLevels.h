#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace levels_testing {

// The ids of every level source the game ships, sorted.
inline std::vector<std::string> shippedLevelIds() {
  namespace fs = std::filesystem;
  std::vector<std::string> ids;
  for (const auto& entry : fs::directory_iterator(fs::path(MORAVELS_SOURCE_DIR) / "content" / "levels")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".level" && name.starts_with("Pack")) ids.push_back(entry.path().stem().string());
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace levels_testing
