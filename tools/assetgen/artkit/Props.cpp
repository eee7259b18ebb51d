// Pushable objects, enemies and level objects.
#include "Creatures.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace artkit {

namespace {

// Outline width in cell pixels; most pieces use it times a factor. Cairo measures line widths in
// user units when it strokes, so scaling the context for bigger art thickens these outlines in
// proportion.
constexpr double LW = 1.0;

// The stem sits at (x, y) and the tip lies len away along angle. Because y grows downward, a
// negative angle tilts the leaf up: from (12, 5) with angle -0.6 and len 6, the tip lands near
// (17, 1.6).
void leaf(cairo_t* cr, double x, double y, double angle, double len) {
  // The move and turn are undone at the end, so callers keep working in cell coordinates.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -len * 0.45, len * 0.8, -len * 0.35, len, 0);
  cairo_curve_to(cr, len * 0.7, len * 0.3, len * 0.3, len * 0.3, 0, 0);
  cairo_close_path(cr);
  fillOutlined(cr, Color::hex(0x4caf3a), LW * 0.8);
  cairo_restore(cr);
}

// Paint this after the body, since it is translucent white laid over whatever is there. It leaves
// white as the current source, so later drawing must set its own colour.
void shine(cairo_t* cr, double x, double y, double rx, double ry) {
  ellipse(cr, x, y, rx, ry);
  setColor(cr, Color::hex(0xffffff, 0.7));
  cairo_fill(cr);
}

// The centre is fixed at (10, 11) and only the size varies. The default radius 8.2 spans x 1.8 to
// 18.2 and y about 3.2 to 18.8, which leaves room above for a stalk, leaf or crown inside the
// cell.
void roundFruit(cairo_t* cr, const Color& c, double r = 8.2) {
  ellipse(cr, 10, 11, r, r * 0.95);
  // The inner circle is off-centre, up and to the left, so the light falls on the same side as the
  // highlight. The outer circle matches the fruit, so the darkest tone lands on the rim.
  cairo_pattern_t* g = cairo_pattern_create_radial(7.5, 8, 1, 10, 11, r);
  Color l = c.lighter(0.35), d = c.darker(0.2);
  cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
  cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
  cairo_set_source(cr, g);
  // The path has to survive the fill because the outline below strokes the same ellipse.
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern once it is the source, so this drops only
  // the local one. Without it each fruit drawn would leak a pattern.
  cairo_pattern_destroy(g);
  setColor(cr, OUTLINE);
  cairo_set_line_width(cr, LW);
  cairo_stroke(cr);
  shine(cr, 7, 7.5, 2.2, 1.4);
}

// One silhouette serves both socks; the pattern colour paints the cuff as well as the diamonds or
// stripes.
void sock(cairo_t* cr, const Color& c, const Color& pattern, bool diamonds) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, 6, 2);
  cairo_line_to(cr, 13, 2);
  cairo_line_to(cr, 13, 11);
  cairo_curve_to(cr, 13, 13, 15, 13, 17, 13.5);
  cairo_curve_to(cr, 19.5, 14.5, 19.5, 18.5, 16.5, 18.5);
  cairo_line_to(cr, 8, 18.5);
  cairo_curve_to(cr, 5, 18.5, 5, 16, 6, 13);
  cairo_close_path(cr);
  fillOutlined(cr, c, LW);
  // The cuff is slightly wider than the leg and painted after it, so it covers the leg's top edge.
  roundedRect(cr, 5.6, 1.5, 7.8, 3, 1);
  fillOutlined(cr, pattern, LW * 0.8);
  if (diamonds) {
    for (int i = 0; i < 2; ++i) {
      // The two diamonds are centred at y 7 and 11.5 and reach 2 px each way, so they cover 5 to 9
      // and 9.5 to 13.5 and leave half a pixel between them.
      double y = 7 + i * 4.5;
      polygon(cr, {{9.5, y - 2}, {11.5, y}, {9.5, y + 2}, {7.5, y}});
      fillOutlined(cr, pattern, LW * 0.6);
    }
  } else {
    strokeLine(cr, 6.5, 7.5, 12.5, 7.5, 1.4, pattern);
    strokeLine(cr, 6.5, 10.5, 12.5, 10.5, 1.4, pattern);
  }
}

using Painter = std::function<void(cairo_t*)>;

