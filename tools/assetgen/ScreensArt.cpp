// The menu pictures of "screens", the terrain stamps of "modifiers", the
// start-up spinner "working", and the interface part of the folder.
#include "InterfaceArt.h"

#include "Glyphs.h"
#include "artkit/Creatures.h"
#include "artkit/Terrain.h"
#include "assets/AssetNames.h"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace assetgen {

using namespace artkit;
namespace names = moravels::AssetNames;

namespace {

Canvas draw(int w, int h, const std::function<void(cairo_t*)>& f) {
  Canvas c(w, h);
  f(c.cr());
  return c;
}

// Draws into a large canvas, then keeps only the drawn part.
Canvas drawTrimmed(int w, int h, const std::function<void(cairo_t*)>& f) {
  Canvas c = draw(w, h, f);
  int x, y, bw, bh;
  if (!c.opaqueBounds(x, y, bw, bh)) return c;
  return c.crop(x, y, bw, bh);
}

// Strokes the letters first and fills over them, so the inner half of the stroke is covered: an
// outline of 12 shows as 6 around each letter. The point (x, y) is the pen position on the
// baseline.
void outlinedText(cairo_t* cr, const Font& font, const std::string& text, double size, double x, double y,
                  const Color& fill, double outline) {
  cairo_set_font_face(cr, font.face());
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  setColor(cr, OUTLINE);
  cairo_set_line_width(cr, outline);
  cairo_stroke_preserve(cr);
  setColor(cr, fill);
  cairo_fill(cr);
}

Canvas creaturePicture(CreatureKind kind) {
  // one scale for all four so that they keep their sizes next to each other
  return drawTrimmed(600, 600, [kind](cairo_t* cr) {
    // The creature's point (10, 20) lands on (300, 560): its origin goes to (180, 320), and 10 and
    // 20 units at scale 12 add 120 and 240.
    cairo_translate(cr, 300 - 10 * 12, 560 - 20 * 12);
    cairo_scale(cr, 12, 12);
    Pose p;
    p.mouth = 1;
    p.armFront = 0.5;
    p.armBack = 2.7;  // waving with the far arm keeps the face clear
    p.lean = -0.05;
    drawCreature(cr, kind, p);
  });
}

// Joins five overlapping ellipses in one path. The table holds centres as fractions of w and h,
// then radii as fractions of w, so h spreads the puffs without making them taller. The stroke goes
// first so that an opaque fill hides the lines where puffs cross; a low alpha lets them show
// through.
void cloud(cairo_t* cr, double x, double y, double w, double h, double alpha) {
  double cs[][3] = {{0.25, 0.62, 0.22}, {0.45, 0.42, 0.3}, {0.68, 0.55, 0.25}, {0.82, 0.7, 0.16}, {0.5, 0.7, 0.26}};
  cairo_new_path(cr);
  for (auto& c : cs) ellipse(cr, x + c[0] * w, y + c[1] * h, c[2] * w, c[2] * w * 0.85);
  setColor(cr, Color::hex(0x0c1530, 0.6 * alpha));
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  setColor(cr, Color::hex(0xe8eefc, alpha));
  cairo_fill(cr);
}

// A tileable pattern, 256 px a side, with 2 px of wrapped border on every side.
Canvas tiledBackground(const Color& base, const Color& motif, uint64_t seed) {
  return draw(260, 260, [&](cairo_t* cr) {
    setColor(cr, base);
    cairo_paint(cr);
    ArtRandom r(seed);
    struct Dot {
      double x, y, s, a;
      int kind;
    };
    std::vector<Dot> dots;
    // Items in braces are evaluated left to right, so x, y, size and angle come from r in a fixed
    // order. The kinds take turns: 5 stars, 5 circles and 4 squares.
    for (int i = 0; i < 14; ++i)
      dots.push_back({r.uniform(0, 256), r.uniform(0, 256), r.uniform(10, 22), r.uniform(0, 6.28), i % 3});
    // Each dot is drawn nine times, one tile apart, so a shape cut by one edge continues at the
    // opposite one: a dot with x 250 sits at 252 and again at -4. One ring of copies is enough
    // because sizes stay around 22 at most, far below 256.
    for (int ox = -1; ox <= 1; ++ox)
      for (int oy = -1; oy <= 1; ++oy)
        for (const Dot& d : dots) {
          double x = 2 + d.x + ox * 256, y = 2 + d.y + oy * 256;
          if (d.kind == 0)
            star(cr, x, y, d.s, d.s * 0.45, 5, d.a);
          else if (d.kind == 1)
            ellipse(cr, x, y, d.s * 0.5, d.s * 0.5);
          else
            roundedRect(cr, x - d.s * 0.4, y - d.s * 0.4, d.s * 0.8, d.s * 0.8, d.s * 0.2);
          setColor(cr, motif);
          cairo_fill(cr);
        }
  });
}

void partyScene(cairo_t* cr, double w, double h) {
  drawNightSky(cr, {0, 0, w, h}, 11);
  drawHills(cr, {0, h * 0.45, w, h * 0.55}, 12, Color::hex(0x2f6b3a), Color::hex(0x244a5a));
  // garlands of paper flags between two poles
  for (int g = 0; g < 2; ++g) {
    double y0 = h * (0.22 + g * 0.12);
    cairo_move_to(cr, 0, y0);
    cairo_curve_to(cr, w * 0.3, y0 + h * 0.12, w * 0.7, y0 + h * 0.12, w, y0);
    setColor(cr, Color::hex(0x2a1a10));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const uint32_t colors[] = {0xe8452f, 0xffd23f, 0x4fae4f, 0x2f8fe8, 0xd96ab4};
    for (int i = 1; i < 16; ++i) {
      double t = i / 16.0;
      double x = w * t;
      // This is the height of the curve above at t, as both of its control points lie 0.12h below
      // the ends; change the two together. At h 640 the middle hangs 57.6 px down. The flag's x is
      // close to the curve's but not equal: at t 0.25 the curve is at 0.2406w, about 10 px away
      // when w is 1024.
      double y = y0 + h * 0.12 * 3 * t * (1 - t) * 1.0 + 2;
      polygon(cr, {{x - 14, y}, {x + 14, y}, {x, y + 30}});
      fillOutlined(cr, Color::hex(colors[(i + g) % 5]), 3);
    }
  }
  // a star piñata
  double px = w * 0.5, py = h * 0.3;
  strokeLine(cr, px, 0, px, py - 70, 3, Color::hex(0xf0e0c0));
  star(cr, px, py, 80, 40, 7, 0.2);
  fillGradientOutlined(cr, py - 80, Color::hex(0xff6fb0), py + 80, Color::hex(0xd63a6a), 6);
  ellipse(cr, px, py, 30, 30);
  fillOutlined(cr, Color::hex(0xffd23f), 5);
  // the four creatures on the ground
  const CreatureKind ks[] = {CreatureKind::Brixo, CreatureKind::Yelba, CreatureKind::Tolbo, CreatureKind::Gurdok};
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    // The feet are 20 units below the creature's origin, so taking off 20 * 6.5 = 130 stands them
    // at 0.94h, which is 601.6 in a picture 640 high.
    cairo_translate(cr, w * (0.2 + i * 0.17), h * 0.94 - 20 * 6.5);
    cairo_scale(cr, 6.5, 6.5);
    Pose p;
    p.mouth = 1;
    p.armFront = 2.6 + (i % 2) * 0.3;
    p.armBack = -2.4;
    p.bob = (i % 2) * 3;
    drawCreature(cr, ks[i], p);
    cairo_restore(cr);
  }
}

