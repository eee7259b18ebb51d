#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Where the game's assets are looked for when no folder is named: beside the
// executable (a build folder's app/, or an installed bin/'s ../share/moravels),
// then the install prefix's data folder.
std::vector<std::filesystem::path> applicationFolderCandidates(const std::filesystem::path& executableFolder,
                                                               const std::filesystem::path& installedFolder);

// True when the folder holds the generated assets, not merely exists.
bool holdsApplicationAssets(const std::filesystem::path& folder);

struct ApplicationFolderSearch {
  std::optional<std::filesystem::path> found;
  std::vector<std::filesystem::path> tried;  // in the order they were tried
  // "no game assets in A, B or C" for the message of a failed search.
  std::string describeFailure() const;
};

// The named folder alone when one is given, else the candidates in order.
ApplicationFolderSearch findApplicationFolder(const std::string& named, const std::filesystem::path& executableFolder,
                                              const std::filesystem::path& installedFolder);

// The folder of the running executable (SDL's base path); empty when unknown.
std::filesystem::path executableFolder();

}  // namespace platform
