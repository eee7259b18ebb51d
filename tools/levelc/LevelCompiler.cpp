/*
 * Turns a parsed level into PNG pieces, an art.json that lists them, and an XML file with the
 * grid, the entities and the place of each piece. compileLevel runs the steps in a fixed order:
 * drawArt paints and saves the pictures and returns them in groups, checkLevel refuses a bad
 * level, and the two descriptions are then written from those same groups. The group list ties the
 * outputs together: its order gives the texture indices, and textureOf gives the names by which
 * positions refer to pictures. At the end the XML is read back through the game's own reader.
 */
#include "LevelCompiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "ArtGroups.h"
#include "LevelChecks.h"

#include <pugixml.hpp>

#include "TerrainArt.h"
#include "artkit/Canvas.h"
#include "display/irregularTilemap/LevelDescription.h"
#include "display/irregularTilemap/TileTextureName.h"

namespace levelc {
namespace {

namespace fs = std::filesystem;

// One chunk gives up to four pieces, one for each kind. A new kind needs a case in kindName,
// kindLayer and drawChunk, and a place in the list that drawArt loops over.
enum class Kind { Back, Decor, Earth, Spikes };

// The word starts the piece's class name, and so its PNG and texture names. Pieces of one chunk
// share the level id and the chunk numbers, so this word alone keeps them apart; two kinds with
// the same word would overwrite each other's picture.
const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Back:
      return "Wall";
    case Kind::Decor:
      return "Decor";
    case Kind::Earth:
      return "Earth";
    case Kind::Spikes:
      return "Spikes";
  }
  return "";
}

// Back and Decor share layer 1, while Spikes stand on 4, where a dug hole does not cut them.
int kindLayer(Kind kind) {
  // Holes cut layers 2 and 3: only the diggable ground goes there.
  switch (kind) {
    case Kind::Back:
      return 1;
    case Kind::Decor:
      return 1;
    case Kind::Earth:
      return 2;
    case Kind::Spikes:
      return 4;
  }
  return 1;
}

// The written positions and checkLevel both take the name from here, so a texture is checked under
// exactly the name it is placed by.
std::string textureOf(const ArtOut& piece) { return moravels::tileTextureName(piece.className, 1, 1, 0); }

// Pieces overlap their right and bottom neighbours by this much, so that filtering
// at a piece's edge blends with the same picture rather than with nothing.
constexpr int PIECE_OVERLAP = 2;

// Draws one chunk of cells of a kind, and the first pixels of its neighbours; false when it holds nothing.
bool drawChunk(const LevelSource& level, Kind kind, int chunkColumn, int chunkRow, artkit::Canvas& canvas) {
  // One cell more than the chunk, because the canvas reaches into the next one: 10 cells are 200
  // px, the canvas is 202 px, and the last 2 px belong to the eleventh cell.
  const int span = CHUNK_CELLS + 1;
  switch (kind) {
    case Kind::Back:
      return paintTerrain(level, TerrainKind::Back, chunkColumn, chunkRow, span, span, canvas);
    case Kind::Decor:
      return paintDecor(level, level.decor, chunkColumn, chunkRow, span, span, canvas);
    case Kind::Earth:
      return paintTerrain(level, TerrainKind::Earth, chunkColumn, chunkRow, span, span, canvas);
    case Kind::Spikes:
      return paintTerrain(level, TerrainKind::Spikes, chunkColumn, chunkRow, span, span, canvas);
  }
  return false;
}

