/*
 * Converts a level between its stored record and the in-memory form. Reading replaces a missing or
 * mistyped field by its default, whereas validate names the first mistyped one. The cinematic
 * state is stored twice, as a bit of flags and under its own key.
 */
#include "data/Level.h"

#include "data/RecordTypes.h"

namespace moravels {

using namespace recordtypes;

void Level::reset() { *this = Level{}; }

void Level::readFrom(const platform::RecordData& stored) {
  // Starting from defaults matters for a reused object: packId is assigned only when the record
  // holds a text, so an old one would otherwise remain.
  reset();
  id = readText(stored, "id");
  requiredId = readText(stored, "requiredId");
  auto number = [&](const char* key) {
    auto it = stored.find(key);
    return it == stored.end() ? 0 : toInt32(*it);
  };
  flags = number("flags");
  lostCount = number("lostCount");
  winCount = number("winCount");
  bestTime = readNumber(stored, "bestTime", 0);
  // Has to follow the assignment of flags, which would overwrite the bit. Stored flags 9 without a
  // true "cinematic" become 1, and flags 1 with it become 9.
  setCinematic(readBool(stored, "cinematic", false));
  auto pack = stored.find("packId");
  if (pack != stored.end() && pack->is_string()) packId = pack->get<std::string>();
}

platform::RecordData Level::getObject() const {
  platform::RecordData object = platform::RecordData::object();
  object["id"] = id;
  object["requiredId"] = requiredId;
  object["flags"] = flags;
  object["lostCount"] = lostCount;
  object["winCount"] = winCount;
  object["bestTime"] = bestTime;
  object["cinematic"] = isCinematic();
  if (packId) object["packId"] = *packId;
  return object;
}

std::string Level::validate(const platform::RecordData& stored, const std::string& where) {
  if (stored.is_null()) return "";
  if (!stored.is_object()) return "\"" + where + "\" should be a level record but is " + stored.dump();
  return checkKeys(stored,
                   {{"id", Kind::Text},
                    {"requiredId", Kind::Text},
                    {"flags", Kind::Number},
                    {"lostCount", Kind::Number},
                    {"winCount", Kind::Number},
                    {"bestTime", Kind::Number},
                    {"cinematic", Kind::Boolean},
                    {"packId", Kind::Text}},
                   where + ".");
}

}  // namespace moravels
