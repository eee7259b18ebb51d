/*
 * Reads and writes files under the user's documents folder, and decides where that folder and the
 * saved data folder are. Both locations live in process-wide slots that are filled with a default
 * on first use unless a set call came earlier. File access goes through resolve(), which refuses
 * paths that leave the root.
 */
#include "platform/runtime/DocumentsFolder.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/runtime/ApplicationFolder.h"

namespace platform {

namespace fs = std::filesystem;

fs::path DocumentsFolder::writeFile(const std::string& relative, std::string_view bytes) const {
  fs::path target = resolve(relative);
  std::error_code ec;
  // A folder that already exists is not an error here, so ec is set only when the folder is really
  // unavailable.
  fs::create_directories(target.parent_path(), ec);
  if (ec) throw FileError(target, "cannot create its folder: " + ec.message());
  // Write beside it and rename, so a failed write leaves the old file whole.
  fs::path temp = target;
  // The suffix goes after the full name, so card.png is written as card.png.tmp in the same
  // folder. That keeps the rename within one directory.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw FileError(target, "cannot open for writing");
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffered bytes, so the stream must be tested afterwards: a full disk may
    // show up only at this point.
    out.close();
    if (!out) {
      fs::remove(temp, ec);
      throw FileError(target, "write failed");
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw FileError(target, "cannot replace the file");
  }
  return target;
}

std::string DocumentsFolder::readFile(const std::string& relative) const {
  return readWholeFile(resolve(relative), relative);
}

namespace {
fs::path homeDir() {
  const char* home = std::getenv("HOME");
  // An unset or empty HOME falls back to the current folder.
  return home && *home ? fs::path(home) : fs::current_path();
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs: a line XDG_DOCUMENTS_DIR="$HOME/Docs".
std::optional<fs::path> xdgDocumentsFromConfig() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path file = (config && *config ? fs::path(config) : homeDir() / ".config") / "user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  // A missing file ends the loop at once and gives nullopt, as does a file without a usable line.
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // From "$HOME/Docs" substr(5) leaves "/Docs", and relative_path() makes it "Docs". Without
    // that step the appended absolute path would replace the home folder.
    if (value.rfind("$HOME", 0) == 0) return homeDir() / fs::path(value.substr(5)).relative_path();
    // A relative value is ignored and the search goes on with the next line.
    if (fs::path(value).is_absolute()) return fs::path(value);
  }
  return std::nullopt;
}

std::optional<DocumentsFolder>& documentsSlot() {
  static std::optional<DocumentsFolder> folder;
  return folder;
}

std::optional<fs::path>& dataSlot() {
  static std::optional<fs::path> path;
  return path;
}

fs::path defaultDataPath() {
  if (char* pref = SDL_GetPrefPath("Kestrova", "Moravels")) {
    fs::path path(pref);
    SDL_free(pref);
    return path;
  }
  fs::path fallback = fs::current_path() / "moravels-data";
  log::warning(std::string("no preference folder (") + SDL_GetError() + "); saving under " + fallback.string());
  return fallback;
}
}  // namespace

fs::path defaultDocumentsPath() {
  // The environment variable wins over the config file, but only when it holds an absolute path.
  if (const char* env = std::getenv("XDG_DOCUMENTS_DIR"); env && *env && fs::path(env).is_absolute()) return env;
  if (auto configured = xdgDocumentsFromConfig()) return *configured;
  return homeDir() / "Documents";
}

DocumentsFolder& documentsFolder() {
  auto& slot = documentsSlot();
  if (!slot) slot.emplace(defaultDocumentsPath());
  return *slot;
}

void setDocumentsFolder(fs::path root) { documentsSlot().emplace(std::move(root)); }

const fs::path& dataFolder() {
  auto& slot = dataSlot();
  // setDataFolder() fills the same slot that the local reference names, so it holds a value by the
  // return.
  if (!slot) setDataFolder(defaultDataPath());
  return *slot;
}

void setDataFolder(fs::path root) {
  std::error_code ec;
  fs::create_directories(root, ec);
  // The failure is only logged; the path is still stored and becomes the data folder.
  if (ec) log::error(root.string() + ": cannot create the data folder: " + ec.message());
  dataSlot() = std::move(root);
}

}  // namespace platform
