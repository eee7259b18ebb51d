/*
 * Draws the four creatures as vector cartoons from a fixed table of measures and colours plus a
 * Pose that changes from call to call. drawCreature looks up the measures, draws the whole figure
 * into a group and paints that group with the pose's alpha. A standing figure is layered from back
 * to front in a frame with its feet at the origin, while a stretching Brixo is drawn directly in
 * cell coordinates. The helpers paint the paths they build, so the order of calls decides what
 * covers what. The portrait reuses the same drawing, enlarged and clipped.
 */
#include "Creatures.h"

#include <cmath>
#include <stdexcept>

namespace artkit {

namespace {

constexpr double LW = 1.0;  // outline width in level pixels
const Color PAW = Color::hex(0xd9895a);

// Measures in level pixels and the three base colours. lookFor fills this by position, so a change
// to the field order must be made in its rows too.
struct Look {
  double bodyW, bodyH, legLen, legW, armLen, armW, eyeR;
  Color body, belly, shoe;
};

Look lookFor(CreatureKind k) {
  switch (k) {
    case CreatureKind::Gurdok:
      return {22, 20, 4, 4.6, 7, 3.8, 1.7, Color::hex(0xb5652b), Color::hex(0xebb77c), Color::hex(0x4a2d1a)};
    case CreatureKind::Tolbo:
      return {24, 22, 5, 5.2, 8, 4.4, 2.5, Color::hex(0x3b7fd0), Color::hex(0xa9d2f5), Color::hex(0x2a2f4a)};
    case CreatureKind::Brixo:
      return {14, 22, 9, 3.0, 10.5, 2.6, 2.3, Color::hex(0x4fae4f), Color::hex(0xcdebb6), Color::hex(0x3b2a1a)};
    case CreatureKind::Yelba:
      return {17, 19, 6, 3.4, 7.5, 2.8, 2.5, Color::hex(0xd96ab4), Color::hex(0xf6c5e2), Color::hex(0x5a2340)};
  }
  // Reached just for a value outside the enum's four names, for example after a bad cast.
  throw std::logic_error("unknown creature");
}

// A thick limb: dark outline stroke under a coloured stroke.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double w, const Color& c) {
  // The dark stroke is LW wider on both sides: a limb 4.6 wide lies on one of 6.6. The path is
  // preserved so that the second stroke follows the same line.
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  setColor(cr, OUTLINE);
  cairo_set_line_width(cr, w + 2 * LW);
  cairo_stroke_preserve(cr);
  setColor(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

// Egg-shaped body, widest a little below its middle.
void blob(cairo_t* cr, double cx, double top, double w, double h) {
  // The widest level is 58% of the way down: top = -22 and h = 20 put it at -10.4. The control
  // points make the outline level at top and bottom and upright at the sides, so the four curves
  // join without corners.
  double bottom = top + h, mid = top + h * 0.58, l = cx - w / 2, r = cx + w / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, top);
  cairo_curve_to(cr, cx + w * 0.36, top, r, mid - h * 0.38, r, mid);
  cairo_curve_to(cr, r, mid + h * 0.3, cx + w * 0.3, bottom, cx, bottom);
  cairo_curve_to(cr, cx - w * 0.3, bottom, l, mid + h * 0.3, l, mid);
  cairo_curve_to(cr, l, mid - h * 0.38, cx - w * 0.36, top, cx, top);
  cairo_close_path(cr);
}

void eye(cairo_t* cr, double x, double y, double r, double open, double lookUp) {
  // Below a quarter open the eye is a single lid line. yelbaFace tests the same limit for her
  // lash, so the two must change together.
  if (open < 0.25) {
    cairo_move_to(cr, x - r, y);
    cairo_curve_to(cr, x - r * 0.4, y + r * 0.6, x + r * 0.4, y + r * 0.6, x + r, y);
    setColor(cr, OUTLINE);
    cairo_set_line_width(cr, LW * 0.9);
    cairo_stroke(cr);
    return;
  }
  ellipse(cr, x, y, r * 0.85, r * open);
  fillOutlined(cr, Color::hex(0xffffff), LW * 0.8);
  // A positive lookUp raises the pupil, as y grows downwards: r = 2.5 and lookUp = 1 move it up by
  // 0.875 - 0.125 = 0.75. The pupil sits off centre towards +x, the way the creature faces.
  double py = y - lookUp * r * 0.35 + r * 0.05;
  ellipse(cr, x + r * 0.3, py, r * 0.45, r * 0.55 * open);
  setColor(cr, Color::hex(0x1a1010));
  cairo_fill(cr);
  ellipse(cr, x + r * 0.45, py - r * 0.25, r * 0.16, r * 0.16);
  setColor(cr, Color::hex(0xffffff));
  cairo_fill(cr);
}

// s is about half the mouth's width. kind comes from Pose::mouth except for the bridge, and
// numbers without a case of their own, 0 among them, give the smile.
void mouth(cairo_t* cr, double x, double y, double s, int kind) {
  // Needed by the two stroked mouths, the frown and the smile; the filled ones set their own
  // colour and width.
  setColor(cr, OUTLINE);
  cairo_set_line_width(cr, LW * 0.9);
  switch (kind) {
    case 1:  // open grin
      cairo_move_to(cr, x - s, y - s * 0.2);
      cairo_curve_to(cr, x - s * 0.5, y + s * 1.2, x + s * 0.8, y + s * 1.1, x + s * 1.1, y - s * 0.3);
      cairo_close_path(cr);
      fillOutlined(cr, Color::hex(0x8a1f2c), LW * 0.8);
      break;
    case 2:  // surprised "o"
      ellipse(cr, x, y + s * 0.3, s * 0.45, s * 0.6);
      fillOutlined(cr, Color::hex(0x6a1622), LW * 0.8);
      break;
    case 3:  // frown
      cairo_move_to(cr, x - s * 0.9, y + s * 0.6);
      cairo_curve_to(cr, x - s * 0.3, y - s * 0.2, x + s * 0.4, y - s * 0.2, x + s, y + s * 0.6);
      cairo_stroke(cr);
      break;
    case 4:  // gritted effort
      roundedRect(cr, x - s * 0.9, y - s * 0.1, s * 1.9, s * 0.8, s * 0.3);
      fillOutlined(cr, Color::hex(0xffffff), LW * 0.8);
      break;
    default:  // smile
      cairo_move_to(cr, x - s, y);
      cairo_curve_to(cr, x - s * 0.4, y + s * 0.8, x + s * 0.5, y + s * 0.8, x + s, y - s * 0.1);
      cairo_stroke(cr);
      break;
  }
}

const Color HAIR = Color::hex(0xf2b92a);

// A point of a braid: straight from root to tip, bowed sideways by `sway`.
std::pair<double, double> braidPoint(double x0, double y0, double x1, double y1, double sway, double t) {
  // The sine is 0 at both ends and 1 halfway, so root and tip stay put while the middle shifts by
  // the full sway. From x = 0 to 10 with sway -1.6 the middle lies at 5 - 1.6 = 3.4.
  return {x0 + (x1 - x0) * t + std::sin(t * M_PI) * sway, y0 + (y1 - y0) * t};
}

void bow(cairo_t* cr, double x, double y, double w) {
  const Color ribbon = Color::hex(0xe03c5a);
  polygon(cr, {{x, y}, {x - w * 1.2, y - w * 0.7}, {x - w * 1.2, y + w * 0.7}});
  fillOutlined(cr, ribbon, LW * 0.7);
  polygon(cr, {{x, y}, {x + w * 1.2, y - w * 0.7}, {x + w * 1.2, y + w * 0.7}});
  fillOutlined(cr, ribbon, LW * 0.7);
  // The knot comes last to hide the point where the two triangles meet.
  ellipse(cr, x, y, w * 0.45, w * 0.45);
  fillOutlined(cr, ribbon.lighter(0.2), LW * 0.6);
}

// A thick plait: an outlined rope with a chevron weave and a bow at the tip,
// bold enough to read at a cell's size.
void braid(cairo_t* cr, double x0, double y0, double x1, double y1, double sway, double w) {
  // One segment for about every 2 units of length, at least 4 so that a short braid still bends:
  // 20 units give 10 segments.
  int n = std::max(4, static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 2));
  // Drops any leftover path, which would otherwise be stroked as part of the rope.
  cairo_new_path(cr);
  for (int i = 0; i <= n; ++i) {
    auto [x, y] = braidPoint(x0, y0, x1, y1, sway, static_cast<double>(i) / n);
    i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, OUTLINE);
  cairo_set_line_width(cr, w + 2 * LW * 0.8);
  cairo_stroke_preserve(cr);
  setColor(cr, HAIR);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
  // the weave: a short slanted stroke every plait, alternating sides
  double len = std::hypot(x1 - x0, y1 - y0);
  // The plait length follows the thickness: 30 units at w = 3.2 give 30 / 3.04, cut to 9 plaits.
  // The loop starts at 1 and stops before the last, so that makes 8 strokes and none at root or
  // tip.
  int plaits = std::max(2, static_cast<int>(len / (w * 0.95)));
  for (int i = 1; i < plaits; ++i) {
    double t = static_cast<double>(i) / plaits;
    auto [x, y] = braidPoint(x0, y0, x1, y1, sway, t);
    double side = i % 2 ? 1 : -1;
    strokeLine(cr, x - side * w * 0.5, y - w * 0.35, x + side * w * 0.15, y + w * 0.3, LW * 0.7, HAIR.darker(0.5));
  }
  // The butt cap stays set for what is drawn next, until a cairo_restore brings back the earlier
  // one; drawCreature ends with such a restore.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  auto [ex, ey] = braidPoint(x0, y0, x1, y1, sway, 1);
  bow(cr, ex, ey + w * 0.2, w);
}

// Both braids let down as a ladder: two plaits with a tie across them every
// half cell, so the climbers have rungs to hold.
void braidLadder(cairo_t* cr, double top, double end) {
  const double half = 3.2, w = 2.8;
  // The rungs come before the plaits, which then cover their ends. They start at y = 4 whatever
  // top is and stop short of the bows: end = 34 gives rungs at 4, 14 and 24.
  for (double y = 4; y < end - 3; y += 10) {
    strokeLine(cr, -half, y, half, y, 2.2, OUTLINE);
    strokeLine(cr, -half, y, half, y, 1.1, Color::hex(0xe03c5a));
  }
  braid(cr, -half, top + 4, -half, end, 0, w);
  // This plait ends 1.5 higher than the other, so the two bows are staggered.
  braid(cr, half, top + 4, half, end - 1.5, 0, w);
}

// A digger's paw: three big pale claws fanned out from a round pad, the
// claws first so the pad covers their roots.
void gurdokPaw(cairo_t* cr, double x, double y, double angle, double size, const Color& pad) {
  // angle is the way the middle claw points, measured from +x and growing clockwise on screen.
  // size scales the shapes but not their outlines.
  const Color clawColor = Color::hex(0xfff4dc);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  for (int i = -1; i <= 1; ++i) {
    // The inner save and restore keep the turns from adding up: the claws lie at -0.6, 0 and 0.6
    // radians from the paw's own angle.
    cairo_save(cr);
    cairo_rotate(cr, i * 0.6);
    // a hooked claw: broad at the root, curling to a point
    cairo_move_to(cr, 1.0 * size, -1.2 * size);
    cairo_curve_to(cr, 3.4 * size, -1.3 * size, 5.4 * size, -0.4 * size, 6.0 * size, 1.0 * size);
    cairo_curve_to(cr, 4.6 * size, 0.4 * size, 3.0 * size, 1.1 * size, 1.0 * size, 1.1 * size);
    cairo_close_path(cr);
    fillOutlined(cr, clawColor, LW * 0.8);
    cairo_restore(cr);
  }
  ellipse(cr, 0, 0, 2.7 * size, 2.4 * size);
  fillOutlined(cr, pad, LW * 0.9);
  cairo_restore(cr);
}

void brixoBridge(cairo_t* cr, const Look& s, const Pose& p) {
  // Brixo tips forward from his feet and stretches flat over the gap ahead.
  double t = std::min(1.0, std::max(0.0, p.stretch));
  // At t = 0 the body points straight up (-90 degrees), at t = 1 it lies flat. Halfway it is at
  // -45 degrees and 24 + 50 * 0.5 = 49 long.
  double angle = -M_PI / 2 * (1 - t);
  double length = 24 + (74 - 24) * t;
  // The pivot is in cell coordinates. This path skips the transforms of upright, so flip, squash,
  // lean and bob have no effect on the bridge; from the pose it reads stretch and eyes.
  double fx = 5, fy = 22.5;
  double hx = fx + std::cos(angle) * length, hy = fy + std::sin(angle) * length;
  // legs hook the ledge
  limb(cr, fx, fy, fx - 3, 20, s.legW, s.body.darker(0.1));
  ellipse(cr, fx - 3.5, 20, 2.8, 1.8);
  fillOutlined(cr, s.shoe, LW);
  // arms reach on to the far edge
  double ax = hx + std::cos(angle) * 3, ay = hy + std::sin(angle) * 3;
  limb(cr, hx, hy, ax + 2, ay + 1.5, s.armW, s.body.darker(0.1));
  // body capsule
  cairo_move_to(cr, fx, fy);
  cairo_line_to(cr, hx, hy);
  setColor(cr, OUTLINE);
  cairo_set_line_width(cr, 8 + 2 * LW);
  cairo_stroke_preserve(cr);
  setColor(cr, s.body);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // belly stripe on the walkable side
  cairo_move_to(cr, fx + (hx - fx) * 0.1, fy + (hy - fy) * 0.1 - 2);
  cairo_line_to(cr, fx + (hx - fx) * 0.85, fy + (hy - fy) * 0.85 - 2);
  setColor(cr, s.belly);
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  // head at the far end, looking up with a brave face
  ellipse(cr, hx, hy - 1, 5.2, 5.2);
  fillOutlined(cr, s.body, LW);
  roundedRect(cr, hx - 5, hy - 4, 10, 2.4, 1);
  fillOutlined(cr, Color::hex(0xf08a24), LW * 0.7);
  eye(cr, hx + 1.6, hy - 0.5, 1.9, p.eyes, 0.8);
  mouth(cr, hx + 2.5, hy + 2, 1.4, 4);
}

// A standing creature's measures in its upright frame: feet on y = 0, facing +x.
struct Figure {
  Look look;
  // Members are initialised in the order declared here, and top, shoulderY and eyeY are computed
  // from earlier ones, so the order must stay. Values are negative because up is -y. For Gurdok
  // hip = -4, top = -4 - 20 + 2 = -22, shoulderY = -10.8 and eyeY = -15.2. The + 2 lets the body
  // reach below the hips and cover the tops of the legs.
  double w, h, hip, top, shoulderY, eyeY;
  Color limbColor;