// Maps an entity id to the function that paints it in the cell. The table is built once, on the
// first call, and the reference stays valid until the program ends. Keys are matched exactly, so
// the odd spellings are part of the contract with whoever passes the ids.
const std::map<std::string, Painter>& pushablePainters() {
  static const std::map<std::string, Painter> painters = {
      {"peppermint",
       [](cairo_t* cr) {
         ellipse(cr, 10, 11, 8, 8);
         fillOutlined(cr, Color::hex(0xffffff), LW);
         // Six red blades, 60 degrees apart, all start at the centre. Their outer corner (7.8,
         // 1.5) lies about 7.94 from it, just inside the radius of 8, so no clip is needed.
         for (int i = 0; i < 6; ++i) {
           cairo_save(cr);
           cairo_translate(cr, 10, 11);
           cairo_rotate(cr, i * M_PI / 3);
           cairo_move_to(cr, 0, 0);
           cairo_curve_to(cr, 3, -2, 6, -3, 7.6, -1);
           cairo_line_to(cr, 7.8, 1.5);
           cairo_curve_to(cr, 5, 0, 2, 1, 0, 0);
           setColor(cr, Color::hex(0xe23b3b));
           cairo_fill(cr);
           cairo_restore(cr);
         }
         // The blades run over the inner half of the first outline, so the circle is stroked again
         // on top of them.
         ellipse(cr, 10, 11, 8, 8);
         setColor(cr, OUTLINE);
         cairo_set_line_width(cr, LW);
         cairo_stroke(cr);
         shine(cr, 7, 7.5, 2, 1.2);
       }},
      {"prize_pomegranate",
       [](cairo_t* cr) {
         roundFruit(cr, Color::hex(0xc0263a));
         polygon(cr, {{8, 3.5}, {9, 1}, {10, 3}, {11, 1}, {12, 3.5}});
         fillOutlined(cr, Color::hex(0x8e1a2a), LW * 0.8);
       }},
      {"painting",
       [](cairo_t* cr) {
         roundedRect(cr, 1.5, 3, 17, 14, 1);
         fillOutlined(cr, Color::hex(0xd9a72b), LW);
         cairo_rectangle(cr, 4, 5.5, 12, 9);
         fillGradientOutlined(cr, 5.5, Color::hex(0x7fc7f0), 14.5, Color::hex(0xd8f0ff), LW * 0.7);
         // The hill's base runs along the bottom of the picture rectangle from corner to corner,
         // so no sky shows beneath it.
         polygon(cr, {{4, 14.5}, {8, 9}, {11, 12}, {13, 10}, {16, 14.5}});
         fillOutlined(cr, Color::hex(0x4f9a48), 0);
         ellipse(cr, 13.5, 7.5, 1.3, 1.3);
         fillOutlined(cr, Color::hex(0xffe066), 0);
       }},
      {"iceCube",
       [](cairo_t* cr) {
         roundedRect(cr, 2.5, 3.5, 15, 15, 3);
         // The alpha just below 1 lets a little of the background through the ice.
         fillGradientOutlined(cr, 3.5, Color::hex(0xe6f8ff, 0.95), 18.5, Color::hex(0x7fc8ee, 0.9), LW,
                              Color::hex(0x2b5f86));
         polygon(cr, {{5, 6}, {10, 5.5}, {6, 11}});
         setColor(cr, Color::hex(0xffffff, 0.8));
         cairo_fill(cr);
       }},
      {"prize_tuna",
       [](cairo_t* cr) {
         roundedRect(cr, 2, 6, 16, 11, 2);
         fillGradientOutlined(cr, 6, Color::hex(0xd7dde3), 17, Color::hex(0x8e99a4), LW);
         cairo_rectangle(cr, 2.5, 8.5, 15, 6);
         fillOutlined(cr, Color::hex(0x2f78c4), 0);
         ellipse(cr, 9.5, 11.5, 4.5, 2);
         fillOutlined(cr, Color::hex(0xf2f2f2), LW * 0.6);
         polygon(cr, {{13.5, 11.5}, {16, 9.8}, {16, 13.2}});
         fillOutlined(cr, Color::hex(0xf2f2f2), LW * 0.6);
         // The lid goes on last, centred on the can's top edge at y 6, so it hides the straight
         // edge behind an oval rim.
         ellipse(cr, 10, 6, 8, 1.6);
         fillOutlined(cr, Color::hex(0xe8ecef), LW * 0.8);
       }},
      {"prize_mango",
       [](cairo_t* cr) {
         cairo_save(cr);
         cairo_translate(cr, 10, 11.5);
         cairo_rotate(cr, -0.5);
         ellipse(cr, 0, 0, 8.5, 6.8);
         // Cairo keeps the current path across a restore, so the tilted ellipse is still there to
         // fill. Restoring first makes the gradient run straight down the cell from y 4 to 18
         // instead of along the tilted fruit.
         cairo_restore(cr);
         fillGradientOutlined(cr, 4, Color::hex(0xffd23f), 18, Color::hex(0xf07b22), LW);
         leaf(cr, 12, 5, -0.6, 6);
         shine(cr, 7, 9, 2, 1.2);
       }},
      {"sockWhite", [](cairo_t* cr) { sock(cr, Color::hex(0xf7f7f2), Color::hex(0xd64545), false); }},
      {"prize_lime",
       [](cairo_t* cr) {
         roundFruit(cr, Color::hex(0x6cc644), 7.8);
         leaf(cr, 10, 3.5, -0.4, 5);
       }},
      {"bule",
       [](cairo_t* cr) {
         ellipse(cr, 10, 14, 6.8, 5.6);
         fillGradientOutlined(cr, 8, Color::hex(0xe9c46a), 19, Color::hex(0xb9822f), LW);
         // The upper bulb overlaps the lower one and is painted second, so the join reads as a
         // neck.
         ellipse(cr, 10, 7, 3.8, 3.6);
         fillGradientOutlined(cr, 3, Color::hex(0xe9c46a), 11, Color::hex(0xc69238), LW);
         roundedRect(cr, 9, 1, 2, 3, 0.8);
         fillOutlined(cr, Color::hex(0x7a4a1f), LW * 0.7);
         strokeLine(cr, 4.5, 12.5, 15.5, 12.5, 0.8, Color::hex(0x9c6428));
       }},
      {"prize_apple",
       [](cairo_t* cr) {
         roundFruit(cr, Color::hex(0xd8342c));
         strokeLine(cr, 10, 4, 11, 1.5, 1.2, Color::hex(0x5b3a1e));
         leaf(cr, 11, 3, -0.3, 5);
       }},
      {"prize_pitaya",
       [](cairo_t* cr) {
         ellipse(cr, 10, 11.5, 7.5, 7);
         fillGradientOutlined(cr, 4, Color::hex(0xff5ea8), 18, Color::hex(0xc2186b), LW);
         for (int i = 0; i < 6; ++i) {
           double a = i * M_PI / 3 + 0.3;
           // The leaf bases sit on an ellipse a little smaller than the body, so they root in the
           // skin and point outward. For i = 0 the base is near (16.2, 13.3) and the tip near
           // (19.3, 14.2), still within the cell.
           double x = 10 + std::cos(a) * 6.5, y = 11.5 + std::sin(a) * 6;
           leaf(cr, x, y, a, 3.2);
         }
         shine(cr, 7.5, 9, 1.8, 1.1);
       }},
      {"mejoralito",
       [](cairo_t* cr) {
         roundedRect(cr, 2.5, 6, 15, 11, 2);
         fillOutlined(cr, Color::hex(0xf4f4f4), LW);
         roundedRect(cr, 2.5, 6, 15, 3.5, 1.5);
         fillOutlined(cr, Color::hex(0x2f6fd1), LW * 0.8);
         // Both bars of the cross go into one path and one fill. Under cairo's default winding
         // rule the overlap stays filled.
         cairo_rectangle(cr, 8.8, 10.5, 2.4, 5.5);
         cairo_rectangle(cr, 7.3, 12, 5.4, 2.4);
         setColor(cr, Color::hex(0xd63a3a));
         cairo_fill(cr);
       }},
      {"pushable_crate",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 1.5, 1.5, 17, 17);
         fillOutlined(cr, Color::hex(0xc98d4b), LW);
         // The rails lie flush with the crate: the first starts at the top edge, 1.5, and the
         // second ends at 15 + 3.5 = 18.5, the bottom edge.
         for (double y : {1.5, 15.0}) {
           cairo_rectangle(cr, 1.5, y, 17, 3.5);
           fillOutlined(cr, Color::hex(0xa8703a), LW * 0.8);
         }
         cairo_move_to(cr, 3, 5);
         cairo_line_to(cr, 17, 15);
         setColor(cr, Color::hex(0xa8703a));
         cairo_set_line_width(cr, 2.5);
         // The same line is used twice: a wide stroke makes the plank, then a thin dark one marks
         // a seam down its middle. Preserving the path is what allows the second stroke.
         cairo_stroke_preserve(cr);
         setColor(cr, OUTLINE);
         cairo_set_line_width(cr, 0.6);
         cairo_stroke(cr);
       }},
      {"calcetinConRombosmanSock", [](cairo_t* cr) { sock(cr, Color::hex(0x2b2b33), Color::hex(0xe8c547), true); }},
      {"trunk",
       [](cairo_t* cr) {
         roundedRect(cr, 1.5, 7, 17, 11, 1.5);
         fillOutlined(cr, Color::hex(0x8b5a2b), LW);
         cairo_new_sub_path(cr);
         cairo_move_to(cr, 1.5, 8);
         cairo_curve_to(cr, 1.5, 1.5, 18.5, 1.5, 18.5, 8);
         cairo_close_path(cr);
         fillOutlined(cr, Color::hex(0xa86b35), LW);
         // The values are strap centres, placed evenly about x = 10. The straps are painted after
         // box and lid so that they cross both, and the lock comes last to sit on top.
         for (double x : {5.0, 15.0}) {
           cairo_rectangle(cr, x - 1, 3.5, 2, 14.5);
           fillOutlined(cr, Color::hex(0xd9a72b), LW * 0.6);
         }
         roundedRect(cr, 8.5, 7, 3, 4, 0.8);
         fillOutlined(cr, Color::hex(0xffd54a), LW * 0.7);
       }},
      {"bandage",
       [](cairo_t* cr) {
         ellipse(cr, 10, 11, 7.5, 7.5);
         fillOutlined(cr, Color::hex(0xfaf6ee), LW);
         for (double r : {5.2, 3.0}) {
           ellipse(cr, 10, 11, r, r);
           setColor(cr, Color::hex(0xcfc6b6));
           cairo_set_line_width(cr, 0.8);
           cairo_stroke(cr);
         }
         ellipse(cr, 10, 11, 1.4, 1.4);
         fillOutlined(cr, Color::hex(0xbfb3a0), 0);
         polygon(cr, {{16.5, 12}, {19.5, 17}, {17, 18.5}, {14, 14}});
         fillOutlined(cr, Color::hex(0xfaf6ee), LW * 0.8);
       }},
      {"prize_orange",
       [](cairo_t* cr) {
         roundFruit(cr, Color::hex(0xf59a23));
         leaf(cr, 10, 3.5, -0.5, 5);
       }},
      {"prize_guava",
       [](cairo_t* cr) {
         roundFruit(cr, Color::hex(0xb7d86b), 7.9);
         ellipse(cr, 13.5, 13.5, 2.2, 2.2);
         setColor(cr, Color::hex(0xf28aa0, 0.8));
         cairo_fill(cr);
         strokeLine(cr, 10, 3.6, 10, 1.8, 1.2, Color::hex(0x5b3a1e));
       }},
  };
  return painters;
}

}  // namespace

