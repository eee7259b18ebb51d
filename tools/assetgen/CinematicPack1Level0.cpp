// The first pack's closing cutscene: a piñata party in three scenes. Scene1
// sways the piñata under falling confetti, Scene2 swings it above the
// creatures, Scene3 has Yelba strike at it in three shots.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Cinematics.h"
#include "artkit/Creatures.h"

namespace assetgen {

namespace {

using artkit::Canvas;
using artkit::Color;
using artkit::CreatureKind;
using artkit::OUTLINE;
using Json = nlohmann::json;

constexpr double S = CINEMATIC_ASSETS_SCALE;
constexpr double PI = 3.14159265358979323846;
constexpr double LW = 3.0;  // outline width in stage units

const Color PARTY[] = {Color::hex(0xe8413c), Color::hex(0xf7a21b), Color::hex(0xf9d83a), Color::hex(0x4cbf4f),
                       Color::hex(0x2f9be0), Color::hex(0x9b59d0), Color::hex(0xf26bb5)};
// Derived from the array, so the modulo lookups and the random colour draw follow a longer or
// shorter palette. Other draws index PARTY directly, up to PARTY[6] for a balloon, so at least
// seven colours must stay.
constexpr int PARTY_COUNT = sizeof(PARTY) / sizeof(PARTY[0]);

// ---------------------------------------------------------------------------
// Props

// A star piñata hanging from its rope; the rope's top is the origin.
void drawPinata(cairo_t* cr, double size, double rope) {
  // The rope starts 40 units above the origin, so it still runs on upwards when the image is
  // turned about that origin, and it ends 4 units inside the ball, which is painted over it.
  strokeLine(cr, 0, -40, 0, rope + 4, size * 0.06 + 2, OUTLINE);
  strokeLine(cr, 0, -40, 0, rope + 4, size * 0.06, Color::hex(0xc9a46a));
  // The ball hangs with its top at y = rope. Outlines grow with the ball: size 50 gives 2.5 units,
  // size 72 gives 3.6.
  const double cy = rope + size, lw = LW * size / 60;
  // cones around the ball, each striped and tipped with streamers
  const double angles[] = {-PI / 2 - 0.95, -PI / 2 + 0.95, PI, 0, PI / 2 - 0.6, PI / 2 + 0.6, PI / 2};
  for (int i = 0; i < 7; ++i) {
    // Angles run clockwise from the right because y points down, so the last entry, PI / 2, is the
    // cone hanging straight down. It is the longest: its tip lies 2.15 sizes from the ball's
    // centre, the others' 1.95.
    double a = angles[i], len = size * (i == 6 ? 1.15 : 0.95), base = size * 0.42;
    double tx = std::cos(a) * (size + len), ty = cy + std::sin(a) * (size + len);
    // Unit vector across the cone's axis, used to spread the base corners and to lay the stripes
    // square to the axis.
    double px = -std::sin(a), py = std::cos(a);
    // The base sits at 0.7 of the radius, inside the ball, so the ball painted afterwards hides
    // the joint.
    double bx = std::cos(a) * size * 0.7, by = cy + std::sin(a) * size * 0.7;
    for (int k = 0; k < 3; ++k) {  // streamers first, so the cone covers their roots
      double sway = (k - 1) * 0.35;
      double ex = tx + std::cos(a + sway) * size * 0.45, ey = ty + std::sin(a + sway) * size * 0.45 + size * 0.25;
      cairo_move_to(cr, tx, ty);
      cairo_curve_to(cr, tx + px * 6, ty + py * 6, ex - px * 8, ey - py * 8, ex, ey);
      setColor(cr, OUTLINE);
      cairo_set_line_width(cr, lw * 2.4);
      // The path is kept so that the narrower coloured stroke follows exactly the same curve and
      // leaves a dark rim on both sides.
      cairo_stroke_preserve(cr);
      setColor(cr, PARTY[(i + k + 2) % PARTY_COUNT]);
      cairo_set_line_width(cr, lw * 1.3);
      cairo_stroke(cr);
    }
    artkit::polygon(cr, {{bx + px * base, by + py * base}, {tx, ty}, {bx - px * base, by - py * base}});
    artkit::fillOutlined(cr, PARTY[i % PARTY_COUNT], lw);
    cairo_save(cr);
    // The triangle is traced again as a clip, because the stripes reach a full size to each side,
    // far wider than the cone. The save and restore around it keep the clip from cutting the next
    // cone and the ball.
    artkit::polygon(cr, {{bx + px * base, by + py * base}, {tx, ty}, {bx - px * base, by - py * base}});
    cairo_clip(cr);
    for (int band = 1; band <= 2; ++band) {
      double t = band / 3.0;
      double mx = bx + (tx - bx) * t, my = by + (ty - by) * t;
      strokeLine(cr, mx + px * size, my + py * size, mx - px * size, my - py * size, size * 0.1,
                 PARTY[(i + 3) % PARTY_COUNT].lighter(0.25));
    }
    cairo_restore(cr);
  }
  // the ball, in rows of paper fringe
  artkit::ellipse(cr, 0, cy, size, size);
  artkit::fillOutlined(cr, PARTY[2], lw);
  cairo_save(cr);
  artkit::ellipse(cr, 0, cy, size, size);
  cairo_clip(cr);
  // Rows start 0.32 sizes apart and are painted downwards. Each one is filled from its zigzag,
  // 0.16 to 0.28 sizes below y, down to y + 0.5 sizes, so the next row covers part of its lower
  // edge and small notches of the yellow base show between them. The last row runs past the ball
  // and is clipped.
  for (int row = 0; row < 7; ++row) {
    double y = cy - size + row * size * 0.32;
    cairo_move_to(cr, -size, y);
    for (int k = 0; k <= 16; ++k) {
      double x = -size + k * size / 8;
      cairo_line_to(cr, x, y + ((k % 2) ? size * 0.12 : 0) + size * 0.16);
    }
    cairo_line_to(cr, size, y + size * 0.5);
    cairo_line_to(cr, -size, y + size * 0.5);
    cairo_close_path(cr);
    // Stepping by 3 through seven colours gives 0, 3, 6, 2, 5, 1, 4, so no two rows share a
    // colour.
    setColor(cr, PARTY[(row * 3) % PARTY_COUNT]);
    cairo_fill(cr);
  }
  artkit::ellipse(cr, -size * 0.35, cy - size * 0.4, size * 0.28, size * 0.16);
  setColor(cr, Color::hex(0xffffff, 0.45));
  cairo_fill(cr);
  cairo_restore(cr);
  // The fringe has covered the inner half of the first outline, so the rim is stroked again once
  // the clip is gone.
  artkit::ellipse(cr, 0, cy, size, size);
  setColor(cr, OUTLINE);
  cairo_set_line_width(cr, lw);
  cairo_stroke(cr);
}

// One paper piece of the confetti; phase turns it in the air.
void confettiPiece(cairo_t* cr, double x, double y, double angle, double flip, int kind, const Color& c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // The width follows flip, as if the paper were turning on its own axis. The floor of 0.3 keeps a
  // piece seen edge-on visible, and a scale of zero would make the matrix singular and put the
  // cairo context into an error state. A flip of 0 gives 0.51 and a flip of -0.5 gives 0.85.
  cairo_scale(cr, std::max(0.3, std::abs(flip)) * 1.7, 1.7);
  // A negative flip means that the back of the paper is showing, so it is shaded.
  const Color face = flip < 0 ? c.darker(0.25) : c;
  switch (kind) {
    case 0:
      cairo_rectangle(cr, -7, -3.5, 14, 7);
      break;
    case 1:
      artkit::ellipse(cr, 0, 0, 5, 5);
      break;
    default:
      artkit::star(cr, 0, 0, 7, 3.2, 5);
      break;
  }
  artkit::fillOutlined(cr, face, 1.4);
  cairo_restore(cr);
}

// A cloud of confetti about the origin; `phase` 0..1 makes the pieces flutter.
void drawConfetti(cairo_t* cr, double phase) {
  // The seed is the same on each call, so every frame gets the same pieces in the same places and
  // only phase moves them. Adding, removing or reordering a draw changes all the pieces after it,
  // and the streamers too.
  artkit::ArtRandom rnd(0xc0ffee);
  for (int i = 0; i < 120; ++i) {
    // Declarators separated by commas are evaluated from left to right, so x takes its draw before
    // y.
    double x = rnd.uniform(-330, 330), y = rnd.uniform(-200, 200);
    double spin = rnd.uniform(0, 2 * PI), speed = rnd.integer(1, 2);
    speed *= rnd.uniform(0, 1) < 0.5 ? -1 : 1;  // a draw of its own: operands are evaluated in any order
    int kind = rnd.integer(0, 5) < 4 ? rnd.integer(0, 1) : 2;
    const Color& c = PARTY[rnd.integer(0, PARTY_COUNT - 1)];
    // The speed is a whole number, 1 or 2 either way, so each piece makes complete turns while
    // phase goes from 0 to 1 and ends where it began. A fractional speed would make the loop jump.
    double turn = 2 * PI * phase * speed + spin;
    confettiPiece(cr, x + std::sin(turn) * 3, y, spin + std::sin(turn) * 0.4, std::cos(turn), kind, c);
  }
  // a few curly streamers
  for (int i = 0; i < 7; ++i) {
    double x = rnd.uniform(-300, 300), y = rnd.uniform(-180, 150), wob = std::sin(2 * PI * phase + i) * 6;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 14 + wob, y + 10, x - 14 - wob, y + 22, x + wob * 0.5, y + 34);
    cairo_curve_to(cr, x + 14, y + 44, x - 10, y + 52, x, y + 62);
    setColor(cr, OUTLINE);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    setColor(cr, PARTY[(i * 2) % PARTY_COUNT]);
    cairo_set_line_width(cr, 4.2);
    cairo_stroke(cr);
  }
}

// A garland of triangular flags hanging between two points.
void bunting(cairo_t* cr, double x0, double y0, double x1, double y1, double sag, int flags, double flagSize,
             int colourShift) {
  // The sag term is a parabola that is zero at both ends and reaches the full sag at t = 0.5. The
  // garden's garland, from -200 to -210 with a sag of 70, therefore hangs to -135 in the middle.
  auto at = [&](double t) { return std::pair{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t)}; };
  cairo_move_to(cr, x0, y0);
  for (int k = 1; k <= 40; ++k) {
    auto [x, y] = at(k / 40.0);
    cairo_line_to(cr, x, y);
  }
  setColor(cr, OUTLINE);
  cairo_set_line_width(cr, flagSize * 0.08 + 1);
  cairo_stroke(cr);
  for (int i = 0; i < flags; ++i) {
    // Each flag fills the middle 70 percent of its slot, which leaves a gap to the next one. With
    // 16 flags the first runs from about t = 0.009 to 0.053, and its point hangs flagSize below
    // the middle of that stretch.
    double t0 = (i + 0.15) / flags, t1 = (i + 0.85) / flags;
    auto [ax, ay] = at(t0);
    auto [bx, by] = at(t1);
    artkit::polygon(cr, {{ax, ay}, {bx, by}, {(ax + bx) / 2, (ay + by) / 2 + flagSize}});
    artkit::fillOutlined(cr, PARTY[(i + colourShift) % PARTY_COUNT], flagSize * 0.07 + 0.8);
  }
}