// The ground, the spikes and the jump arc share one gap, from about 0.38w to 0.62w, and have to
// move together. Earth and rock run past the sides and 10 px below the picture, which keeps their
// outer edges out of view.
void cliffScene(cairo_t* cr, double w, double h) {
  drawNightSky(cr, {0, 0, w, h}, 21);
  drawHills(cr, {0, h * 0.4, w, h * 0.6}, 22, Color::hex(0x2a5a3a), Color::hex(0x24405a));
  double ground = h * 0.72;
  drawEarth(cr, {-10, ground, w * 0.38, h - ground + 10}, 23);
  drawRock(cr, {w * 0.62, ground, w * 0.4, h - ground + 10}, 24);
  drawVines(cr, {w * 0.63, ground + 10, 40, h - ground}, 25);
  drawSpikes(cr, {w * 0.38, h - 50, w * 0.24, 50}, 26);
  // Yelba in mid-jump over the gap, with the arc of her jump
  cairo_move_to(cr, w * 0.3, ground);
  // Both control points are 0.5h above the ground, so the arc peaks at three quarters of that: at
  // h 640 it rises 240 px, to y 220.8.
  cairo_curve_to(cr, w * 0.38, ground - h * 0.5, w * 0.62, ground - h * 0.5, w * 0.7, ground);
  double dash[] = {14, 12};
  cairo_set_dash(cr, dash, 2, 0);
  setColor(cr, Color::hex(0xffffff, 0.6));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The dash is part of the context's state and would carry over to the strokes of the creature
  // below, so it is switched off first.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_save(cr);
  cairo_translate(cr, w * 0.5 - 120, ground - h * 0.5 - 40);  // all of her below the top edge
  cairo_scale(cr, 12, 12);
  Pose p;
  p.mouth = 1;
  p.armFront = 2.7;
  p.armBack = -2.3;
  p.liftFront = 3;
  p.liftBack = 2;
  drawCreature(cr, CreatureKind::Yelba, p);
  cairo_restore(cr);
}