// Rectangles of chunk pixels made of the cells that `in` picks (squares of `side` px from the chunk's
// corner, the last ones cut to the canvas): runs along each row, a run continued down while the rows
// below repeat it.
template <typename In>
std::vector<ArtOut::Area> cellRuns(const artkit::Canvas& chunk, int side, In in) {
  // Rounded up, so that the last strip is not lost: 202 px in squares of 10 px give 21 columns,
  // the last one 2 px wide.
  const int columns = (chunk.width() + side - 1) / side, rows = (chunk.height() + side - 1) / side;
  std::vector<ArtOut::Area> areas, open;  // open: runs of the row above, still growing
  for (int row = 0; row < rows; ++row) {
    std::vector<ArtOut::Area> next;
    for (int column = 0; column < columns; ++column) {
      if (!in(column, row)) continue;
      const int first = column;
      while (column + 1 < columns && in(column + 1, row)) ++column;
      ArtOut::Area run{first * side, row * side, std::min(chunk.width(), (column + 1) * side) - first * side,
                       std::min(chunk.height(), (row + 1) * side) - row * side};
      for (auto above = open.begin(); above != open.end(); ++above) {
        // Only a run with the same left edge and width can grow, so the result stays a rectangle.
        // With side 10, squares 0 to 2 picked in two rows give one area of 30 x 20; if the second
        // row has only squares 0 and 1, the areas are 30 x 10 and 20 x 10.
        if (above->x != run.x || above->width != run.width) continue;
        run.y = above->y, run.height += above->height;
        // The grown run must leave the open list, or its shorter form would be reported as well.
        // Erasing invalidates the iterator, so the search stops here; runs of one row never share
        // a left edge, so there is no second match to miss.
        open.erase(above);
        break;
      }
      next.push_back(run);
    }
    // Whatever is still open was not repeated by this row, so it is finished.
    areas.insert(areas.end(), open.begin(), open.end());
    open = std::move(next);
  }
  // Runs that reach the bottom row are still open and would be lost without this.
  areas.insert(areas.end(), open.begin(), open.end());
  return areas;
}

// Whether every pixel of the block (cut to the canvas) has the alpha the test wants.
template <typename Test>
bool everyAlpha(const std::vector<uint8_t>& rgba, const artkit::Canvas& canvas, int x0, int y0, int x1, int y1,
                Test test) {
  // Clamping lets a caller pass a block that sticks out of the canvas. A block with no pixels left
  // passes any test.
  x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(canvas.width(), x1), y1 = std::min(canvas.height(), y1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!test(rgba[(std::size_t(y) * std::size_t(canvas.width()) + std::size_t(x)) * 4 + 3])) return false;
  return true;
}

// What a terrain piece hides (its squares of the level that are wholly opaque) and, when some of it is
// blank, the parts that are not; the piece is the chunk cropped to (bx, by, bw, bh).
void coversAndParts(const LevelSource& level, const artkit::Canvas& chunk, int chunkColumn, int chunkRow, int bx,
                    int by, int bw, int bh, ArtOut& piece) {
  const std::vector<uint8_t> rgba = chunk.rgba();
  const int originX = chunkColumn * CELL, originY = chunkRow * CELL;
  // Both in squares of half a cell.
  constexpr int SIDE = CELL / 2, SQUARES = CELL / SIDE;
  // Squares in the overlap strip or past the level's edge never count as hidden, so covers stay
  // within the chunk's own cells. At two squares a cell, columns 0 to 19 are the chunk's own and
  // column 20 is the overlap.
  auto opaque = [&](int column, int row) {
    if (column >= CHUNK_CELLS * SQUARES || row >= CHUNK_CELLS * SQUARES ||
        chunkColumn + column / SQUARES >= level.columns() || chunkRow + row / SQUARES >= level.rows())
      return false;
    return everyAlpha(rgba, chunk, column * SIDE, row * SIDE, (column + 1) * SIDE, (row + 1) * SIDE,
                      [](uint8_t a) { return a == 255; });
  };
  for (ArtOut::Area a : cellRuns(chunk, SIDE, opaque))
    piece.covers.push_back({originX + a.x, originY + a.y, a.width, a.height});
  // A blank square keeps a ring of blank pixels around it too, so that no filtered edge is lost with it.
  auto drawn = [&](int column, int row) {
    // Square 3 spans pixels 30 to 39 but is tested from 29 to 40, so a picture that ends at pixel
    // 29 still keeps it.
    return !everyAlpha(rgba, chunk, column * SIDE - 1, row * SIDE - 1, (column + 1) * SIDE + 1, (row + 1) * SIDE + 1,
                       [](uint8_t a) { return a == 0; });
  };
  std::vector<ArtOut::Area> parts;
  long area = 0;
  for (ArtOut::Area a : cellRuns(chunk, SIDE, drawn)) {
    // Runs are counted from the chunk's corner and may reach past the crop, so each is cut to the
    // crop before it is moved to level pixels.
    const int x0 = std::max(a.x, bx), y0 = std::max(a.y, by);
    const int x1 = std::min(a.x + a.width, bx + bw), y1 = std::min(a.y + a.height, by + bh);
    if (x1 <= x0 || y1 <= y0) continue;
    parts.push_back({originX + x0, originY + y0, x1 - x0, y1 - y0});
    area += long(x1 - x0) * long(y1 - y0);
  }
  // The runs do not overlap, so the sum is exactly the area they cover. When it equals the whole
  // piece, parts stays empty, which means that there is no blank square to leave out.
  if (area < long(bw) * long(bh)) piece.parts = std::move(parts);
}