// Throws std::invalid_argument for an id without art, so a misspelt or new entity stops the run
// instead of giving a blank picture.
void drawPushable(cairo_t* cr, const std::string& id) {
  // This id shares its art with the level object, drawn here unlit, so it is handled before the
  // table lookup.
  if (id == "Cuete") {
    drawFirecracker(cr, 0);
    return;
  }
  const auto& painters = pushablePainters();
  auto it = painters.find(id);
  if (it == painters.end()) throw std::invalid_argument("no art for pushable " + id);
  // Saved only after the lookup has succeeded, so the throw above cannot leave an unmatched save.
  // The pair keeps a painter's colour, line width and transform from leaking to the caller.
  cairo_save(cr);
  it->second(cr);
  cairo_restore(cr);
}

void drawFirecracker(cairo_t* cr, double spark) {
  roundedRect(cr, 6, 5, 8, 14, 1.5);
  fillGradientOutlined(cr, 5, Color::hex(0xf04a3a), 19, Color::hex(0xa81e1e), LW);
  cairo_rectangle(cr, 6, 9, 8, 2);
  cairo_rectangle(cr, 6, 14, 8, 2);
  setColor(cr, Color::hex(0xffd54a));
  cairo_fill(cr);
  cairo_move_to(cr, 10, 5);
  cairo_curve_to(cr, 10, 2.5, 12, 3, 12.5, 1);
  setColor(cr, OUTLINE);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // The sparks sit on the fuse tip, where the curve above ends, and spread from just over 2 px to
  // 5 px as spark rises to 1. At 0 the fuse is unlit.
  if (spark > 0) drawSparkles(cr, 12.5, 1, 2 + spark * 3, spark, 5);
}