// One help picture: the region name it is stored under, the creature, and the action word that
// selects scenery, pose and icon. In helpIcon, a word without a branch of its own gets flat ground
// and the walking pose.
struct HelpIcon {
  const char* name;
  CreatureKind who;
  const char* action;
};

Canvas helpIcon(const HelpIcon& h) {
  // a little scene: the creature on its ground, doing its thing, with the action icon;
  // drawn on a 300 x 200 plan and made small enough that the in-game help shows it above its text
  constexpr double size = 0.65;
  return draw(int(300 * size), int(200 * size), [&](cairo_t* cr) {
    cairo_scale(cr, size, size);
    roundedRect(cr, 4, 4, 292, 192, 24);
    fillGradientOutlined(cr, 4, Color::hex(0x2a3a6a), 196, Color::hex(0x4a5a8a), 4);
    cairo_save(cr);
    // The clip trims scenery that starts at x -10 or runs past the bottom to the rounded panel. It
    // lasts until the second of the two restores at the end, so the action icon is drawn free of
    // it.
    roundedRect(cr, 6, 6, 288, 188, 22);
    cairo_clip(cr);
    std::string a = h.action;
    double ground = 150;
    if (a == "dig") {
      drawEarth(cr, {120, ground - 60, 180, 120}, 31);
      drawEarth(cr, {-10, ground, 140, 60}, 32);
    } else if (a == "climb") {
      drawRock(cr, {180, 20, 120, 200}, 33);
      drawVines(cr, {182, 30, 30, 170}, 34);
      drawEarth(cr, {-10, ground, 200, 60}, 35);
    } else if (a == "bridge") {
      drawEarth(cr, {-10, ground, 110, 60}, 36);
      drawEarth(cr, {220, ground, 100, 60}, 37);
      drawSpikes(cr, {100, 175, 120, 25}, 38);
    } else if (a == "jump") {
      drawEarth(cr, {-10, ground, 110, 60}, 39);
      drawEarth(cr, {230, ground, 90, 60}, 40);
    } else if (a == "braids") {
      drawEarth(cr, {-10, 70, 118, 30}, 41);
      drawEarth(cr, {-10, 180, 320, 30}, 42);
    } else {
      drawEarth(cr, {-10, ground, 320, 60}, 43);
    }
    Pose p;
    p.mouth = 1;
    // Defaults that the branches may replace: x is the creature's origin, y the height of its
    // feet. The crate and the lever repeat this 70 in their own offsets, so they have to follow if
    // it changes.
    double x = 70, y = ground, scale = 4;
    if (a == "push") {
      p.lean = 0.22;
      p.armFront = 1.45;
      p.armBack = 1.25;
      p.mouth = 4;
      p.stride = 0.5;
      cairo_save(cr);
      // The crate's origin is 17 creature units to the right, at 70 + 68 = 138. It is drawn before
      // the creature, which therefore overlaps it.
      cairo_translate(cr, 70 + 17 * scale, ground - 20 * scale);
      cairo_scale(cr, scale, scale);
      drawPushable(cr, "pushable_crate");
      cairo_restore(cr);
    } else if (a == "dig") {
      p.claws = 1;
      p.armFront = 1.8;
      p.lean = 0.3;
      p.mouth = 4;
    } else if (a == "climb") {
      p.armFront = 2.6;
      p.armBack = 2.0;
      p.lookUp = 1;
      x = 120;
    } else if (a == "bridge") {
      p.stretch = 1;
      x = 30;
      scale = 2.6;
    } else if (a == "jump") {
      p.armFront = 2.7;
      p.armBack = -2.3;
      p.liftFront = 3;
      x = 120;
      y = 100;
    } else if (a == "braids") {
      // standing at the ledge's edge, braids down to the floor below
      p.braidsDown = 0.55;
      p.squash = 0.9;
      p.armFront = 1;
      p.mouth = 4;
      y = 70;
      scale = 2.4;
      x = 76;
    } else if (a == "switch") {
      p.armFront = 2.4;
      p.lean = 0.12;
      p.mouth = 4;
      cairo_save(cr);
      cairo_translate(cr, 70 + 20 * scale, ground - 20 * scale);
      cairo_scale(cr, scale, scale);
      drawLever(cr, 0.6);
      cairo_restore(cr);
    } else {  // walk
      p.stride = 0.8;
      p.liftBack = 2;
      p.armFront = -0.4;
      p.armBack = 0.4;
    }
    cairo_save(cr);
    // Turns the height of the feet into the origin: at scale 4 on ground 150 that is 150 - 80 =
    // 70. Smaller scales still put the feet on y.
    cairo_translate(cr, x, y - 20 * scale);
    cairo_scale(cr, scale, scale);
    drawCreature(cr, h.who, p);
    cairo_restore(cr);
    cairo_restore(cr);
    // The switch scene borrows the dig icon; the other actions use the icon of their own name.
    std::string icon = a == "switch" ? "dig" : a;
    drawActionIcon(cr, icon == "dig" && a == "switch" ? "dig" : icon, 250, 50, 60);
  });
}

}  // namespace

