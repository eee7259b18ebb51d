/*
 * Reads a level's source text into a LevelSource and refuses what is malformed with a SourceError
 * that names the file and, where there is one, the line. parseSource goes through the text line by
 * line and remembers which section it is in: outside a section it reads "key: value" settings,
 * inside one it reads map rows, entities or solution commands. Entity names are completed to full
 * class names, and their params start from the defaults that the placement markers write. Checks
 * that need the whole map run after the last line. readSource loads the file and settles the
 * level's id.
 */
#include "LevelSource.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/AssetsImporter.h"
#include "display/irregularTilemap/LevelDescription.h"
#include "display/irregularTilemap/utils/EnemyPositioner.h"
#include "display/irregularTilemap/utils/MapObjectsPositioner.h"
#include "display/irregularTilemap/utils/MoravelPositioner.h"
#include "display/irregularTilemap/utils/PushablePositioner.h"
#include "platform/core/BoundedJson.h"

namespace levelc {
namespace {

// Carriage returns are stripped too, so a file with Windows line ends parses the same. Text that
// is all blanks gives an empty string.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The qualified class whose last part is the short name.
std::string qualifiedName(const std::string& shortName) {
  for (const std::string& name : moravels::AssetsImporter::knownClassNames()) {
    // The dot in front makes the whole last part match: "Goal" fits a name ending in ".Goal" but
    // not one ending in ".BigGoal". The first match wins, and an empty result means there is none.
    if (name.size() > shortName.size() && name.ends_with("." + shortName) &&
        name.find(".entities.") != std::string::npos)
      return name;
  }
  return "";
}

// The keys and defaults that the class's placement marker writes.
nlohmann::json markerDefaults(const std::string& className) {
  // The keys returned here are also the only ones that parseSource lets an entity write. A class
  // outside the three named groups gets those of the map objects.
  std::string text;
  if (className.find(".entities.moravels.") != std::string::npos)
    text = moravels::MoravelPositioner().params();
  else if (className.find(".entities.enemies.") != std::string::npos)
    text = moravels::EnemyPositioner().params();
  else if (className.find(".entities.pushables.") != std::string::npos)
    text = moravels::PushablePositioner().params();
  else
    text = moravels::MapObjectsPositioner().params();
  return nlohmann::json::parse(text);
}

}  // namespace

// The braces fill CellFlags by position, so reordering its fields would silently change what these
// letters mean. The error carries no line, because only parseSource knows it.
CellFlags cellFlags(char c) {
  switch (c) {
    case '.':
      return {};
    case '#':
      return {true, false, false, false};
    case 'D':
      return {true, false, true, false};
    case 'V':
      return {true, false, false, true};
    case 'H':
      return {false, false, false, true};
    case '^':
      return {false, true, false, false};
    default:
      throw SourceError(std::string("'") + c + "' is not a cell");
  }
}

LevelSource parseSource(const std::string& text, const std::string& file) {
  LevelSource level;
  level.file = file;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  std::string section;
  // Always throws, so the code after a call to it may rely on the condition that was tested.
  auto fail = [&](const std::string& problem) -> void {
    throw SourceError(file + ":" + std::to_string(lineNo) + ": " + problem);
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    std::string line = trim(raw);
    if (section.empty()) {
      // Here '#' starts a comment, while in the map section it is a cell; that is why each section
      // handles it for itself.
      if (line.empty() || line[0] == '#') continue;
      if (line == "map:" || line == "entities:" || line == "solution:") {
        section = line.substr(0, line.size() - 1);
        continue;
      }
      const auto colon = line.find(':');
      if (colon == std::string::npos) fail("expected \"key: value\" or a section, not \"" + line + "\"");
      // Splits at the first colon only, so a value may contain further ones.
      const std::string key = trim(line.substr(0, colon)), value = trim(line.substr(colon + 1));
      if (key == "id")
        level.id = value;
      else if (key == "theme") {
        if (value != "hills" && value != "sky") fail("theme must be hills or sky, not \"" + value + "\"");
        level.theme = value;
      } else if (key == "far") {
        char x = 0;
        std::istringstream size(value);
        if (!(size >> level.farWidth >> x >> level.farHeight) || x != 'x' || level.farWidth < 1 || level.farHeight < 1)
          fail("far must be WIDTHxHEIGHT, not \"" + value + "\"");
        if (level.farWidth > MAX_FAR_SIDE || level.farHeight > MAX_FAR_SIDE)
          fail("far must be at most " + std::to_string(MAX_FAR_SIDE) + " px a side, not \"" + value + "\"");
      } else if (key == "decor") {
        if (value == "none")
          level.decor = 0;
        else if (value == "few")
          level.decor = 1;
        else if (value == "normal")
          level.decor = 2;
        else
          fail("decor must be none, few or normal, not \"" + value + "\"");
      } else {
        fail("unknown key \"" + key + "\"");
      }
      continue;
    }
    // Tested before the sections' own rules, so "end" closes whichever is open. A section opened
    // again goes on adding to the same list.
    if (line == "end") {
      section.clear();
      continue;
    }
    if (section == "map") {
      if (line.empty()) fail("an empty map row (write dots for empty cells)");
      // Each row must be as long as the first, since the first row's length stands for the width
      // of the map.
      if (!level.map.empty() && line.size() != level.map.front().size())
        fail("map row of " + std::to_string(line.size()) + " cells, the first row has " +
             std::to_string(level.map.front().size()));
      for (char c : line) {
        // Called only to test the letter; the error is thrown again with the line number added.
        try {
          cellFlags(c);
        } catch (const SourceError& e) {
          fail(std::string("map: ") + e.what());
        }
      }
      level.map.push_back(line);
      // Kept in step with map, so that row n of the map can be traced to its line in the source.
      level.mapLines.push_back(lineNo);
    } else if (section == "entities") {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      SourceEntity entity;
      std::string kind;
      if (!(fields >> kind >> entity.column >> entity.row)) fail("an entity is \"Kind COLUMN ROW {params}\"");
      entity.className = qualifiedName(kind);
      if (entity.className.empty()) fail("\"" + kind + "\" is not an entity class");
      std::string rest;
      // Takes the rest of the line after the row number. When nothing follows, the entity keeps
      // the defaults as they are.
      std::getline(fields, rest);
      rest = trim(rest);
      entity.params = markerDefaults(entity.className);
      if (!rest.empty()) {
        bool tooDeep = false;
        nlohmann::json given = platform::parseBoundedJson<nlohmann::json>(rest, &tooDeep);
        // Tested first, so that params nested too deep get their own message and not the one about
        // a JSON object.
        if (tooDeep) fail("the params of " + kind + " nest too deep");
        if (!given.is_object()) fail("the params of " + kind + " are not a JSON object");
        for (auto it = given.begin(); it != given.end(); ++it) {
          // An unknown key is refused and not ignored, so a misspelt parameter cannot quietly
          // leave the default in place.
          if (!entity.params.contains(it.key())) fail(kind + " has no parameter \"" + it.key() + "\"");
          entity.params[it.key()] = it.value();
          // Records what the source itself gave. The merged params alone cannot tell a written
          // value from a default that happens to equal it.
          entity.written.insert(it.key());
        }
      }
      entity.line = lineNo;
      level.entities.push_back(std::move(entity));
    } else if (section == "solution") {
      const std::string command = trim(line.substr(0, line.find('#')));
      if (command.empty()) continue;
      std::istringstream fields(command);
      long tick = -1;
      std::string verb, a, b;
      fields >> tick >> verb >> a >> b;
      // "40 press left" passes, and so does tap with two words after it, but "40 press" does not.
      // If the tick is not a number, the stream fails and verb stays empty, so the command is
      // refused.
      const bool ok = tick >= 0 && ((verb == "select" && !a.empty() && b.empty()) ||
                                    ((verb == "press" || verb == "release") &&
                                     (a == "left" || a == "right" || a == "up" || a == "down") && b.empty()) ||
                                    (verb == "tap" && !a.empty() && !b.empty()));
      if (!ok) fail("not a solution command: \"" + command + "\"");
      level.solution.push_back(command);
    }
  }
  // Reaching the end of the text with a section still open is an error; the line reported is the
  // last one read.
  if (!section.empty()) fail("section " + section + " has no \"end\"");
  if (level.map.empty()) throw SourceError(file + ": the level has no map");
  const int across = moravels::LevelDescription::MAX_CELLS_ACROSS;
  if (level.columns() > across || level.rows() > across)
    throw SourceError(file + ": the map is " + std::to_string(level.columns()) + " x " + std::to_string(level.rows()) +
                      " cells, more than " + std::to_string(across) + " a side");
  // Checked before anything is drawn at an entity's place.
  for (const SourceEntity& entity : level.entities) {
    // Done after the loop because the entities section may come before the map.
    if (entity.column < 0 || entity.row < 0 || entity.column >= level.columns() || entity.row >= level.rows())
      throw SourceError(file + ":" + std::to_string(entity.line) + ": entity at " + std::to_string(entity.column) +
                        "," + std::to_string(entity.row) + " lies outside the map");
  }
  return level;
}

LevelSource readSource(const std::string& path) {
  std::error_code ec;
  // On some systems a folder can be opened as a stream, so it is refused by name first. With the
  // error code passed, a path that does not exist gives false and is reported by the open below.
  if (std::filesystem::is_directory(path, ec)) throw SourceError(path + ": is a folder, not a level source");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path + ": cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  LevelSource level = parseSource(text.str(), path);
  if (level.id.empty()) {
    // The default id is the file name up to its first dot: "maps/Hill1.level.txt" gives "Hill1".
    auto slash = path.find_last_of('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    level.id = name.substr(0, name.find('.'));
  }
  // The id becomes part of file paths and class names, so separators, dots and underscores are
  // refused. The cast is needed because isalnum is undefined for negative char values.
  for (char c : level.id) {
    if (!std::isalnum(static_cast<unsigned char>(c)))
      throw SourceError(path + ": level id \"" + level.id + "\" must be letters and digits");
  }
  return level;
}

}  // namespace levelc