// The result depends only on the arguments, with no random numbers, so the same t gives the same
// frame. A count of 0 draws nothing.
void drawSparkles(cairo_t* cr, double cx, double cy, double radius, double t, int count) {
  for (int i = 0; i < count; ++i) {
    double a = i * 2 * M_PI / count + t * 2;
    // The distance runs from half the radius to the full radius, then snaps back, three times as t
    // goes from 0 to 1. The 0.37 step puts the stars out of time with each other: at t 0.2, star 1
    // has 0.6 + 0.37 = 0.97 and sits near the outer edge, while star 0 is at 0.6. This range needs
    // t to be 0 or more.
    double r = radius * (0.5 + 0.5 * std::fmod(t * 3 + i * 0.37, 1.0));
    star(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, 1.6, 0.6, 4, t);
    setColor(cr, Color::hex(i % 2 ? 0xfff27a : 0xffffff, 1 - t * 0.5));
    cairo_fill(cr);
  }
}

void drawExplosion(cairo_t* cr, double t) {
  // Grows from 4 to 20. The outer star reaches 1.2 times that, so at t = 1 it extends 24 px from
  // the cell's centre and the caller needs room around the cell.
  double r = 4 + t * 16;
  star(cr, 10, 10, r * 1.2, r * 0.6, 10, t);
  fillOutlined(cr, Color::hex(0xff8a1f, 1 - t * 0.6), LW);
  // The inner star gets the opposite turn, so the two layers move against each other while both
  // fade.
  star(cr, 10, 10, r * 0.8, r * 0.4, 8, -t);
  setColor(cr, Color::hex(0xfff27a, 1 - t * 0.5));
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    double a = i * M_PI / 3 + 0.4;
    double d = r * 1.1;
    // Puffs fly out just ahead of r while they shrink and fade. At t 0.5 they are 13.2 px out,
    // 1.75 px in radius and at alpha 0.4; at t 1 the alpha reaches 0.
    ellipse(cr, 10 + std::cos(a) * d, 10 + std::sin(a) * d, 2.5 * (1 - t) + 0.5, 2.5 * (1 - t) + 0.5);
    setColor(cr, Color::hex(0x6b6b6b, 0.8 * (1 - t)));
    cairo_fill(cr);
  }
}

