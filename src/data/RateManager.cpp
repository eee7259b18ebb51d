/*
 * Decides from a stored record whether the rate prompt is due. Callers report events through
 * addEvent, and canBeShowed compares their count with eventsUntilShow and, after remindLater, also
 * looks at the time since the last showing. Neither a showing nor an answer clears the count; that
 * takes resetEventCount or reset.
 */
#include "data/RateManager.h"

#include "platform/device/WallClock.h"

namespace moravels {

RateManager::RateManager(std::string dataName) : SharedObjectData(std::move(dataName)) {}

void RateManager::createEmptyData() {
  markCreated();
  auto& d = data();
  d["events"] = 0;
  d["remindLater"] = false;
  d["alreadyRate"] = false;
  d["notShowAgain"] = false;
  // -1 stands for not shown yet, which canBeShowed accepts without any waiting time.
  d["lastShowTime"] = -1;
  d["version"] = 0;
  save();
}

void RateManager::showToday() {
  data()["lastShowTime"] = platform::wallClockMs();
  save();
}

bool RateManager::canBeShowed(bool markAsShowed) {
  const auto& d = data();
  if (d.value("notShowAgain", false)) return false;
  if (d.value("events", 0) < eventsUntilShow) return false;
  const std::int64_t last = d.value("lastShowTime", std::int64_t{-1});
  // The wait applies only after remindLater. With daysToRemember at 1, a showing 20 hours ago is
  // 72,000,000 ms back, less than 86,400,000, so the prompt is not due.
  const bool due =
      !d.value("remindLater", false) || last == -1 || platform::wallClockMs() - last >= DAY_MS * daysToRemember;
  if (due && markAsShowed) showToday();
  return due;
}

void RateManager::reset() { createEmptyData(); }

void RateManager::resetEventCount() {
  data()["events"] = 0;
  save();
}

void RateManager::addEvent() {
  auto& d = data();
  d["events"] = d.value("events", 0) + 1;
  save();
}

void RateManager::remindLater() {
  data()["remindLater"] = true;
  save();
}

void RateManager::notShowAgain() {
  data()["notShowAgain"] = true;
  save();
}

std::string RateManager::validate(const platform::RecordData& stored) const {
  // Absent keys pass, but a stored null is a fault here, unlike in recordtypes::check.
  for (const char* key : {"exist", "remindLater", "alreadyRate", "notShowAgain"})
    if (stored.contains(key) && !stored[key].is_boolean()) return std::string("\"") + key + "\" is not a Boolean";
  for (const char* key : {"events", "version"})
    if (stored.contains(key) && !stored[key].is_number_integer())
      return std::string("\"") + key + "\" is not an integer";
  if (stored.contains("lastShowTime") && !stored["lastShowTime"].is_number()) return "\"lastShowTime\" is not a number";
  return "";
}

}  // namespace moravels
