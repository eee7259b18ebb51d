/*
 * Refuses levels that parse but would not play as intended, by throwing a SourceError that names
 * the file and line. checkPlayability goes through the entities once, looking for duplicates and
 * checking each one's own parameters, and then runs the two checks that need the whole level. The
 * first problem found ends the checking, so an author sees one at a time.
 */
#include "LevelChecks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

#include "assets/AssetNames.h"
#include "display/irregularTilemap/LevelDescription.h"

namespace levelc {
namespace {

using moravels::AssetNames::HELP_TOPICS;

// Without a dot, find_last_of gives npos, and adding 1 wraps it to 0, so the whole name is
// returned.
std::string shortName(const std::string& className) { return className.substr(className.find_last_of('.') + 1); }

// This matches anywhere in the name, so callers put dots on both sides to hit a whole package
// segment.
bool inPackage(const SourceEntity& entity, std::string_view package) {
  return entity.className.find(package) != std::string::npos;
}

std::string lower(std::string text) {
  // The unsigned char matters: tolower is undefined for negative values, which a plain char can
  // hold for non-ASCII text.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// A missing key and a value that is not a string both come back as an empty string.
std::string textParam(const SourceEntity& entity, const char* key) {
  auto it = entity.params.find(key);
  return it != entity.params.end() && it->is_string() ? it->get<std::string>() : "";
}

[[noreturn]] void refuse(const LevelSource& level, int line, const std::string& problem) {
  throw SourceError(level.file + ":" + std::to_string(line) + ": " + problem);
}

// A key that the source must write itself, and of the type the game reads.
void requireWritten(const LevelSource& level, const SourceEntity& entity, const char* key, bool boolean,
                    const char* why) {
  const std::string kind = shortName(entity.className);
  if (!entity.written.count(key)) refuse(level, entity.line, kind + " does not write \"" + key + "\" (" + why + ")");
  // Read only after the check above, because operator[] on a const json must not be given a
  // missing key.
  const nlohmann::json& value = entity.params[key];
  if (boolean ? !value.is_boolean() : !value.is_number())
    refuse(level, entity.line,
           kind + ": \"" + key + "\" must be " + (boolean ? "true or false" : "a number") + ", not " + value.dump());
}

// The column and row offsets of the cells a floor button watches besides its own.
std::pair<int, int> buttonZone(const SourceEntity& button) {
  // Any facing other than "left", including none, counts as right.
  const bool left = lower(textParam(button, "facing")) == "left";
  const std::string standing = lower(textParam(button, "standing"));
  const int ahead = left ? -1 : 1;
  if (standing == "floor" || standing.empty()) return {ahead, -1};
  if (standing == "roof") return {ahead, 1};
  // On a wall: away from the wall, and one row along it in the facing.
  if (standing == "leftwall") return {1, ahead};
  // Every remaining standing is treated as the right wall, the mirror of the left: facing right
  // gives -1, -1 here and 1, 1 there.
  return {-1, -ahead};
}

// Only the first matching branch applies, so a class in the pushables package is not tested by the
// later rules.
void checkEntity(const LevelSource& level, const SourceEntity& entity) {
  const std::string kind = shortName(entity.className);
  if (inPackage(entity, ".pushables.")) {
    requireWritten(level, entity, "isPrize", true, "absent, it makes a prize; an obstacle writes false");
  } else if (inPackage(entity, ".enemies.")) {
    requireWritten(level, entity, "moveX", false, "the length of its patrol");
    // Absent, it patrols; a random one must say so, since the replay then covers several seeds.
    requireWritten(level, entity, "doPatrol", true, "true patrols, false moves at random");
  } else if (kind == "Door" || kind.starts_with("Help")) {
    requireWritten(level, entity, "activateByCollision", true, "absent, it kills a creature on its cell");
  } else if (kind == "Sign") {
    const std::string ids = textParam(entity, "idsToControl");
    // Without a comma, find gives npos and the whole text is taken as the topic.
    const std::string topic = ids.substr(0, ids.find(','));
    if (!isHelpTopic(topic))
      refuse(level, entity.line, "the sign's first \"idsToControl\" item \"" + topic + "\" is not a help topic");
  }
}

void checkButtonZones(const LevelSource& level) {
  for (const SourceEntity& button : level.entities) {
    if (shortName(button.className) != "FloorButton") continue;
    // The zone is two cells by two: a floor button at 5,7 facing right covers columns 5 and 6 and
    // rows 7 and 6.
    const auto [dc, dr] = buttonZone(button);
    for (const SourceEntity& other : level.entities) {
      // Compared by address, so only the button itself is skipped; another object on the same cell
      // is still refused.
      if (&other == &button || !inPackage(other, ".map_objects.")) continue;
      const bool column = other.column == button.column || other.column == button.column + dc;
      const bool row = other.row == button.row || other.row == button.row + dr;
      if (column && row)
        refuse(level, other.line,
               shortName(other.className) + " at " + std::to_string(other.column) + "," + std::to_string(other.row) +
                   " lies in the zone of the floor button of line " + std::to_string(button.line) +
                   " and would hold it down for good");
    }
  }
}

void checkScalableWalls(const LevelSource& level) {
  for (int row = 0; row < level.rows(); ++row) {
    for (int column = 0; column < level.columns(); ++column) {
      if (level.cell(column, row) != 'V') continue;
      // Only vertical neighbours count, so a row of V side by side is refused too. At the edges
      // this asks for row -1 and row rows(), which cell has to accept.
      if (level.cell(column, row - 1) == 'V' || level.cell(column, row + 1) == 'V') continue;
      const int line = row < int(level.mapLines.size()) ? level.mapLines[std::size_t(row)] : 0;
      refuse(level, line,
             "the scalable wall at " + std::to_string(column) + "," + std::to_string(row) +
                 " is one cell high; a climbable wall is at least 2");
    }
  }
}

}  // namespace

bool isHelpTopic(std::string_view topic) {
  return std::find(HELP_TOPICS.begin(), HELP_TOPICS.end(), topic) != HELP_TOPICS.end();
}

void checkPlayability(const LevelSource& level) {
  std::map<std::string, int> firstOfKind;
  int firstKey = 0;
  for (const SourceEntity& entity : level.entities) {
    if (entity.className == moravels::LevelDescription::KEY_CLASS_NAME) {
      // Zero stands for "no key yet", which relies on source lines being counted from 1.
      if (firstKey) refuse(level, entity.line, "a second key (Goal); the first is on line " + std::to_string(firstKey));
      firstKey = entity.line;
    }
    if (inPackage(entity, ".entities.moravels.")) {
      const std::string kind = shortName(entity.className);
      // Creatures are told apart by short class name, and the map keeps the line of the first one
      // for the message.
      if (firstOfKind.count(kind))
        refuse(level, entity.line,
               "a second " + kind + "; the first is on line " + std::to_string(firstOfKind[kind]) +
                   " (one creature of each kind)");
      firstOfKind[kind] = entity.line;
    }
    checkEntity(level, entity);
  }
  checkButtonZones(level);
  checkScalableWalls(level);
}

}  // namespace levelc