  explicit Figure(const Look& s)
      : look(s),
        w(s.bodyW),
        h(s.bodyH),
        hip(-s.legLen),
        top(hip - h + 2),
        shoulderY(top + h * 0.56),
        eyeY(top + h * 0.34),
        limbColor(s.body.darker(0.12)) {}

  std::pair<double, double> hand(double sx, double angle) const {
    // Angle 0 hangs straight down and positive angles swing forward, towards +x; pi / 2 holds the
    // arm level.
    return std::pair{sx + std::sin(angle) * look.armLen, shoulderY + std::cos(angle) * look.armLen};
  }
};

// Yelba's braids hang behind her.
void yelbaBraids(cairo_t* cr, const Figure& b, const Pose& p) {
  const double w = b.w, top = b.top;
  if (p.braidsDown > 0) {
    // The ladder's length grows with braidsDown; at 1 it ends at y = 82, in the frame where the
    // feet are at 0.
    braidLadder(cr, top, 80 * p.braidsDown + 2);
  } else {
    // one long plait swings out behind her head down to her heels
    double sway = -p.lean * 8 - p.stride * 1.2;
    braid(cr, -w * 0.34, top + 4, -w * 0.8 + sway, -2.5, -1.6 + sway * 0.4, 3.2);
  }
}

// The back arm and back leg, a shade darker.
void backLimbs(cairo_t* cr, CreatureKind kind, const Figure& b, const Pose& p) {
  const Look& s = b.look;
  const double w = b.w, hip = b.hip, shoulderY = b.shoulderY;
  const Color& limbColor = b.limbColor;
  // These limbs are drawn before the torso, which hides where they join the body.
  auto [hx, hy] = b.hand(-w * 0.08, p.armBack);
  limb(cr, -w * 0.08, shoulderY, hx, hy, s.armW, limbColor.darker(0.15));
  if (kind == CreatureKind::Gurdok) {
    // Arm angles count from straight down, cairo's from +x, hence pi / 2 minus the angle: a
    // hanging arm gets claws that point down. Spread claws also enlarge the paw.
    gurdokPaw(cr, hx, hy, M_PI / 2 - p.armBack, 0.8 + p.claws * 0.25, PAW.darker(0.2));
  } else {
    ellipse(cr, hx, hy, s.armW * 0.75, s.armW * 0.75);
    fillOutlined(cr, limbColor.darker(0.15), LW);
  }
  // The back foot moves against the stride and the front foot with it, by 2.6 per unit each, so
  // one value opens and closes the step. A lift raises the foot, so it is subtracted from y.
  double bx = -w * 0.22 - p.stride * 2.6, by = -p.liftBack;
  limb(cr, -w * 0.22, hip - 1, bx, by - s.legW * 0.3, s.legW, limbColor.darker(0.15));
  ellipse(cr, bx + s.legW * 0.35, by - s.legW * 0.45, s.legW * 0.95, s.legW * 0.55);
  fillOutlined(cr, s.shoe.darker(0.2), LW);
}

// Body and belly.
void torso(cairo_t* cr, CreatureKind kind, const Figure& b) {
  const Look& s = b.look;
  const double w = b.w, h = b.h, top = b.top;
  blob(cr, 0, top, w, h);
  fillOutlined(cr, s.body, LW);
  cairo_save(cr);
  // fillOutlined used up the first path, so the same shape is built again as the clip.
  blob(cr, 0, top, w, h);
  cairo_clip(cr);
  ellipse(cr, w * 0.18, top + h * 0.72, w * 0.34, h * 0.3);
  setColor(cr, s.belly);
  cairo_fill(cr);
  if (kind == CreatureKind::Tolbo) {  // red scarf
    // Twice as wide as the body on purpose: the clip trims the scarf to the body's curve.
    cairo_rectangle(cr, -w, top + h * 0.44, 2 * w, h * 0.12);
    setColor(cr, Color::hex(0xd9443a));
    cairo_fill(cr);
  }
  // Lifts the clip. The loose scarf end below reaches -0.72 w, past the body's edge at -0.5 w, and
  // would be cut off inside it.
  cairo_restore(cr);
  if (kind == CreatureKind::Tolbo) {
    polygon(cr, {{-w * 0.42, top + h * 0.48}, {-w * 0.72, top + h * 0.62}, {-w * 0.5, top + h * 0.72}});
    fillOutlined(cr, Color::hex(0xd9443a), LW * 0.8);
  }
}

void gurdokFace(cairo_t* cr, const Figure& b, const Pose& p) {
  const Look& s = b.look;
  const double w = b.w, top = b.top, eyeY = b.eyeY;
  // miner's hard hat: a dome with a shine, a brim that juts forward and
  // a big lamp at the front, so it reads at a cell's size
  const Color hat = Color::hex(0xf6c21c);
  cairo_new_sub_path(cr);
  // From pi to 2 pi is the upper half of the circle, as y grows downwards; closing the path draws
  // the flat base.
  cairo_arc(cr, -w * 0.06, top + 3.4, w * 0.33, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  fillOutlined(cr, hat, LW);
  cairo_new_sub_path(cr);
  cairo_arc(cr, -w * 0.12, top + 2.2, w * 0.2, M_PI * 1.15, M_PI * 1.45);
  setColor(cr, Color::hex(0xfff2b0));
  cairo_set_line_width(cr, 1.1);
  cairo_stroke(cr);
  polygon(cr, {{-w * 0.44, top + 2.6}, {w * 0.36, top + 2.6}, {w * 0.52, top + 4.4}, {-w * 0.44, top + 4.4}});
  fillOutlined(cr, hat.darker(0.18), LW * 0.9);
  // The see-through glow goes under the lamp, so it shows as a soft rim around it.
  ellipse(cr, w * 0.2 + 0.6, top - 0.2, 3.2, 3.0);  // lamp glow
  setColor(cr, Color::hex(0xfff6b0, 0.3));
  cairo_fill(cr);
  ellipse(cr, w * 0.2, top - 0.2, 2.1, 2.2);
  fillOutlined(cr, Color::hex(0xa8741a), LW * 0.8);
  ellipse(cr, w * 0.2 + 0.4, top - 0.2, 1.4, 1.6);
  setColor(cr, Color::hex(0xfffbe0));
  cairo_fill(cr);
  // The eyes sit 1.2 below the usual line and are 0.3 larger than the table says, which leaves
  // room for the brim above them.
  eye(cr, w * 0.1, eyeY + 1.2, s.eyeR + 0.3, p.eyes, p.lookUp);
  eye(cr, w * 0.3, eyeY + 1.2, s.eyeR + 0.3, p.eyes, p.lookUp);
  // The centre lies 1.2 past the body's front edge, so the snout sticks out in profile.
  ellipse(cr, w * 0.5 + 1.2, eyeY + 4.2, 2.6, 2.0);  // snout
  fillOutlined(cr, Color::hex(0xf08aa0), LW);
  mouth(cr, w * 0.3, eyeY + 7.5, 1.6, p.mouth);
}

void tolboFace(cairo_t* cr, const Figure& b, const Pose& p) {
  const Look& s = b.look;
  const double w = b.w, top = b.top, eyeY = b.eyeY;
  // Two body-coloured bumps on top of the head. They come after the torso, so their full outlines
  // show in front of it.
  ellipse(cr, -w * 0.25, top + 1.5, 2.6, 2.6);
  fillOutlined(cr, s.body, LW);
  ellipse(cr, w * 0.12, top + 0.5, 2.6, 2.6);
  fillOutlined(cr, s.body, LW);
  eye(cr, w * 0.08, eyeY, s.eyeR, p.eyes, p.lookUp);
  eye(cr, w * 0.32, eyeY, s.eyeR, p.eyes, p.lookUp);
  ellipse(cr, w * 0.44, eyeY + 3.4, 1.6, 1.2);
  fillOutlined(cr, s.body.darker(0.35), LW * 0.6);
  mouth(cr, w * 0.3, eyeY + 5.5, 1.8, p.mouth);
}

void brixoFace(cairo_t* cr, const Figure& b, const Pose& p) {
  const Look& s = b.look;
  const double w = b.w, top = b.top, eyeY = b.eyeY;
  polygon(cr, {{-w * 0.3, top + 3}, {-w * 0.75, top - 3.5}, {-w * 0.05, top + 1.5}});
  fillOutlined(cr, s.body, LW);
  roundedRect(cr, -w * 0.52, top + 3.2, w * 1.04, 2.6, 1.0);
  fillOutlined(cr, Color::hex(0xf08a24), LW * 0.8);
  // The sine keeps the flutter within 1.2 units up or down, however large stride and lean get. It
  // moves the two loose corners of the band's end; the corner at the head stays fixed.
  double flap = std::sin(p.stride * 2 + p.lean * 4) * 1.2;
  polygon(cr, {{-w * 0.45, top + 4}, {-w * 0.45 - 5, top + 3.5 + flap}, {-w * 0.45 - 4.5, top + 6 + flap}});
  fillOutlined(cr, Color::hex(0xf08a24), LW * 0.7);
  eye(cr, w * 0.05, eyeY + 1.5, s.eyeR, p.eyes, p.lookUp);
  eye(cr, w * 0.32, eyeY + 1.5, s.eyeR, p.eyes, p.lookUp);
  mouth(cr, w * 0.28, eyeY + 6, 1.5, p.mouth);
}

void yelbaFace(cairo_t* cr, const Figure& b, const Pose& p) {
  const Look& s = b.look;
  const double w = b.w, top = b.top, eyeY = b.eyeY;
  star(cr, -w * 0.12, top + 1.2, 2.6, 1.2, 5, 0.2);  // flower clip
  fillOutlined(cr, Color::hex(0xffe14d), LW * 0.7);
  eye(cr, w * 0.08, eyeY + 1, s.eyeR, p.eyes, p.lookUp);
  eye(cr, w * 0.33, eyeY + 1, s.eyeR, p.eyes, p.lookUp);
  // The lash belongs to an open eye and is left out when eye() draws the closed lid.
  if (p.eyes >= 0.25) {
    strokeLine(cr, w * 0.33 + s.eyeR * 0.5, eyeY + 1 - s.eyeR, w * 0.33 + s.eyeR * 1.1, eyeY - s.eyeR * 1.3 + 1,
               LW * 0.8, OUTLINE);
  }
  ellipse(cr, w * 0.42, eyeY + 3.6, 1.3, 0.9);  // blush
  setColor(cr, Color::hex(0xff8fa8, 0.8));
  cairo_fill(cr);
  mouth(cr, w * 0.28, eyeY + 5.5, 1.5, p.mouth);
}

// The front leg, then the front arm.
void frontLimbs(cairo_t* cr, CreatureKind kind, const Figure& b, const Pose& p) {
  const Look& s = b.look;
  const double w = b.w, hip = b.hip, shoulderY = b.shoulderY;
  const Color& limbColor = b.limbColor;
  double fx = w * 0.16 + p.stride * 2.6, fy = -p.liftFront;
  // The limb starts 1 above the hip, inside the body, and stops a little above the sole, where the
  // shoe covers its end.
  limb(cr, w * 0.16, hip - 1, fx, fy - s.legW * 0.3, s.legW, limbColor);
  ellipse(cr, fx + s.legW * 0.35, fy - s.legW * 0.45, s.legW * 0.95, s.legW * 0.55);
  fillOutlined(cr, s.shoe, LW);
  double sx = w * 0.12;
  // The front arm comes last of all, so a raised hand passes in front of the face.
  auto [hx, hy] = b.hand(sx, p.armFront);
  limb(cr, sx, shoulderY, hx, hy, s.armW, limbColor);
  if (kind == CreatureKind::Gurdok) {
    gurdokPaw(cr, hx, hy, M_PI / 2 - p.armFront, 1.0 + p.claws * 0.3, PAW);
  } else {
    ellipse(cr, hx, hy, s.armW * 0.8, s.armW * 0.8);
    fillOutlined(cr, limbColor, LW);
  }
}

// Standing, walking, falling: every pose but the stretched bridge.
void upright(cairo_t* cr, CreatureKind kind, const Look& s, const Pose& p) {
  // Cairo applies these to a point in reverse: bob lifts it, lean turns it about the feet, squash
  // and flip scale it from the feet, and then the feet move to (10, 20). With flip = -1 a point 5
  // ahead of the feet lands at x = 5, not 15. flip and squash must not be 0, which would break the
  // context. The transform is not undone here; drawCreature restores it.
  cairo_translate(cr, 10, 20);
  cairo_scale(cr, p.flip, p.squash);
  cairo_rotate(cr, p.lean);
  cairo_translate(cr, 0, -p.bob);
  const Figure b(s);
  if (kind == CreatureKind::Yelba) yelbaBraids(cr, b, p);
  backLimbs(cr, kind, b, p);
  torso(cr, kind, b);
  // the face and the kind's own features
  switch (kind) {
    case CreatureKind::Gurdok:
      gurdokFace(cr, b, p);
      break;
    case CreatureKind::Tolbo:
      tolboFace(cr, b, p);
      break;
    case CreatureKind::Brixo:
      brixoFace(cr, b, p);
      break;
    case CreatureKind::Yelba:
      yelbaFace(cr, b, p);
      break;
  }
  frontLimbs(cr, kind, b, p);
}

}  // namespace

// The match is exact and case-sensitive; anything else, the empty string included, throws.
CreatureKind creatureFromName(const std::string& id) {
  if (id == "Gurdok") return CreatureKind::Gurdok;
  if (id == "Tolbo") return CreatureKind::Tolbo;
  if (id == "Brixo") return CreatureKind::Brixo;
  if (id == "Yelba") return CreatureKind::Yelba;
  throw std::invalid_argument("not a creature: " + id);
}

Color creatureColor(CreatureKind kind) { return lookFor(kind).body; }

// Draws in the caller's own frame, with the two plaits at x = -3.2 and 3.2.
void drawBraidLadder(cairo_t* cr, double top, double end) { braidLadder(cr, top, end); }

void drawCreature(cairo_t* cr, CreatureKind kind, const Pose& p) {
  const Look s = lookFor(kind);
  cairo_save(cr);
  // Without the group a half-transparent creature would show its limbs through its body, as
  // overlapping parts would blend one by one.
  cairo_push_group(cr);
  // A Brixo with stretch 0 takes the upright path with the others; stretch has no effect on the
  // other kinds.
  if (kind == CreatureKind::Brixo && p.stretch > 0) {
    brixoBridge(cr, s, p);
  } else {
    upright(cr, kind, s, p);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, p.alpha);
  cairo_restore(cr);
  if (p.flash > 0) {
    // a white flash over the creature's own pixels
    Pose q = p;
    // Ends the recursion: the inner call draws the plain creature once and does not come back
    // here.
    q.flash = 0;
    cairo_push_group(cr);
    drawCreature(cr, kind, q);
    // Just the alpha of this group is used, as the shape through which white is painted.
    // cairo_pop_group hands over the pattern, so it has to be destroyed below.
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, p.flash * p.alpha);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(mask);
  }
}

