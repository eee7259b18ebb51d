// The first pack's opening cutscene: the grandmother, the creatures, a piñata
// and three fruits in five scenes. Pictures are drawn in authoring-stage
// units (800 x 450) and stored at CINEMATIC_ASSETS_SCALE; the scene table
// says how each one moves.
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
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

// A creature standing with its feet at the origin, `height` stage units tall.
void creature(cairo_t* cr, CreatureKind kind, double height, const artkit::Pose& pose) {
  cairo_save(cr);
  // The artwork is 20 units high with its feet at (10, 20). A height of 120 gives k = 6, and the
  // translate, applied inside the scale, brings the feet to the origin.
  const double k = height / 20.0;
  cairo_scale(cr, k, k);
  cairo_translate(cr, -10, -20);
  artkit::drawCreature(cr, kind, pose);
  cairo_restore(cr);
}

// flip is passed straight to the pose. The runners of Scene5, who move to the left, use -1; the
// rows of creatures use 1.
artkit::Pose facing(double flip, int mouth = 1) {
  artkit::Pose p;
  p.flip = flip;
  p.mouth = mouth;
  return p;
}

// ---------------------------------------------------------------------------
// The grandmother: an old lady with a grey bun, round glasses, a shawl over a
// warm blouse and a long skirt; feet at the origin, about 300 units tall.
struct Granny {
  // drawArt() fills this struct by position, as in {0.9, true, false}, so the order of the fields
  // has to stay.
  double armRaise = 0;  // 0 hands folded .. 1 arms raised in welcome
  bool smile = true;
  bool facingLeft = true;
};

