// The second pack's closing cutscene: the grandmother rocking, gathering her
// strength, a fire flaring up over her and the creatures, and a cake.
#include "Cinematics.h"
#include "SceneKit.h"

namespace assetgen {

namespace {

using namespace scenekit;

// Draws and animates a four-scene cutscene in the same way as the second pack's opening: drawArt
// puts named pictures into the atlas, and each scene function lays out chains of timed moves that
// refer to them by name. Every scene lists its backdrop last. Some pictures serve more than one
// chain, so changing one can alter another image or even another scene. The helpers share names
// with those of the opening cutscene but live in an unnamed namespace, so the two sets do not
// clash.
constexpr int SCENE1_FRAMES = 152, SCENE2_FRAMES = 136, SCENE3_FRAMES = 195, SCENE4_FRAMES = 300;

// ---- art --------------------------------------------------------------------

const Color WOOD = Color::hex(0x8a5a32);

void fireplace(cairo_t* cr, double cx, double floorY) {
  cairo_rectangle(cr, cx - 120, floorY - 190, 240, 190);
  fillOutlined(cr, Color::hex(0xb0563a), 3);
  // The brick joints run across the whole chimney; the dark opening is painted over them
  // afterwards and clears its own space.
  for (double y = floorY - 170; y < floorY; y += 24)
    strokeLine(cr, cx - 118, y, cx + 118, y, 1.5, Color::hex(0x7a3424, 0.6));
  artkit::roundedRect(cr, cx - 75, floorY - 120, 150, 120, 40);
  fillOutlined(cr, Color::hex(0x2a1a14), 3);
  glow(cr, cx, floorY - 30, 70, Color::hex(0xff9a3a, 0.7));
  cairo_save(cr);
  cairo_translate(cr, cx, floorY - 10);
  flame(cr, 60);
  cairo_restore(cr);
  // The mantelpiece is 20 wider than the chimney on each side and overlaps its upper edge by 3,
  // which hides the seam.
  cairo_rectangle(cr, cx - 140, floorY - 205, 280, 18);
  fillOutlined(cr, WOOD, 3);
}

void livingRoom(cairo_t* cr) {
  room(cr, 410, 235, 140, Color::hex(0xd98c5f));
  window(cr, -330, -160, 140, 130, true);
  fireplace(cr, 170, 140);
  // a picture frame and a rug
  artkit::roundedRect(cr, 120, -190, 100, 70, 4);
  fillOutlined(cr, Color::hex(0xf2d27a), 4);
  ellipse(cr, 170, -155, 22, 18);
  fillPath(cr, Color::hex(0x7cc04a));
  // Two ellipses around one centre make the rug; the smaller one leaves the darker one showing as
  // a border.
  ellipse(cr, -20, 200, 230, 30);
  fillOutlined(cr, Color::hex(0x9c3a4a), 3);
  ellipse(cr, -20, 200, 190, 20);
  fillPath(cr, Color::hex(0xc85a5a));
}

// Seated in her rocking chair; the origin is the middle of the rockers,
// where the chair turns as it rocks.
void rockingAbuela(cairo_t* cr) {
  cairo_save(cr);
  // Everything below is in the grandmother's own units, line widths included, so a width of 4
  // comes out as 12.8. The chair is drawn first because she has to cover its back.
  cairo_scale(cr, 3.2, 3.2);
  // the chair's back rises behind her
  artkit::roundedRect(cr, -26, -104, 52, 80, 12);
  fillOutlined(cr, WOOD, 1.4);
  for (double x : {-13.0, 0.0, 13.0}) strokeLine(cr, x, -96, x, -30, 3, WOOD.darker(0.25));
  for (double x : {-24.0, 24.0}) strokeLine(cr, x, -30, x * 1.1, -4, 3.5, WOOD.darker(0.1));
  cairo_move_to(cr, -42, -10);
  cairo_curve_to(cr, -20, 2, 20, 2, 42, -10);
  artkit::setColor(cr, artkit::OUTLINE);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  artkit::setColor(cr, WOOD);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // She is raised by 4 so that she sits above the rockers and not on the point the chair turns
  // about.
  cairo_translate(cr, 0, -4);
  drawAbuela(cr, {true, AbuelaArms::Folded, 0, 0});
  cairo_restore(cr);
}

// Lines of effort beside a raised fist; the origin is the inner end.
void forceLines(cairo_t* cr) {
  for (int i = -1; i <= 1; ++i) {
    // The three lines fan out to the left only, around the angle pi. The right-hand set is made in
    // scene2 by mirroring this picture.
    double a = M_PI + i * 0.45;
    double x0 = std::cos(a) * 8, y0 = std::sin(a) * 8, x1 = std::cos(a) * 46, y1 = std::sin(a) * 46;
    strokeLine(cr, x0, y0, x1, y1, 9, artkit::OUTLINE);
    strokeLine(cr, x0, y0, x1, y1, 5, Color::hex(0xffe14a));
  }
}

void parlour(cairo_t* cr) {
  room(cr, 455, 240, 150, Color::hex(0xc98a6a));
  window(cr, -380, -170, 150, 140, true);
  window(cr, 250, -170, 150, 140, true);
  bunting(cr, -455, 455, -225, 30);
}

void vase(cairo_t* cr) {
  for (int i = 0; i < 3; ++i) {
    double a = -0.5 + i * 0.5;
    // The stems start at -100, below the rim at -110, so the vase painted later hides their ends.
    // The blossoms come out at about (-24, -153), (0, -160) and (24, -153).
    strokeLine(cr, 0, -100, std::sin(a) * 50, -100 - std::cos(a) * 60, 3, Color::hex(0x4a7a2a));
    artkit::star(cr, std::sin(a) * 50, -100 - std::cos(a) * 60, 14, 7, 6);
    fillOutlined(cr, Color::hex(i == 1 ? 0xf6c33b : 0xe8433a), 2);
  }
  cairo_move_to(cr, -16, -110);
  cairo_curve_to(cr, -12, -80, -46, -70, -40, -30);
  cairo_curve_to(cr, -36, -6, -20, 0, 0, 0);
  cairo_curve_to(cr, 20, 0, 36, -6, 40, -30);
  cairo_curve_to(cr, 46, -70, 12, -80, 16, -110);
  cairo_close_path(cr);
  artkit::fillGradientOutlined(cr, -110, Color::hex(0xd9773a), 0, Color::hex(0xa04a22), 3);
  cairo_move_to(cr, -40, -45);
  cairo_curve_to(cr, -14, -35, 14, -35, 40, -45);
  artkit::setColor(cr, Color::hex(0xf2d27a));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void bigFire(cairo_t* cr) {
  glow(cr, 0, -55, 90, Color::hex(0xffb040, 0.6));
  flame(cr, 130, 0.2);
}

// The four creatures side by side, glad; origin at the middle of their feet.
void gladGroup(cairo_t* cr) {
  const CreatureKind kinds[] = {CreatureKind::Yelba, CreatureKind::Tolbo, CreatureKind::Gurdok, CreatureKind::Brixo};
  for (int i = 0; i < 4; ++i) {
    Pose p;
    p.mouth = 1;
    p.armFront = 2.4;
    p.armBack = -0.8;
    p.lookUp = 1;
    // The four stand at -135, -45, 45 and 135, evenly about the origin.
    creatureAt(cr, kinds[i], (i - 1.5) * 90, 0, 3.4, p);
  }
}

void cake(cairo_t* cr) {
  auto tier = [&](double w, double top, double h, const Color& c) {
    artkit::roundedRect(cr, -w / 2, top, w, h, 10);
    artkit::fillGradientOutlined(cr, top, c.lighter(0.15), top + h, c.darker(0.1), 3.5);
    // icing drips along the top
    cairo_move_to(cr, -w / 2 + 4, top + 4);
    for (int i = 0; i < 8; ++i) {
      // Each of the eight drips takes an equal share of the width less 8. On the lower tier of 260
      // that is 31.5, with the first drip hanging at x = -110.25. Each pair of curves ends where
      // the next begins, so the edge has no breaks.
      double x = -w / 2 + 4 + (w - 8) * (i + 0.5) / 8;
      cairo_curve_to(cr, x - 6, top + 4, x - 4, top + 22, x, top + 22);
      cairo_curve_to(cr, x + 4, top + 22, x + 6, top + 4, -w / 2 + 4 + (w - 8) * (i + 1) / 8, top + 4);
    }
    cairo_line_to(cr, w / 2 - 4, top);
    cairo_line_to(cr, -w / 2 + 4, top);
    cairo_close_path(cr);
    fillPath(cr, Color::hex(0xfff6f0));
  };
  ellipse(cr, 0, 100, 170, 22);
  fillOutlined(cr, Color::hex(0xf2f2f2), 3);
  tier(260, 20, 80, Color::hex(0xf08aa8));
  // The upper tier ends at -50 + 70 = 20, exactly where the lower one starts, and the candles end
  // on its top at -50. Changing one height means moving whatever stands on it.
  tier(180, -50, 70, Color::hex(0xf6c33b));
  for (int i = 0; i < 5; ++i) {
    double x = -60 + i * 30;
    cairo_rectangle(cr, x - 5, -90, 10, 40);
    fillOutlined(cr, i % 2 ? Color::hex(0x3fa7d6) : Color::hex(0xffffff), 2);
    cairo_save(cr);
    cairo_translate(cr, x, -92);
    flame(cr, 26);
    cairo_restore(cr);
  }
  for (int i = 0; i < 7; ++i) {
    ellipse(cr, -105 + i * 35, 70, 6, 6);
    fillOutlined(cr, Color::hex(0xe8433a), 2);
  }
}

void partyTable(cairo_t* cr) {
  room(cr, 455, 260, 60, Color::hex(0xe7a56a));
  window(cr, -360, -200, 170, 150, true);
  // the tablecloth fills the lower part of the view
  cairo_rectangle(cr, -455, 40, 910, 220);
  artkit::fillGradientOutlined(cr, 40, Color::hex(0xf7f1e3), 260, Color::hex(0xe4d8c0), 3);
  // Stripes of 35 with gaps of 35; the last starts at 400 and ends at 435, within the cloth. They
  // are a quarter opaque, so the cloth's shading shows through.
  for (double x = -440; x < 455; x += 70) {
    cairo_rectangle(cr, x, 40, 35, 220);
    fillPath(cr, Color::hex(0xe8433a, 0.25));
  }
  for (double x : {-300.0, 300.0}) {
    ellipse(cr, x, 120, 60, 16);
    fillOutlined(cr, Color::hex(0xffffff), 3);
  }
}

// The grandmother on her own, `size` times her drawn height.
void standingAbuela(AtlasBuilder& a, const std::string& name, double size, const AbuelaPose& pose) {
  // The box grows with `size`, so it keeps fitting: at 3.6 it runs from -396 to 7.2 in height. The
  // lambda holds its own copies of `size` and `pose`.
  addPicture(a, name, -38 * size, -110 * size, 38 * size, 2 * size, [size, pose](cairo_t* cr) {
    cairo_scale(cr, size, size);
    drawAbuela(cr, pose);
  });
}

void drawArt(AtlasBuilder& a) {
  addPicture(a, "scene1_abuelita", -140, -360, 140, 6, rockingAbuela);
  addPicture(a, "scene1_fondo", -410, -235, 410, 235, livingRoom);
  addPicture(a, "scene2_fuerza", -52, -30, 4, 30, forceLines);
  standingAbuela(a, "scene2_abuela", 3.6, {false, AbuelaArms::Fists, 2, 0});
  addPicture(a, "scene2_bg", -455, -240, 455, 240, parlour);
  addPicture(a, "scene3_jarron", -60, -180, 60, 4, vase);
  addPicture(a, "scene3_fuego", -70, -140, 70, 4, bigFire);
  standingAbuela(a, "scene3_abuela", 3, {false, AbuelaArms::Out, 1, 1});
  addPicture(a, "scene3_moravels", -200, -140, 200, 6, gladGroup);
  addPicture(a, "scene4_pastel", -175, -130, 175, 126, cake);
  addPicture(a, "scene4_bg", -455, -260, 455, 260, partyTable);
}

// ---- motion -----------------------------------------------------------------

nlohmann::json scene1() {
  const State upright = at(400, 420);
  Chain abuelita("scene1_abuelita", "scene1_abuelita", upright);
  // Each pass is one rock to the side and back, and the passes get quicker: 60, 40 and 24 frames.
  // That makes 124 of the scene's 152, and she stays upright for the rest.
  for (int frames : {30, 20, 12}) abuelita.to(frames, turned(upright, -0.2)).to(frames, upright);
  abuelita.holdUntil(SCENE1_FRAMES);
  Chain bg("scene1_fondo", "scene1_fondo", at(400, 225));
  bg.hold(76).holdUntil(SCENE1_FRAMES);
  return sceneJson("Scene1", SCENE1_FRAMES, {abuelita, bg}, 8, 10);
}

// Quick back and forth between two places, ending at the first.
Chain shaking(const std::string& name, State first, State second, int frames) {
  Chain c(name, "scene2_fuerza", first);
  // Seven round trips take 14 times `frames`, so 112 for the left lines and 98 for the right. Both
  // the picture and the final hold are those of scene 2, so this helper is of no use to other
  // scenes as it stands.
  for (int i = 0; i < 7; ++i) c.to(frames, second).to(frames, first);
  return c.holdUntil(SCENE2_FRAMES);
}

nlohmann::json scene2() {
  Chain left = shaking("scene2_fuerza", at(292, 150, 1, -0.12), at(280, 143), 8);
  // A horizontal scale of -1 turns the left-hand lines into right-hand ones. The two sets lie 108
  // to either side of x = 400, and each shifts 12 outwards and 7 up; their differing speeds keep
  // them from beating together.
  State right = scaled(at(508, 150, 1, 0.12), -1, 1);
  Chain mirrored = shaking("scene2_fuerza2", right, moved(right, 12, -7), 7);
  const State still = at(400, 430);
  Chain abuela("scene2_abuela", "scene2_abuela", still);
  // She crouches, wide and low, then shoots up, thin and tall with a slight tilt, and comes back
  // to rest after 64 frames.
  abuela.to(30, scaled(still, 1.1, 0.86)).to(14, turned(scaled(still, 0.92, 1.14), 0.08)).to(20, still);
  abuela.holdUntil(SCENE2_FRAMES);
  Chain bg("scene2_bg", "scene2_bg", at(400, 225));
  bg.holdUntil(SCENE2_FRAMES);
  return sceneJson("Scene2", SCENE2_FRAMES, {left, mirrored, abuela, bg}, -10, 8);
}

nlohmann::json scene3() {
  Chain jar("scene3_jarron", "scene3_jarron", at(55, 445));
  jar.holdUntil(SCENE3_FRAMES);
  const State lit = at(400, 200);
  Chain fire("scene3_fuego", "scene3_fuego", at(1000, 200));
  // The fire waits out of view at x = 1000 for 140 frames, jumps into place, flares to 1.6 by 1.8
  // and sinks back by frame 166. It breaks out 10 frames before the slow drift of the others ends.
  fire.hold(140).cut(lit).to(12, scaled(lit, 1.6, 1.8)).to(14, lit).holdUntil(SCENE3_FRAMES);
  Chain abuela("scene3_abuela", "scene3_abuela", at(590, 440));
  // Over the same 150 frames the grandmother moves 65, the creatures 45 and the backdrop 20, so
  // the nearer things slide faster.
  abuela.to(150, at(525, 440)).holdUntil(SCENE3_FRAMES);
  Chain group("scene3_moravels", "scene3_moravels", at(340, 440));
  group.to(150, at(295, 440)).holdUntil(SCENE3_FRAMES);
  // The backdrop is the parlour drawn for scene 2, shown under another image name.
  Chain bg("scene3_bg", "scene2_bg", at(400, 225));
  bg.to(150, at(380, 225)).holdUntil(SCENE3_FRAMES);
  return sceneJson("Scene3", SCENE3_FRAMES, {jar, fire, abuela, group, bg}, 6, -10);
}

nlohmann::json scene4() {
  Chain cakeChain("scene4_pastel", "scene4_pastel", at(370, 210, 1.5));
  // The view draws back: the cake shrinks from 1.5 to 0.97 while the room goes only from 1.08 to
  // 0.96. Both come to rest at frame 180, so a change to one timing needs the same change in the
  // other.
  cakeChain.to(140, at(415, 215, 1.04)).to(20, at(420, 215, 1)).to(20, at(420, 215, 0.97)).holdUntil(SCENE4_FRAMES);
  Chain bg("scene4_bg", "scene4_bg", at(400, 225, 1.08));
  // At 0.96 and centred on (420, 240) the backdrop still spans about -17 to 857 across and -10 to
  // 490 down. A smaller scale or a larger shift would soon bring its edge into view.
  bg.to(180, at(420, 240, 0.96)).hold(60).holdUntil(SCENE4_FRAMES);
  return sceneJson("Scene4", SCENE4_FRAMES, {cakeChain, bg}, -6, 12);
}

}  // namespace

nlohmann::json buildPack3Level4(AtlasBuilder& atlas) {
  // This must run for its effect on the atlas; the JSON returned below carries the motion and the
  // picture names.
  drawArt(atlas);
  return {{"scenes", {scene1(), scene2(), scene3(), scene4()}}};
}

}  // namespace assetgen
