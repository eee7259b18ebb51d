// Decorations and the far layer of a level (declared in TerrainArt.h).
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "TerrainArt.h"
#include "artkit/Terrain.h"

namespace levelc {

namespace {

using artkit::Color;
// Same cell size as in TerrainArt.cpp. The two have to stay equal, or decorations no longer line
// up with the rock edges painted there.
constexpr double CELL_PX = 20;

// Hashes the id byte by byte, then mixes in a and b, so one level and cell give the same seed on
// every run. The unsigned char cast keeps non-ASCII bytes from being sign-extended, and the
// uint32_t casts give negative a and b a fixed value.
uint64_t sceneSeed(const std::string& id, int a, int b) {
  uint64_t h = 1469598103934665603ULL;
  for (char ch : id) h = (h ^ uint64_t(static_cast<unsigned char>(ch))) * 1099511628211ULL;
  return h ^ (uint64_t(uint32_t(a)) * 83492791ULL) ^ (uint64_t(uint32_t(b)) * 2654435761ULL);
}

// Five triangles gathered in one path and painted by one call. Tips spread wider than feet, so
// outer blades lean away: for i = 2 the foot is centred 3.2 px from x and the tip lies at 5.2. The
// middle blade is a fifth taller.
void tuft(cairo_t* cr, double x, double y, artkit::ArtRandom& rnd) {
  for (int i = -2; i <= 2; ++i) {
    const double h = rnd.uniform(4, 7) * (i == 0 ? 1.2 : 1.0);
    cairo_move_to(cr, x + i * 1.6 - 1, y);
    cairo_line_to(cr, x + i * 2.6, y - h);
    cairo_line_to(cr, x + i * 1.6 + 1, y);
    cairo_close_path(cr);
  }
  artkit::fillOutlined(cr, Color::hex(0x6cbf45), 0.6, Color::hex(0x2f5e22));
}

void flower(cairo_t* cr, double x, double y, artkit::ArtRandom& rnd) {
  const double h = rnd.uniform(6, 9);
  artkit::strokeLine(cr, x, y, x + 0.8, y - h, 1.0, Color::hex(0x3f7f2f));
  static const uint32_t petals[] = {0xf6e05a, 0xf08ab8, 0xffffff, 0xa6b8ff};
  // The bounds are the first and last index of petals, so a colour added to the list needs a
  // higher bound too.
  const Color c = Color::hex(petals[rnd.integer(0, 3)]);
  for (int k = 0; k < 5; ++k) {
    // 1.2566 is a fifth of a full turn in radians, which spaces the five petals evenly around the
    // head.
    const double a = k * 1.2566;
    artkit::ellipse(cr, x + 0.8 + std::cos(a) * 1.8, y - h + std::sin(a) * 1.8, 1.5, 1.5);
  }
  artkit::fillOutlined(cr, c, 0.5, c.darker(0.5));
  artkit::ellipse(cr, x + 0.8, y - h, 1.0, 1.0);
  artkit::setColor(cr, Color::hex(0xe08a2a));
  cairo_fill(cr);
}

// The centre is raised by only 0.8 of the half height, so the stone sinks a little into the
// ground: with h = 2 its bottom lies 0.4 px below y.
void stone(cairo_t* cr, double x, double y, artkit::ArtRandom& rnd) {
  const double w = rnd.uniform(2.5, 4), h = rnd.uniform(1.6, 2.6);
  artkit::ellipse(cr, x, y - h * 0.8, w, h);
  artkit::fillOutlined(cr, Color::hex(0xa7aeb6), 0.7);
}

// A paper lantern on a post, for the first pack's party.
void lantern(cairo_t* cr, double x, double y, artkit::ArtRandom& rnd) {
  artkit::strokeLine(cr, x, y, x, y - 15, 1.4, Color::hex(0x5a3a22));
  artkit::strokeLine(cr, x, y - 15, x + 4, y - 15, 1.2, Color::hex(0x5a3a22));
  static const uint32_t shades[] = {0xe8503a, 0xf2b233, 0x4fb0e0};
  const Color c = Color::hex(shades[rnd.integer(0, 2)]);
  // The glow is painted before the paper body, which then covers its bright centre. The body's top
  // is at y - 14.6, just under the arm at y - 15, so it seems to hang from it.
  cairo_pattern_t* glow = cairo_pattern_create_radial(x + 4, y - 11, 0, x + 4, y - 11, 9);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.5, 0.45);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.9, 0.5, 0);
  cairo_set_source(cr, glow);
  artkit::ellipse(cr, x + 4, y - 11, 9, 9);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this gives up only the one made here.
  cairo_pattern_destroy(glow);
  artkit::ellipse(cr, x + 4, y - 11, 3, 3.6);
  artkit::fillOutlined(cr, c, 0.8);
}