void balloon(cairo_t* cr, double x, double y, double r, const Color& c) {
  // The string goes first so that the knot, painted later, covers its upper end.
  cairo_move_to(cr, x, y + r * 1.15);
  cairo_curve_to(cr, x - r * 0.3, y + r * 1.8, x + r * 0.3, y + r * 2.2, x - r * 0.1, y + r * 3.2);
  setColor(cr, OUTLINE);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  artkit::ellipse(cr, x, y, r * 0.85, r * 1.05);
  artkit::fillOutlined(cr, c, 2.2);
  artkit::polygon(cr, {{x, y + r * 1.02}, {x - r * 0.16, y + r * 1.22}, {x + r * 0.16, y + r * 1.22}});
  artkit::fillOutlined(cr, c.darker(0.15), 1.4);
  artkit::ellipse(cr, x - r * 0.32, y - r * 0.4, r * 0.16, r * 0.26);
  setColor(cr, Color::hex(0xffffff, 0.6));
  cairo_fill(cr);
}

void skyGradient(cairo_t* cr, double x, double y, double w, double h, const Color& top, const Color& bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context took its own reference in cairo_set_source, so this only gives up ours. The
  // gradient stays the current source until the next colour is set.
  cairo_pattern_destroy(g);
}

void fence(cairo_t* cr, double x0, double x1, double top, double bottom, double plank) {
  const Color wood = Color::hex(0xe6c08a);
  artkit::roundedRect(cr, x0, top + (bottom - top) * 0.3, x1 - x0, plank * 0.35, 2);
  artkit::fillOutlined(cr, wood.darker(0.15), 2);
  // The loop tests a plank's left edge only, so the last one can stick out past x1. In the garden
  // the planks step by 42.5 from -490, and the last spans 487.5 to 521.5. plank must be above zero
  // or the loop would not end.
  for (double x = x0; x < x1; x += plank * 1.25) {
    artkit::polygon(cr, {{x, bottom},
                         {x, top + plank * 0.4},
                         {x + plank / 2, top},
                         {x + plank, top + plank * 0.4},
                         {x + plank, bottom}});
    artkit::fillOutlined(cr, wood, 2.2);
  }
}

