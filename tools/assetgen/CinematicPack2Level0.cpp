// The second pack's opening cutscene, after the borrowed piñata party: a crash,
// the creatures dazed beneath the piñata, the grandmother with her remedies,
// and the four creatures arriving.
#include "Cinematics.h"
#include "SceneKit.h"

namespace assetgen {

namespace {

using namespace scenekit;

// Draws the pictures of a four-scene cutscene into an atlas and describes, as JSON, how each
// picture moves from frame to frame. The entry point fills the atlas first and then builds the
// scenes, which reach the pictures by name alone, so the name given to addPicture and the second
// argument of a Chain have to match. Things that stand on the ground are drawn upwards from their
// own origin at y = 0, with y growing downwards, and the chains then place that origin in the
// scene. The frame counts of a chain add up and have to fit its scene's length, given here.
constexpr int SCENE1_FRAMES = 45, SCENE2_FRAMES = 152, SCENE3_FRAMES = 180, SCENE4_FRAMES = 272;
// Where the creatures stand in the last scene: up on the hill, so that the end row of
// buttons, which grows over the lower third of the picture, leaves their faces clear.
constexpr double FLOOR = 300;

// ---- art --------------------------------------------------------------------

void partyRoom(cairo_t* cr, double halfW, double halfH) {
  // Only room() and the bunting follow halfW and halfH; the window, table and plates keep fixed
  // places. The table reaches x = 380, so a half width much below the 410 that both callers pass
  // would leave it sticking out of the room.
  room(cr, halfW, halfH, 130, Color::hex(0xf0a45a));
  window(cr, -330, -150, 150, 130, false);
  bunting(cr, -halfW, halfW, -halfH + 20, 40);
  // a party table at the right
  cairo_rectangle(cr, 180, 60, 200, 14);
  fillOutlined(cr, Color::hex(0xf7f1e3), 2.5);
  for (double x : {195.0, 355.0}) {
    cairo_rectangle(cr, x, 74, 10, 60);
    fillOutlined(cr, Color::hex(0x8a5a32), 2.5);
  }
  // The plates stand at x = 215, 270 and 325. Their centre at y = 50 plus the half height of 10
  // puts the lower rims on the table top at y = 60.
  for (int i = 0; i < 3; ++i) {
    ellipse(cr, 215 + i * 55, 50, 20, 10);
    fillOutlined(cr, Color::hex(i == 1 ? 0xf6c33b : 0xe8433a), 2);
  }
}

// The piñata: a star of cones round a round body, hanging from its rope; the
// origin is the top of the rope.
void pinata(cairo_t* cr) {
  strokeLine(cr, 0, 0, 0, 108, 5, Color::hex(0x8a6a3a));
  const double cy = 150, r = 44;
  const Color cones[] = {Color::hex(0xf6c33b), Color::hex(0x3fa7d6), Color::hex(0x6cc04a),
                         Color::hex(0xe8433a), Color::hex(0xd96ab4), Color::hex(0xff8a1f)};
  for (int i = 0; i < 6; ++i) {
    // Dividing the circle by 6.5 instead of 6 leaves a gap for the rope. The cones stand about 55
    // degrees apart, the first at about -48 and the last at about 229, so some 83 degrees stay
    // free around straight up.
    double a = -M_PI / 2 + (i + 0.5) * 2 * M_PI / 6.5 + 0.25;
    double ca = std::cos(a), sa = std::sin(a);
    double tipX = ca * (r + 46), tipY = cy + sa * (r + 46);
    // The two base corners lie about 34 from the centre, inside the body's radius of 44, so the
    // body drawn afterwards hides the open foot of each cone.
    artkit::polygon(cr, {{ca * r * 0.7 - sa * 15, cy + sa * r * 0.7 + ca * 15},
                         {tipX, tipY},
                         {ca * r * 0.7 + sa * 15, cy + sa * r * 0.7 - ca * 15}});
    fillOutlined(cr, cones[i], 3);
    for (int k = -1; k <= 1; ++k)
      strokeLine(cr, tipX, tipY, tipX + ca * 16 + k * 5, tipY + sa * 16 + 10, 2.5, cones[(i + 2) % 6]);
  }
  ellipse(cr, 0, cy, r, r);
  artkit::fillGradientOutlined(cr, cy - r, Color::hex(0xf56fb0), cy + r, Color::hex(0xc1307a), 3.5);
  for (int k = -1; k <= 1; ++k) {
    // The clip keeps each band inside the round body, and its radius is 2 less than the body's so
    // that the outline is not painted over. A clip can only shrink, so the save and restore pair
    // is what lifts it again before the next drawing.
    cairo_save(cr);
    ellipse(cr, 0, cy, r - 2, r - 2);
    cairo_clip(cr);
    cairo_rectangle(cr, -r, cy + k * 22 - 4, 2 * r, 8);
    fillPath(cr, k ? Color::hex(0xf6c33b) : Color::hex(0x3fa7d6));
    cairo_restore(cr);
  }
  // the crack of the blow it took
  cairo_move_to(cr, -18, cy - 30);
  cairo_line_to(cr, -6, cy - 14);
  cairo_line_to(cr, -14, cy - 2);
  cairo_line_to(cr, 2, cy + 12);
  artkit::setColor(cr, artkit::OUTLINE);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void candy(cairo_t* cr, double x, double y, double size, double angle, const Color& c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  artkit::polygon(cr, {{-size, 0}, {-size * 1.9, -size * 0.6}, {-size * 1.9, size * 0.6}});
  fillOutlined(cr, c.lighter(0.3), 2.5);
  artkit::polygon(cr, {{size, 0}, {size * 1.9, -size * 0.6}, {size * 1.9, size * 0.6}});
  fillOutlined(cr, c.lighter(0.3), 2.5);
  // The body comes after the two wrapper ends because it covers their inner points: they meet it
  // at `size`, while the body reaches 1.1 times `size`.
  ellipse(cr, 0, 0, size * 1.1, size * 0.8);
  fillOutlined(cr, c, 3);
  strokeLine(cr, -size * 0.5, -size * 0.3, size * 0.2, -size * 0.5, 2.5, Color::hex(0xffffff, 0.7));
  cairo_restore(cr);
}

// Candies and shards of the piñata flying past close to the eye.
void foreground(cairo_t* cr) {
  candy(cr, -80, 10, 24, 0.4, Color::hex(0xe8433a));
  candy(cr, 40, -30, 30, -0.3, Color::hex(0x3fa7d6));
  candy(cr, 110, 40, 20, 1.1, Color::hex(0x6cc04a));
  artkit::polygon(cr, {{-10, 50}, {40, 30}, {30, 80}});
  fillOutlined(cr, Color::hex(0xf56fb0), 3);
  artkit::polygon(cr, {{-140, -40}, {-100, -60}, {-110, -10}});
  fillOutlined(cr, Color::hex(0xf6c33b), 3);
}

void crashBurst(cairo_t* cr) {
  artkit::ArtRandom rnd(42);
  const int points = 14;
  std::vector<std::pair<double, double>> outer, inner;
  for (int i = 0; i < points * 2; ++i) {
    double a = i * M_PI / points;
    // Even steps give the long spikes and odd steps the notches between them, 28 corners in all.
    // The largest radius, 165, is flattened to 132 in height, which fits the box of 175 by 140
    // half sizes that drawArt gives this picture.
    double ro = (i % 2 == 0) ? rnd.uniform(135, 165) : rnd.uniform(80, 95);
    outer.push_back({std::cos(a) * ro, std::sin(a) * ro * 0.8});
    // The yellow shape reuses the same angle and radius instead of drawing new random ones, so
    // each of its spikes lies inside an orange one.
    inner.push_back({std::cos(a) * ro * 0.62, std::sin(a) * ro * 0.5});
  }
  artkit::polygon(cr, outer);
  fillOutlined(cr, Color::hex(0xff7a1f), 5);
  artkit::polygon(cr, inner);
  fillOutlined(cr, Color::hex(0xffd83a), 3);
  artkit::star(cr, 0, 0, 52, 26, 8, 0.2);
  fillPath(cr, Color::hex(0xfffbe6));
  for (int i = 0; i < 6; ++i) {
    double a = i * M_PI / 3 + 0.3;
    candy(cr, std::cos(a) * 110, std::sin(a) * 80, 10, a, i % 2 ? Color::hex(0x3fa7d6) : Color::hex(0xd96ab4));
  }
}

void crashRoom(cairo_t* cr) {
  partyRoom(cr, 410, 235);
  // The rays run out to 600, while the corners of the room are only about 473 from the centre, so
  // without this clip they would spill past the backdrop. There is no restore here: the clip is
  // still set on `cr` when the function returns.
  cairo_rectangle(cr, -410, -235, 820, 470);
  cairo_clip(cr);
  for (int i = 0; i < 24; ++i) {
    // One ray every 15 degrees, each a triangle with its point on an ellipse around the burst and
    // its wide end, about 60 across, outside the clip.
    double a = i * M_PI / 12;
    cairo_move_to(cr, std::cos(a) * 150, std::sin(a) * 110);
    cairo_line_to(cr, std::cos(a - 0.05) * 600, std::sin(a - 0.05) * 600);
    cairo_line_to(cr, std::cos(a + 0.05) * 600, std::sin(a + 0.05) * 600);
    cairo_close_path(cr);
    fillPath(cr, Color::hex(0xfff3d0, 0.35));
  }
}

// A red throb of pain, centred on its origin.
void painMark(cairo_t* cr) {
  cairo_scale(cr, 1.7, 1.7);
  for (int i = 0; i < 4; ++i) {
    // Each arm turns from the same starting position, at 45, 135, 225 and 315 degrees. Without the
    // restore the rotations would add up.
    cairo_save(cr);
    cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
    cairo_move_to(cr, 6, -12);
    cairo_curve_to(cr, 8, -4, 4, -6, 12, -6);
    artkit::setColor(cr, Color::hex(0xffffff));
    cairo_set_line_width(cr, 11);
    // Keeping the path lets the same curve be stroked twice. The white stroke is 11 wide and the
    // red one 6, which leaves a white rim of 2.5 on either side, before the scale of 1.7.
    cairo_stroke_preserve(cr);
    artkit::setColor(cr, Color::hex(0xe02a2a));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

Pose dazedPose(double lean) {
  Pose p;
  p.squash = 0.82;
  p.eyes = 0;
  p.mouth = 2;
  p.lean = lean;
  p.armFront = 0.1;
  p.armBack = -0.1;
  return p;
}

// The four creatures sitting dazed side by side; origin at the middle of their feet.
void dazedGroup(cairo_t* cr, double size, double spacing) {
  const CreatureKind kinds[] = {CreatureKind::Brixo, CreatureKind::Gurdok, CreatureKind::Tolbo, CreatureKind::Yelba};
  for (int i = 0; i < 4; ++i) {
    Pose p = dazedPose(i % 2 ? 0.12 : -0.1);
    // The two on the left and the two on the right get opposite flips, while the lean alternates
    // from one to the next so that the row does not look stamped.
    p.flip = i < 2 ? 1 : -1;
    // Subtracting 1.5 centres four places on the origin: with a spacing of 118 they are -177, -59,
    // 59 and 177.
    creatureAt(cr, kinds[i], (i - 1.5) * spacing, 0, size, p);
  }
}

void kitchen(cairo_t* cr) {
  room(cr, 455, 240, 150, Color::hex(0xe7c07a));
  window(cr, 120, -160, 170, 140, false);
  // shelves with jars of remedies
  for (double y : {-120.0, -30.0}) {
    cairo_rectangle(cr, -380, y, 300, 10);
    fillOutlined(cr, Color::hex(0x8a5a32), 2.5);
    for (int i = 0; i < 5; ++i) {
      // Five jars at steps of 58 run from -360 to -92, counting the last jar's width of 36, and so
      // stay on the shelf, which spans -380 to -80. Each jar's lower edge is the shelf's `y`.
      double x = -360 + i * 58;
      artkit::roundedRect(cr, x, y - 44, 36, 44, 6);
      fillOutlined(cr, Color::hex(i % 2 ? 0x9ed3a8 : 0xf2c46a, 0.9), 2.5);
      cairo_rectangle(cr, x + 4, y - 50, 28, 8);
      fillOutlined(cr, Color::hex(0xb5652b), 2);
    }
  }
  // a warm lamp over it all
  strokeLine(cr, 0, -240, 0, -170, 3, Color::hex(0x5a3a22));
  // The glow goes down before the shade, so the shade stays crisp on top of it.
  glow(cr, 0, -150, 120, Color::hex(0xfff0b0, 0.55));
  artkit::polygon(cr, {{-30, -150}, {30, -150}, {16, -175}, {-16, -175}});
  fillOutlined(cr, Color::hex(0xd8662a), 2.5);
}

void gourd(cairo_t* cr) {
  ellipse(cr, 0, -38, 34, 38);
  artkit::fillGradientOutlined(cr, -76, Color::hex(0xe9c46a), 0, Color::hex(0xb98a36), 3);
  // The upper bulb reaches down to -70 and the lower one up to -76, so they overlap by 6 and no
  // gap opens at the waist. The red cord drawn further down runs across this joint.
  ellipse(cr, 0, -92, 20, 22);
  artkit::fillGradientOutlined(cr, -114, Color::hex(0xe9c46a), -70, Color::hex(0xc99a46), 3);
  cairo_rectangle(cr, -7, -124, 14, 14);
  fillOutlined(cr, Color::hex(0x8a5a32), 2.5);
  cairo_move_to(cr, -20, -74);
  cairo_curve_to(cr, -8, -68, 8, -68, 20, -74);
  artkit::setColor(cr, Color::hex(0xb83a2a));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  strokeLine(cr, 16, -72, 24, -50, 3, Color::hex(0xb83a2a));
}

void bandage(cairo_t* cr) {
  // the loose end trails down to the right
  cairo_move_to(cr, 20, -22);
  cairo_curve_to(cr, 50, -30, 60, -5, 80, -4);
  cairo_line_to(cr, 80, 0);
  cairo_line_to(cr, 20, 0);
  cairo_close_path(cr);
  fillOutlined(cr, Color::hex(0xf7f3ea), 2.5);
  // The roll is drawn over the loose end, which starts at x = 20, inside the roll's edge at 34, so
  // that the two look joined.
  artkit::roundedRect(cr, -34, -60, 68, 60, 10);
  artkit::fillGradientOutlined(cr, -60, Color::hex(0xffffff), 0, Color::hex(0xdcd6c8), 3);
  for (double x : {-18.0, 0.0, 18.0}) strokeLine(cr, x, -56, x, -4, 1.5, Color::hex(0xc4bca8));
  // The square and the two bars are all centred on (0, -30); the bars stick out 5 beyond the
  // square on each side and make the cross.
  cairo_rectangle(cr, -8, -38, 16, 16);
  fillPath(cr, Color::hex(0xe02a2a));
  cairo_rectangle(cr, -3, -43, 6, 26);
  fillPath(cr, Color::hex(0xe02a2a));
  cairo_rectangle(cr, -13, -33, 26, 6);
  fillPath(cr, Color::hex(0xe02a2a));
}

void mint(cairo_t* cr) {
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, -4, -50, 6, -100, 0, -150);
  artkit::setColor(cr, Color::hex(0x4a7a2a));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    // Going up the stem, the pairs of leaves sit at -30, -56, -82, -108 and -134 and shrink from
    // 24 to 12.
    double y = -30 - i * 26, size = 24 - i * 3;
    for (double side : {-1.0, 1.0}) {
      cairo_save(cr);
      cairo_translate(cr, side * 2, y);
      cairo_rotate(cr, side * (0.9 - i * 0.1));
      // The ellipse's lower end lies exactly on the origin, so the rotation swings a leaf about
      // the point where it joins the stem and does not tear it off.
      ellipse(cr, 0, -size, size * 0.5, size);
      fillOutlined(cr, Color::hex(i % 2 ? 0x5cbf4a : 0x49a83d), 2.5);
      strokeLine(cr, 0, -size * 0.2, 0, -size * 1.7, 1.2, Color::hex(0x2f6a22));
      cairo_restore(cr);
    }
  }
}

// The grandmother holding out her hands to the dazed creatures at her feet.
void abuelaTending(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, -240, 0);
  // The group is 84 apart around x = -240, so the creatures stand from -366 to -114, to the left
  // of the grandmother, whose feet are on the picture's origin. Moving the picture moves all five
  // together.
  dazedGroup(cr, 3, 84);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_scale(cr, 3.1, 3.1);
  drawAbuela(cr, {false, AbuelaArms::Offer, 0, 1});
  cairo_restore(cr);
}

void hills(cairo_t* cr) {
  const double hw = 430, hh = 245;
  cairo_rectangle(cr, -hw, -hh, 2 * hw, 2 * hh);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, -hh, 0, 100);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.75, 0.95);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.85, 0.94, 0.98);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  // The pattern must outlive the fill. After that the context holds its own reference until
  // another source is set, so the one taken at creation is given back here.
  cairo_pattern_destroy(sky);
  glow(cr, 280, -150, 110, Color::hex(0xfff3a0, 0.8));
  ellipse(cr, 280, -150, 42, 42);
  fillOutlined(cr, Color::hex(0xffd83a), 3);
  for (auto [x, y] : std::vector<std::pair<double, double>>{{-260, -160}, {40, -190}}) {
    for (int i = 0; i < 3; ++i) {
      ellipse(cr, x + i * 32, y - (i == 1 ? 12 : 0), 30, 20);
      fillPath(cr, Color::hex(0xffffff, 0.9));
    }
  }
  auto hill = [&](double cx, double top, double w, const Color& c) {
    cairo_move_to(cr, cx - w, hh);
    // `top` is where the control points lie, not the height of the crest. The curve peaks at a
    // quarter of `hh` plus three quarters of `top`: for the first hill 61.25 - 45, or about 16.
    cairo_curve_to(cr, cx - w * 0.5, top, cx + w * 0.5, top, cx + w, hh);
    cairo_close_path(cr);
    fillOutlined(cr, c, 3);
  };
  hill(-250, -60, 400, Color::hex(0x8fcf5a));
  hill(260, -40, 380, Color::hex(0x7cc04a));
  // The grass band is painted after the hills and covers their feet, which run down to the lower
  // edge of the picture.
  cairo_rectangle(cr, -hw, 150, 2 * hw, hh - 150);
  cairo_pattern_t* grass = cairo_pattern_create_linear(0, 150, 0, hh);
  cairo_pattern_add_color_stop_rgb(grass, 0, 0.42, 0.69, 0.26);
  cairo_pattern_add_color_stop_rgb(grass, 1, 0.31, 0.56, 0.2);
  cairo_set_source(cr, grass);
  cairo_fill(cr);
  cairo_pattern_destroy(grass);
  strokeLine(cr, -hw, 150, hw, 150, 3, artkit::OUTLINE);
  artkit::ArtRandom rnd(5);
  for (int i = 0; i < 26; ++i) {
    double x = rnd.uniform(-hw, hw), y = rnd.uniform(165, hh);
    ellipse(cr, x, y, 4, 4);
    fillPath(cr, i % 3 ? Color::hex(0xffffff) : Color::hex(0xf6c33b));
  }
}