// Paints from back to front: shoes, skirt, apron, blouse, arms, shawl, head, hair, face. Each part
// covers the edges of those before it, so moving a block changes what shows. Nearly every shape is
// a path laid down first and then consumed by a fill or a stroke.
void drawAbuela(cairo_t* cr, const Granny& g) {
  const Color skin = Color::hex(0xf2c7a0), hair = Color::hex(0xc9c6c2), skirt = Color::hex(0x8e3b2e),
              blouse = Color::hex(0xe9a23b), shawl = Color::hex(0xb2473e), shoe = Color::hex(0x4a2f22);
  cairo_save(cr);
  // The figure is drawn looking left and mirrored for the other side. The surrounding save and
  // restore keep the mirroring away from whatever the caller draws next.
  if (!g.facingLeft) cairo_scale(cr, -1, 1);
  // shoes
  for (double fx : {-24.0, 22.0}) {
    artkit::ellipse(cr, fx - 6, -6, 20, 8);
    artkit::fillOutlined(cr, shoe, LW);
  }
  // long skirt, flared
  artkit::polygon(cr, {{-58, -10}, {58, -10}, {40, -150}, {-40, -150}});
  artkit::fillGradientOutlined(cr, -150, skirt.lighter(0.12), -10, skirt.darker(0.15), LW);
  // The upper end is pulled in by 0.7, close to the skirt's own taper from 58 to 40, so the folds
  // run along with its sides.
  for (double sx : {-30.0, 0.0, 30.0}) artkit::strokeLine(cr, sx * 0.7, -146, sx, -16, 2, skirt.darker(0.3));
  // apron
  artkit::polygon(cr, {{-26, -40}, {26, -40}, {22, -146}, {-22, -146}});
  artkit::fillOutlined(cr, Color::hex(0xf4ead6), LW);
  // body and blouse
  artkit::roundedRect(cr, -40, -232, 80, 94, 26);
  artkit::fillOutlined(cr, blouse, LW);
  // arms
  const double lift = g.armRaise;
  for (int side : {-1, 1}) {
    const double sx = side * 36, sy = -214;
    // Moves the hands from (±22, -150) at 0 to (±62, -250) at 1. The piñata scene's 0.9 puts them
    // at (±58, -240).
    const double hx = side * (22 + 40 * lift), hy = -150 - 100 * lift;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A line cannot be outlined like a shape, so a dark stroke of 22 lies under a coloured one of
    // 16. That leaves 3 units on each side, the same as LW.
    artkit::strokeLine(cr, sx, sy, hx, hy, 22, OUTLINE);
    artkit::strokeLine(cr, sx, sy, hx, hy, 16, blouse.darker(0.08));
    artkit::ellipse(cr, hx, hy, 10, 10);
    artkit::fillOutlined(cr, skin, LW);
  }
  // shawl over the shoulders, a knot in front
  artkit::polygon(cr, {{-46, -232}, {46, -232}, {34, -182}, {0, -164}, {-34, -182}});
  artkit::fillOutlined(cr, shawl, LW);
  for (double px = -36; px <= 36; px += 12) {
    // The beads rise towards the middle: y is -194 at px = ±36 and -212 at px = 0.
    artkit::ellipse(cr, px, -212 + std::abs(px) * 0.5, 3, 3);
    artkit::fillOutlined(cr, Color::hex(0xf6d36b), 1);
  }
  artkit::ellipse(cr, 0, -176, 8, 7);
  artkit::fillOutlined(cr, shawl.darker(0.15), LW);
  // head
  artkit::ellipse(cr, 0, -264, 34, 36);
  artkit::fillOutlined(cr, skin, LW);
  // grey hair with a bun on top
  cairo_save(cr);
  // The hair is the part of this ellipse above y = -276, cut out by clipping to the ellipse and
  // filling a rectangle. A clip can only be narrowed, so it takes the restore below to draw
  // outside it again.
  artkit::ellipse(cr, 0, -276, 36, 28);
  cairo_clip(cr);
  cairo_rectangle(cr, -40, -310, 80, 34);
  setColor(cr, hair);
  cairo_fill(cr);
  cairo_restore(cr);
  // With y pointing down, angles from PI to 2 PI run over the top of the head, so this draws the
  // hairline's upper edge. The fill before it emptied the path, so no line leads into the arc.
  cairo_arc(cr, 0, -268, 35, PI * 1.02, PI * 1.98);
  cairo_set_line_width(cr, LW);
  setColor(cr, OUTLINE);
  cairo_stroke(cr);
  artkit::ellipse(cr, 4, -304, 18, 15);
  artkit::fillOutlined(cr, hair, LW);
  artkit::strokeLine(cr, -6, -306, 14, -300, 2, hair.darker(0.25));
  // face, looking to the left: round glasses, rosy cheeks
  for (double ex : {-20.0, 4.0}) {
    artkit::ellipse(cr, ex, -262, 9, 9);
    setColor(cr, Color::hex(0xffffff, 0.5));
    // Keeps the circle in the path so that the same outline can be stroked as the rim of the
    // glasses.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, OUTLINE);
    cairo_stroke(cr);
    // Two units left of the lens centre, which makes her look the way she faces.
    artkit::ellipse(cr, ex - 2, -262, 2.6, 3);
    setColor(cr, OUTLINE);
    cairo_fill(cr);
  }
  artkit::strokeLine(cr, -11, -263, -5, -263, 2, OUTLINE);
  artkit::strokeLine(cr, 13, -263, 30, -266, 2, OUTLINE);
  for (double cx : {-26.0, 14.0}) {
    artkit::ellipse(cr, cx, -247, 6, 4);
    setColor(cr, Color::hex(0xe98a7a, 0.7));
    cairo_fill(cr);
  }
  artkit::ellipse(cr, -10, -252, 5, 4);  // nose
  artkit::fillOutlined(cr, skin.darker(0.06), 2);
  // cairo_arc draws a straight line from the current point if there is one, so the path has to be
  // empty before the mouth.
  cairo_new_path(cr);
  // The smile is the lower part of a circle. The other mouth is the upper part of a smaller one,
  // centred 10 units lower so that it sits at about the same height.
  if (g.smile)
    cairo_arc(cr, -9, -246, 9, PI * 0.15, PI * 0.85);
  else
    cairo_arc(cr, -9, -236, 6, PI * 1.2, PI * 1.8);
  cairo_set_line_width(cr, 2.5);
  setColor(cr, OUTLINE);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---------------------------------------------------------------------------
// Props and rooms

void wall(cairo_t* cr, double w, double h, const Color& top, const Color& bottom, double floorY) {
  // Draws around (0, 0), w by h. The gradient ends at floorY, and the floor boards then cover the
  // part of the wall below it.
  cairo_rectangle(cr, -w / 2, -h / 2, w, h);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -h / 2, 0, floorY);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // cairo_set_source holds its own reference to the pattern, so this releases just the one taken
  // at creation. Leaving it out would leak the pattern.
  cairo_pattern_destroy(g);
  // wooden floor boards
  const Color wood = Color::hex(0x9a6238);
  cairo_rectangle(cr, -w / 2, floorY, w, h / 2 - floorY);
  setColor(cr, wood);
  cairo_fill(cr);
  // Board lines start 14 units under the floor's edge. With h = 500 and floorY = 120 they fall at
  // 134, 154 and so on up to 234.
  for (double y = floorY + 14; y < h / 2; y += 20) artkit::strokeLine(cr, -w / 2, y, w / 2, y, 2, wood.darker(0.25));
  artkit::strokeLine(cr, -w / 2, floorY, w / 2, floorY, 6, wood.darker(0.4));
}

// Draws a picture frame around the opening x, y, w, h and calls content with the origin at the
// middle of the opening's bottom edge. A figure with its feet at the origin therefore stands on
// the frame. For the opening 220, -150, 110, 80 that origin is (275, -70).
void frame(cairo_t* cr, double x, double y, double w, double h, const Color& inside, const Draw& content) {
  artkit::roundedRect(cr, x - 8, y - 8, w + 16, h + 16, 4);
  artkit::fillOutlined(cr, Color::hex(0xc8913e), LW);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  setColor(cr, inside);
  // The same rectangle serves first as the background and then as the clip, so content cannot
  // spill over the frame.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  cairo_translate(cr, x + w / 2, y + h);
  content(cr);
  cairo_restore(cr);
  // Stroked after the restore; inside the clip the outer half of the line would be cut off.
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_line_width(cr, 2);
  setColor(cr, OUTLINE);
  cairo_stroke(cr);
}

