/*
 * Turns the XML of a level into a checked LevelDescription, or throws LevelFileError at the first
 * fault, so a caller never gets a half-filled level. Control runs from readFile, which loads the
 * bytes, through fromText, which parses them, to fromDocument, which lets a temporary Reader walk
 * the elements. Inside Reader::read the grid size has to come first, because the number of tiles
 * needed and the bounds of entity cells are worked out from columns and rows.
 */
#include "display/irregularTilemap/LevelDescription.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <pugixml.hpp>
#include "platform/core/BoundedJson.h"

namespace moravels {

// The base class is initialised first and copies fileName into its message; only then is the
// string moved into fileName_.
LevelFileError::LevelFileError(std::string fileName, const std::string& problem)
    : std::runtime_error(fileName + ": " + problem), fileName_(std::move(fileName)), problem_(problem) {}

namespace {

// Null when the whole text is the number, else why it is not.
template <class Number>
const char* parseWhole(std::string_view text, Number& out) {
  const char* end = text.data() + text.size();
  // from_chars ignores the locale and skips no leading spaces, so " 5" fails at once, while "12px"
  // stops at the p and leaves ptr short of end.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  if (text.empty() || ptr != end || ec == std::errc::invalid_argument) return "is not";
  // Reached only when the digits ran to the end of the text: for an int, "99999999999" is out of
  // range, but "99999999999x" has already been refused above.
  if (ec == std::errc::result_out_of_range) return "is out of range for";
  return nullptr;
}

// Long values (a whole params text) are cut so that the message stays readable.
std::string inQuotes(std::string_view text) {
  constexpr std::size_t kShown = 60;
  if (text.size() > kShown) return "\"" + std::string(text.substr(0, kShown)) + "...\"";
  return "\"" + std::string(text) + "\"";
}

// Reads one file, throwing a LevelFileError that names it at the first fault.
class Reader {
 public:
  // Both arguments are kept as references, so they must outlive the Reader; the one made in
  // fromDocument is gone before that call returns.
  Reader(const std::string& fileName, const LevelDescription::ClassKnown& isKnownClass)
      : fileName_(fileName), isKnownClass_(isKnownClass) {}

  [[noreturn]] void fail(const std::string& problem) const { throw LevelFileError(fileName_, problem); }

  // For required elements. Optional ones are fetched with root.child, whose null node simply has
  // no children to loop over.
  pugi::xml_node element(pugi::xml_node parent, const char* name) const {
    pugi::xml_node node = parent.child(name);
    if (!node) fail(std::string("missing element ") + name);
    return node;
  }

  // The view points into the document's memory and holds only while the document does. An
  // attribute that is present but empty passes here; parseWhole refuses it when a number is
  // wanted.
  std::string_view text(pugi::xml_node node, const char* attribute, const std::string& where) const {
    pugi::xml_attribute a = node.attribute(attribute);
    if (!a) fail(where + " has no " + attribute);
    return a.value();
  }

  // Both bounds are inclusive, and the default ones let every int through.
  int integer(pugi::xml_node node, const char* attribute, const std::string& where,
              int minimum = std::numeric_limits<int>::min(), int maximum = std::numeric_limits<int>::max()) const {
    std::string_view value = text(node, attribute, where);
    int number = 0;
    if (const char* fault = parseWhole(value, number)) {
      fail(where + " " + attribute + " " + inQuotes(value) + " " + fault + " an integer");
    }
    if (number < minimum) {
      fail(where + " " + attribute + " must be at least " + std::to_string(minimum) + ", not " + std::string(value));
    }
    if (number > maximum) {
      fail(where + " " + attribute + " must be at most " + std::to_string(maximum) + ", not " + std::string(value));
    }
    return number;
  }

  double number(pugi::xml_node node, const char* attribute, const std::string& where) const {
    std::string_view value = text(node, attribute, where);
    double number = 0;
    if (const char* fault = parseWhole(value, number)) {
      fail(where + " " + attribute + " " + inQuotes(value) + " " + fault + " a number");
    }
    // from_chars accepts "inf" and "nan" as doubles, so they have to be turned away separately.
    if (!std::isfinite(number)) fail(where + " " + attribute + " " + inQuotes(value) + " is not a finite number");
    return number;
  }

