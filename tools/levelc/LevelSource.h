// A level source of content/levels/: the cell map, the entities, the art
// theme and the solution script (format in content/levels/README.md).
#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace levelc {

// A source that cannot be compiled; the message names the file (and line).
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SourceEntity {
  std::string className;          // qualified, as the class registry knows it
  nlohmann::json params;          // the marker's defaults with the source's params over them
  std::set<std::string> written;  // the param keys the source itself gives
  int column = 0, row = 0;
  int line = 0;
};

// The far layer is drawn whole before it is cut into pieces.
constexpr int MAX_FAR_SIDE = 4096;

struct LevelSource {
  std::string file;
  std::string id;
  std::string theme = "hills";
  int farWidth = 0, farHeight = 0;  // 0: the level's size
  int decor = 2;                    // decorations: 0 none, 1 few, 2 normal
  std::vector<std::string> map;     // one text line per row, equal lengths
  std::vector<int> mapLines;        // the source line of each map row
  std::vector<SourceEntity> entities;
  std::vector<std::string> solution;

  int columns() const { return map.empty() ? 0 : int(map.front().size()); }
  int rows() const { return int(map.size()); }
  char cell(int column, int row) const {
    if (column < 0 || row < 0 || row >= rows() || column >= columns()) return '.';
    return map[std::size_t(row)][std::size_t(column)];
  }
};

struct CellFlags {
  bool solid = false, killer = false, diggable = false, scalable = false;
};
// Throws SourceError for a character that is not a cell.
CellFlags cellFlags(char c);

LevelSource readSource(const std::string& path);
LevelSource parseSource(const std::string& text, const std::string& file);

}  // namespace levelc
