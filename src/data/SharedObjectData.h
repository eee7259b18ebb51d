#pragma once

#include <memory>
#include <string>

#include "platform/runtime/records/Record.h"

namespace moravels {

// Base of every named persistent record of the game. A record without the
// key "exist" was never created.
class SharedObjectData {
 public:
  explicit SharedObjectData(std::string dataName);
  virtual ~SharedObjectData() = default;

  const std::string& name() const { return mDataName; }

  virtual void createEmptyData();
  // Removes every key; the next checkData creates the record anew.
  virtual void eraseData();
  virtual void save();

 protected:
  virtual void checkData();
  // Marks the record as created without saving, so that a subclass filling its
  // defaults saves once, complete.
  void markCreated();
  virtual std::shared_ptr<platform::Record> getSharedObject();
  // What is wrong with the stored content, or "" when it is sound; asked when
  // the record is first read from storage.
  virtual std::string validate(const platform::RecordData& stored) const;

  platform::RecordData& data() { return getSharedObject()->data(); }

  std::string mDataName;
  std::shared_ptr<platform::Record> mData;
};

}  // namespace moravels
