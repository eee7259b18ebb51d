#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Key order is kept so that a record reads back as it was written.
using RecordData = nlohmann::ordered_json;

// One persistent key-value record, opened by name through RecordStore. The
// content lives in memory; flush() writes it through to storage.
class Record {
 public:
  // file: where the record is stored; empty keeps it in memory only.
  // writable: false when a damaged file could not be moved aside, so it is
  // never overwritten.
  Record(std::string name, std::filesystem::path file, RecordData data, bool writable = true);

  const std::string& name() const { return mName; }
  const std::filesystem::path& file() const { return mFile; }

  RecordData& data() { return mData; }
  const RecordData& data() const { return mData; }

  // Removes every key; the change reaches storage with the next flush().
  void clear();

  // Writes the record safely (temporary file, backup, rename). On failure the
  // error is logged, the in-memory content stays and false is returned.
  bool flush();

 private:
  std::string mName;
  std::filesystem::path mFile;
  RecordData mData;
  bool mWritable;
};

}  // namespace platform
