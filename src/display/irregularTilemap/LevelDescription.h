#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace pugi {
class xml_document;
}

namespace moravels {

// A level description file that cannot be read; the message starts with the file name.
class LevelFileError : public std::runtime_error {
 public:
  LevelFileError(std::string fileName, const std::string& problem);
  const std::string& fileName() const { return fileName_; }
  // What is wrong, without the file name.
  const std::string& problem() const { return problem_; }

 private:
  std::string fileName_;
  std::string problem_;
};

struct LevelBox {
  int width = 0;
  int height = 0;
  double scale = 1;
};

struct LevelTile {
  bool isSolid = false;
  bool isKiller = false;
  bool isDiggable = false;
  bool isScalable = false;
};

struct LevelEntity {
  std::string className;
  nlohmann::json params;  // always an object
  int column = 0;
  int row = 0;
};

struct LevelPosition {
  std::string name;
  int x = 0;
  int y = 0;
  unsigned layer = 0;
  // Rectangles of the level, in level pixels.
  struct Area {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // What the piece's picture hides completely; older files have none.
  std::vector<Area> covers = {};
  // When there are some: the only parts of the piece's picture that are not blank.
  std::vector<Area> parts = {};
};

// A level description file ("levels/<id>_info.xml") read and checked, as plain data.
struct LevelDescription {
  static constexpr std::string_view KEY_CLASS_NAME = "kestrova.moravels.entities.map_objects.Goal";
  static constexpr unsigned LAYER_COUNT = 7;
  // The largest grid the game loads: far beyond any level, and small enough
  // that a cell's position in pixels (column x gridModuleSize) stays exact.
  static constexpr int MAX_CELLS_ACROSS = 1024;
  static constexpr int MAX_GRID_MODULE_SIZE = 256;

  // Tells whether the class registry can make a class; an empty function accepts every name.
  using ClassKnown = std::function<bool(const std::string&)>;

  // "levels/" + levelId + "_info.xml", the path within the application folder.
  static std::string pathFor(std::string_view levelId);

  // Each throws LevelFileError naming fileName.
  static LevelDescription readFile(const std::string& path, const ClassKnown& isKnownClass);
  static LevelDescription fromText(std::string_view xml, const std::string& fileName, const ClassKnown& isKnownClass);
  static LevelDescription fromDocument(const pugi::xml_document& document, const std::string& fileName,
                                       const ClassKnown& isKnownClass);

  unsigned gridModuleSize = 0;
  LevelBox box0;     // the far layer
  LevelBox box1234;  // the play area
  int columns = 0;
  int rows = 0;
  std::vector<LevelTile> tiles;                // row by row, columns * rows of them
  std::vector<LevelEntity> entities;           // in creation order
  std::vector<int> texturesToProcess;          // art group indices, in drawing order
  std::vector<LevelPosition> cachedPositions;  // in layering order

  // column and row inside the grid.
  const LevelTile& tileAt(int column, int row) const {
    return tiles[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
  }
};

}  // namespace moravels