void drawWasp(cairo_t* cr, const EnemyPose& p) {
  cairo_save(cr);
  // The origin moves to the middle of the cell, so flip and squash act about the body. Bob is
  // subtracted because y grows downward.
  cairo_translate(cr, 10, 10 - p.bob);
  // A flip of -1 mirrors the wasp to face left. Neither factor may be exactly 0: cairo rejects
  // such a matrix and the context stays in an error state.
  cairo_scale(cr, p.flip, p.squash);
  // One full beat per phase, up to 0.6 radians each way. Phase 0 and 1 give the same pose, so the
  // animation loops without a jump.
  double wing = std::sin(p.phase * 2 * M_PI) * 0.6;
  for (int side = 0; side < 2; ++side) {
    cairo_save(cr);
    // The wing pivots are 2 px apart, and the ellipse sits 4 px above its pivot so that it swings
    // from the root. The wings come first so that the body covers those roots.
    cairo_translate(cr, -1 + side * 2, -3);
    cairo_rotate(cr, -0.6 - wing + side * 0.3);
    ellipse(cr, 0, -4, 3, 5);
    fillOutlined(cr, Color::hex(0xdff4ff, 0.75), LW * 0.7, Color::hex(0x4a6a80));
    cairo_restore(cr);
  }
  // striped body, stinger at the back
  polygon(cr, {{-8.5, 1.5}, {-12, 3}, {-8.5, 4}});
  fillOutlined(cr, Color::hex(0x222222), LW * 0.7);
  ellipse(cr, -3, 2, 6, 4.2);
  fillOutlined(cr, Color::hex(0xf7c52a), LW);
  // The stripes are plain rectangles cut to the body by a clip. A clip can only be narrowed, so
  // the save and restore around it are needed to get the full drawing area back for the head.
  cairo_save(cr);
  ellipse(cr, -3, 2, 6, 4.2);
  cairo_clip(cr);
  for (double x : {-6.5, -3.0}) {
    cairo_rectangle(cr, x, -3, 1.8, 10);
    setColor(cr, Color::hex(0x222222));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  ellipse(cr, 4.5, 0, 4, 3.8);
  fillOutlined(cr, Color::hex(0xf7c52a), LW);
  ellipse(cr, 6, -0.8, 1.6, 1.8);
  fillOutlined(cr, Color::hex(0xffffff), LW * 0.6);
  ellipse(cr, 6.6, -0.8, 0.8, 1.0);
  setColor(cr, Color::hex(0x111111));
  cairo_fill(cr);
  // angry brow and antennae
  strokeLine(cr, 4.5, -2.8, 7.6, -2.0, 0.9, OUTLINE);
  cairo_move_to(cr, 5.5, -3.5);
  cairo_curve_to(cr, 6, -6, 8, -6.5, 9, -5.5);
  setColor(cr, OUTLINE);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

namespace {
// Saves the context and moves the origin to the feet of a ground enemy.
void standOnFloor(cairo_t* cr, const EnemyPose& p) {
  // This save stays open on return, so a caller must end with its own cairo_restore, as the pig
  // and scorpion do.
  cairo_save(cr);
  cairo_translate(cr, 10, 20);
  // Scaling happens about the feet at y 20, so a squashed enemy stays on the floor: with squash
  // 0.5, a point 8 px up drops to 4 px up and the feet do not move. As with the wasp, neither
  // factor may be 0.
  cairo_scale(cr, p.flip, p.squash);
  // Coming after the scale, bob is squashed too: a bob of 2 at squash 0.5 lifts by 1 px.
  cairo_translate(cr, 0, -p.bob);
}
}  // namespace

void drawPig(cairo_t* cr, const EnemyPose& p) {
  standOnFloor(cr, p);
  const Color pink = Color::hex(0xf4a6b8), dark = Color::hex(0xd9758f);
  double s = std::sin(p.step * 2 * M_PI) * 1.6;
  // The far legs are painted before the body, which hides their tops. Front and back leg swing in
  // opposite directions, and the near pair below mirrors them: at step 0.25 the far legs stand at
  // -7.6 and 5.6 and the near ones at -2.4 and 4.4.
  for (double x : {-6.0 - s, 4.0 + s}) {
    roundedRect(cr, x, -5, 3.2, 5, 1);
    fillOutlined(cr, dark, LW);
  }
  ellipse(cr, -1, -8.5, 10, 6.5);
  fillOutlined(cr, pink, LW);
  for (double x : {-4.0 + s, 6.0 - s}) {
    roundedRect(cr, x, -5, 3.2, 5, 1);
    fillOutlined(cr, pink.darker(0.05), LW);
  }
  cairo_move_to(cr, -10.5, -10);
  cairo_curve_to(cr, -13, -12, -12, -8, -13.5, -9);
  setColor(cr, OUTLINE);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
  polygon(cr, {{3, -13.5}, {5, -17}, {6.5, -13}});
  fillOutlined(cr, dark, LW * 0.8);
  ellipse(cr, 9, -8.5, 2.6, 2.3);
  fillOutlined(cr, dark, LW);
  ellipse(cr, 8.5, -8.6, 0.5, 0.8);
  ellipse(cr, 9.8, -8.6, 0.5, 0.8);
  setColor(cr, OUTLINE);
  cairo_fill(cr);
  ellipse(cr, 5, -11.5, 1.1, 1.1);
  setColor(cr, OUTLINE);
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawScorpion(cairo_t* cr, const EnemyPose& p) {
  standOnFloor(cr, p);
  const Color shell = Color::hex(0xa8322a), dark = Color::hex(0x6e1c18);
  double s = std::sin(p.step * 2 * M_PI);
  for (int i = 0; i < 3; ++i) {
    double x = -5 + i * 4;
    // The middle leg moves against the outer two. Only knee and foot take the offset, so the hips
    // stay fixed to the body while the legs step.
    double o = (i % 2 ? s : -s) * 1.3;
    cairo_move_to(cr, x, -3.5);
    cairo_line_to(cr, x - 1.5 + o, -1.5);
    cairo_line_to(cr, x - 2 + o, 0);
    setColor(cr, OUTLINE);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
  }
  // tail curling over the back
  double tail = std::sin(p.phase * 2 * M_PI) * 0.15;
  cairo_save(cr);
  // The origin moves to the tail's root so that the sway turns about it. Segments go from root to
  // tip and the stinger follows in the same space, so it swings along. The body painted later
  // overlaps the root.
  cairo_translate(cr, -7, -5);
  cairo_rotate(cr, tail);
  double segs[][2] = {{-2, -1.5}, {-3, -5}, {-1.5, -8.5}, {1.5, -10}};
  for (auto& sgm : segs) {
    ellipse(cr, sgm[0], sgm[1], 2.3, 2.1);
    fillOutlined(cr, shell, LW * 0.8);
  }
  polygon(cr, {{2.5, -11.5}, {6, -10}, {3, -8.5}});
  fillOutlined(cr, Color::hex(0xf0e0c0), LW * 0.7);
  cairo_restore(cr);
  ellipse(cr, 0, -4.5, 7.5, 3.6);
  fillOutlined(cr, shell, LW);
  // pincers
  ellipse(cr, 8.5, -5.5, 2.6, 2.0);
  fillOutlined(cr, shell, LW * 0.8);
  polygon(cr, {{10, -6.5}, {12, -7.5}, {11, -5}});
  fillOutlined(cr, dark, LW * 0.6);
  ellipse(cr, 4.5, -6.5, 1.1, 1.1);
  ellipse(cr, 2.5, -6.8, 1.0, 1.0);
  setColor(cr, Color::hex(0xfff1a8));
  cairo_fill(cr);
  cairo_restore(cr);
}

void drawKey(cairo_t* cr, double cx, double cy, double size, double glint) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The key is laid out 20 units long, from -10 to 10, so size is its length before the tilt. The
  // outline scales along with it, and size must not be 0.
  cairo_scale(cr, size / 20.0, size / 20.0);
  cairo_rotate(cr, -0.6);
  const Color gold = Color::hex(0xf6c42d), goldDark = Color::hex(0xb7861a);
  roundedRect(cr, -2, -1.5, 12, 3, 1);
  fillOutlined(cr, gold, LW);
  // The teeth start at 1.2, inside the shaft that ends at 1.5, so no gap opens between them.
  cairo_rectangle(cr, 6, 1.2, 2, 3);
  cairo_rectangle(cr, 9, 1.2, 1.6, 2.4);
  fillOutlined(cr, gold, LW * 0.8);
  ellipse(cr, -5, 0, 5, 5);
  fillGradientOutlined(cr, -5, gold.lighter(0.3), 5, goldDark, LW);
  ellipse(cr, -5, 0, 2, 2);
  fillOutlined(cr, goldDark.darker(0.3), LW * 0.6);
  cairo_restore(cr);
  if (glint > 0) {
    // Drawn after the restore, so the offset is up and left on the page and not along the tilted
    // key. Glint stretches only the points: at size 20 they reach 4.4 px at full glint, while the
    // inner radius stays 1.
    star(cr, cx - size * 0.25, cy - size * 0.3, size * 0.22 * glint, size * 0.05, 4);
    setColor(cr, Color::hex(0xffffff, 0.9));
    cairo_fill(cr);
  }
}

void drawPortal(cairo_t* cr, const Color& color, double phase) {
  cairo_save(cr);
  cairo_translate(cr, 10, 8);
  // The oval is larger than the cell, running from x -1 to 21 and y -5 to 21, so the surface needs
  // a margin.
  ellipse(cr, 0, 0, 11, 13);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 1, 0, 0, 13);
  Color l = color.lighter(0.7);
  cairo_pattern_add_color_stop_rgba(g, 0, l.r, l.g, l.b, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.7, color.r, color.g, color.b, 0.85);
  cairo_pattern_add_color_stop_rgba(g, 1, color.r * 0.5, color.g * 0.5, color.b * 0.5, 0.9);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  setColor(cr, OUTLINE);
  cairo_set_line_width(cr, LW * 1.2);
  cairo_stroke(cr);
  // swirl arms turning with the phase
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    // The arms stand a third of a turn apart and make one full turn per phase, so phase 1 looks
    // the same as phase 0 for them.
    cairo_rotate(cr, phase * 2 * M_PI + i * 2 * M_PI / 3);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 4, -2, 7, 1, 8, 5);
    setColor(cr, Color::hex(0xffffff, 0.75));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  drawSparkles(cr, 0, 0, 9, phase, 4);
  cairo_restore(cr);
  // a stone base on the floor
  roundedRect(cr, 0.5, 17, 19, 3, 1.2);
  fillOutlined(cr, Color::hex(0x8a8f99), LW);
}