// Here y is the underside of the rock and the curves grow downwards from it, 5 to 10 px, at most
// half a cell.
void roots(cairo_t* cr, double x, double y, artkit::ArtRandom& rnd) {
  for (int i = 0; i < 2; ++i) {
    const double rx = x + rnd.uniform(-5, 5), len = rnd.uniform(5, 10);
    cairo_move_to(cr, rx, y);
    cairo_curve_to(cr, rx + 2, y + len * 0.4, rx - 2, y + len * 0.7, rx + rnd.uniform(-1.5, 1.5), y + len);
  }
  artkit::setColor(cr, Color::hex(0x5a3a22));
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
}

bool isRock(char c) { return c == '#' || c == 'V'; }
// Only the plain empty cell counts: vines, spikes and other marks in the map keep decorations
// away.
bool isOpen(char c) { return c == '.'; }

}  // namespace

// Each cell of the range draws at most one decoration, on the floor below it or else from the
// ceiling above it. The return value reports whether anything was really painted, so a range with
// suitable rock but no lucky roll gives false.
bool paintDecor(const LevelSource& level, int amount, int firstColumn, int firstRow, int columns, int rows,
                artkit::Canvas& canvas) {
  if (amount <= 0) return false;
  std::set<std::pair<int, int>> taken;  // cells where something of the play is placed
  for (const SourceEntity& e : level.entities) taken.insert({e.column, e.row});
  // The chance for a floor cell; roots under a ceiling get half of it, so 0.15 at the normal
  // amount and 0.06 at the lower one.
  const double chance = amount >= 2 ? 0.3 : 0.12;
  const bool party = isFirstPackLevel(level.id);
  cairo_t* cr = canvas.cr();
  bool any = false;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int column = firstColumn + c, row = firstRow + r;
      // The bounds are tested as well because cell() answers '.' outside the map, which would pass
      // as open.
      if (column >= level.columns() || row >= level.rows() || !isOpen(level.cell(column, row))) continue;
      // Only in the play area, not along the level's frame.
      if (row < 1 || column < 1 || column >= level.columns() - 1 || row >= level.rows() - 1) continue;
      // Seeded from the map position, not the position in the range, so a cell gets the same
      // decoration however the level is divided into ranges. An extra draw before the choices
      // below would change them all.
      artkit::ArtRandom rnd(sceneSeed(level.id, column, row));
      const double x = c * CELL_PX + rnd.uniform(5, 15);
      if (isRock(level.cell(column, row + 1)) && !taken.count({column, row}) && rnd.uniform(0, 1) < chance) {
        const double y = (r + 1) * CELL_PX + 1;  // sits on the rock's top edge
        // In the first pack 0.10 gives a lantern and elsewhere a tuft. Lanterns take their share
        // from the tufts alone; flowers stay at 30 percent and stones at 20.
        const double pick = rnd.uniform(0, 1);
        if (party && pick < 0.12)
          lantern(cr, x, y, rnd);
        else if (pick < 0.5)
          tuft(cr, x, y, rnd);
        else if (pick < 0.8)
          flower(cr, x, y, rnd);
        else
          stone(cr, x, y, rnd);
        any = true;
      } else if (isRock(level.cell(column, row - 1)) && rnd.uniform(0, 1) < chance * 0.5) {
        roots(cr, x, r * CELL_PX - 1, rnd);
        any = true;
      }
    }
  return any;
}

