/*
 * Draws ground, rock, vines, spikes, sky and hills straight onto a cairo context, each fitted to
 * the box it is given. Each function seeds its own ArtRandom, so the order and number of draws
 * from it decide the picture for a seed. Sizes and counts derive from the box, with lower limits
 * that keep small boxes legible. Later shapes paint over earlier ones, so the order of the steps
 * is the stacking order. Functions that clip or transform do so between cairo_save and
 * cairo_restore, so that nothing leaks to the caller.
 */
#include "Terrain.h"

#include <cmath>

namespace artkit {

namespace {
const Color EARTH = Color::hex(0x8a5a33);
const Color EARTH_DARK = Color::hex(0x6b4226);
const Color GRASS = Color::hex(0x5aa83c);
const Color ROCK = Color::hex(0x6f7a86);
const Color VINE = Color::hex(0x3f8f3a);

// Outline width is an eighteenth of the shorter side but at least 1: a 36 by 90 box gives 2, and a
// side under 18 gives 1.
double lineFor(const Box& b) { return std::max(1.0, std::min(b.w, b.h) / 18.0); }
}  // namespace

void drawEarth(cairo_t* cr, Box b, uint64_t seed, bool grassTop) {
  ArtRandom rnd(seed);
  double lw = lineFor(b);
  cairo_save(cr);
  roundedRect(cr, b.x, b.y, b.w, b.h, std::min(b.w, b.h) * 0.12);
  fillGradientOutlined(cr, b.y, EARTH.lighter(0.08), b.y + b.h, EARTH_DARK, lw);
  // The same outline is traced again to give the clip a path. The clip then cuts pebbles and grass
  // at the rounded corners until the restore at the end.
  roundedRect(cr, b.x, b.y, b.w, b.h, std::min(b.w, b.h) * 0.12);
  cairo_clip(cr);
  // speckles and pebbles make it read as soft, diggable ground
  int pebbles = static_cast<int>(b.w * b.h / 90) + 2;
  // The count follows the area: a 60 by 60 box gets 3600 / 90 + 2 = 42, of which every third one,
  // 14 in all, is an outlined pebble and the rest are faint specks.
  for (int i = 0; i < pebbles; ++i) {
    double px = rnd.uniform(b.x, b.x + b.w), py = rnd.uniform(b.y + b.h * 0.15, b.y + b.h);
    // Stones grow with the box only above a height of 40; at 80 they are twice as large.
    double r = rnd.uniform(0.6, 1.7) * std::max(1.0, b.h / 40);
    if (i % 3 == 0) {
      ellipse(cr, px, py, r * 1.4, r);
      fillOutlined(cr, Color::hex(0xb99872), lw * 0.6, EARTH_DARK.darker(0.3));
    } else {
      ellipse(cr, px, py, r * 0.6, r * 0.5);
      setColor(cr, EARTH_DARK.darker(0.2).withAlpha(0.7));
      cairo_fill(cr);
    }
  }
  if (grassTop) {
    double gh = std::max(2.0, b.h * 0.18);
    // The grass starts one unit outside the box, so the clip trims its top and side edges.
    cairo_move_to(cr, b.x - 1, b.y - 1);
    cairo_line_to(cr, b.x + b.w + 1, b.y - 1);
    cairo_line_to(cr, b.x + b.w + 1, b.y + gh * 0.6);
    int tufts = std::max(3, static_cast<int>(b.w / 4));
    // The path has just come down the right side, so the tufts run from right to left. Odd points
    // hang to the full gh and even ones to 0.55 of it: a width of 40 gives 10 steps of 4 units.
    for (int i = tufts; i >= 0; --i) {
      double tx = b.x + b.w * i / tufts;
      cairo_line_to(cr, tx, b.y + gh * (i % 2 ? 1.0 : 0.55));
    }
    cairo_close_path(cr);
    fillOutlined(cr, GRASS, lw * 0.8, GRASS.darker(0.5));
  }
  cairo_restore(cr);
}

void drawRock(cairo_t* cr, Box b, uint64_t seed) {
  ArtRandom rnd(seed);
  double lw = lineFor(b);
  cairo_save(cr);
  // The corner cut is 8% of the shorter side, so a 50 by 50 rock loses 4 units at each corner.
  double c = std::min(b.w, b.h) * 0.08;
  polygon(cr, {{b.x + c, b.y},
               {b.x + b.w - c, b.y},
               {b.x + b.w, b.y + c},
               {b.x + b.w, b.y + b.h - c},
               {b.x + b.w - c, b.y + b.h},
               {b.x + c, b.y + b.h},
               {b.x, b.y + b.h - c},
               {b.x, b.y + c}});
  fillGradientOutlined(cr, b.y, ROCK.lighter(0.2), b.y + b.h, ROCK.darker(0.25), lw * 1.2);
  // a bevel highlight and a few hard cracks
  strokeLine(cr, b.x + c * 1.5, b.y + lw * 1.5, b.x + b.w - c * 1.5, b.y + lw * 1.5, lw, ROCK.lighter(0.5));
  int cracks = 1 + static_cast<int>(b.w * b.h / 1600);
  for (int i = 0; i < cracks; ++i) {
    double x = rnd.uniform(b.x + b.w * 0.2, b.x + b.w * 0.8), y = rnd.uniform(b.y + b.h * 0.2, b.y + b.h * 0.6);
    cairo_move_to(cr, x, y);
    // Each crack has three segments; x drifts either way while y only grows, so it always runs
    // downward.
    for (int k = 0; k < 3; ++k) {
      x += rnd.uniform(-b.w * 0.12, b.w * 0.12);
      y += rnd.uniform(b.h * 0.05, b.h * 0.15);
      cairo_line_to(cr, x, y);
    }
    setColor(cr, ROCK.darker(0.55));
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void drawVines(cairo_t* cr, Box b, uint64_t seed) {
  ArtRandom rnd(seed);
  double lw = std::max(0.8, b.w / 14);
  cairo_save(cr);
  int strands = std::max(1, static_cast<int>(b.w / 9));
  for (int s = 0; s < strands; ++s) {
    // The half step centres each strand in its share of the width: a width of 36 gives 4 strands,
    // at 4.5, 13.5, 22.5 and 31.5.
    double x0 = b.x + b.w * (s + 0.5) / strands;
    double phase = rnd.uniform(0, 6.28);
    cairo_move_to(cr, x0, b.y);
    int steps = 12;
    for (int k = 1; k <= steps; ++k) {
      double y = b.y + b.h * k / steps;
      cairo_line_to(cr, x0 + std::sin(phase + k * 0.9) * b.w * 0.12, y);
    }
    setColor(cr, VINE.darker(0.35));
    cairo_set_line_width(cr, lw * 1.6);
    // The path is kept for the second, thinner stroke, which leaves the dark one showing as an
    // edge on both sides.
    cairo_stroke_preserve(cr);
    setColor(cr, VINE);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // Leaves sit on every other stem point. The sway formula must match the one used for the stem,
    // or they would float beside it.
    for (int k = 1; k < steps; k += 2) {
      double y = b.y + b.h * k / steps;
      double x = x0 + std::sin(phase + k * 0.9) * b.w * 0.12;
      // For k = 1, 3, 5 the halves are 0, 1, 2, so the sides alternate -1, 1, -1.
      double side = (k / 2) % 2 ? 1 : -1;
      double L = b.w * 0.22;
      // Saved for each leaf so that the moves and turns do not add up.
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, side * 0.7);
      ellipse(cr, side * L * 0.6, 0, L * 0.6, L * 0.3);
      fillOutlined(cr, VINE.lighter(0.25), lw * 0.5, VINE.darker(0.5));
      cairo_restore(cr);
    }
  }
  cairo_restore(cr);
}

void drawSpikes(cairo_t* cr, Box b, uint64_t seed) {
  ArtRandom rnd(seed);
  double lw = lineFor(b);
  int n = std::max(2, static_cast<int>(b.w / 6));
  // Spikes share the width exactly: a width of 40 gives 6 spikes of about 6.67, and the minimum is
  // two.
  double w = b.w / n;
  for (int i = 0; i < n; ++i) {
    double x = b.x + i * w;
    double tip = b.y + rnd.uniform(0, b.h * 0.15);
    polygon(cr, {{x, b.y + b.h}, {x + w * 0.5, tip}, {x + w, b.y + b.h}});
    fillGradientOutlined(cr, b.y, Color::hex(0xe8eef2), b.y + b.h, Color::hex(0x7d8a96), lw);
    polygon(cr, {{x + w * 0.5, tip + b.h * 0.12}, {x + w * 0.62, b.y + b.h * 0.8}, {x + w * 0.5, b.y + b.h * 0.8}});
    setColor(cr, Color::hex(0xffffff, 0.6));
    cairo_fill(cr);
  }
  // a thorny base strip
  roundedRect(cr, b.x, b.y + b.h * 0.82, b.w, b.h * 0.18, b.h * 0.08);
  fillOutlined(cr, Color::hex(0x5b3b5e), lw);
}

void drawNightSky(cairo_t* cr, Box b, uint64_t seed, bool moon) {
  ArtRandom rnd(seed);
  cairo_save(cr);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_clip(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, b.y, 0, b.y + b.h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.02, 0.05, 0.12);
  cairo_pattern_add_color_stop_rgb(p, 0.7, 0.10, 0.16, 0.33);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.20, 0.24, 0.42);
  // The context holds its own reference to the pattern, so destroying ours after painting is
  // correct and needed to avoid a leak.
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  int stars = static_cast<int>(b.w * b.h / 900);
  double unit = std::max(1.0, b.h / 200);
  for (int i = 0; i < stars; ++i) {
    double x = rnd.uniform(b.x, b.x + b.w), y = rnd.uniform(b.y, b.y + b.h * 0.8);
    double r = rnd.uniform(0.3, 1.0) * unit;
    // Every ninth star gets four points; the others are dots whose brightness takes one more
    // random draw.
    if (i % 9 == 0) {
      star(cr, x, y, r * 3, r * 1.1, 4);
      setColor(cr, Color::hex(0xfff6c8, 0.9));
    } else {
      ellipse(cr, x, y, r, r);
      setColor(cr, Color::hex(0xffffff, rnd.uniform(0.4, 0.95)));
    }
    cairo_fill(cr);
  }
  if (moon) {
    double mx = b.x + b.w * 0.8, my = b.y + b.h * 0.2, mr = std::min(b.w, b.h) * 0.09;
    // The glow fades from 0.35 opacity at half the moon's radius to nothing at three radii, where
    // its disc ends, so no rim shows.
    cairo_pattern_t* glow = cairo_pattern_create_radial(mx, my, mr * 0.5, mx, my, mr * 3);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.8, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.97, 0.8, 0);
    cairo_set_source(cr, glow);
    ellipse(cr, mx, my, mr * 3, mr * 3);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    ellipse(cr, mx, my, mr, mr);
    fillOutlined(cr, Color::hex(0xfff3c4), 0);
    ellipse(cr, mx - mr * 0.3, my + mr * 0.2, mr * 0.2, mr * 0.2);
    setColor(cr, Color::hex(0xe6d49a));
    cairo_fill(cr);
    // This second spot reuses the colour set for the first.
    ellipse(cr, mx + mr * 0.35, my - mr * 0.3, mr * 0.13, mr * 0.13);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void drawHills(cairo_t* cr, Box b, uint64_t seed, const Color& nearColor, const Color& farColor) {
  ArtRandom rnd(seed);
  double lw = std::max(1.5, b.h / 120);
  // The far layer goes first so that the near one covers its lower part.
  for (int layer = 0; layer < 2; ++layer) {
    const Color& c = layer == 0 ? farColor : nearColor;
    double base = b.y + b.h * (layer == 0 ? 0.35 : 0.55);
    cairo_move_to(cr, b.x, b.y + b.h);
    int n = 6;
    double phase = rnd.uniform(0, 6.28);
    for (int i = 0; i <= n * 8; ++i) {
      double t = static_cast<double>(i) / (n * 8);
      // The two waves move the ridge by at most 13% of the height, so the far ridge stays between
      // 22% and 48% down and the near one between 42% and 68%.
      double y = base - std::sin(phase + t * n * 2.1) * b.h * 0.1 - std::sin(t * 17 + phase) * b.h * 0.03;
      cairo_line_to(cr, b.x + t * b.w, y);
    }
    cairo_line_to(cr, b.x + b.w, b.y + b.h);
    cairo_close_path(cr);
    fillOutlined(cr, c, lw);
  }
}

}  // namespace artkit
