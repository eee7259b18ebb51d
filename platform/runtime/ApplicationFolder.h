#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/FolderPath.h"

namespace platform {

// The read-only folder the game's assets ship in. Every path is relative to
// its root and may not leave it; errors are FileError naming the file.
class ApplicationFolder {
 public:
  explicit ApplicationFolder(std::filesystem::path root = {});

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path resolve(const std::string& relative) const { return resolveInside(root_, relative); }

  // False for a missing file and for a path that is refused.
  bool exists(const std::string& relative) const;
  bool isDirectory(const std::string& relative) const;
  // Names of the entries of a folder (files and folders), sorted by name.
  std::vector<std::string> listDirectory(const std::string& relative = "") const;
  // The whole file as bytes.
  std::string readFile(const std::string& relative) const;

 private:
  std::filesystem::path root_;
};

// The application folder of this run (the current folder until set).
ApplicationFolder& applicationFolder();
void setApplicationFolder(std::filesystem::path root);

// Reads a whole file; FileError naming `shownName` when missing or unreadable.
std::string readWholeFile(const std::filesystem::path& path, const std::string& shownName);

}  // namespace platform
