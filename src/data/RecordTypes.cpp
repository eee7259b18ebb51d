/*
 * Type checks and tolerant reads for stored records. The checks return a text about the first
 * mismatch and change nothing, while the reads replace a missing or mistyped value by the caller's
 * fallback.
 */
#include "data/RecordTypes.h"

#include <cmath>

namespace moravels::recordtypes {

namespace {
const char* kindName(Kind kind) {
  // Without a default case, compilers can warn when a new Kind is not handled here or in isKind.
  switch (kind) {
    case Kind::Boolean:
      return "a boolean";
    case Kind::Number:
      return "a number";
    case Kind::Text:
      return "a text";
    case Kind::Map:
      return "a map";
  }
  return "";
}

bool isKind(const platform::RecordData& value, Kind kind) {
  switch (kind) {
    case Kind::Boolean:
      return value.is_boolean();
    case Kind::Number:
      return value.is_number();
    case Kind::Text:
      return value.is_string();
    case Kind::Map:
      return value.is_object();
  }
  return false;
}
}  // namespace

std::string check(const platform::RecordData& value, Kind kind, const std::string& key) {
  // A "volume" stored as the text "loud" gives: "volume" should be a number but is "loud".
  if (value.is_null() || isKind(value, kind)) return "";
  return "\"" + key + "\" should be " + kindName(kind) + " but is " + value.dump();
}

std::string checkKeys(const platform::RecordData& object, std::initializer_list<std::pair<const char*, Kind>> keys,
                      const std::string& where) {
  // Keys that are not listed are ignored, so a record may carry extra ones without a fault.
  for (const auto& [key, kind] : keys) {
    auto it = object.find(key);
    if (it == object.end()) continue;
    // The prefix makes the message point into nested data: "levels[2]." and "flags" are reported
    // as "levels[2].flags".
    std::string fault = check(*it, kind, where + key);
    if (!fault.empty()) return fault;
  }
  return "";
}

std::int32_t toInt32(const platform::RecordData& value) {
  std::uint32_t bits = 0;
  if (value.is_number_unsigned()) {
    bits = static_cast<std::uint32_t>(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    bits = static_cast<std::uint32_t>(value.get<std::int64_t>());
  } else if (value.is_number_float()) {
    double d = value.get<double>();
    if (!std::isfinite(d)) return 0;
    // Casting an out-of-range double straight to an integer is undefined, so it is first reduced
    // modulo 2^32. fmod keeps the sign, hence the correction below: -1.5 is cut to -1, becomes
    // 4294967295 and returns as -1, while 4294967297.0 returns as 1.
    double wrapped = std::fmod(std::trunc(d), 4294967296.0);
    if (wrapped < 0) wrapped += 4294967296.0;
    bits = static_cast<std::uint32_t>(wrapped);
  }
  return static_cast<std::int32_t>(bits);
}

bool readBool(const platform::RecordData& object, const char* key, bool fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

double readNumber(const platform::RecordData& object, const char* key, double fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string readText(const platform::RecordData& object, const char* key, const std::string& fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace moravels::recordtypes
