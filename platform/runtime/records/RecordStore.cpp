#include "platform/runtime/records/RecordStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/runtime/records/RecordFile.h"

namespace platform {

namespace {

struct State {
  std::filesystem::path folder;
  int lock = -1;  // open on the folder while this process holds it
  bool inUse = false;
  std::map<std::string, std::shared_ptr<Record>> open;
};

State& state() {
  static State s;
  return s;
}

// Names become file names, so they may not reach outside the data folder.
bool isValidName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

void RecordStore::setDataFolder(std::filesystem::path folder) {
  auto& s = state();
  if (folder == s.folder && s.lock >= 0) return;
  if (s.lock >= 0) ::close(s.lock);  // closing releases the lock
  s.lock = -1;
  s.inUse = false;
  s.folder = std::move(folder);
  if (s.folder.empty()) return;

  // Two copies of the game writing one record would undo each other's
  // progress: the first to start holds the folder, a later one only reads.
  int fd = ::open(s.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // not there yet: the first write reports why it cannot be made
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    s.lock = fd;
    return;
  }
  ::close(fd);
  s.inUse = true;
  log::warning(s.folder.string() + ": the data folder is in use by another copy of the game; " +
               "this one runs without saving");
}

bool RecordStore::dataFolderInUse() { return state().inUse; }

const std::filesystem::path& RecordStore::dataFolder() { return state().folder; }

std::shared_ptr<Record> RecordStore::open(const std::string& name, const RecordValidator& validate) {
  if (!isValidName(name)) throw std::invalid_argument("invalid record name: \"" + name + "\"");
  auto& s = state();
  if (auto it = s.open.find(name); it != s.open.end()) return it->second;

  std::shared_ptr<Record> record;
  if (s.folder.empty()) {
    log::warning("record " + name + " kept in memory only: no data folder is set");
    record = std::make_shared<Record>(name, std::filesystem::path{}, RecordData::object());
  } else {
    std::filesystem::path file = s.folder / (name + ".json");
    recordfile::Loaded loaded = recordfile::load(file, validate, !s.inUse);
    // In a folder held by another copy, the progress read stays in memory.
    record = std::make_shared<Record>(name, s.inUse ? std::filesystem::path{} : file, std::move(loaded.data),
                                      loaded.writable);
  }
  s.open.emplace(name, record);
  return record;
}

void RecordStore::reset() { state().open.clear(); }

}  // namespace platform