void drawArt(AtlasBuilder& a) {
  // The four numbers are the left, top, right and bottom of the picture in the art's own
  // coordinates, with room for outlines. The bandage, for instance, spans -34 to 80 across and
  // gets a box from -40 to 86. Art that grows needs its box changed by hand.
  addPicture(a, "scene1_front", -160, -70, 160, 95, foreground);
  addPicture(a, "scene1_crash", -175, -140, 175, 140, crashBurst);
  addPicture(a, "scene1_bg", -410, -235, 410, 235, crashRoom);
  // One star is enough for both scenes that show them: star() points all six chains at this
  // picture and varies only the scale.
  addPicture(a, "scene2_estrella1", -22, -22, 22, 22, [](cairo_t* cr) { dizzyStar(cr, 18); });
  addPicture(a, "scene2_dolor", -42, -42, 42, 42, painMark);
  addPicture(a, "scene2_moravels", -280, -120, 280, 6, [](cairo_t* cr) { dazedGroup(cr, 3.8, 118); });
  addPicture(a, "scene2_pinata", -110, -4, 110, 260, pinata);
  addPicture(a, "scene2_bg", -410, -235, 410, 235, [](cairo_t* cr) { partyRoom(cr, 410, 235); });
  addPicture(a, "scene3_bule", -40, -130, 40, 4, gourd);
  addPicture(a, "scene3_venda", -40, -66, 86, 4, bandage);
  addPicture(a, "scene3_menta", -45, -200, 45, 4, mint);
  addPicture(a, "scene3_abuela", -420, -340, 110, 6, abuelaTending);
  addPicture(a, "scene3_fondo", -455, -240, 455, 240, kitchen);
  const std::pair<const char*, CreatureKind> arrivals[] = {{"scene4_yelba", CreatureKind::Yelba},
                                                           {"scene4_tolbo", CreatureKind::Tolbo},
                                                           {"scene4_gurdo", CreatureKind::Gurdok},
                                                           {"scene4_brixo", CreatureKind::Brixo}};
  for (auto [name, kind] : arrivals) {
    // `kind` is a structured binding, which C++17 does not allow to be captured by its plain name;
    // the initialiser makes a copy that belongs to the lambda.
    addPicture(a, name, -90, -190, 90, 8, [kind = kind](cairo_t* cr) {
      Pose p;
      p.mouth = 1;
      p.flip = -1;
      p.armFront = 0.9;
      p.armBack = -0.6;
      creatureAt(cr, kind, 0, 0, 5, p);
    });
  }
  addPicture(a, "scene4_bg", -430, -245, 430, 245, hills);
}