void nightSky(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, -w / 2, -h / 2, w, h);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -h / 2, 0, h / 2);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.06, 0.10, 0.25);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.22, 0.30, 0.52);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The constant seed together with the fixed order of the draws keeps the stars in place from one
  // build to the next.
  artkit::ArtRandom rnd(41);
  for (int i = 0; i < 18; ++i) {
    const double sx = rnd.uniform(-w / 2, w / 2);  // in order: arguments are evaluated in any
    // Stars stop at a quarter of the height below the centre. For h = 230 they lie between -115
    // and 57.5.
    const double sy = rnd.uniform(-h / 2, h / 4);
    artkit::star(cr, sx, sy, 3, 1.2, 4);
    setColor(cr, Color::hex(0xfff4c2));
    cairo_fill(cr);
  }
  artkit::ellipse(cr, w * 0.3, -h * 0.28, 16, 16);
  artkit::fillOutlined(cr, Color::hex(0xfff1b0), 2);
}

// An ellipse with a ring inside it. A width of 420 gives radii of 210 and about 46.7, with the
// ring at 196 and about 40.7. The width has to be above 54, or w / 9 - 6 is no longer positive.
void rug(cairo_t* cr, double cx, double cy, double w) {
  artkit::ellipse(cr, cx, cy, w / 2, w / 9);
  artkit::fillOutlined(cr, Color::hex(0x3f7f6e), LW);
  artkit::ellipse(cr, cx, cy, w / 2 - 14, w / 9 - 6);
  cairo_set_line_width(cr, 3);
  setColor(cr, Color::hex(0xf0c75e));
  cairo_stroke(cr);
}

void drawPinata(cairo_t* cr) {
  // a donkey piñata of paper fringes, origin at its centre
  const Color body = Color::hex(0xf26bb5);
  const Color stripes[] = {Color::hex(0xf9d83a), Color::hex(0x4cbf4f), Color::hex(0x2f9be0), Color::hex(0xf7a21b)};
  for (double lx : {-44.0, -20.0, 22.0, 46.0}) {
    artkit::roundedRect(cr, lx - 9, 10, 18, 60, 6);
    artkit::fillOutlined(cr, body.darker(0.1), LW);
  }
  artkit::roundedRect(cr, -64, -34, 128, 62, 26);
  artkit::fillOutlined(cr, body, LW);
  cairo_save(cr);
  // The fill above used up the body's path, so the same shape is laid down again, now as a clip
  // that keeps the stripes within the rounded ends.
  artkit::roundedRect(cr, -64, -34, 128, 62, 26);
  cairo_clip(cr);
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, -64 + i * 34, -34, 12, 62);
    setColor(cr, stripes[i]);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Drawn after the restore, because neck and head reach beyond the body's clip.
  artkit::roundedRect(cr, 40, -76, 30, 56, 12);  // neck
  artkit::fillOutlined(cr, body, LW);
  artkit::roundedRect(cr, 44, -92, 58, 34, 15);  // head
  artkit::fillOutlined(cr, body, LW);
  for (double ex : {52.0, 64.0}) {
    artkit::polygon(cr, {{ex, -88}, {ex + 8, -122}, {ex + 14, -86}});
    artkit::fillOutlined(cr, stripes[0], LW);
  }
  artkit::ellipse(cr, 80, -80, 4, 4);
  setColor(cr, OUTLINE);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {  // tail fringe
    // The ends fan out from (-86, -24) to (-94, 12). There are five strands and four colours, so
    // the modulo brings the last strand back to the first colour.
    artkit::strokeLine(cr, -64, -10, -86 - i * 2, -24 + i * 9, 5, stripes[i % 4]);
  }
}

enum class Fruit { Orange, Apple, Mango };