// Fills in piece.image besides writing the file, so a piece must pass through here before it is
// copied into a list.
void writePiece(const artkit::Canvas& canvas, const fs::path& folder, ArtOut& piece) {
  piece.image = piece.className + ".png";
  if (!artkit::writePng((folder / piece.image).string(), canvas))
    throw SourceError("cannot write " + (folder / piece.image).string());
}

// Appends the pieces to `groups` as small groups named name_1, name_2, ...
void appendGroups(std::vector<ArtGroupOut>& groups, const std::string& name, const std::vector<ArtOut>& pieces) {
  int number = 0;
  for (std::vector<ArtOut>& run :
       splitIntoArtGroups(pieces, [](const ArtOut& piece) { return long(piece.width) * long(piece.height); }))
    groups.push_back({name + "_" + std::to_string(++number), std::move(run)});
}

// Far and terrain pieces are collected and grouped apart, so neither kind of group holds pieces of
// the other. The PNG files are on disk when this returns; art.json waits until the groups have
// been checked.
std::vector<ArtGroupOut> drawArt(const LevelSource& level, const fs::path& folder, int farWidth, int farHeight) {
  std::vector<ArtOut> farPieces, terrainPieces;
  // Far layer: a day scene cut into pieces of at most FAR_PIECE_SIDE px.
  artkit::Canvas far(farWidth, farHeight);
  paintFarLayer(level, far);
  const int farStep = FAR_PIECE_SIDE - PIECE_OVERLAP;
  for (int y = 0; y < farHeight; y += farStep) {
    for (int x = 0; x < farWidth; x += farStep) {
      // The piece before this one already reaches x + PIECE_OVERLAP, so when that is at or past
      // the edge, a new piece would only repeat pixels already drawn. The first column and row are
      // kept however small the layer is.
      if ((x > 0 && x + PIECE_OVERLAP >= farWidth) || (y > 0 && y + PIECE_OVERLAP >= farHeight)) continue;
      ArtOut piece;
      piece.className = "Far" + level.id + "_" + std::to_string(x / farStep) + "_" + std::to_string(y / farStep);
      piece.x = x;
      piece.y = y;
      piece.width = std::min(FAR_PIECE_SIDE, farWidth - x);
      piece.height = std::min(FAR_PIECE_SIDE, farHeight - y);
      piece.layer = 0;
      writePiece(far.crop(x, y, piece.width, piece.height), folder, piece);
      farPieces.push_back(piece);
    }
  }
  // Terrain in chunks, one piece per chunk and kind, cropped to what is drawn.
  for (Kind kind : {Kind::Back, Kind::Decor, Kind::Earth, Kind::Spikes}) {
    for (int row = 0; row < level.rows(); row += CHUNK_CELLS) {
      for (int column = 0; column < level.columns(); column += CHUNK_CELLS) {
        // A separate canvas for each kind keeps one kind's painting out of another's piece.
        artkit::Canvas chunk(CHUNK_CELLS * CELL + PIECE_OVERLAP, CHUNK_CELLS * CELL + PIECE_OVERLAP);
        if (!drawChunk(level, kind, column, row, chunk)) continue;
        int bx = 0, by = 0, bw = 0, bh = 0;
        if (!chunk.opaqueBounds(bx, by, bw, bh)) continue;
        ArtOut piece;
        piece.className = std::string(kindName(kind)) + level.id + "_" + std::to_string(column / CHUNK_CELLS) + "_" +
                          std::to_string(row / CHUNK_CELLS);
        // The crop's offset is added to the chunk's place: a chunk that starts at column 10 with
        // bx = 4 puts its piece at x = 204.
        piece.x = column * CELL + bx;
        piece.y = row * CELL + by;
        piece.width = bw;
        piece.height = bh;
        piece.layer = kindLayer(kind);
        // This needs the uncropped chunk, since its squares are counted from the chunk's corner
        // and not from (bx, by).
        coversAndParts(level, chunk, column, row, bx, by, bw, bh, piece);
        writePiece(chunk.crop(bx, by, bw, bh), folder, piece);
        terrainPieces.push_back(piece);
      }
    }
  }
  std::vector<ArtGroupOut> groups;
  // Far groups come first, and art.json and the texture indices of the level file keep that order.
  appendGroups(groups, "far", farPieces);
  appendGroups(groups, "terrain", terrainPieces);
  // The markers below go into the last group, so one must exist even when nothing was drawn.
  if (groups.empty()) groups.push_back({"terrain_1", {}});
  // The editor's placement markers sit among the art; the game skips them.
  for (const SourceEntity& entity : level.entities) {
    ArtOut marker;
    // Keeps what follows the last dot, so a name ending in ".Goal" gives GoalMarker. Without a
    // dot, npos + 1 wraps to 0 and the whole name is used.
    marker.className = entity.className.substr(entity.className.find_last_of('.') + 1) + "Marker";
    marker.marker = true;
    marker.x = entity.column * CELL;
    marker.y = entity.row * CELL;
    marker.width = marker.height = CELL;
    groups.back().pieces.push_back(marker);
  }
  return groups;
}