// ---- motion -----------------------------------------------------------------

// One lap along six legs of an ellipse, back to where it started.
void lap(Chain& c, double cx, double cy, double rx, double ry, double phase, double scale, int legFrames) {
  // The start is noted before any move is added, because now() changes with the chain. The chain
  // should already stand at `phase` on this same ellipse, as star() leaves it, or the first and
  // last legs would cut across.
  const State from = c.now();
  for (int k = 1; k < 6; ++k) {
    // Five stops, 60 degrees apart. With centre (400, 292), radii 150 and 26 and phase 0, the star
    // leaves (550, 292) and first heads for (475, 314.5).
    double a = phase + k * M_PI / 3;
    c.to(legFrames, at(cx + std::cos(a) * rx, cy + std::sin(a) * ry, scale));
  }
  // The sixth leg goes back to the noted state itself, so laps can follow each other without a
  // jump. A whole lap takes six times `legFrames`.
  c.to(legFrames, from);
}

Chain star(const std::string& name, double cx, double cy, double rx, double ry, double phase, double scale) {
  return Chain(name, "scene2_estrella1", at(cx + std::cos(phase) * rx, cy + std::sin(phase) * ry, scale));
}

nlohmann::json scene1() {
  const State near = at(150, 380), far = at(640, 110, 0.8);
  Chain front("scene1_front", "scene1_front", near);
  State faded = far;
  faded.alpha = 0.45;
  // The debris waits 10 frames, jumps to the far spot, thins out there over 20 and then returns to
  // the near spot for what is left of the scene.
  front.hold(10).cut(far).to(20, faded).cut(near).holdUntil(SCENE1_FRAMES);
  Chain crash("scene1_crash", "scene1_crash", at(400, 215, 0.15));
  crash.to(14, at(400, 215, 1.1), "easeOut").holdUntil(SCENE1_FRAMES);
  Chain bg("scene1_bg", "scene1_bg", at(400, 225, 1.12));
  // The jolt is made by scale alone, and the scale never drops below 1, so the backdrop keeps
  // covering x from -10 to 810.
  bg.to(9, at(400, 225, 1)).to(9, at(400, 225, 1.1)).to(10, at(400, 225, 1)).holdUntil(SCENE1_FRAMES);
  return sceneJson("Scene1", SCENE1_FRAMES, {front, crash, bg}, 10, 6);
}