void grass(cairo_t* cr, double x0, double x1, double top, double bottom, const Color& c, uint64_t seed) {
  // The seed fixes the outline, so a rebuild draws the same tufts, while different seeds keep the
  // lawns from looking alike.
  artkit::ArtRandom rnd(seed);
  cairo_move_to(cr, x0, bottom);
  cairo_line_to(cr, x0, top);
  for (double x = x0; x < x1; x += rnd.uniform(14, 26)) {
    double h = rnd.uniform(8, 20);
    // Both control points are lifted by h, which raises the curve itself by three quarters of it:
    // a tuft of 8 to 20 stands 6 to 15 units high.
    cairo_curve_to(cr, x + 4, top - h, x + 8, top - h, x + 12, top);
  }
  cairo_line_to(cr, x1, top);
  cairo_line_to(cr, x1, bottom);
  cairo_close_path(cr);
  artkit::fillOutlined(cr, c, 2.4);
}

// The garden of the party, seen whole; the origin is its centre.
void drawGarden(cairo_t* cr) {
  // Everything below is painted from back to front, so the order of the calls decides what hides
  // what. The grass comes after the table, for example, and covers the lowest part of its legs.
  const double w = 960, h = 500, l = -w / 2, t = -h / 2;
  skyGradient(cr, l, t, w, h, Color::hex(0x7cc6f2), Color::hex(0xfde7b8));
  // clouds and hills far away
  for (auto [cx, cy, r] :
       std::vector<std::tuple<double, double, double>>{{-300, -170, 30}, {220, -190, 36}, {40, -120, 22}}) {
    // The three puffs form one path that is filled once, so their overlaps do not show as brighter
    // patches in the translucent white.
    for (int k = -1; k <= 1; ++k) artkit::ellipse(cr, cx + k * r, cy + (k == 0 ? -r * 0.4 : 0), r, r * 0.7);
    setColor(cr, Color::hex(0xffffff, 0.85));
    cairo_fill(cr);
  }
  artkit::ellipse(cr, -250, 90, 320, 110);
  artkit::fillOutlined(cr, Color::hex(0x8fcf6a), 2.5);
  artkit::ellipse(cr, 260, 100, 340, 120);
  artkit::fillOutlined(cr, Color::hex(0x7cc05b), 2.5);
  fence(cr, l - 10, w / 2 + 10, 30, 130, 34);
  // a table with the cake, right
  artkit::roundedRect(cr, 190, 95, 190, 18, 4);
  artkit::fillOutlined(cr, Color::hex(0xffffff), 2.5);
  for (double x : {205.0, 350.0}) {
    cairo_rectangle(cr, x, 110, 12, 80);
    artkit::fillOutlined(cr, Color::hex(0x9c6b3f), 2.5);
  }
  artkit::roundedRect(cr, 240, 50, 90, 46, 6);
  artkit::fillOutlined(cr, Color::hex(0xf49ac1), 2.5);
  artkit::roundedRect(cr, 240, 50, 90, 12, 6);
  artkit::fillOutlined(cr, Color::hex(0xfff4e0), 2);
  for (int k = 0; k < 3; ++k) {
    cairo_rectangle(cr, 258 + k * 24, 30, 6, 20);
    artkit::fillOutlined(cr, PARTY[k * 2], 1.5);
    artkit::ellipse(cr, 261 + k * 24, 24, 3.5, 6);
    artkit::fillOutlined(cr, Color::hex(0xffd23a), 1.2);
  }
  // balloons tied to the fence
  balloon(cr, -340, -10, 26, PARTY[0]);
  balloon(cr, -300, -30, 24, PARTY[4]);
  balloon(cr, -365, -50, 22, PARTY[2]);
  balloon(cr, 360, -40, 24, PARTY[5]);
  grass(cr, l - 10, w / 2 + 10, 170, h / 2 + 10, Color::hex(0x59b54a), 7);
  bunting(cr, l - 20, -200, w / 2 + 20, -210, 70, 16, 34, 0);
}