namespace {

void cloud(cairo_t* cr, double x, double y, double size) {
  artkit::ellipse(cr, x, y, size * 1.1, size * 0.55);
  // Without a new sub-path cairo_arc would draw a line from the current point to the start of the
  // arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x - size * 0.45, y - size * 0.15, size * 0.45, 0, 6.2832);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + size * 0.15, y - size * 0.35, size * 0.6, 0, 6.2832);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + size * 0.7, y - size * 0.05, size * 0.4, 0, 6.2832);
  // The puffs overlap in one path; the winding rule keeps the overlaps filled, where even-odd
  // could cut holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  artkit::setColor(cr, Color::hex(0xf5f8ff));
  cairo_fill(cr);
}

// The line of a ridge: rolling (hills) or jagged (peaks), its height at t (0 to 1 across) in
// amplitudes above its base, the same wherever it is asked for.
struct RidgeWave {
  double phase, phase2;
  bool peaks;
  RidgeWave(uint64_t seed, bool jagged) : peaks(jagged) {
    artkit::ArtRandom rnd(seed);
    phase = rnd.uniform(0, 6.28);
    phase2 = rnd.uniform(0, 6.28);
  }
  // Peaks are a triangle wave with 5.5 teeth across the width, from -0.6 to 1, plus a ripple of
  // 0.3, so from -0.9 to 1.3. Hills stay within 0.85 either way. The result is subtracted from a
  // base, as y grows downwards.
  double at(double t) const {
    if (peaks) return 1 - 2 * std::abs(std::fmod(t * 5.5 + phase, 1.0) - 0.5) * 1.6 + 0.3 * std::sin(t * 31 + phase2);
    return std::sin(phase + t * 9.4) * 0.6 + std::sin(phase2 + t * 23) * 0.25;
  }
};

// A silhouette across the width, filled down to the bottom.
void ridge(cairo_t* cr, double width, double height, double base, double amplitude, bool peaks, uint64_t seed,
           const Color& c, double lineWidth) {
  const RidgeWave wave(seed, peaks);
  // Starting and ending 2 px outside the canvas keeps the side and bottom edges of the outline out
  // of sight.
  cairo_move_to(cr, -2, height + 2);
  const int steps = 96;
  for (int i = 0; i <= steps; ++i) {
    const double t = double(i) / steps;
    cairo_line_to(cr, t * width, base - wave.at(t) * amplitude);
  }
  cairo_line_to(cr, width + 2, height + 2);
  cairo_close_path(cr);
  artkit::fillOutlined(cr, c, lineWidth);
}

// A tree on a far ridge: a crown of three blobs (or a pine), outlined in its own darker green
// so that, tinted by the night, it reads as foliage rather than a hole.
void tree(cairo_t* cr, double x, double y, double size, bool pine, const Color& leaves) {
  // The foot goes slightly below y and the top ends inside the crown, which is drawn over it.
  artkit::strokeLine(cr, x, y + size * 0.1, x, y - size * 0.6, size * 0.14, Color::hex(0x5a4030));
  if (pine) {
    artkit::polygon(cr, {{x - size * 0.42, y - size * 0.35}, {x, y - size * 1.45}, {x + size * 0.42, y - size * 0.35}});
  } else {
    artkit::ellipse(cr, x - size * 0.28, y - size * 0.75, size * 0.36, size * 0.32);
    artkit::ellipse(cr, x + size * 0.28, y - size * 0.78, size * 0.34, size * 0.3);
    artkit::ellipse(cr, x, y - size * 1.05, size * 0.38, size * 0.34);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  }
  artkit::fillOutlined(cr, leaves, std::max(0.8, size * 0.05), leaves.darker(0.4));
}

}  // namespace