void drawMouseTrap(cairo_t* cr, double closed) {
  roundedRect(cr, 1, 15.5, 78, 4.5, 1.5);
  fillOutlined(cr, Color::hex(0xc98d4b), LW);
  for (int i = 0; i < 4; ++i) {
    // metal teeth along the board
    double x = 6 + i * 20;
    polygon(cr, {{x, 15.5}, {x + 2.5, 12.5}, {x + 5, 15.5}});
    fillOutlined(cr, Color::hex(0xc0c8d0), LW * 0.7);
  }
  // the snap bar turns over its middle hinge, from the left half to the right half
  double a = -M_PI * (1 - closed);
  cairo_save(cr);
  cairo_translate(cr, 40, 15);
  cairo_rotate(cr, a);
  roundedRect(cr, 0, -1.5, 37, 3, 1.4);
  fillOutlined(cr, Color::hex(0xb8c2cc), LW);
  cairo_restore(cr);
  ellipse(cr, 40, 15, 2.4, 2.4);
  fillOutlined(cr, Color::hex(0x7d8a96), LW);
  // The bait lies on the right half, where the bar lands, so it vanishes once the bar is halfway
  // over.
  if (closed < 0.5) {
    // cheese bait
    polygon(cr, {{56, 15.5}, {64, 15.5}, {64, 10.5}});
    fillOutlined(cr, Color::hex(0xffd54a), LW * 0.8);
  }
}

void drawDoorBar(cairo_t* cr) {
  roundedRect(cr, 0.5, 4, 79, 12, 2.5);
  fillGradientOutlined(cr, 4, Color::hex(0xb9793c), 16, Color::hex(0x7b4a22), LW * 1.2);
  for (int i = 0; i < 4; ++i) {
    // One iron band per 20 px cell, at the same offset in each, with its bolt centred on the 3 px
    // width.
    double x = 4 + i * 20;
    cairo_rectangle(cr, x, 4, 3, 12);
    fillOutlined(cr, Color::hex(0x5a5f66), LW * 0.7);
    ellipse(cr, x + 1.5, 10, 0.9, 0.9);
    setColor(cr, Color::hex(0xd8dde2));
    cairo_fill(cr);
  }
  strokeLine(cr, 2.5, 6.5, 77.5, 6.5, 0.8, Color::hex(0xe0a868));
}

void drawFire(cairo_t* cr, double burning, double phase) {
  // logs
  cairo_save(cr);
  // The two crossed logs are painted whether or not the fire burns, so a put-out fire keeps its
  // base.
  cairo_translate(cr, 10, 17.5);
  for (int i = 0; i < 2; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i ? 0.35 : -0.35);
    roundedRect(cr, -8, -1.8, 16, 3.6, 1.6);
    fillOutlined(cr, Color::hex(0x7b4a22), LW);
    cairo_restore(cr);
  }
  cairo_restore(cr);
  // A fire that is out gets two smoke puffs instead of flames; the second is higher, further right
  // and larger.
  if (burning <= 0) {
    for (int i = 0; i < 2; ++i) {
      ellipse(cr, 8 + i * 4, 10 - i * 3, 2 + i, 1.6 + i);
      setColor(cr, Color::hex(0x9aa3ad, 0.55));
      cairo_fill(cr);
    }
    return;
  }
  // Both feet of a flame stay at y 16 while sway shifts the tip and upper curves, so the flame
  // bends without sliding off the logs. Only h depends on burning in the calls below, so a dying
  // fire gets lower, not narrower.
  auto flame = [&](double h, double w, const Color& c, double sway) {
    cairo_move_to(cr, 10 - w, 16);
    cairo_curve_to(cr, 10 - w, 16 - h * 0.5, 10 + sway - w * 0.3, 16 - h * 0.7, 10 + sway, 16 - h);
    cairo_curve_to(cr, 10 + sway + w * 0.3, 16 - h * 0.7, 10 + w, 16 - h * 0.5, 10 + w, 16);
    cairo_close_path(cr);
    fillOutlined(cr, c, LW * 0.8, Color::hex(0x8a2a0a));
  };
  double sw = std::sin(phase * 2 * M_PI) * 1.5;
  // Painted from largest to smallest, since each flame covers part of the one before. The middle
  // one sways against the others, and the outer one also changes height by up to 1.2 px.
  flame(15 * burning + std::cos(phase * 2 * M_PI) * 1.2, 6.5, Color::hex(0xf0521f), sw);
  flame(10 * burning, 4.5, Color::hex(0xffa22a), -sw * 0.7);
  flame(5.5 * burning, 2.5, Color::hex(0xfff06a), sw * 0.4);
}

void drawLever(cairo_t* cr, double angle) {
  cairo_save(cr);
  cairo_translate(cr, 10, 16);
  // Full throw is 0.65 radians, about 37 degrees. At angle 1 the knob's centre swings from (10,
  // 2.5) to roughly (18.2, 5.3).
  cairo_rotate(cr, angle * 0.65);
  roundedRect(cr, -1.2, -13, 2.4, 13, 1);
  fillOutlined(cr, Color::hex(0x8d949c), LW);
  ellipse(cr, 0, -13.5, 2.8, 2.8);
  fillOutlined(cr, Color::hex(0xe0403a), LW);
  cairo_restore(cr);
  // Starting a new sub-path keeps cairo from joining an earlier point to the arc with a line. With
  // y downward, the angles from pi to 2 pi trace the upper half, a dome that hides the lever's
  // pivot.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 10, 19.5, 7, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  fillOutlined(cr, Color::hex(0x6a4a2a), LW);
  roundedRect(cr, 2, 17.5, 16, 2.5, 1);
  fillOutlined(cr, Color::hex(0x4a3420), LW * 0.8);
}

