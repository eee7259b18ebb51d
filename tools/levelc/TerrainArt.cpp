/*
 * Paints one kind of terrain for a range of map cells. Earth and rock are treated as joined
 * masses: the cells and their open sides are collected, an outline-coloured shape is laid down,
 * and a per-pixel fill pulled in from the open sides goes over it, followed by corners, details,
 * shading and tops. Hanging vines and spikes are drawn cell by cell instead. Noise, depth and
 * seeds come from the level's id and level coordinates, never from the range, so neighbouring
 * ranges painted separately fit together.
 */
#include "TerrainArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "artkit/Terrain.h"

namespace levelc {

namespace {

using artkit::Color;
constexpr double CELL_PX = 20;
constexpr double LINE = 1.6;  // outline width on open sides
// Must stay larger than LINE, because the inset shape uses ROUND - LINE, here 4.4, as its radius.
constexpr double ROUND = 6;   // radius of an outer corner

const Color EARTH = Color::hex(0x8d5b34);
const Color ROCK = Color::hex(0x737f8c);
const Color ROCK_WARM = Color::hex(0x8a7d76);
const Color GRASS = Color::hex(0x5aa83c);
const Color MOSS = Color::hex(0x6f9a3c);

// A hash of integers and a seed, spread over [0, 1).
double hash01(int64_t x, int64_t y, uint64_t seed) {
  // Negative coordinates wrap to large unsigned values, which is well defined. Different
  // multipliers keep (x, y) and (y, x) from sharing a value.
  uint64_t h = seed ^ (uint64_t(x) * 0x9E3779B97F4A7C15ULL) ^ (uint64_t(y) * 0xC2B2AE3D27D4EB4FULL);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 29;
  h *= 0x94D049BB133111EBULL;
  h ^= h >> 32;
  // Keeps the top 53 bits, as many as a double holds exactly, so the result can never round up to
  // 1.
  return double(h >> 11) / double(1ULL << 53);
}

// Smooth value noise in level pixels, -1..1; the same at any pixel whichever chunk draws it.
double noise(double x, double y, double scale, uint64_t seed) {
  const double fx = x / scale, fy = y / scale;
  // Floor rather than a plain cast, which would round negative positions towards zero and break
  // the pattern at the origin.
  const int64_t ix = int64_t(std::floor(fx)), iy = int64_t(std::floor(fy));
  const double tx = fx - double(ix), ty = fy - double(iy);
  // Eases the blend so its slope is zero at the lattice points and no grid shows. At x = 175 with
  // scale 140, tx is 0.25 and sx about 0.156.
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const double a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
  const double c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
  return 2 * ((a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy) - 1;
}

uint64_t levelSeed(const std::string& id) {
  uint64_t h = 1469598103934665603ULL;
  for (char ch : id) h = (h ^ uint64_t(static_cast<unsigned char>(ch))) * 1099511628211ULL;
  return h;
}

bool isRock(char c) { return c == '#' || c == 'V'; }
// Every kind but Earth is taken for rock here, Spikes included; paintTerrain therefore never sends
// Spikes to paintMass.
bool isOfKind(TerrainKind kind, char c) { return kind == TerrainKind::Earth ? c == 'D' : isRock(c); }

// Which sides of a cell show: a neighbour of another kind or open space. The
// map's outside continues the cell, so the frame of the level gets no edge.
struct Sides {
  bool top, right, bottom, left;
};
Sides openSides(const LevelSource& level, TerrainKind kind, int column, int row) {
  // The bounds come first because cell() answers '.' outside the map, which would give the level's
  // frame an open side.
  auto open = [&](int c, int r) {
    if (c < 0 || r < 0 || c >= level.columns() || r >= level.rows()) return false;
    return !isOfKind(kind, level.cell(c, r));
  };
  // The values fill Sides by position, so their order must follow its fields: top, right, bottom,
  // left.
  return {open(column, row - 1), open(column + 1, row), open(column, row + 1), open(column - 1, row)};
}
// An open top is not enough for grass: earth under rock has one, since the kinds differ, yet
// nothing can grow there. The top row has no cell above it and gives false.
bool skyAbove(const LevelSource& level, int column, int row) {
  return row > 0 && !cellFlags(level.cell(column, row - 1)).solid;
}

// A cell's box, pulled in by `inset` on its open sides, its outer corners rounded.
void cellPath(cairo_t* cr, double x, double y, const Sides& s, double inset) {
  const double l = x + (s.left ? inset : 0), t = y + (s.top ? inset : 0);
  const double r = x + CELL_PX - (s.right ? inset : 0), b = y + CELL_PX - (s.bottom ? inset : 0);
  // A corner is rounded only where both its sides are open. Taking the inset off the radius keeps
  // the arc's centre in place, 6 px in from both sides, so the outline has the same thickness
  // around the bend.
  const double rTL = s.top && s.left ? ROUND - inset : 0, rTR = s.top && s.right ? ROUND - inset : 0;
  const double rBR = s.bottom && s.right ? ROUND - inset : 0, rBL = s.bottom && s.left ? ROUND - inset : 0;
  const double pi = 3.14159265358979;
  cairo_new_sub_path(cr);
  // The arcs run clockwise from the top left, and cairo joins them with the straight sides. A
  // radius of zero leaves a plain square corner.
  cairo_arc(cr, l + rTL, t + rTL, rTL, pi, 1.5 * pi);
  cairo_arc(cr, r - rTR, t + rTR, rTR, 1.5 * pi, 2 * pi);
  cairo_arc(cr, r - rBR, b - rBR, rBR, 0, 0.5 * pi);
  cairo_arc(cr, l + rBL, b - rBL, rBL, 0.5 * pi, pi);
  cairo_close_path(cr);
}

// Column and row are map coordinates, for lookups and seeds; x and y are where the cell is drawn.
struct Cell {
  int column, row;
  double x, y;  // on the canvas
  Sides sides;
};

std::vector<Cell> cellsOf(const LevelSource& level, TerrainKind kind, int firstColumn, int firstRow, int columns,
                          int rows) {
  std::vector<Cell> cells;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int column = firstColumn + c, row = firstRow + r;
      if (column >= level.columns() || row >= level.rows() || !isOfKind(kind, level.cell(column, row))) continue;
      // The sides are read from the whole level, so a cell at the edge of the range still knows
      // its neighbour beyond it and gets no false outline there.
      cells.push_back({column, row, c * CELL_PX, r * CELL_PX, openSides(level, kind, column, row)});
    }
  return cells;
}

// How many cells each cell of the kind lies from open space (capped), so that the
// inside of a mass darkens away from its surfaces.
constexpr int DEPTH_CAP = 5;
std::vector<int> depthField(const LevelSource& level, TerrainKind kind) {
  const int columns = level.columns(), rows = level.rows();
  // Starts at the cap and is lowered by a breadth-first search that begins at all cells of other
  // kinds at once. A wall three cells thick gets 1, 2, 1; a level with no other cells keeps the
  // cap everywhere.
  std::vector<int> depth(std::size_t(columns) * std::size_t(rows), DEPTH_CAP);
  std::vector<int> queue;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      if (!isOfKind(kind, level.cell(c, r))) depth[std::size_t(r * columns + c)] = 0, queue.push_back(r * columns + c);
  // Goes by index because the queue grows inside the loop, which could invalidate iterators.
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int at = queue[head], c = at % columns, r = at / columns;
    const int next = depth[std::size_t(at)] + 1;
    // Neighbours already hold the cap, so going further could not lower them.
    if (next >= DEPTH_CAP) continue;
    const int dc[] = {1, -1, 0, 0}, dr[] = {0, 0, 1, -1};
    for (int i = 0; i < 4; ++i) {
      const int nc = c + dc[i], nr = r + dr[i];
      if (nc < 0 || nr < 0 || nc >= columns || nr >= rows) continue;
      int& d = depth[std::size_t(nr * columns + nc)];
      if (d > next) d = next, queue.push_back(nr * columns + nc);
    }
  }
  return depth;
}

// The depth at a level pixel, blended between cell centres.
double depthAt(const std::vector<int>& depth, const LevelSource& level, double x, double y) {
  // Shifting by half a cell puts whole numbers at cell centres: x = 10 gives exactly cell 0, and x
  // = 20 the even mix of cells 0 and 1.
  const double fx = x / CELL_PX - 0.5, fy = y / CELL_PX - 0.5;
  const int c0 = int(std::floor(fx)), r0 = int(std::floor(fy));
  const double tx = fx - c0, ty = fy - r0;
  auto at = [&](int c, int r) {
    // Positions near the level's border repeat the outermost cell. The level must have at least
    // one cell for these limits to be valid; paintMass returns early when it finds none.
    c = std::clamp(c, 0, level.columns() - 1), r = std::clamp(r, 0, level.rows() - 1);
    return double(depth[std::size_t(r * level.columns() + c)]);
  };
  const double top = at(c0, r0) + (at(c0 + 1, r0) - at(c0, r0)) * tx;
  const double bottom = at(c0, r0 + 1) + (at(c0 + 1, r0 + 1) - at(c0, r0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

// The fill: a base colour whose shade drifts over tens of cells, with finer grain
// and, for rock, faint strata, darker deep inside; computed per pixel in level coordinates.
cairo_surface_t* fillSurface(const LevelSource& level, int width, int height, double originX, double originY,
                             TerrainKind kind, uint64_t seed) {
  const std::vector<int> depth = depthField(level, kind);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo requires a flush before its pixels are written directly, and the mark_dirty call
  // afterwards so that it notices the change.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // The second pack's hills are of a warmer stone.
  const Color base = kind == TerrainKind::Earth ? EARTH : isFirstPackLevel(level.id) ? ROCK : ROCK_WARM;
  for (int py = 0; py < height; ++py) {
    // Rows are stepped by the stride in bytes, since cairo may pad them beyond four bytes per
    // pixel.
    auto* row = reinterpret_cast<uint32_t*>(data + py * stride);
    for (int px = 0; px < width; ++px) {
      const double x = originX + px, y = originY + py;
      double shade = 0.16 * noise(x, y, 140, seed) + 0.07 * noise(x, y, 37, seed + 1) + 0.04 * noise(x, y, 7, seed + 2);
      if (kind == TerrainKind::Back)
        shade += 0.05 * std::sin((y + 14 * noise(x, y, 60, seed + 3)) / 6.5);
      else
        shade -= 0.10 * std::clamp(noise(x, y, 3.5, seed + 4) - 0.55, 0.0, 1.0) * 4;  // dark grains
      // Cells at the surface have depth 1 and lose nothing. At the cap of 5, rock is darkened by
      // 0.20 and earth by 0.14.
      shade -= (kind == TerrainKind::Back ? 0.05 : 0.035) * std::max(0.0, depthAt(depth, level, x, y) - 1);
      auto channel = [&](double v) {
        // Positive shade moves the channel towards white and negative towards black, in proportion
        // to the room left: 0.5 becomes 0.6 at shade 0.2 and 0.4 at -0.2.
        const double s = shade >= 0 ? v + (1 - v) * shade : v * (1 + shade);
        return uint32_t(std::clamp(s, 0.0, 1.0) * 255 + 0.5);
      };
      // The format wants colours premultiplied by alpha; with full alpha they can be stored as
      // they are.
      row[px] = 0xFF000000u | channel(base.r) << 16 | channel(base.g) << 8 | channel(base.b);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// Only builds the path, after dropping any earlier one; the caller sets the source and does the
// filling.
void fillCells(cairo_t* cr, const std::vector<Cell>& cells, double inset) {
  cairo_new_path(cr);
  for (const Cell& cell : cells) cellPath(cr, cell.x, cell.y, cell.sides, inset);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The outline's corner where two shut sides meet an open diagonal (an inner corner).
void innerCorners(cairo_t* cr, const LevelSource& level, TerrainKind kind, const Cell& cell) {
  // Takes the diagonals in turn from the top left, clockwise. Where rock lies above and to the
  // left but the diagonal between is open, both neighbours' outlines stop at this cell's corner,
  // and a small square joins them. The squares are only added to the path, for paintMass to fill.
  const int dc[] = {-1, 1, 1, -1}, dr[] = {-1, -1, 1, 1};
  for (int i = 0; i < 4; ++i) {
    const char diagonal = level.cell(cell.column + dc[i], cell.row + dr[i]);
    const int dcol = cell.column + dc[i], drow = cell.row + dr[i];
    const bool inside = dcol >= 0 && drow >= 0 && dcol < level.columns() && drow < level.rows();
    const bool sideOpen = dc[i] < 0 ? cell.sides.left : cell.sides.right;
    const bool vertOpen = dr[i] < 0 ? cell.sides.top : cell.sides.bottom;
    if (!inside || isOfKind(kind, diagonal) || sideOpen || vertOpen) continue;
    const double x = dc[i] < 0 ? cell.x : cell.x + CELL_PX - LINE, y = dr[i] < 0 ? cell.y : cell.y + CELL_PX - LINE;
    cairo_rectangle(cr, x, y, LINE, LINE);
  }
}

void grassTop(cairo_t* cr, const Cell& cell, uint64_t seed) {
  const double x = cell.x, y = cell.y + LINE * 0.5;
  artkit::ArtRandom rnd(seed);
  // A band that follows the rounded corners, with a ragged lower edge.
  cairo_save(cr);
  // The clip keeps the band off the outline and inside the rounded corners.
  cellPath(cr, cell.x, cell.y, cell.sides, LINE);
  cairo_clip(cr);
  cairo_move_to(cr, x - 1, y);
  cairo_line_to(cr, x + CELL_PX + 1, y);
  // The lower edge runs back from right to left with a point every 4 px, alternately about 4 and
  // 6.5 px down.
  const int teeth = 5;
  for (int i = teeth; i >= 0; --i)
    cairo_line_to(cr, x + CELL_PX * i / teeth, y + (i % 2 ? 6.5 : 4.0) + rnd.uniform(-0.6, 0.6));
  cairo_close_path(cr);
  artkit::setColor(cr, GRASS);
  cairo_fill_preserve(cr);
  artkit::setColor(cr, GRASS.darker(0.45));
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Lifts the clip, which would otherwise cut off the blades where they rise above the cell.
  cairo_restore(cr);
  // Blades poke a little above the edge, away from rounded corners.
  const double from = cell.sides.left ? ROUND : 1, to = CELL_PX - (cell.sides.right ? ROUND : 1);
  for (int i = 0; i < 3; ++i) {
    const double bx = x + rnd.uniform(from, to);
    cairo_move_to(cr, bx - 1.2, cell.y + 2);
    // Only the tip's sideways lean is random. Its height is exactly the overhang, so no blade
    // exceeds the margin promised in the header.
    cairo_line_to(cr, bx + rnd.uniform(-0.8, 0.8), cell.y - TERRAIN_OVERHANG);
    cairo_line_to(cr, bx + 1.2, cell.y + 2);
    cairo_close_path(cr);
    artkit::setColor(cr, GRASS.lighter(0.1));
    cairo_fill(cr);
  }
}

void mossTop(cairo_t* cr, const Cell& cell, uint64_t seed) {
  artkit::ArtRandom rnd(seed);
  cairo_save(cr);
  cellPath(cr, cell.x, cell.y, cell.sides, LINE);
  cairo_clip(cr);
  // The clip hides the first 1.6 px under the outline, so half of this light strip shows.
  cairo_rectangle(cr, cell.x, cell.y, CELL_PX, 3.2);
  artkit::setColor(cr, ROCK.lighter(0.45));
  cairo_fill(cr);
  if (rnd.uniform(0, 1) < 0.45) {
    const double mx = cell.x + rnd.uniform(4, 16), w = rnd.uniform(4, 8);
    artkit::ellipse(cr, mx, cell.y + 1.5, w, 3.2);
    artkit::setColor(cr, MOSS);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// A darker band on undersides and faces, inside the outline.
void shadeSides(cairo_t* cr, const Cell& cell, double amount) {
  cairo_save(cr);
  cellPath(cr, cell.x, cell.y, cell.sides, LINE);
  cairo_clip(cr);
  artkit::setColor(cr, Color::hex(0x000000, amount));
  if (cell.sides.bottom) cairo_rectangle(cr, cell.x, cell.y + CELL_PX - 4, CELL_PX, 4);
  if (cell.sides.left) cairo_rectangle(cr, cell.x, cell.y, 2.5, CELL_PX);
  if (cell.sides.right) cairo_rectangle(cr, cell.x + CELL_PX - 2.5, cell.y, 2.5, CELL_PX);
  // One fill for all the bands, so a corner where two overlap is darkened once, not twice.
  cairo_fill(cr);
  cairo_restore(cr);
}

// Pebbles and roots in earth, stones and cracks in rock: sparse, at fixed places of the level.
void details(cairo_t* cr, TerrainKind kind, const Cell& cell, uint64_t seed) {
  artkit::ArtRandom rnd(seed);
  const double x = cell.x, y = cell.y;
  if (kind == TerrainKind::Earth) {
    const int pebbles = rnd.integer(1, 3);
    for (int i = 0; i < pebbles; ++i) {
      // Under an open top the pebbles start lower, as the grass painted later reaches almost 8 px
      // down.
      const double px = x + rnd.uniform(3, 17), py = y + rnd.uniform(cell.sides.top ? 9 : 3, 17);
      const double r = rnd.uniform(1.0, 2.2);
      artkit::ellipse(cr, px, py, r * 1.35, r);
      artkit::fillOutlined(cr, Color::hex(0xc2a27a), 0.7, EARTH.darker(0.45));
    }
    if (rnd.uniform(0, 1) < 0.18) {
      const double rx = x + rnd.uniform(4, 16);
      cairo_move_to(cr, rx, y + (cell.sides.top ? 7 : 0));
      cairo_curve_to(cr, rx + 3, y + 8, rx - 3, y + 13, rx + rnd.uniform(-2, 2), y + 18);
      artkit::setColor(cr, EARTH.darker(0.5).withAlpha(0.8));
      cairo_set_line_width(cr, 0.9);
      cairo_stroke(cr);
    }
  } else {
    // About 22 percent of rock cells get a stone, and a quarter of the others, some 19.5 percent
    // of all, get a crack instead. The rest stay bare.
    if (rnd.uniform(0, 1) < 0.22) {
      const double sx = x + rnd.uniform(5, 15), sy = y + rnd.uniform(6, 15), r = rnd.uniform(2.5, 4.5);
      artkit::ellipse(cr, sx, sy, r * 1.3, r);
      artkit::fillOutlined(cr, ROCK.lighter(0.2), 0.8, ROCK.darker(0.5));
    } else if (rnd.uniform(0, 1) < 0.25) {
      // The crack wanders sideways but always moves down, 4.5 to 10.5 px in three steps; the
      // caller's clip cuts whatever would leave the cell.
      double cx = x + rnd.uniform(4, 16), cy = y + rnd.uniform(4, 10);
      cairo_move_to(cr, cx, cy);
      for (int k = 0; k < 3; ++k) {
        cx += rnd.uniform(-3, 3);
        cy += rnd.uniform(1.5, 3.5);
        cairo_line_to(cr, cx, cy);
      }
      artkit::setColor(cr, ROCK.darker(0.5));
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
  }
}

// A row of 0 adds nothing to the seed, so callers that pass it get one seed for a whole column, as
// the vines do.
uint64_t cellSeed(uint64_t seed, int column, int row) {
  return seed ^ (uint64_t(uint32_t(column)) * 73856093ULL) ^ (uint64_t(uint32_t(row)) * 19349663ULL);
}

bool paintMass(const LevelSource& level, TerrainKind kind, int firstColumn, int firstRow, int columns, int rows,
               artkit::Canvas& canvas) {
  const std::vector<Cell> cells = cellsOf(level, kind, firstColumn, firstRow, columns, rows);
  if (cells.empty()) return false;
  cairo_t* cr = canvas.cr();
  // The different offsets keep the shading and details of earth and rock from following the same
  // pattern.
  const uint64_t seed = levelSeed(level.id) + (kind == TerrainKind::Earth ? 11 : 23);
  // Outline underneath, the fill pulled in from the open sides over it.
  fillCells(cr, cells, 0);
  artkit::setColor(cr, artkit::OUTLINE);
  cairo_fill(cr);
  // The surface is as large as the canvas and starts at the same level position, so it is laid on
  // at 0, 0 without an offset. It belongs to this function and is destroyed after use.
  cairo_surface_t* fill =
      fillSurface(level, canvas.width(), canvas.height(), firstColumn * CELL_PX, firstRow * CELL_PX, kind, seed);
  fillCells(cr, cells, LINE);
  cairo_set_source_surface(cr, fill, 0, 0);
  cairo_fill(cr);
  cairo_surface_destroy(fill);
  // Comes after the fill, which would otherwise cover the corner squares.
  for (const Cell& cell : cells) innerCorners(cr, level, kind, cell);
  artkit::setColor(cr, artkit::OUTLINE);
  cairo_fill(cr);
  for (const Cell& cell : cells) {
    const uint64_t s = cellSeed(seed, cell.column, cell.row);
    cairo_save(cr);
    cellPath(cr, cell.x, cell.y, cell.sides, LINE);
    cairo_clip(cr);
    details(cr, kind, cell, s);
    cairo_restore(cr);
    shadeSides(cr, cell, kind == TerrainKind::Earth ? 0.18 : 0.22);
    // The shifted seed gives the top its own random stream, so it does not repeat the draws used
    // for the details.
    if (cell.sides.top && skyAbove(level, cell.column, cell.row))
      kind == TerrainKind::Earth ? grassTop(cr, cell, s + 5) : mossTop(cr, cell, s + 5);
    if (level.cell(cell.column, cell.row) == 'V')
      artkit::drawVines(cr, {cell.x + 1, cell.y, CELL_PX - 2, CELL_PX}, cellSeed(seed + 7, cell.column, 0));
  }
  return true;
}

}  // namespace

bool isFirstPackLevel(const std::string& id) {
  if (id.starts_with("Pack0")) return true;
  if (!id.starts_with("Pack3Level")) return false;
  // Skips the ten characters of the prefix. Pack3Level12 gives 12 and counts as first pack,
  // Pack3Level5 does not, and a name without digits there gives 0.
  const int number = std::atoi(id.c_str() + 10);
  return number >= 6;
}

bool paintTerrain(const LevelSource& level, TerrainKind kind, int firstColumn, int firstRow, int columns, int rows,
                  artkit::Canvas& canvas) {
  bool any = kind != TerrainKind::Spikes && paintMass(level, kind, firstColumn, firstRow, columns, rows, canvas);
  // Earth has no pieces drawn cell by cell, so it is finished here.
  if (kind == TerrainKind::Earth) return any;
  // Hanging vines and spikes keep their own drawing, one cell each.
  const uint64_t seed = levelSeed(level.id);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int column = firstColumn + c, row = firstRow + r;
      if (column >= level.columns() || row >= level.rows()) continue;
      const char cell = level.cell(column, row);
      const artkit::Box box{c * CELL_PX, r * CELL_PX, CELL_PX, CELL_PX};
      if (kind == TerrainKind::Back && cell == 'H') {
        // Seeded by column alone, so all cells of one hanging vine share a seed from top to
        // bottom. Spikes below also use the row, which lets each cell differ.
        artkit::drawVines(canvas.cr(), box, cellSeed(seed + 7, column, 0));
        any = true;
      } else if (kind == TerrainKind::Spikes && cell == '^') {
        artkit::drawSpikes(canvas.cr(), box, cellSeed(seed, column, row));
        any = true;
      }
    }
  return any;
}

}  // namespace levelc