// Each case paints its fruit around (0, 0), about 44 units in radius, and leaves the switch with
// break. The stem and the leaf after the switch are common to all three.
void drawFruit(cairo_t* cr, Fruit fruit) {
  const Color leaf = Color::hex(0x4cae3f);
  switch (fruit) {
    case Fruit::Orange:
      artkit::ellipse(cr, 0, 0, 44, 44);
      artkit::fillGradientOutlined(cr, -44, Color::hex(0xffb23a), 44, Color::hex(0xee7a12), LW);
      for (int i = 0; i < 7; ++i) {
        // i % 3 spreads the dots over three heights, -14, -2 and 10, while x runs from -20 to 22.
        artkit::ellipse(cr, -20 + i * 7, -14 + (i % 3) * 12, 1.5, 1.5);
        setColor(cr, Color::hex(0xc9650c));
        cairo_fill(cr);
      }
      break;
    case Fruit::Apple:
      // Two curves down the right side and their mirror images back up the left. A change to one
      // side needs the same change with the sign of x turned on the other.
      cairo_move_to(cr, 0, -30);
      cairo_curve_to(cr, 30, -52, 60, -20, 40, 18);
      cairo_curve_to(cr, 28, 46, 8, 44, 0, 36);
      cairo_curve_to(cr, -8, 44, -28, 46, -40, 18);
      cairo_curve_to(cr, -60, -20, -30, -52, 0, -30);
      cairo_close_path(cr);
      artkit::fillGradientOutlined(cr, -44, Color::hex(0xf0493e), 44, Color::hex(0xb51f23), LW);
      artkit::ellipse(cr, -18, -16, 8, 12);
      setColor(cr, Color::hex(0xffffff, 0.35));
      cairo_fill(cr);
      break;
    case Fruit::Mango:
      cairo_move_to(cr, -6, -40);
      cairo_curve_to(cr, 40, -44, 56, 10, 26, 34);
      cairo_curve_to(cr, 4, 50, -44, 40, -44, 4);
      cairo_curve_to(cr, -44, -22, -26, -38, -6, -40);
      cairo_close_path(cr);
      artkit::fillGradientOutlined(cr, -44, Color::hex(0xf6c53a), 44, Color::hex(0xe4622b), LW);
      break;
  }
  artkit::strokeLine(cr, 0, -36, 4, -52, 5, OUTLINE);
  cairo_move_to(cr, 4, -46);
  // The second curve ends where the move_to began, so the leaf's outline is closed.
  cairo_curve_to(cr, 18, -64, 36, -56, 34, -48);
  cairo_curve_to(cr, 24, -40, 10, -42, 4, -46);
  artkit::fillOutlined(cr, leaf, 2.5);
}

// The four creatures side by side, feet on y = 0, facing `flip`.
void creatureRow(cairo_t* cr, double height, double flip, double gap) {
  const CreatureKind kinds[] = {CreatureKind::Yelba, CreatureKind::Brixo, CreatureKind::Tolbo, CreatureKind::Gurdok};
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    // Centres the row on x = 0. A gap of 66 puts the creatures at -99, -33, 33 and 99. The save
    // and restore in each round keep the offsets from adding up.
    cairo_translate(cr, (i - 1.5) * gap, 0);
    artkit::Pose pose = facing(flip, i % 2 ? 1 : 0);
    pose.armFront = 0.9;
    creature(cr, kinds[i], height, pose);
    cairo_restore(cr);
  }
}