void writeArtJson(const std::vector<ArtGroupOut>& groups, const fs::path& folder) {
  nlohmann::json doc;
  doc["groups"] = nlohmann::json::array();
  for (const ArtGroupOut& group : groups) {
    nlohmann::json g{{"name", group.name}, {"pieces", nlohmann::json::array()}};
    for (const ArtOut& piece : group.pieces) {
      // The pictures are drawn at their final size, so the scale is 1 and the transform is a plain
      // shift to the piece's place.
      nlohmann::json p{{"className", piece.className},
                       {"kind", piece.marker ? "marker" : "art"},
                       {"scaleX", 1},
                       {"scaleY", 1},
                       {"rotation", 0},
                       {"bounds", {piece.x, piece.y, piece.width, piece.height}},
                       {"transform", {1, 0, 0, 1, piece.x, piece.y}}};
      if (!piece.marker) p["image"] = piece.image;
      g["pieces"].push_back(p);
    }
    doc["groups"].push_back(g);
  }
  std::ofstream out(folder / "art.json");
  out << doc.dump(1) << "\n";
  if (!out) throw SourceError("cannot write " + (folder / "art.json").string());
}

pugi::xml_document levelDocument(const LevelSource& level, const std::vector<ArtGroupOut>& groups, int farWidth,
                                 int farHeight) {
  const int width = level.columns() * CELL, height = level.rows() * CELL;
  pugi::xml_document doc;
  auto root = doc.append_child("LevelInfo");
  root.append_attribute("width") = width;
  root.append_attribute("height") = height;
  root.append_child("data").append_attribute("gridModuleSize") = CELL;
  auto box0 = root.append_child("box_0");
  box0.append_attribute("width") = farWidth;
  box0.append_attribute("height") = farHeight;
  box0.append_attribute("scale") = 1;
  auto box = root.append_child("box_1_2_3_4");
  box.append_attribute("columns") = level.columns();
  box.append_attribute("rows") = level.rows();
  box.append_attribute("width") = width;
  box.append_attribute("height") = height;
  auto grid = root.append_child("grid");
  for (int row = 0; row < level.rows(); ++row) {
    for (int column = 0; column < level.columns(); ++column) {
      const CellFlags f = cellFlags(level.cell(column, row));
      auto tile = grid.append_child("tile");
      tile.append_attribute("name") = (std::to_string(column) + "_" + std::to_string(row)).c_str();
      tile.append_attribute("x") = column;
      tile.append_attribute("y") = row;
      tile.append_attribute("isSolid") = f.solid ? "true" : "false";
      tile.append_attribute("isKiller") = f.killer ? "true" : "false";
      tile.append_attribute("isScalable") = f.scalable ? "true" : "false";
      tile.append_attribute("isDiggable") = f.diggable ? "true" : "false";
    }
  }
  auto entities = root.append_child("entities");
  for (const SourceEntity& entity : level.entities) {
    auto node = entities.append_child("entity");
    node.append_attribute("className") = entity.className.c_str();
    // The params were merged with the defaults when parsed, so the full set is written. The dumped
    // string is a temporary, which is fine because pugixml copies the value during the call.
    node.append_attribute("params") = entity.params.dump().c_str();
    node.append_attribute("column") = entity.column;
    node.append_attribute("row") = entity.row;
  }
  auto textures = root.append_child("texturesToProcess");
  // The child number is the group's index in art.json, so both files must be written from the same
  // list in the same order.
  for (std::size_t i = 0; i < groups.size(); ++i) textures.append_child("texture").append_attribute("child") = int(i);
  auto positions = root.append_child("cachedPositions");
  for (const ArtGroupOut& group : groups) {
    for (const ArtOut& piece : group.pieces) {
      if (piece.marker) continue;
      auto node = positions.append_child("position");
      node.append_attribute("name") = textureOf(piece).c_str();
      node.append_attribute("x") = piece.x;
      node.append_attribute("y") = piece.y;
      node.append_attribute("layer") = piece.layer;
      // Adds one node for each rectangle. An empty list adds none, which is how a piece without
      // blank parts is written.
      auto areas = [&](const char* name, const std::vector<ArtOut::Area>& list) {
        for (const ArtOut::Area& a : list) {
          auto area = node.append_child(name);
          area.append_attribute("x") = a.x;
          area.append_attribute("y") = a.y;
          area.append_attribute("width") = a.width;
          area.append_attribute("height") = a.height;
        }
      };
      areas("cover", piece.covers);
      areas("part", piece.parts);
    }
  }
  return doc;
}

}  // namespace

