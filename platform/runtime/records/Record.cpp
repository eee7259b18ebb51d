/*
 * Keeps a record's JSON in memory and passes it to recordfile::write on flush, turning exceptions
 * into a logged false.
 */
#include "platform/runtime/records/Record.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/runtime/records/RecordFile.h"

namespace platform {

Record::Record(std::string name, std::filesystem::path file, RecordData data, bool writable)
    : mName(std::move(name)), mFile(std::move(file)), mData(std::move(data)), mWritable(writable) {
  // Null or an array, say, becomes an empty object, so keys can be set.
  if (!mData.is_object()) mData = RecordData::object();
}

void Record::clear() { mData = RecordData::object(); }

bool Record::flush() {
  // RecordStore also passes an empty path when another process holds the folder.
  if (mFile.empty()) return true;  // memory-only record
  if (!mWritable) {
    log::error("record " + mFile.string() + " not written: its damaged file could not be moved aside");
    return false;
  }
  try {
    recordfile::write(mFile, mData);
    return true;
  } catch (const std::exception& e) {
    log::error(std::string("record not written: ") + e.what());
    return false;
  }
}

}  // namespace platform