// Draws the pictures of all five scenes into the atlas. The names given here are the ones the
// scene functions use for their chains, so a rename has to be made in both places. Each drawing
// works around its own origin; for the backgrounds the second pair of numbers is half of the size,
// since wall() draws around its centre.
void drawArt(AtlasBuilder& atlas) {
  // Scene1: a room with a window at night, the creatures peeking in.
  still(atlas, "c1_fondo", 880, 500, 440, 250, [](cairo_t* cr) {
    wall(cr, 880, 500, Color::hex(0xf3d7a6), Color::hex(0xe2b57a), 120);
    // The wallpaper lines end at 120, the floorY passed to wall() above; the two numbers belong
    // together.
    for (double x = -440; x < 440; x += 44) artkit::strokeLine(cr, x, -250, x, 120, 2, Color::hex(0xd9ad6e));
    rug(cr, -60, 180, 420);
    frame(cr, 220, -150, 110, 80, Color::hex(0x9fd1e8), [](cairo_t* c) {
      artkit::ellipse(c, 0, 0, 50, 30);
      artkit::fillOutlined(c, Color::hex(0x6fb35a), 2);
    });
  });
  still(atlas, "c1_moravels", 300, 230, 150, 115, [](cairo_t* cr) {
    nightSky(cr, 300, 230);
    cairo_save(cr);
    // The feet stand at y = 120, just below the sky's lower edge at 115, and the 120-unit
    // creatures reach up to about the middle of the picture.
    cairo_translate(cr, 0, 120);
    creatureRow(cr, 120, 1, 66);
    cairo_restore(cr);
  });
  still(atlas, "c1_ventana", 330, 260, 165, 130, [](cairo_t* cr) {
    const Color wood = Color::hex(0x7a4a2a);
    // Under this rule the inner rectangle becomes a hole in the outer one. With the winding rule
    // both would be filled and the window would be a solid board, which is why the rule is set
    // back right after the frame.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, -165, -130, 330, 240);
    cairo_rectangle(cr, -140, -105, 280, 190);
    artkit::fillOutlined(cr, wood, LW);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    artkit::strokeLine(cr, 0, -105, 0, 85, 10, wood);
    artkit::strokeLine(cr, -140, -10, 140, -10, 8, wood);
    cairo_rectangle(cr, -140, -105, 280, 190);
    // The pane is 12% opaque, so the separate c1_moravels picture can show through the opening.
    setColor(cr, Color::hex(0xcfe8ff, 0.12));
    cairo_fill(cr);
    artkit::roundedRect(cr, -180, 100, 360, 26, 6);  // sill
    artkit::fillOutlined(cr, wood.lighter(0.15), LW);
  });
  still(atlas, "c1_abuela", 200, 340, 100, 325, [](cairo_t* cr) { drawAbuela(cr, {0, true, true}); });

  // Scene2: the grandmother with a piñata in a party room.
  still(atlas, "scene2_fondo", 900, 500, 450, 250, [](cairo_t* cr) {
    wall(cr, 900, 500, Color::hex(0xcfe3c4), Color::hex(0xa9cf9a), 130);
    const Color flags[] = {Color::hex(0xe8413c), Color::hex(0xf9d83a), Color::hex(0x2f9be0), Color::hex(0x9b59d0)};
    cairo_move_to(cr, -450, -200);
    cairo_curve_to(cr, -150, -120, 150, -120, 450, -200);
    cairo_set_line_width(cr, 3);
    setColor(cr, OUTLINE);
    cairo_stroke(cr);
    for (int i = 0; i < 16; ++i) {
      const double t = (i + 0.5) / 16, x = -450 + 900 * t, y = -200 + 120 * t * (1 - t);
      artkit::polygon(cr, {{x - 16, y}, {x + 16, y}, {x, y + 30}});
      artkit::fillOutlined(cr, flags[i % 4], 2);
    }
    rug(cr, 40, 190, 460);
  });
  still(atlas, "scene2_pinata", 240, 220, 120, 110, [](cairo_t* cr) { drawPinata(cr); });
  still(atlas, "scene2_abuelita", 240, 340, 120, 325, [](cairo_t* cr) { drawAbuela(cr, {0.9, true, false}); });

  // Scene3: the grandmother thinks of fruit.
  still(atlas, "scene3_fondo", 900, 500, 450, 250, [](cairo_t* cr) {
    wall(cr, 900, 500, Color::hex(0xf6e2b8), Color::hex(0xeac184), 140);
    // a kitchen shelf with jars
    artkit::roundedRect(cr, -380, -60, 300, 14, 3);
    artkit::fillOutlined(cr, Color::hex(0x9a6238), LW);
    const Color jars[] = {Color::hex(0xe4622b), Color::hex(0x4cae3f), Color::hex(0xf6c53a)};
    for (int i = 0; i < 3; ++i) {
      // A jar's bottom is at -130 + 70 = -60, the shelf's upper edge. Shelf and jars have to move
      // together.
      artkit::roundedRect(cr, -360 + i * 96, -130, 60, 70, 10);
      artkit::fillOutlined(cr, jars[i].lighter(0.3), LW);
    }
    // Reaches down to 40 + 100 = 140, the line where this room's floor begins.
    artkit::roundedRect(cr, 160, 40, 260, 100, 6);  // table
    artkit::fillOutlined(cr, Color::hex(0xb87a45), LW);
  });
  still(atlas, "scene3_abuela", 220, 340, 110, 325, [](cairo_t* cr) { drawAbuela(cr, {0.2, true, false}); });
  still(atlas, "scene3_orange", 120, 140, 60, 70, [](cairo_t* cr) { drawFruit(cr, Fruit::Orange); });
  still(atlas, "scene3_apple", 120, 140, 60, 70, [](cairo_t* cr) { drawFruit(cr, Fruit::Apple); });
  still(atlas, "scene3_mango", 120, 140, 60, 70, [](cairo_t* cr) { drawFruit(cr, Fruit::Mango); });

  // Scene4: a wall of photographs; the grandmother and the creatures meet.
  still(atlas, "scene4_fotos", 900, 500, 450, 250, [](cairo_t* cr) {
    wall(cr, 900, 500, Color::hex(0xe9d2ee), Color::hex(0xc9a9d6), 150);
    const CreatureKind kinds[] = {CreatureKind::Gurdok, CreatureKind::Tolbo, CreatureKind::Brixo, CreatureKind::Yelba};
    for (int i = 0; i < 6; ++i) {
      // Six photographs 136 units apart, from x = -400 to 280, with every second one hung 40 units
      // lower.
      const double x = -400 + i * 136, y = -200 + (i % 2) * 40;
      frame(cr, x, y, 96, 110, Color::hex(0xfff4dc), [i, kinds](cairo_t* c) {
        if (i == 2 || i == 5) {
          cairo_save(c);
          // Her 300 units become 96, which fits the frame's height of 110. frame() has put the
          // origin on the bottom edge, so she stands there. The two portraits face opposite ways.
          cairo_scale(c, 0.32, 0.32);
          drawAbuela(c, {0, true, i == 2});
          cairo_restore(c);
        } else {
          // i is 0, 1, 3 or 4 here, which picks Gurdok, Tolbo, Yelba and Gurdok again.
          creature(c, kinds[i % 4], 84, facing(1));
        }
      });
    }
  });
  still(atlas, "scene4_moravels", 480, 260, 240, 220, [](cairo_t* cr) { creatureRow(cr, 80, 1, 84); });
  still(atlas, "scene4_abuela", 200, 340, 100, 325, [](cairo_t* cr) { drawAbuela(cr, {0.6, true, true}); });

  // Scene5: the creatures rush home under the evening sky.
  still(atlas, "scene5_fondo", 900, 500, 450, 250, [](cairo_t* cr) {
    cairo_rectangle(cr, -450, -250, 900, 500);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -250, 0, 120);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.97, 0.62, 0.36);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.99, 0.86, 0.58);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_move_to(cr, -450, 60);
    cairo_curve_to(cr, -200, -20, 100, 40, 450, 0);
    cairo_line_to(cr, 450, 250);
    cairo_line_to(cr, -450, 250);
    cairo_close_path(cr);
    artkit::fillOutlined(cr, Color::hex(0x7cb65a), LW);
    // A nearer strip of grass over the lower part of the hill. Its upper edge at 130 is also where
    // the house and its door end, so a change of one number needs the others.
    cairo_rectangle(cr, -450, 130, 900, 120);
    setColor(cr, Color::hex(0x5e9a45));
    cairo_fill(cr);
    // the grandmother's house on the left
    artkit::roundedRect(cr, -400, -60, 190, 190, 4);
    artkit::fillOutlined(cr, Color::hex(0xf3d7a6), LW);
    artkit::polygon(cr, {{-420, -60}, {-305, -150}, {-190, -60}});
    artkit::fillOutlined(cr, Color::hex(0xb2473e), LW);
    artkit::roundedRect(cr, -330, 40, 50, 90, 3);
    artkit::fillOutlined(cr, Color::hex(0x7a4a2a), LW);
  });
  // Returns a drawing function. kind is captured by value because the function is used after
  // runner() has returned.
  auto runner = [](CreatureKind kind) {
    return [kind](cairo_t* cr) {
      artkit::Pose pose = facing(-1, 1);
      pose.stride = 0.6;
      pose.lean = 0.12;
      pose.armFront = 0.8;
      pose.armBack = -0.6;
      creature(cr, kind, 96, pose);
    };
  };
  still(atlas, "scene5_brixo", 320, 280, 160, 240, runner(CreatureKind::Brixo));
  still(atlas, "scene5_gurdo", 320, 280, 160, 240, runner(CreatureKind::Gurdok));
  still(atlas, "scene5_tolbo", 320, 280, 160, 240, runner(CreatureKind::Tolbo));
}