  LevelDescription read(const pugi::xml_document& document) const {
    pugi::xml_node root = document.child("LevelInfo");
    if (!root) fail("the root element is not LevelInfo");

    LevelDescription level;
    // The lower bound of 1 is checked before the cast, so a negative size cannot wrap into a huge
    // unsigned one.
    level.gridModuleSize = static_cast<unsigned>(
        integer(element(root, "data"), "gridModuleSize", "data", 1, LevelDescription::MAX_GRID_MODULE_SIZE));

    pugi::xml_node box0 = element(root, "box_0");
    level.box0 = {integer(box0, "width", "box_0"), integer(box0, "height", "box_0"), number(box0, "scale", "box_0")};

    pugi::xml_node box1234 = element(root, "box_1_2_3_4");
    level.box1234 = {integer(box1234, "width", "box_1_2_3_4"), integer(box1234, "height", "box_1_2_3_4"), 1};
    // At least one column and one row keeps columns - 1 and rows - 1 usable as upper bounds in
    // readEntities.
    level.columns = integer(box1234, "columns", "box_1_2_3_4", 1, LevelDescription::MAX_CELLS_ACROSS);
    level.rows = integer(box1234, "rows", "box_1_2_3_4", 1, LevelDescription::MAX_CELLS_ACROSS);

    readTiles(element(root, "grid"), level);
    readEntities(root.child("entities"), level);

    // The count goes up before use, so messages number textures from 1, as they do positions,
    // areas and entities.
    int index = 0;
    for (pugi::xml_node texture : root.child("texturesToProcess").children("texture")) {
      level.texturesToProcess.push_back(integer(texture, "child", "texture " + std::to_string(++index), 0));
    }

    index = 0;
    for (pugi::xml_node position : root.child("cachedPositions").children("position")) {
      const std::string where = "position " + std::to_string(++index);
      LevelPosition piece{std::string(text(position, "name", where)), integer(position, "x", where),
                          integer(position, "y", where), 0};
      const int layer = integer(position, "layer", where, 0);
      // LAYER_COUNT is unsigned, hence the cast for a signed comparison: with 7 layers, 6 passes
      // and 7 fails.
      if (layer >= static_cast<int>(LevelDescription::LAYER_COUNT)) {
        fail(where + " layer must be 0 to " + std::to_string(LevelDescription::LAYER_COUNT - 1) + ", not " +
             std::to_string(layer));
      }
      piece.layer = static_cast<unsigned>(layer);
      auto areas = [&](const char* name, std::vector<LevelPosition::Area>& out) {
        int number = 0;
        for (pugi::xml_node area : position.children(name)) {
          const std::string part = where + " " + name + " " + std::to_string(++number);
          // 1024 * 1024 = 1048576, so x + width reaches at most 2097152 and cannot overflow an
          // int.
          constexpr int most = LevelDescription::MAX_CELLS_ACROSS * 1024;
          out.push_back({integer(area, "x", part, -most, most), integer(area, "y", part, -most, most),
                         integer(area, "width", part, 0, most), integer(area, "height", part, 0, most)});
        }
      };
      areas("cover", piece.covers);
      areas("part", piece.parts);
      level.cachedPositions.push_back(std::move(piece));
    }
    return level;
  }

