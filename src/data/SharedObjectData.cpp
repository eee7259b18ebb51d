/*
 * Works on one persistent record by name: reading, erasing and saving all go through
 * getSharedObject, which asks the store for the record each time and refreshes mData, so no method
 * relies on an earlier open.
 */
#include "data/SharedObjectData.h"

#include "platform/runtime/records/RecordStore.h"

namespace moravels {

SharedObjectData::SharedObjectData(std::string dataName) : mDataName(std::move(dataName)) {}

std::shared_ptr<platform::Record> SharedObjectData::getSharedObject() {
  // The callback reaches the virtual validate, so a subclass's check applies once its construction
  // has got that far.
  mData =
      platform::RecordStore::open(mDataName, [this](const platform::RecordData& stored) { return validate(stored); });
  return mData;
}

std::string SharedObjectData::validate(const platform::RecordData&) const { return ""; }

void SharedObjectData::checkData() {
  if (!data().contains("exist")) createEmptyData();
}

void SharedObjectData::createEmptyData() {
  markCreated();
  save();
}

void SharedObjectData::markCreated() { data()["exist"] = true; }

void SharedObjectData::eraseData() { getSharedObject()->clear(); }

void SharedObjectData::save() { getSharedObject()->flush(); }

}  // namespace moravels