// ---------------------------------------------------------------------------
// The scene table

struct St {
  // Position in stage units, where (400, 225) is the middle of the 800 x 450 stage. The other
  // defaults mean full size, opaque and upright, so St{x, y} is a picture at rest.
  double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1, rotation = 0;
  St at(double nx, double ny) const {
    St s = *this;
    s.x = nx, s.y = ny;
    return s;
  }
  // This and its neighbours return a changed copy. They can be strung together in any order, and a
  // field not named in the string keeps its value.
  St scaled(double sx, double sy) const {
    St s = *this;
    s.scaleX = sx, s.scaleY = sy;
    return s;
  }
  St turned(double r) const {
    St s = *this;
    s.rotation = r;
    return s;
  }
  St faded(double a) const {
    St s = *this;
    s.alpha = a;
    return s;
  }
};

// Writes all six values even when they are defaults, so each state in the JSON is complete by
// itself.
Json state(const St& s) {
  return {{"x", s.x},           {"y", s.y},         {"scaleX", s.scaleX},
          {"scaleY", s.scaleY}, {"alpha", s.alpha}, {"rotation", s.rotation}};
}

// A chain whose every segment starts where the one before ended.
class Chain {
 public:
  Chain(std::string sequence, St initial) : sequence_(std::move(sequence)), initial_(initial), now_(initial) {}
  // Appends a segment that runs from the current state to end, then makes end the current state.
  // The start is never given by the caller, which is what keeps the chain free of gaps. frames_
  // sums the lengths for holdUntil() and for the check in scene().
  Chain& to(int frames, const St& end, const char* ease = "linear") {
    segments_.push_back({{"frames", frames}, {"ease", ease}, {"start", state(now_)}, {"end", state(end)}});
    now_ = end;
    frames_ += frames;
    return *this;
  }
  // end refers to now_ itself here. That works because to() writes both states out before it
  // assigns.
  Chain& hold(int frames) { return to(frames, now_); }
  // A cut: the picture jumps within one frame.
  Chain& cut(const St& end) { return to(1, end); }
  // Takes a frame counted from the start of the scene, not a length. After 165 frames,
  // holdUntil(230) adds 65. The frame must not lie before the chain's present end, or the segment
  // would get a negative length.
  Chain& holdUntil(int frame) { return hold(frame - frames_); }
  const St& now() const { return now_; }
  int frames() const { return frames_; }
  Json json() const {
    return {{"sequence", sequence_}, {"plays", false}, {"initial", state(initial_)}, {"chain", segments_}};
  }