// The same party from below, looking up at the sky and the garlands.
void drawPartySky(cairo_t* cr) {
  const double w = 960, h = 560, l = -w / 2, t = -h / 2;
  skyGradient(cr, l, t, w, h, Color::hex(0x5fb3ee), Color::hex(0xcfeefc));
  for (auto [cx, cy, r] : std::vector<std::tuple<double, double, double>>{{-250, -60, 44}, {270, 10, 36}}) {
    for (int k = -1; k <= 1; ++k) artkit::ellipse(cr, cx + k * r, cy + (k == 0 ? -r * 0.4 : 0), r, r * 0.7);
    setColor(cr, Color::hex(0xffffff, 0.9));
    cairo_fill(cr);
  }
  bunting(cr, l - 20, -250, w / 2 + 20, -170, 110, 11, 62, 2);
  bunting(cr, l - 20, -110, w / 2 + 20, -190, 90, 13, 44, 5);
  balloon(cr, -350, 40, 40, PARTY[1]);
  balloon(cr, 340, 70, 44, PARTY[6]);
  balloon(cr, 385, 20, 34, PARTY[3]);
  fence(cr, l - 10, w / 2 + 10, 150, h / 2 + 10, 50);
  grass(cr, l - 10, w / 2 + 10, 235, h / 2 + 10, Color::hex(0x59b54a), 11);
}

