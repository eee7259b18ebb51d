#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/records/Record.h"

namespace platform {

// Checks the content of a record file on load: returns what is wrong with it,
// or an empty text when it is sound.
using RecordValidator = std::function<std::string(const RecordData&)>;

// Hands out the persistent records by name: the same open record for the same
// name throughout a run. Each record is the JSON file <name>.json in the data
// folder, with <name>.json.bak holding the version before the last write.
class RecordStore {
 public:
  // Records opened afterwards live in this folder. Until it is set, records
  // are kept in memory only. The folder is locked for this process; when
  // another process holds it, records are read from it but kept in memory.
  static void setDataFolder(std::filesystem::path folder);
  // True when the data folder is held by another process.
  static bool dataFolderInUse();
  static const std::filesystem::path& dataFolder();

  // Opens (first call: loads) the record. A file that cannot be read, is no
  // JSON object or fails `validate` is moved aside and the backup is tried;
  // failing both, the record starts empty. Names are letters, digits, '_',
  // '-' and '.', not starting with '.'; any other name throws
  // std::invalid_argument.
  static std::shared_ptr<Record> open(const std::string& name, const RecordValidator& validate = {});

  // Forgets every open record, so the next open reads storage again.
  static void reset();
};

}  // namespace platform