 private:
  std::string sequence_;
  St initial_, now_;
  // Set up as an array so that a chain without segments gives [] and not null.
  Json segments_ = Json::array();
  int frames_ = 0;
};

// Puts the chains of one scene together and throws unless each lasts exactly as long as the scene.
// Changing the length of one segment therefore means evening it out in the same chain, mostly in a
// hold. Callers list the background last, behind the pictures that belong in front of it.
Json scene(const char* cls, int frames, const std::vector<Chain>& images) {
  Json list = Json::array();
  for (const auto& image : images) {
    if (image.frames() != frames)
      throw std::runtime_error(std::string("Pack0Level0 ") + cls + ": a chain of " + std::to_string(image.frames()) +
                               " frames in a scene of " + std::to_string(frames));
    list.push_back(image.json());
  }
  return {{"class", cls}, {"frames", frames}, {"images", list}};
}

Json scene1() {
  // Shown at 1.06 while off centre, the 880-unit room covers the 800-unit stage from the first
  // frame: it spans about -86 to 846. It then eases to its own size in the middle.
  Chain fondo("c1_fondo", St{380, 225}.scaled(1.06, 1.06));
  fondo.to(40, St{400, 225}, "easeOut").hold(160);
  Chain ventana("c1_ventana", St{300, 150});
  ventana.to(40, St{330, 170}, "easeOut").hold(160);
  // Shares the window's x, length and easing, so the 300-unit picture stays behind the 280-unit
  // opening as both drift 30 units to the right. Vertically it moves 5 units against the window's
  // 20.
  Chain moravels("c1_moravels", St{300, 175});
  moravels.to(40, St{330, 180}, "easeOut").hold(160);
  // The grandmother waits off stage, steps in, walks left with a bob, stops and tilts.
  Chain abuela("c1_abuela", St{960, 440});
  // The cut makes the step from 960 to 840 take a single frame, so she does not glide in. In all
  // the chain lasts 50 + 1 + 8 * 12 + 53 = 200 frames.
  abuela.hold(50).cut(St{840, 440});
  double x = 840;
  for (int step = 0; step < 8; ++step) {
    x -= 34;
    // Even steps end 10 units higher and tilt one way, odd steps end on the ground and tilt the
    // other. The last step is odd, so she stops at x = 568 with y = 440, where the final segment
    // picks her up. The heights are written as doubles because braces do not allow a computed int
    // to become one.
    abuela.to(12, St{x, step % 2 ? 440.0 : 430.0}.turned(step % 2 ? 0.03 : -0.03));
  }
  abuela.to(53, St{x - 6, 440}.turned(0.09));
  return scene("Scene1", 200, {abuela, ventana, moravels, fondo});
}

Json scene2() {
  Chain fondo("scene2_fondo", St{410, 225});
  // The 900-unit room moves 20 units in all and still reaches past both sides of the stage: -40 to
  // 860 at first, -60 to 840 at the end.
  fondo.to(70, St{400, 225}).to(70, St{390, 225});
  Chain abuelita("scene2_abuelita", St{300, 440});
  abuelita.to(60, St{335, 440}).hold(80);
  // The piñata pops up beside her, swells past its size and settles.
  Chain pinata("scene2_pinata", St{540, -200}.scaled(0.1, 0.1));
  // Waits above the stage, then a cut brings it down while it is still a tenth of its size, so the
  // jump hardly shows. The parts add up to 30 + 1 + 20 + 15 + 74 = 140.
  pinata.hold(30)
      .cut(St{540, 230}.scaled(0.1, 0.1).turned(-0.2))
      .to(20, St{540, 220}.scaled(1.25, 1.25).turned(0.1), "easeOut")
      .to(15, St{540, 225}.turned(0.0), "easeIn")
      .hold(74);
  return scene("Scene2", 140, {abuelita, pinata, fondo});
}