// Yelba's stick: a striped party stick held at its lower end.
void stick(cairo_t* cr, double x, double y, double angle, double len) {
  // The angle is measured from straight down, as for the arms: 0 points down, PI / 2 to the right
  // and PI up.
  double ex = x + std::sin(angle) * len, ey = y + std::cos(angle) * len;
  strokeLine(cr, x, y, ex, ey, 4.4, OUTLINE);
  strokeLine(cr, x, y, ex, ey, 2.6, Color::hex(0xf7e3b5));
  for (int k = 1; k < 6; ++k) {
    // Five rings at sixths of the length, each 6 percent of it long, so they scale with the stick.
    double t0 = k / 6.0, t1 = t0 + 0.06;
    strokeLine(cr, x + (ex - x) * t0, y + (ey - y) * t0, x + (ex - x) * t1, y + (ey - y) * t1, 2.6, PARTY[0]);
  }
}

// Yelba in level pixels with her stick in her front hand, over her (the hand
// lies where the creature art puts it: shoulder 2 px forward, arm 7.5 px long).
void drawYelbaWithStick(cairo_t* cr, const artkit::Pose& p, double stickAngle, double stickLen) {
  artkit::drawCreature(cr, CreatureKind::Yelba, p);
  cairo_save(cr);
  // These transforms put the stick into the creature's pose, from the feet at (10, 20) through
  // flip, squash, lean and bob. Their order matters, and they must stay in step with the creature
  // art or the stick leaves the hand.
  cairo_translate(cr, 10, 20);
  cairo_scale(cr, p.flip, p.squash);
  cairo_rotate(cr, p.lean);
  cairo_translate(cr, 0, -p.bob);
  // This comes to (2.04, -12.36) from the feet. With armFront at 1.2 the hand then lies at about
  // (9.0, -9.6).
  const double shoulderX = 17 * 0.12, shoulderY = -6 - 19 + 2 + 19 * 0.56;
  const double hx = shoulderX + std::sin(p.armFront) * 7.5, hy = shoulderY + std::cos(p.armFront) * 7.5;
  // The stick begins 2 px behind the hand along its own line, so it passes through the fist
  // instead of starting at it.
  stick(cr, hx - std::sin(stickAngle) * 2, hy - std::cos(stickAngle) * 2, stickAngle, stickLen);
  cairo_restore(cr);
}