void drawFloorButton(cairo_t* cr, double pressed) {
  double h = 4.5 - pressed * 3;
  // The top moves from y 14 to y 17 when fully pressed, while the bottom stays at 19.5 because the
  // height shrinks by the same amount. The plate painted next covers that bottom edge.
  roundedRect(cr, 3.5, 20 - 1.5 - h, 13, h + 1, 1.5);
  fillOutlined(cr, pressed > 0.5 ? Color::hex(0x5fd16a) : Color::hex(0xe8483d), LW);
  roundedRect(cr, 1, 18, 18, 2, 0.8);
  fillOutlined(cr, Color::hex(0x6f7a86), LW * 0.8);
}

void drawSign(cairo_t* cr, double glow) {
  roundedRect(cr, 9, 8, 2.5, 12, 0.8);
  fillOutlined(cr, Color::hex(0x7b4a22), LW);
  // The halo goes between post and board, so it shines from behind the board. Its outer stop has
  // alpha 0 at radius 14, the size of the ellipse, so no rim shows.
  if (glow > 0) {
    cairo_pattern_t* g = cairo_pattern_create_radial(10, 5, 1, 10, 5, 14);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.5, 0.6 * glow);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.5, 0);
    cairo_set_source(cr, g);
    ellipse(cr, 10, 5, 14, 14);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  roundedRect(cr, 1.5, -1, 17, 11, 1.5);
  fillOutlined(cr, Color::hex(0xd9a55a).lighter(glow * 0.3), LW);
  // a big question mark
  cairo_move_to(cr, 7.6, 2.8);
  cairo_curve_to(cr, 7.6, 0.6, 12.6, 0.6, 12.6, 2.8);
  cairo_curve_to(cr, 12.6, 4.6, 10.1, 4.6, 10.1, 6.3);
  setColor(cr, Color::hex(0x5a3418));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  // The dot is filled with the brown still set from the stroke above.
  ellipse(cr, 10.1, 8.2, 0.9, 0.9);
  cairo_fill(cr);
}

}  // namespace artkit

namespace artkit {

namespace {
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const Color& c) {
  double a = std::atan2(y1 - y0, x1 - x0);
  // The head takes the last 2.2 widths of the arrow and the shaft stops at its base, so the blunt
  // end cannot show past the tip. From (0, 0) to (10, 0) with w 2, the shaft ends at 5.6 and the
  // head spreads 2.8 to each side.
  double hl = w * 2.2;
  double bx = x1 - std::cos(a) * hl, by = y1 - std::sin(a) * hl;
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, bx, by);
  setColor(cr, OUTLINE);
  // The border comes from stroking the same line twice, first 2 units wider, which leaves 1 unit
  // on each side. It does not grow with w.
  cairo_set_line_width(cr, w + 2);
  cairo_stroke_preserve(cr);
  setColor(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
  double px = -std::sin(a), py = std::cos(a);
  polygon(cr, {{x1, y1}, {bx + px * w * 1.4, by + py * w * 1.4}, {bx - px * w * 1.4, by - py * w * 1.4}});
  fillOutlined(cr, c, 1);
}
}  // namespace

// An action it does not know is drawn as the walk arrows; nothing is thrown, so a misspelt name
// passes unnoticed.
void drawActionIcon(cairo_t* cr, const std::string& action, double cx, double cy, double size) {
  const Color c = Color::hex(0xffd23f);
  // Most shapes multiply their coordinates by s instead of scaling the context, so their borders
  // keep the same thickness at different icon sizes.
  double s = size / 20.0, w = 2.4 * s;
  cairo_save(cr);
  if (action == "push") {
    cairo_save(cr);
    // The crate painter works in its own 20 px cell from the origin, so the context is moved and
    // scaled to place it above the arrow.
    cairo_translate(cr, cx - 2 * s, cy - 10 * s);
    cairo_scale(cr, s * 0.8, s * 0.8);
    drawPushable(cr, "pushable_crate");
    cairo_restore(cr);
    arrow(cr, cx - 9 * s, cy + 8 * s, cx + 9 * s, cy + 8 * s, w, c);
  } else if (action == "dig") {
    roundedRect(cr, cx - 9 * s, cy - 2 * s, 18 * s, 11 * s, 2 * s);
    fillOutlined(cr, Color::hex(0x8a5a33), 1);
    arrow(cr, cx, cy - 10 * s, cx, cy + 6 * s, w, c);
  } else if (action == "climb") {
    cairo_rectangle(cr, cx + 3 * s, cy - 10 * s, 6 * s, 20 * s);
    fillOutlined(cr, Color::hex(0x6f7a86), 1);
    strokeLine(cr, cx + 6 * s, cy - 10 * s, cx + 6 * s, cy + 10 * s, 1.5 * s, Color::hex(0x3f8f3a));
    arrow(cr, cx - 4 * s, cy + 9 * s, cx - 4 * s, cy - 9 * s, w, c);
  } else if (action == "turn") {
    cairo_new_sub_path(cr);
    // With y downward this range is the arc over the top. The two arrows below then leave from
    // near its ends and point down.
    cairo_arc(cr, cx, cy, 7 * s, M_PI * 1.1, M_PI * 1.95);
    setColor(cr, OUTLINE);
    cairo_set_line_width(cr, w + 2);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    arrow(cr, cx + 6.5 * s, cy - 2 * s, cx + 7 * s, cy + 5 * s, w, c);
    arrow(cr, cx - 6.5 * s, cy - 2 * s, cx - 7 * s, cy + 5 * s, w, c);
  } else if (action == "bridge") {
    roundedRect(cr, cx - 10 * s, cy + 2 * s, 20 * s, 4 * s, 1.5 * s);
    fillOutlined(cr, Color::hex(0x4fae4f), 1);
    arrow(cr, cx - 8 * s, cy - 4 * s, cx + 9 * s, cy - 4 * s, w, c);
  } else if (action == "jump") {
    cairo_move_to(cr, cx - 9 * s, cy + 8 * s);
    cairo_curve_to(cr, cx - 6 * s, cy - 10 * s, cx + 4 * s, cy - 10 * s, cx + 7 * s, cy + 2 * s);
    setColor(cr, OUTLINE);
    cairo_set_line_width(cr, w + 2);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
    arrow(cr, cx + 5 * s, cy - 2 * s, cx + 8 * s, cy + 8 * s, w, c);
  } else if (action == "braids") {
    cairo_save(cr);
    // The ladder is centred on x = 0, so this shift puts it left of the middle and leaves the
    // right side for the arrow.
    cairo_translate(cr, cx - 3 * s, cy - 10 * s);
    cairo_scale(cr, s, s);
    drawBraidLadder(cr, -4, 16);
    cairo_restore(cr);
    arrow(cr, cx + 5 * s, cy - 9 * s, cx + 5 * s, cy + 9 * s, w, c);
  } else if (action == "select") {
    cairo_save(cr);
    // The hand's fingertip is its origin, so this is the spot being pointed at; the rest of the
    // hand fills the space below and to the right.
    cairo_translate(cr, cx - 2 * s, cy - 6 * s);
    drawHand(cr, 18 * s, 1, true);
    cairo_restore(cr);
  } else {  // walk
    arrow(cr, cx - 2 * s, cy, cx - 10 * s, cy, w, c);
    arrow(cr, cx + 2 * s, cy, cx + 10 * s, cy, w, c);
  }
  cairo_restore(cr);
}