// The lambdas may hold the font by reference because draw runs them at once. buildInterfacePart
// checks the region names against SCREENS_REGIONS afterwards, so the two have to agree.
void buildScreensAtlas(AtlasBuilder& a, const Options& o) {
  Font title(o.glyphFont);
  a.add("logoQZ", draw(560, 300, [&title](cairo_t* cr) {
          ellipse(cr, 280, 110, 90, 90);
          fillGradientOutlined(cr, 20, Color::hex(0xffe27a), 200, Color::hex(0xf08a24), 8);
          star(cr, 280, 110, 60, 26, 5);
          fillOutlined(cr, Color::hex(0xffffff), 6);
          // Centred under the badge whatever the font's widths.
          cairo_set_font_face(cr, title.face());
          cairo_set_font_size(cr, 88);
          cairo_text_extents_t e;
          cairo_text_extents(cr, "Kestrova", &e);
          // The ink starts x_bearing to the right of the pen, so that is taken off along with half
          // the width. With a width of 400 and a bearing of 5 the pen starts at 75 and the ink
          // covers 80 to 480.
          outlinedText(cr, title, "Kestrova", 88, 280 - e.width / 2 - e.x_bearing, 285, Color::hex(0xffffff), 12);
        }));
  a.add("nube", draw(256, 170, [](cairo_t* cr) { cloud(cr, 10, 10, 236, 150, 1); }));
  a.add("mainBk2", draw(1400, 480, [](cairo_t* cr) {
          drawHills(cr, {0, 60, 1400, 420}, 51, Color::hex(0x2f6b3a), Color::hex(0x1f4a5a));
          drawEarth(cr, {700, 300, 260, 200}, 52);
          drawRock(cr, {960, 220, 200, 280}, 53);
          drawVines(cr, {962, 230, 40, 250}, 54);
          drawEarth(cr, {1160, 330, 260, 170}, 55);
          drawRock(cr, {300, 360, 180, 140}, 56);
          drawEarth(cr, {-20, 400, 340, 100}, 57);
        }));
  a.add("logo", draw(1000, 320, [&title](cairo_t* cr) {
          const std::string word = "Moravels";
          // One colour for each of the word's eight letters, indexed by position; a longer word
          // needs more entries.
          const uint32_t colors[] = {0xb5652b, 0x3b7fd0, 0x4fae4f, 0xd96ab4, 0xf6c42d, 0xb5652b, 0x3b7fd0, 0x4fae4f};
          cairo_set_font_face(cr, title.face());
          cairo_set_font_size(cr, 184);
          double x = 30;
          for (size_t i = 0; i < word.size(); ++i) {
            std::string ch(1, word[i]);
            cairo_text_extents_t e;
            cairo_text_extents(cr, ch.c_str(), &e);
            cairo_save(cr);
            // Moves to the middle of the letter's advance, so that it turns about its own centre.
            // Even letters stand on 240 and lean left, odd ones stand on 226 and lean right.
            cairo_translate(cr, x + e.x_advance / 2, 240 - (i % 2) * 14);
            cairo_rotate(cr, (i % 2 ? 0.06 : -0.06));
            cairo_move_to(cr, -e.x_advance / 2, 0);
            cairo_text_path(cr, ch.c_str());
            setColor(cr, OUTLINE);
            cairo_set_line_width(cr, 22);
            cairo_stroke_preserve(cr);
            Color c = Color::hex(colors[i]);
            // The gradient uses the turned letter's coordinates, from light at 160 above the
            // baseline to the plain colour on it, so it tilts with the letter.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, -160, 0, 0);
            Color l = c.lighter(0.45);
            cairo_pattern_add_color_stop_rgb(g, 0, l.r, l.g, l.b);
            cairo_pattern_add_color_stop_rgb(g, 1, c.r, c.g, c.b);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            cairo_restore(cr);
            x += e.x_advance * 0.98;
          }
        }));
  a.add("brixo", creaturePicture(CreatureKind::Brixo));
  a.add("tolbo", creaturePicture(CreatureKind::Tolbo));
  a.add("yelba", creaturePicture(CreatureKind::Yelba));
  a.add("gurdo", creaturePicture(CreatureKind::Gurdok));
  // the tile frame: the pack picture shows through its window
  auto frame = [](bool selected) {
    return draw(540, 356, [selected](cairo_t* cr) {
      double inset = 0.15 * 356;
      roundedRect(cr, 6, 6, 528, 344, 36);
      roundedRect(cr, inset, inset, 540 - 2 * inset, 356 - 2 * inset, 14);
      // Under the even-odd rule the inner rectangle stays a hole; the default rule would fill it
      // too, as both are traced the same way. The inset of 53.4 leaves a window of 433.2 x 249.2.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      Color c = selected ? Color::hex(0xf6c42d) : Color::hex(0xa86b35);
      fillGradientOutlined(cr, 6, c.lighter(0.35), 350, c.darker(0.15), 6);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      if (selected) {
        for (int i = 0; i < 10; ++i) {
          double t = i / 10.0;
          star(cr, 20 + t * 500, 24, 12, 5, 5);
          star(cr, 20 + t * 500, 332, 12, 5, 5);
        }
        fillOutlined(cr, Color::hex(0xffffff), 2);
      }
    });
  };
  a.add("packBack", frame(false));
  a.add("packBackSelected", frame(true));
  a.add("Pack0", draw(1024, 640, [](cairo_t* cr) { partyScene(cr, 1024, 640); }));
  a.add("Pack1", draw(1024, 640, [](cairo_t* cr) { cliffScene(cr, 1024, 640); }));
  a.add("backgroundBlue", tiledBackground(Color::hex(0x2f78c4), Color::hex(0x3f8ad6), 61));
  a.add("backgroundYellow", tiledBackground(Color::hex(0xe0a830), Color::hex(0xecba48), 62));
  a.add("backgroundGreen", tiledBackground(Color::hex(0x3f9f3a), Color::hex(0x52b24a), 63));
  a.add("backgroundPurple", tiledBackground(Color::hex(0x7a4ab0), Color::hex(0x8a5ac2), 64));
  // Walk and Move of Brixo give the same creature and action, and so do those of Yelba, so each
  // pair is one picture under two region names.
  const HelpIcon icons[] = {
      {"helpGurdokPush", CreatureKind::Gurdok, "push"}, {"helpGurdokDig", CreatureKind::Gurdok, "dig"},
      {"helpGurdokMove", CreatureKind::Gurdok, "walk"}, {"helpTolboPush", CreatureKind::Tolbo, "push"},
      {"helpTolboClimb", CreatureKind::Tolbo, "climb"}, {"helpTolboSwitch", CreatureKind::Tolbo, "switch"},
      {"helpTolboMove", CreatureKind::Tolbo, "walk"},   {"helpBrixoWalk", CreatureKind::Brixo, "walk"},
      {"helpBrixoClimb", CreatureKind::Brixo, "climb"}, {"helpBrixoBridge", CreatureKind::Brixo, "bridge"},
      {"helpBrixoMove", CreatureKind::Brixo, "walk"},   {"helpYelbaWalk", CreatureKind::Yelba, "walk"},
      {"helpYelbaJump", CreatureKind::Yelba, "jump"},   {"helpYelbaBraids", CreatureKind::Yelba, "braids"},
      {"helpYelbaMove", CreatureKind::Yelba, "walk"}};
  for (const auto& h : icons) a.add(h.name, helpIcon(h));
}