// A creature of `size` stage units per level pixel with its feet at the origin.
void creatureAt(cairo_t* cr, double size, const std::function<void(cairo_t*)>& draw) {
  cairo_save(cr);
  cairo_scale(cr, size, size);
  // The scale is already set, so this shift is in level pixels and brings the feet at (10, 20) to
  // the origin whatever the size.
  cairo_translate(cr, -10, -20);
  draw(cr);
  cairo_restore(cr);
}

// Swoosh lines of a swing, about the origin.
void drawMotionLines(cairo_t* cr) {
  for (int k = 0; k < 4; ++k) {
    double r = 100 + k * 26, a0 = -2.7 + k * 0.1, a1 = -0.9 - k * 0.12;
    // Starts a fresh subpath, since cairo_arc would otherwise draw a line from any current point
    // to the start of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 110, r, a0, a1);
    setColor(cr, OUTLINE);
    // Outer arcs are both thinner and shorter. The dark rim shrinks from 3 units a side on the
    // first arc to 1.8 on the last.
    cairo_set_line_width(cr, 14 - k * 2);
    cairo_stroke_preserve(cr);
    setColor(cr, Color::hex(0xffffff));
    cairo_set_line_width(cr, 8 - k * 1.2);
    cairo_stroke(cr);
  }
  for (int k = 0; k < 4; ++k) {  // sparks at the leading end
    double a = -1.5 + k * 0.45, cx = 95, cy = -20;
    strokeLine(cr, cx + std::cos(a) * 16, cy + std::sin(a) * 16, cx + std::cos(a) * 46, cy + std::sin(a) * 46, 8,
               OUTLINE);
    strokeLine(cr, cx + std::cos(a) * 17, cy + std::sin(a) * 17, cx + std::cos(a) * 45, cy + std::sin(a) * 45, 5,
               Color::hex(0xffe14d));
  }
}

// Draws each image of the cutscene once. The names given here are the ones the scene functions use
// as sequences, so a rename must be made in both places.
void drawArt(AtlasBuilder& atlas) {
  std::vector<FrameEntry> confetti;
  const int CONFETTI_FRAMES = 8;
  for (int i = 0; i < CONFETTI_FRAMES; ++i) {
    char region[32];
    std::snprintf(region, sizeof region, "scene1_confeti_%04d", i);
    confetti.push_back(picture(
        atlas, region, 760, 500, 380, 250, [i](cairo_t* cr) { drawConfetti(cr, double(i) / CONFETTI_FRAMES); }, 4));
  }
  atlas.addSequence("scene1_confeti", std::move(confetti));
  still(atlas, "scene1_pinata", 300, 360, 150, 40, [](cairo_t* cr) { drawPinata(cr, 50, 120); });
  still(atlas, "scene1_fondo", 960, 500, 480, 250, drawGarden);
  still(atlas, "scene2_pinata", 460, 520, 230, 40, [](cairo_t* cr) { drawPinata(cr, 72, 170); });
  still(atlas, "scene2_moravels", 980, 240, 490, 240, [](cairo_t* cr) {
    const CreatureKind kinds[] = {CreatureKind::Gurdok, CreatureKind::Tolbo, CreatureKind::Brixo, CreatureKind::Yelba};
    const double xs[] = {-240, -85, 70, 225};
    for (int k = 0; k < 4; ++k) {
      cairo_save(cr);
      // The feet stand at -20 while the grass, painted last, begins at -40 and hides them.
      cairo_translate(cr, xs[k], -20);
      creatureAt(cr, 6.2, [&](cairo_t* c) {
        artkit::Pose p;
        p.lookUp = 1;
        p.mouth = 1;
        p.armFront = 0.7 + k * 0.1;
        p.armBack = -2.6;  // the far arm waves above the head
        p.lean = -0.12;
        if (kinds[k] == CreatureKind::Yelba) {
          // Yelba's arm reaches further than the stepped value she would get as the fourth
          // creature, and holds the stick up and slightly forward.
          p.armFront = 1.2;
          drawYelbaWithStick(c, p, 2.7, 16);
        } else {
          artkit::drawCreature(c, kinds[k], p);
        }
      });
      cairo_restore(cr);
    }
    grass(cr, -480, 480, -40, 0, Color::hex(0x4da63f), 5);
  });
  still(atlas, "scene2_fondo", 960, 560, 480, 280, drawPartySky);
  still(atlas, "scene3_yelba1", 700, 700, 350, 600, [](cairo_t* cr) {
    creatureAt(cr, 12, [](cairo_t* c) {
      artkit::Pose p;
      p.mouth = 4;
      p.armFront = -0.9;  // the stick wound up over her shoulder
      p.armBack = -0.4;
      p.stride = 0.6;
      // Half a turn from straight down is straight up, and the extra 0.5 tips the stick back
      // behind her.
      drawYelbaWithStick(c, p, PI + 0.5, 22);
    });
  });
  still(atlas, "scene3_yelba2", 600, 600, 300, 300, [](cairo_t* cr) {
    cairo_translate(cr, 0, 120);
    creatureAt(cr, 10, [](cairo_t* c) {
      artkit::Pose p;
      p.mouth = 2;
      p.armFront = 1.2;  // the stick raised ahead of her, about to come down
      p.armBack = -2.0;
      p.stride = 0.8;
      p.liftBack = 4;
      p.liftFront = 2;
      drawYelbaWithStick(c, p, 2.3, 17);
    });
  });
  still(atlas, "scene3_movimiento", 500, 400, 250, 200, drawMotionLines);
}