void drawHelpMarker(cairo_t* cr, const std::string& id, bool shown) {
  // Each id gives a creature name and an action. An empty name means the help is for no single
  // creature, and the marker shows the action alone.
  static const std::map<std::string, std::pair<std::string, std::string>> markers = {
      {"helpgurdokpush", {"Gurdok", "push"}}, {"helpgurdokdig", {"Gurdok", "dig"}},
      {"helptolboclimb", {"Tolbo", "climb"}}, {"helptolboturn", {"Tolbo", "turn"}},
      {"helpbrixoclimb", {"Brixo", "climb"}}, {"helpbrixobridge", {"Brixo", "bridge"}},
      {"helpyelbajump", {"Yelba", "jump"}},   {"helpyelbabridge", {"Yelba", "braids"}},
      {"helpallwalk", {"", "walk"}},          {"helpselect", {"", "select"}}};
  auto it = markers.find(id);
  // Thrown before the group is pushed, so a bad id leaves the context's stack balanced.
  if (it == markers.end()) throw std::invalid_argument("no art for help marker " + id);
  // Everything goes into a temporary layer that is painted once with a single alpha. Fading the
  // pieces one by one would let the pointer and board show through each other and through the
  // icon.
  cairo_push_group(cr);
  // a floating board above the cell with a little pointer towards it
  polygon(cr, {{6, -4}, {14, -4}, {10, 2}});
  fillOutlined(cr, Color::hex(0xfff8e6), 1);
  // The board is 48 wide and centred on the cell's middle, x 10. Its own middle height, -17.5, is
  // where both icon calls below are centred.
  roundedRect(cr, -14, -32, 48, 29, 5);
  fillOutlined(cr, Color::hex(0xfff8e6), 1.2);
  const auto& [who, action] = it->second;
  if (!who.empty()) {
    cairo_save(cr);
    cairo_translate(cr, -12, -30);
    // Shrinks the 100 x 80 portrait to 25 x 24, filling x -12 to 13. The 20 px icon centred at 23
    // then starts exactly at 13, so the two do not overlap.
    cairo_scale(cr, 0.25, 0.3);
    drawCreaturePortrait(cr, creatureFromName(who), true);
    cairo_restore(cr);
    drawActionIcon(cr, action, 23, -17.5, 20);
  } else {
    drawActionIcon(cr, action, 10, -17.5, 22);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, shown ? 1.0 : 0.75);
}

void drawHand(cairo_t* cr, double size, int fingers, bool pressed) {
  // fingertip of the pointing finger at the origin; the hand lies below-right
  double s = size / 40.0;
  cairo_save(cr);
  cairo_scale(cr, s, s);
  const Color skin = Color::hex(0xffd9b8);
  // The touch mark is painted first so that the finger lies over it.
  if (pressed) {
    ellipse(cr, 0, 0, 9, 9);
    setColor(cr, Color::hex(0xffffff, 0.55));
    cairo_fill(cr);
  }
  double press = pressed ? 3 : 0;
  // Counts down so that the pointing finger, number 0 at the origin, is painted last and overlaps
  // its neighbours.
  for (int f = fingers - 1; f >= 0; --f) {
    double fx = f * 9;
    // Pressing lowers the fingertip by 3 and shortens the finger by 3, so its lower end stays at
    // 26, hidden under the palm that starts at 18.
    roundedRect(cr, fx - 4.5, -4 + press, 9, 30 - press, 4.5);
    fillOutlined(cr, skin, 2);
  }
  roundedRect(cr, -6, 18, 30, 26, 10);
  fillOutlined(cr, skin, 2);
  for (int k = 0; k < 2; ++k) {
    // The curled fingers move right to make room for extended ones: they start at x 8 and 15 with
    // one finger out, and at 12 and 19 with two.
    roundedRect(cr, 8 + k * 7 + (fingers - 1) * 4, 12, 7, 16, 3.5);
    fillOutlined(cr, skin, 2);
  }
  roundedRect(cr, -12, 24, 12, 8, 4);
  fillOutlined(cr, skin, 2);
  roundedRect(cr, -4, 40, 24, 10, 3);
  fillOutlined(cr, Color::hex(0x3b7fd0), 2);
  cairo_restore(cr);
}

}  // namespace artkit