void drawCreaturePortrait(cairo_t* cr, CreatureKind kind, bool happy) {
  const Look s = lookFor(kind);
  // Worked out in cell coordinates, where the feet are at y = 20. For Gurdok bodyTop = 20 - 4 - 20
  // + 2 = -2.
  double bodyTop = 20 - s.legLen - s.bodyH + 2;
  double extra = (kind == CreatureKind::Brixo) ? 4 : 2;
  double visible = 20 - s.legLen - bodyTop + extra;  // head down to the hips
  // Fits the part from head to hips into 78 of the 80 units of height. Gurdok's visible part is 16
  // + 2 + 2 = 20, so the scale is 3.9; Brixo's is 24, so it is 3.25.
  double scale = 78.0 / visible;
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, 100, 80);
  cairo_clip(cr);
  // Puts the creature's middle, x = 10, at 50 and the level just below the hips at the bottom
  // edge, so the clip cuts off the legs.
  cairo_translate(cr, 50 - 10 * scale, 80 - (20 - s.legLen + 1) * scale);
  cairo_scale(cr, scale, scale);
  Pose p;
  // 1 is the open grin of mouth(), 0 its default smile. The arm angles below hold one hand forward
  // and the other back.
  p.mouth = happy ? 1 : 0;
  p.armFront = 0.9;
  p.armBack = -0.5;
  drawCreature(cr, kind, p);
  cairo_restore(cr);
}

}  // namespace artkit
