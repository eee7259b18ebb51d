#include "platform/runtime/records/RecordStore.h"

#include <map>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/runtime/records/RecordFile.h"

namespace platform {

namespace {

struct State {
  std::filesystem::path folder;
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
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

void RecordStore::setDataFolder(std::filesystem::path folder) { state().folder = std::move(folder); }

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
    recordfile::Loaded loaded = recordfile::load(file, validate);
    record = std::make_shared<Record>(name, file, std::move(loaded.data), loaded.writable);
  }
  s.open.emplace(name, record);
  return record;
}

void RecordStore::reset() { state().open.clear(); }

}  // namespace platform
