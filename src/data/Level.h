#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/records/Record.h"

namespace moravels {

// In-memory form of one stored level record.
class Level {
 public:
  static constexpr std::int32_t COMPLETE = 1;
  static constexpr std::int32_t KEY_TAKEN = 2;
  static constexpr std::int32_t COMPLETE_ON_TIME = 4;
  static constexpr std::int32_t CINEMATIC = 8;

  std::string id;
  std::string requiredId;
  std::int32_t flags = 0;
  std::int32_t lostCount = 0;
  std::int32_t winCount = 0;
  double bestTime = 0;
  // A record stored without a pack id keeps none.
  std::optional<std::string> packId;

  void reset();
  // Takes every field as stored; the stored "cinematic" decides bit 8.
  void readFrom(const platform::RecordData& stored);
  platform::RecordData getObject() const;

  // What is wrong with the types of a stored level record, or "".
  static std::string validate(const platform::RecordData& stored, const std::string& where);

  bool isComplete() const { return hasFlag(COMPLETE); }
  bool keyTaken() const { return hasFlag(KEY_TAKEN); }
  bool isCompleteOnTime() const { return hasFlag(COMPLETE_ON_TIME); }
  bool isCinematic() const { return hasFlag(CINEMATIC); }
  void setComplete(bool on) { setFlag(COMPLETE, on); }
  void setKeyTaken(bool on) { setFlag(KEY_TAKEN, on); }
  void setCompleteOnTime(bool on) { setFlag(COMPLETE_ON_TIME, on); }
  void setCinematic(bool on) { setFlag(CINEMATIC, on); }

  bool hasFlag(std::int32_t mask) const { return (flags & mask) == mask; }
  void setFlag(std::int32_t mask, bool on) { flags = on ? (flags | mask) : (flags & ~mask); }
};

}  // namespace moravels