// ---------------------------------------------------------------------------
// The scene table

struct State {
  // Only x and y lack a default, so they must be given. at() fills the fields by position, with
  // alpha between the scales and the rotation.
  double x, y, scaleX = 1, scaleY = 1, alpha = 1, rotation = 0;
};

Json toJson(const State& s) {
  return {{"x", s.x},           {"y", s.y},         {"scaleX", s.scaleX},
          {"scaleY", s.scaleY}, {"alpha", s.alpha}, {"rotation", s.rotation}};
}

State at(double x, double y, double scale = 1, double rotation = 0) { return {x, y, scale, scale, 1, rotation}; }

// One image's chain, written as where it goes next: each segment starts where
// the one before it ended, and the first where the image is first placed.
class Chain {
 public:
  Chain(std::string name, std::string sequence, State initial, bool plays = false)
      : last_(initial),
        json_{{"name", std::move(name)},
              {"sequence", std::move(sequence)},
              {"plays", plays},
              {"initial", toJson(initial)},
              {"chain", Json::array()}} {}

  Chain& to(int frames, const char* ease, State end) {
    // last_ has to be written out as the start before it is replaced by the new end. This is what
    // keeps a chain free of gaps.
    json_["chain"].push_back({{"frames", frames}, {"ease", ease}, {"start", toJson(last_)}, {"end", toJson(end)}});
    last_ = end;
    return *this;
  }
  Chain& hold(int frames) { return to(frames, "linear", last_); }
  // A cut: the image is somewhere else from the next frame on.
  Chain& cut(State end) { return to(1, "linear", end); }

  const State& last() const { return last_; }
  Json json() const { return json_; }

 private:
  State last_;
  Json json_;
};

// The frame count is stored as given and is not compared with the chains. In all three scenes each
// chain adds up to it, so lengthening one segment means shortening another or changing the scene
// and its other chains.
Json scene(const char* cls, int frames, const std::vector<Chain>& images) {
  Json list = Json::array();
  for (const Chain& c : images) list.push_back(c.json());
  return {{"class", cls}, {"frames", frames}, {"images", list}};
}

// A picture drawn 350 units to the left of its origin, like the first Yelba, still begins near 850
// here when it is neither scaled nor turned. Waiting images stay in the scene instead of being
// removed.
constexpr double OFF_RIGHT = 1200;  // where an image waits out of the shot