nlohmann::json scene2() {
  std::vector<Chain> images;
  const double sizes[] = {1, 0.75, 0.55};
  const int legs[] = {22, 20, 24};
  for (int i = 0; i < 3; ++i) {
    // The three stars start a third of a circle apart. Their laps take 132, 120 and 144 frames, so
    // they drift out of even spacing, yet all finish within the 152 of the scene.
    double phase = i * 2 * M_PI / 3;
    Chain s =
        star(i ? "scene2_estrella" + std::to_string(i + 1) : "scene2_estrella1", 400, 292, 150, 26, phase, sizes[i]);
    lap(s, 400, 292, 150, 26, phase, sizes[i], legs[i]);
    images.push_back(s.holdUntil(SCENE2_FRAMES));
  }
  const State away = at(1000, 300);
  Chain pain("scene2_dolor", "scene2_dolor", away);
  pain.hold(8);
  // The pain flashes six times, at the right and left in turn: 8 frames in view, then 14 parked at
  // x = 1000. With the opening 8 that makes 140 frames, and the chain ends parked, out of sight.
  for (int i = 0; i < 6; ++i) pain.cut(i % 2 ? at(215, 300, 1, 0) : at(600, 290, 1.1, 0)).hold(8).cut(away).hold(14);
  images.push_back(pain);
  Chain group("scene2_moravels", "scene2_moravels", at(400, 425));
  images.push_back(group.hold(76).holdUntil(SCENE2_FRAMES));
  Chain swing("scene2_pinata", "scene2_pinata", at(400, -20, 1, 0.35));
  // The swings die down from 0.35 through -0.3 and 0.25 to -0.15. They use 120 frames, and the
  // last leg only rests at -0.15 for the remaining 32, so SCENE2_FRAMES has to stay above 120.
  swing.to(40, at(400, -20, 1, -0.3), "easeInOut")
      .to(40, at(400, -20, 1, 0.25), "easeInOut")
      .to(40, at(400, -20, 1, -0.15), "easeInOut")
      .to(SCENE2_FRAMES - 120, at(400, -20, 1, -0.15), "easeInOut");
  images.push_back(swing);
  Chain bg("scene2_bg", "scene2_bg", at(400, 225));
  images.push_back(bg.hold(76).holdUntil(SCENE2_FRAMES));
  return sceneJson("Scene2", SCENE2_FRAMES, images, -8, 12);
}