Json scene3() {
  // The view pulls back from a close-up: the grandmother and the room shrink together.
  Chain fondo("scene3_fondo", St{420, 300}.scaled(1.45, 1.45));
  fondo.to(180, St{400, 225}, "easeIn").hold(110);
  Chain abuela("scene3_abuela", St{360, 720}.scaled(1.45, 1.45));
  // Length, easing and starting scale are the same as the room's. If one of them changes alone,
  // she seems to slide or swell against the background.
  abuela.to(180, St{380, 440}, "easeIn").hold(110);
  // Builds one fruit's chain from its index, 0 to 2, so the three share their movement and differ
  // in place, tilt and timing. The middle one hangs 20 units higher and leans the other way.
  auto fruit = [](const char* sequence, int index) {
    const double x = 250 + 130 * index, y = 120 + (index == 1 ? -20 : 0);
    const double tilt = index == 1 ? 0.3 : -0.3;
    Chain c(sequence, St{x, -150}.scaled(0.2, 0.2));
    // The fruits appear 20 frames apart but leave 12 apart. The entrance takes 15 frames and the
    // exit 17, so in + 15 must not pass away, and away + 17 must not pass 290.
    const int in = 150 + 20 * index, away = 230 + 12 * index;
    // For index 1: hidden until 170, popped up and settled at 185, still until 242, gone at 259,
    // and held off stage for the last 31 frames.
    c.hold(in)
        .cut(St{x, y + 20}.scaled(0.2, 0.2).turned(tilt))
        .to(8, St{x, y}.scaled(1.2, 1.2).turned(tilt))
        .to(6, St{x, y}.turned(tilt))
        .holdUntil(away)
        .to(6, St{x, y + 6}.scaled(1.15, 1.15).turned(tilt))
        .to(10, St{x, y - 110}.scaled(0.8, 0.8).turned(tilt * 1.5).faded(0.4))
        .cut(St{x, -200}.turned(tilt).faded(0))
        .holdUntil(290);
    return c;
  };
  return scene("Scene3", 290,
               {fruit("scene3_orange", 0), fruit("scene3_apple", 1), fruit("scene3_mango", 2), abuela, fondo});
}

Json scene4() {
  Chain fotos("scene4_fotos", St{400, 140});
  fotos.to(30, St{400, 225}, "easeOut").to(40, St{396, 225}).to(40, St{392, 225});
  Chain abuela("scene4_abuela", St{900, 440});
  // She arrives from the right at frame 80, the same frame in which the creatures, who start 10
  // frames later and take 70, arrive from the left. Both then stand for 30 frames.
  abuela.to(80, St{560, 440}).hold(30);
  // x is the middle of the whole row. Its rightmost creature is 126 units further on, at -94, so
  // all four start off stage; at the end that one stands at 386, short of the grandmother at 560.
  Chain moravels("scene4_moravels", St{-220, 440});
  moravels.hold(10).to(70, St{260, 440}).hold(30);
  return scene("Scene4", 110, {abuela, moravels, fotos});
}

Json scene5() {
  Chain fondo("scene5_fondo", St{400, 240}.scaled(1.1, 1.1));
  fondo.to(60, St{400, 225}, "easeOut").hold(202);
  // They stop a little way off, up the meadow and smaller, so that the end row of
  // buttons over the lower third of the picture leaves their faces clear.
  const double ground = 330, far = 0.85;
  // Brixo first, landing with a squash and stretch.
  Chain brixo("scene5_brixo", St{960, ground}.scaled(far, far));
  // The feet are the drawing's origin, so the squash to 1.2 times the width and 0.75 times the
  // height keeps them on the ground. The landing is over at frame 75, and holdUntil() fills up the
  // rest.
  brixo.hold(40)
      .cut(St{860, ground}.scaled(far, far))
      .to(20, St{540, ground}.scaled(far, far).turned(-0.15), "easeIn")
      .to(6, St{530, ground}.scaled(far * 1.2, far * 0.75))
      .to(8, St{530, ground}.scaled(far, far))
      .holdUntil(262);
  Chain gurdo("scene5_gurdo", St{960, ground}.scaled(far, far));
  // Leaves 40 frames after Brixo and stops 138 units further left, so the two do not overlap. A
  // stretch to 1.1 times the height follows the squash before he settles at frame 119.
  gurdo.hold(80)
      .cut(St{860, ground}.scaled(far, far))
      .to(20, St{400, ground}.scaled(far, far).turned(-0.15), "easeIn")
      .to(6, St{392, ground}.scaled(far * 1.2, far * 0.75))
      .to(6, St{392, ground}.scaled(far * 0.92, far * 1.1))
      .to(6, St{392, ground}.scaled(far, far))
      .holdUntil(262);
  Chain tolbo("scene5_tolbo", St{960, ground}.scaled(far, far));
  // The last to come, without tilt or squash, and at rest from frame 155. The 107 frames after
  // that show all three standing still.
  tolbo.hold(130)
      .cut(St{860, ground}.scaled(far, far))
      .to(24, St{262, ground}.scaled(far, far), "easeIn")
      .holdUntil(262);
  return scene("Scene5", 262, {tolbo, gurdo, brixo, fondo});
}

}  // namespace

// Fills the caller's atlas with the pictures and returns the table that moves them; writing either
// to disk is left to the caller. The drawing comes first, so if scene() throws over a wrong
// length, the pictures have already been handed to the atlas.
nlohmann::json buildPack0Level0(AtlasBuilder& atlas) {
  drawArt(atlas);
  return {{"scenes", Json::array({scene1(), scene2(), scene3(), scene4(), scene5()})}};
}

}  // namespace assetgen