Json scene1() {
  // 150 frames of motion, then everything holds for the last 31
  Chain confetti("scene1_confeti", "scene1_confeti", at(420, 130, 1, 3.02), true);
  confetti.to(150, "linear", at(395, 270, 1, 3.3)).hold(31);
  // The second cloud plays the same frames as the first under its own name, with another scale,
  // rotation and path.
  Chain confetti2("scene1_confeti2", "scene1_confeti", at(520, 60, 0.85, 0.05), true);
  confetti2.to(150, "linear", at(320, 250, 0.85, -0.2)).hold(31);
  // The position stays fixed and only the rotation changes, so the piñata swings about the origin
  // on its rope.
  Chain pinata("scene1_pinata", "scene1_pinata", at(430, -30, 1, -0.04));
  pinata.to(50, "easeInOut", at(430, -30, 1, 0.26))
      .to(50, "easeInOut", at(430, -30, 1, -0.16))
      .to(50, "easeInOut", at(430, -30, 1, 0.22))
      .hold(31);
  Chain fondo("scene1_fondo", "scene1_fondo", at(400, 225, 1));
  fondo.to(150, "linear", at(405, 215, 1.1)).hold(31);
  return scene("Scene1", 181, {confetti, confetti2, pinata, fondo});
}

Json scene2() {
  Chain pinata("pinata", "scene2_pinata", at(410, -120, 1, 0.0));
  pinata.to(40, "easeInOut", at(410, -120, 1, 0.3))
      .to(40, "easeInOut", at(410, -120, 1, -0.2))
      .to(40, "easeInOut", at(410, -120, 1, 0.28))
      .hold(20);
  Chain moravels("scene2_moravels", "scene2_moravels", at(400, 720));
  // The creatures rise 250 units while the backdrop moves 44 on the same beats of 55, 25 and 60
  // frames, which gives the shot depth.
  moravels.to(55, "easeOut", at(400, 478)).to(25, "easeOut", at(400, 470)).hold(60);
  Chain fondo("scene2_fondo", "scene2_fondo", at(400, 270));
  fondo.to(55, "easeOut", at(400, 230)).to(25, "easeOut", at(400, 226)).hold(60);
  return scene("Scene2", 140, {pinata, moravels, fondo});
}

Json scene3() {
  // shot 1: frames 0-55, cut, shot 2: 56-106, cut, shot 3: 107-127, hold to 140
  Chain pinata("scene3_pinata", "scene1_pinata", at(560, -40, 1.05, -0.06));
  pinata.to(55, "easeIn", at(560, -40, 1.05, 0.2))
      .cut(at(600, -40, 1.05, 0.1))
      .to(50, "easeIn", at(600, -40, 1.05, -0.24))
      .to(21, "easeOut", at(600, -40, 1.05, 0.38))
      .hold(13);
  Chain yelba1("scene3_yelba1", "scene3_yelba1", at(220, 480, 1, 0.02));
  yelba1.to(55, "easeIn", at(205, 480, 1, -0.28))
      .cut(at(OFF_RIGHT, 480, 1, -0.28))
      .hold(50)
      // The last shot keeps her face left of the end row of buttons.
      .cut(at(60, 590, 1.4, -0.22))
      .to(20, "easeOut", at(70, 580, 1.4, 0.08))
      .hold(13);
  Chain yelba2("scene3_yelba2", "scene3_yelba2", at(OFF_RIGHT, 260));
  // This pose is seen in the second shot only. Its cuts fall on the same frames as those of the
  // first Yelba, so one leaves as the other arrives.
  yelba2.hold(55).cut(at(470, 40, 1, 0.05)).to(50, "easeIn", at(445, 285, 1, 0.22)).cut(at(OFF_RIGHT, 285)).hold(33);
  Chain lines("scene3_movimiento", "scene3_movimiento", at(150, 95, 1, -0.1));
  lines.hold(55)
      .cut(at(540, 250, 1, 0.35))
      .to(50, "easeOut", at(560, 275, 1.1, 0.4))
      .cut(at(OFF_RIGHT, 275, 1.1, 0.4))
      .hold(33);
  Chain fondo("scene3_fondo", "scene1_fondo", at(400, 225, 1));
  fondo.to(55, "linear", at(395, 215, 1.1))
      .cut(at(400, 225, 1))
      .to(50, "linear", at(410, 210, 1.1))
      .cut(at(400, 225, 1))
      .hold(33);
  return scene("Scene3", 140, {pinata, yelba1, yelba2, lines, fondo});
}

}  // namespace

nlohmann::json buildPack1Level0(AtlasBuilder& atlas) {
  // The art is added to the atlas first, and the scenes returned below refer to it by name only.
  drawArt(atlas);
  return {{"scenes", Json::array({scene1(), scene2(), scene3()})}};
}

}  // namespace assetgen