void buildModifiersAtlas(AtlasBuilder& a) {
  // Opaque where the terrain is erased: exactly the cells each shape clears, one pixel
  // more on every side and three above (where grass blades poke over an edge), so a cut
  // leaves nothing of the freed cells and bites no further into their neighbours.
  // The hole's cells: its column of three and one each side of the middle.
  a.add("hole", draw(72, 69, [](cairo_t* cr) {
          // A cell is 20 px. The column clears y 5 to 65, and with one pixel at the sides and
          // below and three above it becomes 22 x 64 at (25, 2). The row clears y 25 to 45 and
          // becomes 62 x 24.
          roundedRect(cr, 25, 2, 22, 64, 2);
          roundedRect(cr, 5, 22, 62, 24, 2);
          setColor(cr, Color::hex(0xffffff));
          cairo_fill(cr);
        }));
  // The blast's cells: a shaft of nine with a three-wide top of three rows.
  a.add("cuete", draw(74, 190, [](cairo_t* cr) {
          // By the same sums the shaft grows from 20 x 180 to 22 x 184, and the top from 60 x 60
          // to 62 x 64.
          roundedRect(cr, 27, 4, 22, 184, 2);
          roundedRect(cr, 7, 4, 62, 64, 2);
          setColor(cr, Color::hex(0xffffff));
          cairo_fill(cr);
        }));
}

