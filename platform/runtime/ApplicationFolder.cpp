/*
 * Gives read access to files under one root folder, passing relative paths through resolve()
 * before the disk is touched. The yes/no queries turn a refused path into false, while listing and
 * reading throw FileError. One process-wide instance is shared through applicationFolder() and can
 * be pointed elsewhere with setApplicationFolder().
 */
#include "platform/runtime/ApplicationFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

ApplicationFolder::ApplicationFolder(fs::path root) : root_(root.empty() ? fs::path(".") : std::move(root)) {}

bool ApplicationFolder::exists(const std::string& relative) const {
  try {
    // With an error code, a disk error gives false instead of an exception, which leaves only the
    // FileError of a refused path to catch.
    std::error_code ec;
    return fs::exists(resolve(relative), ec);
  } catch (const FileError&) {
    return false;
  }
}

bool ApplicationFolder::isDirectory(const std::string& relative) const {
  try {
    std::error_code ec;
    return fs::is_directory(resolve(relative), ec);
  } catch (const FileError&) {
    return false;
  }
}

std::vector<std::string> ApplicationFolder::listDirectory(const std::string& relative) const {
  fs::path dir = resolve(relative);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw FileError(dir, "no such folder in the application folder");
  std::vector<std::string> names;
  fs::directory_iterator it(dir, ec), end;
  if (ec) throw FileError(dir, "cannot list the folder: " + ec.message());
  for (; it != end; it.increment(ec)) {
    if (ec) throw FileError(dir, "cannot list the folder: " + ec.message());
    names.push_back(it->path().filename().string());
  }
  // Directory iteration has no specified order, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

std::string ApplicationFolder::readFile(const std::string& relative) const {
  return readWholeFile(resolve(relative), relative);
}

std::string readWholeFile(const fs::path& path, const std::string& shownName) {
  std::error_code ec;
  if (!fs::exists(path, ec)) throw FileError(shownName, "file not found (" + path.string() + ")");
  if (fs::is_directory(path, ec)) throw FileError(shownName, "is a folder, not a file (" + path.string() + ")");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError(shownName, "cannot open the file for reading (" + path.string() + ")");
  std::ostringstream bytes;
  // An empty file sets the fail bit on bytes, not on in, and so yields an empty string.
  bytes << in.rdbuf();
  if (in.bad()) throw FileError(shownName, "read error (" + path.string() + ")");
  return bytes.str();
}

namespace {
ApplicationFolder& slot() {
  static ApplicationFolder folder;
  return folder;
}
}  // namespace

ApplicationFolder& applicationFolder() { return slot(); }

// Assigns in place: references from applicationFolder() see the new root, while copies taken
// earlier keep the old one.
void setApplicationFolder(fs::path root) { slot() = ApplicationFolder(std::move(root)); }

}  // namespace platform