// Tilts an image to `angle` and back upright twice, between two holds.
Chain rocking(const std::string& name, State rest, int lead, int swing, double angle, double from = 0) {
  // The name serves for both the image and its picture, so this fits only pictures used under
  // their own name. The rocking takes `lead` plus four times `swing` frames; a `from` other than 0
  // makes the thing sway between two tilts, as the mint does from -0.25 to 0.25.
  Chain c(name, name, turned(rest, from));
  c.hold(lead);
  for (int i = 0; i < 2; ++i) c.to(swing, turned(rest, angle)).to(swing, turned(rest, from));
  return c;
}

nlohmann::json scene3() {
  std::vector<Chain> images;
  const double sizes[] = {1.3, 1.05, 0.85};
  const int leads[] = {12, 18, 6}, legs[] = {13, 12, 14};
  for (int i = 0; i < 3; ++i) {
    double phase = M_PI / 6 + i * 2 * M_PI / 3;
    Chain s = star("scene3_estrella" + std::to_string(i + 1), 330, 318, 125, 24, phase, sizes[i]);
    // Differing waits and leg lengths keep the stars from moving in step. With two laps each they
    // are done after 168, 162 and 174 frames, short of the scene's 180.
    s.hold(leads[i]);
    lap(s, 330, 318, 125, 24, phase, sizes[i], legs[i]);
    lap(s, 330, 318, 125, 24, phase, sizes[i], legs[i]);
    images.push_back(s.holdUntil(SCENE3_FRAMES));
  }
  images.push_back(rocking("scene3_bule", at(700, 330), 20, 30, 0.3).holdUntil(SCENE3_FRAMES));
  images.push_back(rocking("scene3_venda", at(120, 300), 35, 28, -0.28).holdUntil(SCENE3_FRAMES));
  images.push_back(rocking("scene3_menta", at(55, 452), 10, 35, 0.25, -0.25).holdUntil(SCENE3_FRAMES));
  Chain abuela("scene3_abuela", "scene3_abuela", at(560, 440));
  // Over the same 150 frames the grandmother moves 55 to the left and the backdrop only 25, which
  // gives the view some depth.
  images.push_back(abuela.to(150, at(505, 440)).holdUntil(SCENE3_FRAMES));
  Chain bg("scene3_fondo", "scene3_fondo", at(400, 225));
  images.push_back(bg.to(150, at(375, 225)).holdUntil(SCENE3_FRAMES));
  return sceneJson("Scene3", SCENE3_FRAMES, images, 14, -6);
}