// Ten dots on a circle of radius 46, clockwise from the top, each larger and more opaque than the
// one before: the first has radius 6 and alpha 0.25, the last 14.1 and 0.925. The last reaches
// 60.1 from the centre plus half its outline, within the 64 available.
Canvas drawWorking() {
  return draw(128, 128, [](cairo_t* cr) {
    for (int i = 0; i < 10; ++i) {
      double a = i * 2 * M_PI / 10;
      double r = 6 + i * 0.9;
      ellipse(cr, 64 + std::sin(a) * 46, 64 - std::cos(a) * 46, r, r);
      fillOutlined(cr, Color::hex(0xffd23f, 0.25 + 0.075 * i), 3, OUTLINE.withAlpha(0.25 + 0.075 * i));
    }
  });
}

namespace {
void requireRegions(const AtlasBuilder& atlas, const std::string& atlasName, std::span<const names::Name> regions) {
  for (names::Name r : regions)
    if (!atlas.hasRegion(std::string(r))) throw std::runtime_error("atlas " + atlasName + " lacks " + std::string(r));
}
}  // namespace

// Builds and checks the three atlases before writing the first, so a missing region throws while
// no atlas has been written. The spinner is a PNG of its own beside them, and a false result from
// writePng becomes an exception.
void buildInterfacePart(const Options& o) {
  std::string dir = o.appDir + "/" + std::string(names::INTERFACE_DIR);
  makeDirs(dir);
  AtlasBuilder interfaz(std::string(names::ATLAS_INTERFAZ), false);
  buildInterfazAtlas(interfaz, o);
  requireRegions(interfaz, "interfaz", names::INTERFAZ_REGIONS);
  requireRegions(interfaz, "interfaz", names::PUSHABLE_IDS);
  AtlasBuilder screens(std::string(names::ATLAS_SCREENS), false);
  buildScreensAtlas(screens, o);
  requireRegions(screens, "screens", names::SCREENS_REGIONS);
  AtlasBuilder modifiers(std::string(names::ATLAS_MODIFIERS), false, 256);
  buildModifiersAtlas(modifiers);
  requireRegions(modifiers, "modifiers", names::MODIFIERS_REGIONS);
  interfaz.write(dir);
  screens.write(dir);
  modifiers.write(dir);
  std::string working = dir + "/" + std::string(names::TEXTURE_WORKING) + ".png";
  if (!writePng(working, drawWorking())) throw std::runtime_error("cannot write " + working);
}

}  // namespace assetgen
