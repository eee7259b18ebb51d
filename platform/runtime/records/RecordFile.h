#pragma once

#include <filesystem>
#include <string>

#include "platform/runtime/records/Record.h"
#include "platform/runtime/records/RecordStore.h"

namespace platform::recordfile {

std::filesystem::path backupOf(const std::filesystem::path& file);
// Writes go through temporary files named this, with a unique ending.
std::filesystem::path temporaryOf(const std::filesystem::path& file);

struct Loaded {
  RecordData data = RecordData::object();
  // False when a damaged file had to stay in place.
  bool writable = true;
};

// Loads the record file, falling back on its backup; damaged files are moved
// aside under a time-stamped name and leftover temporary files removed. With
// tidy false (the folder belongs to another running copy) nothing is touched.
Loaded load(const std::filesystem::path& file, const RecordValidator& validate, bool tidy = true);

// Writes the content safely; throws std::runtime_error naming
// the file on failure.
void write(const std::filesystem::path& file, const RecordData& data);

}  // namespace platform::recordfile
