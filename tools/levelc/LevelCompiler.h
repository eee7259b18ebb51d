// Turns a level source into the level file and the level's art.
#pragma once

#include <string>
#include <vector>

#include "LevelSource.h"

namespace levelc {

// One art piece as written to the art library, and where it is placed.
struct ArtOut {
  std::string className;
  std::string image;  // file name in the level's art folder; empty for a marker
  int x = 0, y = 0, width = 0, height = 0;
  int layer = 0;
  bool marker = false;
  struct Area {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // Rectangles (level pixels) the piece's picture hides completely, in whole squares of half a cell.
  std::vector<Area> covers = {};
  // When there are some: the rectangles of the piece outside which its picture is blank.
  std::vector<Area> parts = {};
};

struct ArtGroupOut {
  std::string name;
  std::vector<ArtOut> pieces;
};

// Largest side of a placed piece.
constexpr int MAX_PIECE_SIDE = 1024;
constexpr int CELL = 20;
constexpr int CHUNK_CELLS = 10;

// Checks the source and writes <appDir>/levels/<id>_info.xml and
// <appDir>/levels/LevelsAssets/<id>/ (art.json and its PNG files).
// Throws SourceError naming the file for a level that cannot be played.
void compileLevel(const LevelSource& level, const std::string& appDir);

// The refusals: a key, a prize, the playability checks, each placed texture drawn, pieces within bounds.
void checkLevel(const LevelSource& level, const std::vector<ArtGroupOut>& groups);

}  // namespace levelc