nlohmann::json scene4() {
  const State offStage = at(1000, FLOOR);
  // The creatures' origin is at their feet, so stretching or squashing them here leaves the feet
  // on FLOOR.
  auto pose = [](double x, double sx, double sy) { return scaled(at(x, FLOOR), sx, sy); };
  Chain yelba("scene4_yelba", "scene4_yelba", offStage);
  // The arrivals start 40 frames apart, at 20, 60, 100 and 140. This last one drops in from above
  // the picture instead of sliding in from the right, then flattens, springs up and settles.
  yelba.hold(140).cut(at(650, -120)).to(18, at(650, FLOOR)).to(5, pose(650, 1.22, 0.78)).to(6, pose(650, 0.92, 1.1));
  yelba.to(5, at(650, FLOOR)).holdUntil(SCENE4_FRAMES);
  Chain tolbo("scene4_tolbo", "scene4_tolbo", offStage);
  tolbo.hold(100).to(24, at(465, FLOOR)).to(6, at(485, FLOOR)).hold(20).hold(20).hold(20).holdUntil(SCENE4_FRAMES);
  Chain gurdok("scene4_gurdo", "scene4_gurdo", offStage);
  gurdok.hold(60).to(24, at(310, FLOOR)).to(5, pose(310, 1.18, 0.82)).to(6, pose(310, 0.9, 1.14));
  gurdok.to(5, at(310, FLOOR)).to(4, pose(310, 1.06, 0.95)).to(4, at(310, FLOOR)).holdUntil(SCENE4_FRAMES);
  Chain brixo("scene4_brixo", "scene4_brixo", offStage);
  brixo.hold(20).to(24, at(145, FLOOR)).to(6, pose(145, 0.88, 1.18)).to(6, at(145, FLOOR));
  brixo.to(5, pose(145, 0.96, 1.06)).to(5, at(145, FLOOR)).holdUntil(SCENE4_FRAMES);
  Chain bg("scene4_bg", "scene4_bg", at(400, 225, 1.08));
  bg.to(40, at(400, 225)).hold(116).holdUntil(SCENE4_FRAMES);
  return sceneJson("Scene4", SCENE4_FRAMES, {yelba, tolbo, gurdok, brixo, bg}, -12, -8);
}

}  // namespace

nlohmann::json buildPack2Level0(AtlasBuilder& atlas) {
  // The scenes hold only names, so nothing here would notice a missing picture; the atlas has to
  // be filled by this call.
  drawArt(atlas);
  return {{"scenes", {scene1(), scene2(), scene3(), scene4()}}};
}

}  // namespace assetgen
