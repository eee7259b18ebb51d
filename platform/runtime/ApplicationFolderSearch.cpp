/*
 * Finds the folder that holds the game's assets by testing an ordered list of places and stopping
 * at the first that passes. The list is either one named folder or the candidates derived from the
 * executable's folder and the install prefix. It is kept beside the result, so a failed search can
 * say where it looked.
 */
#include "platform/runtime/ApplicationFolderSearch.h"

#include <SDL.h>

#include <system_error>

namespace platform {

namespace fs = std::filesystem;

std::vector<fs::path> applicationFolderCandidates(const fs::path& executableFolder, const fs::path& installedFolder) {
  std::vector<fs::path> candidates;
  if (!executableFolder.empty()) {
    candidates.push_back((executableFolder / "app").lexically_normal());
    // The ".." is folded as text, without asking the disk: /opt/game/bin gives
    // /opt/game/share/moravels.
    candidates.push_back((executableFolder / ".." / "share" / "moravels").lexically_normal());
  }
  if (!installedFolder.empty()) {
    const fs::path installed = installedFolder.lexically_normal();
    bool seen = false;
    // An install prefix that equals a folder beside the executable is listed once, so the failure
    // message does not repeat it.
    for (const auto& c : candidates) seen = seen || c == installed;
    if (!seen) candidates.push_back(installed);
  }
  return candidates;
}

bool holdsApplicationAssets(const fs::path& folder) {
  // With an error code, a folder that cannot be examined counts as not holding the assets instead
  // of throwing.
  std::error_code ec;
  return fs::is_directory(folder / "interface", ec) && fs::is_directory(folder / "entities", ec) &&
         fs::is_regular_file(folder / "text" / "textos.xml", ec);
}

std::string ApplicationFolderSearch::describeFailure() const {
  std::string text = "no game assets in ";
  for (std::size_t i = 0; i < tried.size(); ++i) {
    if (i > 0) text += i + 1 == tried.size() ? " or " : ", ";
    text += tried[i].string();
  }
  if (tried.empty()) text += "any folder (none was named and the executable's folder is unknown)";
  return text;
}

ApplicationFolderSearch findApplicationFolder(const std::string& named, const fs::path& executableFolder,
                                              const fs::path& installedFolder) {
  ApplicationFolderSearch search;
  // A named folder has no fallback: if it lacks the assets, the search fails without looking at
  // the candidates.
  search.tried = named.empty() ? applicationFolderCandidates(executableFolder, installedFolder)
                               : std::vector<fs::path>{fs::path(named)};
  for (const auto& folder : search.tried) {
    if (holdsApplicationAssets(folder)) {
      search.found = folder;
      break;
    }
  }
  return search;
}

fs::path executableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  fs::path folder(base);
  SDL_free(base);
  return folder;
}

}  // namespace platform
