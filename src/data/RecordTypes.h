#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/runtime/records/Record.h"

namespace moravels::recordtypes {

enum class Kind { Boolean, Number, Text, Map };

// "" when `value` (null counts as absent) is of the kind, else a message
// naming the key.
std::string check(const platform::RecordData& value, Kind kind, const std::string& key);

// The first fault among the keys of `object` that are present.
std::string checkKeys(const platform::RecordData& object, std::initializer_list<std::pair<const char*, Kind>> keys,
                      const std::string& where = "");

// A stored number cut to a 32-bit integer, wrapping as the record's format
// always has; anything else reads as 0.
std::int32_t toInt32(const platform::RecordData& value);

// Typed reads with a default for an absent or null key.
bool readBool(const platform::RecordData& object, const char* key, bool fallback);
double readNumber(const platform::RecordData& object, const char* key, double fallback);
std::string readText(const platform::RecordData& object, const char* key, const std::string& fallback = "");

}  // namespace moravels::recordtypes
