#pragma once

#include <cstdint>
#include <string>

#include "data/SharedObjectData.h"

namespace moravels {

// A rate-prompt record: it counts events, remembers the player's answer and
// when the prompt was last shown, and tells whether the prompt is due. Every
// operation reopens the record by name; times are epoch milliseconds of the
// wall clock (platform/device/WallClock.h).
class RateManager : public SharedObjectData {
 public:
  static constexpr std::int64_t DAY_MS = 86'400'000;

  explicit RateManager(std::string dataName);

  int eventsUntilShow = 5;
  int daysToRemember = 1;

  void createEmptyData() override;
  virtual void showToday();
  // Whether the prompt is due; when it is and markAsShowed, stamps the showing.
  virtual bool canBeShowed(bool markAsShowed);
  virtual void reset();
  virtual void resetEventCount();
  virtual void addEvent();
  virtual void remindLater();
  virtual void notShowAgain();

 protected:
  std::string validate(const platform::RecordData& stored) const override;
};

}  // namespace moravels