// Paints from back to front, each layer covering the one before. Clouds and trees share one random
// stream, so a draw added for the clouds also moves the trees.
void paintFarLayer(const LevelSource& level, artkit::Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double w = canvas.width(), h = canvas.height();
  const bool first = isFirstPackLevel(level.id);
  // No map cell has the position -1, -1, so this seed is kept apart from those of the decorations.
  const uint64_t seed = sceneSeed(level.id, -1, -1);
  artkit::ArtRandom rnd(seed);
  // Sky: a clear noon over the party's meadows, a warm afternoon over the second pack's hills.
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  const Color top = Color::hex(first ? 0x3f97db : 0x4f7fcf), low = Color::hex(first ? 0xd6f1fb : 0xf7d9a8);
  cairo_pattern_add_color_stop_rgb(sky, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, low.r, low.g, low.b);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  // The sun with its glow.
  const double sx = w * (first ? 0.2 : 0.74), sy = h * (first ? 0.16 : 0.3), sr = std::min(w, h) * 0.06;
  cairo_pattern_t* glow = cairo_pattern_create_radial(sx, sy, sr * 0.8, sx, sy, sr * 4);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.7, 0.55);
  // Beyond the outer radius the gradient continues its last stop, which is fully transparent, so
  // painting the whole canvas leaves the rest of the sky as it was.
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.7, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  artkit::ellipse(cr, sx, sy, sr, sr);
  artkit::fillOutlined(cr, Color::hex(first ? 0xfff1a0 : 0xffc870), 0);
  // Clouds drift at several heights, smaller further off.
  const int clouds = 3 + int(w / 400);
  for (int i = 0; i < clouds; ++i) {
    // Each cloud stays in its own slice of the width, which prevents bunching: with w = 1000 there
    // are five slices of 200 px, and cloud 1 lands between 220 and 380.
    const double cx = w * (i + rnd.uniform(0.1, 0.9)) / clouds, cy = h * rnd.uniform(0.08, 0.4);
    cloud(cr, cx, cy, std::min(w, h) * rnd.uniform(0.04, 0.08) * (1 - cy / h * 0.8));
  }
  // Other themes end here, with sky, sun and clouds only.
  if (level.theme != "hills") return;
  // Three ridges, paler further off; trees stand on the nearest.
  struct Ridges {
    uint32_t far, middle, near, leaves;
    bool peaks, pines;
  };
  const Ridges look = first ? Ridges{0x9cc7b8, 0x6fae6a, 0x4f9a4a, 0x3f8a3e, false, false}
                            : Ridges{0xb9a6c9, 0xc9935c, 0x7f9a45, 0x3e6f3a, true, true};
  const double lw = std::max(1.5, h / 300);
  ridge(cr, w, h, h * (look.peaks ? 0.5 : 0.55), h * (look.peaks ? 0.12 : 0.05), look.peaks, seed + 1,
        Color::hex(look.far), lw);
  ridge(cr, w, h, h * 0.67, h * 0.055, false, seed + 2, Color::hex(look.middle), lw);
  const double base = h * 0.8, amp = h * 0.04;
  ridge(cr, w, h, base, amp, false, seed + 3, Color::hex(look.near), lw);
  // The foot of each tree is read from the same wave as the nearest ridge. Seed, shape, base and
  // amplitude must match that ridge call, or the trees float or sink; the extra 3 px set them into
  // the slope.
  for (double x = rnd.uniform(20, 80); x < w; x += rnd.uniform(50, 150))
    tree(cr, x, base - RidgeWave(seed + 3, false).at(x / w) * amp + 3, h * rnd.uniform(0.045, 0.075), look.pines,
         Color::hex(look.leaves));
}

}  // namespace levelc