void checkLevel(const LevelSource& level, const std::vector<ArtGroupOut>& groups) {
  const std::string& file = level.file;
  bool key = false, prize = false;
  for (const SourceEntity& entity : level.entities) {
    key = key || entity.className == moravels::LevelDescription::KEY_CLASS_NAME;
    // A firecracker is never a prize, whatever it writes.
    prize = prize || (entity.className.find(".pushables.") != std::string::npos &&
                      !entity.className.ends_with(".Cuete") && entity.params.value("isPrize", false) == true);
  }
  // A missing entity has no line to point at, so these two messages name only the file.
  if (!key) throw SourceError(file + ": the level has no key (Goal)");
  if (!prize) throw SourceError(file + ": the level has no prize (a pushable with \"isPrize\": true)");
  checkPlayability(level);
  // The first pass gathers the textures that are drawn and the second tests each placed piece
  // against them. A piece without area, or with a cell marker's class name, adds nothing to the
  // set, so the second pass refuses it unless another piece draws the same texture.
  std::set<std::string> drawn;
  for (const ArtGroupOut& group : groups) {
    for (const ArtOut& piece : group.pieces) {
      if (piece.marker || moravels::isCellMarkerClass(piece.className)) continue;
      if (piece.width > MAX_PIECE_SIDE || piece.height > MAX_PIECE_SIDE)
        throw SourceError(file + ": art piece " + piece.className + " is " + std::to_string(piece.width) + " x " +
                          std::to_string(piece.height) + " px, more than " + std::to_string(MAX_PIECE_SIDE));
      if (piece.width >= 1 && piece.height >= 1) drawn.insert(textureOf(piece));
    }
  }
  for (const ArtGroupOut& group : groups) {
    for (const ArtOut& piece : group.pieces) {
      if (piece.marker) continue;
      if (!drawn.count(textureOf(piece)))
        throw SourceError(file + ": a placed piece shows texture " + textureOf(piece) +
                          ", which the art does not draw");
    }
  }
}

void compileLevel(const LevelSource& level, const std::string& appDir) {
  const int width = level.columns() * CELL, height = level.rows() * CELL;
  // A far size of 0 falls back to the level's own size, each side by itself.
  const int farWidth = level.farWidth ? level.farWidth : width;
  const int farHeight = level.farHeight ? level.farHeight : height;
  const fs::path levels = fs::path(appDir) / "levels";
  const fs::path folder = levels / "LevelsAssets" / level.id;
  std::error_code ec;
  // The old folder goes first, so that pictures of pieces the level no longer has do not stay
  // behind.
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  if (ec) throw SourceError("cannot make " + folder.string() + ": " + ec.message());

  std::vector<ArtGroupOut> groups = drawArt(level, folder, farWidth, farHeight);
  // The check needs the drawn groups, so it follows the drawing. A refused level therefore leaves
  // PNG files in its folder but no art.json, and its info file is not touched.
  checkLevel(level, groups);
  writeArtJson(groups, folder);
  pugi::xml_document doc = levelDocument(level, groups, farWidth, farHeight);
  const fs::path info = levels / (level.id + "_info.xml");
  if (!doc.save_file(info.c_str(), "  ")) throw SourceError("cannot write " + info.string());

  // What was written must read back as the game reads it.
  try {
    // The files are already on disk at this point and stay there if reading fails. Only a
    // LevelFileError is turned into a SourceError that names the source.
    moravels::LevelDescription::readFile(info.string(), nullptr);
  } catch (const moravels::LevelFileError& e) {
    throw SourceError(level.file + ": the compiled level does not read back: " + e.what());
  }
}

}  // namespace levelc