 private:
  void readTiles(pugi::xml_node grid, LevelDescription& level) const {
    // Counted before anything is kept, so a huge grid size costs no more than the tiles the file holds.
    const long long needed = static_cast<long long>(level.columns) * level.rows;
    // File order becomes the row by row order tileAt relies on: with 10 columns, the tile at index
    // 23 is column 3 of row 2.
    for (pugi::xml_node tile : grid.children("tile")) {
      if (static_cast<long long>(level.tiles.size()) == needed) break;  // extra tiles are ignored
      // Only the exact text "true" sets a flag; a missing attribute reads as an empty string and
      // so gives false.
      auto flag = [&tile](const char* name) { return std::string_view(tile.attribute(name).value()) == "true"; };
      level.tiles.push_back({flag("isSolid"), flag("isKiller"), flag("isDiggable"), flag("isScalable")});
    }
    if (static_cast<long long>(level.tiles.size()) < needed) {
      fail("grid holds " + std::to_string(level.tiles.size()) + " tiles, " + std::to_string(needed) + " needed for " +
           std::to_string(level.columns) + " x " + std::to_string(level.rows) + " cells");
    }
  }

  void readEntities(pugi::xml_node entities, LevelDescription& level) const {
    int index = 0;
    bool hasKey = false;
    for (pugi::xml_node node : entities.children("entity")) {
      const std::string where = "entity " + std::to_string(++index);
      LevelEntity entity;
      entity.className = text(node, "className", where);
      if (isKnownClass_ && !isKnownClass_(entity.className)) {
        fail(where + " className " + inQuotes(entity.className) + " is not a known class");
      }
      std::string_view params = text(node, "params", where);
      bool tooDeep = false;
      entity.params = platform::parseBoundedJson<nlohmann::json>(params, &tooDeep);
      // Asked before the object check, so that too much nesting gets its own message.
      if (tooDeep)
        fail(where + " params " + inQuotes(params) + " nest deeper than " + std::to_string(platform::kJsonMaxDepth) +
             " levels");
      if (!entity.params.is_object()) fail(where + " params " + inQuotes(params) + " is not a JSON object");
      // Creatures may wander off the grid in play, but none starts there.
      entity.column = integer(node, "column", where, 0, level.columns - 1);
      entity.row = integer(node, "row", where, 0, level.rows - 1);
      hasKey = hasKey || entity.className == LevelDescription::KEY_CLASS_NAME;
      level.entities.push_back(std::move(entity));
    }
    // Comes before the key check, since a level without entities also lacks a key and this message
    // is more exact. A missing entities element ends here too.
    if (level.entities.empty()) fail("the level has no entity");
    if (!hasKey) fail("the level has no key (" + std::string(LevelDescription::KEY_CLASS_NAME) + ")");
  }

  const std::string& fileName_;
  const LevelDescription::ClassKnown& isKnownClass_;
};

}  // namespace

std::string LevelDescription::pathFor(std::string_view levelId) {
  return "levels/" + std::string(levelId) + "_info.xml";
}

// The result holds copies of the document's text, so the document may be destroyed afterwards.
LevelDescription LevelDescription::fromDocument(const pugi::xml_document& document, const std::string& fileName,
                                                const ClassKnown& isKnownClass) {
  return Reader(fileName, isKnownClass).read(document);
}

LevelDescription LevelDescription::fromText(std::string_view xml, const std::string& fileName,
                                            const ClassKnown& isKnownClass) {
  pugi::xml_document document;
  // load_buffer parses a copy, leaving xml intact for the line count below.
  pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    const auto offset = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(parsed.offset, 0)), xml.size());
    const auto line = 1 + std::count(xml.begin(), xml.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    throw LevelFileError(fileName, "not valid XML (line " + std::to_string(line) + ": " + parsed.description() + ")");
  }
  return fromDocument(document, fileName, isKnownClass);
}

LevelDescription LevelDescription::readFile(const std::string& path, const ClassKnown& isKnownClass) {
  std::error_code error;
  // Some systems open a folder as a stream without complaint, so it is ruled out first. With the
  // error_code overload a missing path throws nothing here and fails at the open instead.
  if (std::filesystem::is_directory(path, error)) throw LevelFileError(path, "is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LevelFileError(path, "cannot be opened");
  std::ostringstream contents;
  // An empty file leaves contents empty and is then refused by fromText as invalid XML.
  contents << in.rdbuf();
  if (in.bad()) throw LevelFileError(path, "cannot be read");
  return fromText(contents.str(), path, isKnownClass);
}

}  // namespace moravels
