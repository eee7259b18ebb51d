/*
 * Builds the pieces of a cutscene: the JSON timeline that moves its images, and the vector
 * pictures those images show. Chains collect movement segments frame by frame, and the scene
 * writer accepts them only if each fills the whole scene. Pictures are drawn by a callback in
 * scene units, rasterised at the cinematic scale, trimmed and stored in the atlas with an offset
 * that keeps their origin in place. The remaining functions are drawing helpers for such
 * callbacks; they work in the caller's current cairo coordinates, with y growing downwards, so
 * callers position and scale them through the context.
 */
#include "SceneKit.h"

namespace assetgen::scenekit {

nlohmann::json stateJson(const State& s) {
  return {{"x", s.x},           {"y", s.y},         {"scaleX", s.scaleX},
          {"scaleY", s.scaleY}, {"alpha", s.alpha}, {"rotation", s.rotation}};
}

// Each segment starts at the state where the previous one ended, so a chain cannot jump between
// segments. The segment must be stored before now_ moves on, or it would start at its own end.
// Calls can be strung together: to(10, a).to(5, b) gives 15 frames in total, with the second
// segment running from a to b.
Chain& Chain::to(int frames, const State& end, const char* ease) {
  if (frames < 1) throw std::logic_error(name_ + ": a segment shorter than a frame");
  segments_.push_back({frames, ease, now_, end});
  now_ = end;
  frames_ += frames;
  return *this;
}

// Segments keep the order in which they were added, and each carries both its start and its end,
// so a reader need not work out one from the other.
nlohmann::json Chain::toJson(double offsetX, double offsetY) const {
  nlohmann::json chain = nlohmann::json::array();
  for (const Segment& s : segments_)
    chain.push_back({{"frames", s.frames}, {"ease", s.ease}, {"start", stateJson(s.start)}, {"end", stateJson(s.end)}});
  return {{"name", name_},
          {"sequence", sequence_},
          {"plays", false},
          {"initial", stateJson(moved(start_, offsetX, offsetY))},
          {"chain", chain}};
}

// Every chain must last exactly as long as the scene: in a scene of 90 frames, a chain of 60 + 20
// throws, and the message names the chain and both lengths.
nlohmann::json sceneJson(const std::string& cls, int frames, const std::vector<Chain>& images, double offsetX,
                         double offsetY) {
  nlohmann::json list = nlohmann::json::array();
  for (const Chain& c : images) {
    if (c.frames() != frames)
      throw std::logic_error(cls + ": chain " + c.name() + " lasts " + std::to_string(c.frames()) + " frames, not " +
                             std::to_string(frames));
    list.push_back(c.toJson(offsetX, offsetY));
  }
  return {{"class", cls}, {"frames", frames}, {"images", list}};
}

// The four bounds are in scene units around the picture's own origin, so left and top are usually
// negative. They only size the canvas; the stored region is trimmed to the pixels actually drawn.
void addPicture(AtlasBuilder& atlas, const std::string& name, double left, double top, double right, double bottom,
                const std::function<void(cairo_t*)>& draw) {
  const double s = CINEMATIC_ASSETS_SCALE;
  const int pad = 4;
  // Pixel position of the picture's origin on the canvas, rounded up to a whole number so the
  // casts below lose nothing. At a scale of 2, a left of -10 gives 20 + 4 = 24. The padding leaves
  // room for outlines and smoothed edges that spill past the bounds.
  const double ox = std::ceil(-left * s) + pad, oy = std::ceil(-top * s) + pad;
  artkit::Canvas canvas(static_cast<int>(std::ceil((right - left) * s)) + 2 * pad,
                        static_cast<int>(std::ceil((bottom - top) * s)) + 2 * pad);
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  cairo_scale(cr, s, s);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  draw(cr);
  cairo_restore(cr);
  int bx = 0, by = 0, bw = 1, bh = 1;
  if (!canvas.opaqueBounds(bx, by, bw, bh)) throw std::logic_error("picture " + name + " is empty");
  const std::string region = name + "_0000";
  atlas.add(region, canvas.crop(bx, by, bw, bh));
  // The offset is the trimmed corner measured from the origin, in pixels. With the origin at 24
  // and the first drawn column at 6 it is -18, so trimming does not shift the picture on screen.
  atlas.addSequence(name, {{region, 1, bx - static_cast<int>(ox), by - static_cast<int>(oy)}});
}

void creatureAt(cairo_t* cr, artkit::CreatureKind kind, double x, double y, double size, const artkit::Pose& pose) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size, size);
  // Cairo applies the latest transform to points first, so the creature's point (10, 20) lands on
  // (x, y) whatever the size. At size 2 its point (10, 0) falls 40 units above that.
  cairo_translate(cr, -10, -20);
  artkit::drawCreature(cr, kind, pose);
  cairo_restore(cr);
}

// Fills without an outline and uses up the current path, so the shape must be traced again if it
// is needed for a stroke.
void fillPath(cairo_t* cr, const Color& c) {
  artkit::setColor(cr, c);
  cairo_fill(cr);
}

// Expects no path in progress, because cairo_arc would join an existing current point to the
// circle with a line.
void glow(cairo_t* cr, double cx, double cy, double r, const Color& c) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  // Same colour at zero alpha, so the rim fades out without changing hue.
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this releases only the one created
  // here.
  cairo_pattern_destroy(p);
}

// Centred on the origin, with all measures in proportion to the size: at 10 the inner radius is
// 4.5 and the outline 1.4. The small pale star, shifted up and left, is a highlight.
void dizzyStar(cairo_t* cr, double size) {
  artkit::star(cr, 0, 0, size, size * 0.45, 5);
  artkit::fillOutlined(cr, Color::hex(0xffd83a), size * 0.14);
  artkit::star(cr, -size * 0.1, -size * 0.08, size * 0.35, size * 0.16, 5);
  fillPath(cr, Color::hex(0xfff6b8));
}

// The base sits on the origin and the tip at lean times the width. With h 100 and lean 0.5 the
// width is 42 and the outer tip is at (21, -100).
void flame(cairo_t* cr, double h, double lean) {
  const double w = h * 0.42;
  auto tongue = [&](double scale, const Color& c, double line) {
    double hh = h * scale, ww = w * scale;
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -ww * 1.1, 0, -ww, -hh * 0.45, -ww * 0.35, -hh * 0.7);
    cairo_curve_to(cr, -ww * 0.1, -hh * 0.85, lean * ww - ww * 0.1, -hh * 0.9, lean * ww, -hh);
    cairo_curve_to(cr, ww * 0.6, -hh * 0.75, ww * 1.05, -hh * 0.45, ww * 0.9, -hh * 0.2);
    cairo_curve_to(cr, ww * 0.8, 0, ww * 0.5, 0, 0, 0);
    cairo_close_path(cr);
    if (line > 0)
      artkit::fillOutlined(cr, c, line);
    else
      fillPath(cr, c);
  };
  // Largest tongue first, since each smaller one is painted over it. Only this one gets an
  // outline; a line width of 0 selects the plain fill.
  tongue(1, Color::hex(0xf2661f), h * 0.035);
  cairo_save(cr);
  cairo_translate(cr, 0, -h * 0.02);
  tongue(0.7, Color::hex(0xffa629), 0);
  tongue(0.42, Color::hex(0xffe46b), 0);
  cairo_restore(cr);
}

// Centred on the origin, with floorY measured from that centre, so the wall is floorY + halfH
// high.
void room(cairo_t* cr, double halfW, double halfH, double floorY, const Color& wall) {
  cairo_save(cr);
  cairo_rectangle(cr, -halfW, -halfH, 2 * halfW, 2 * halfH);
  // A cairo clip can only shrink, so the surrounding save and restore are what lift it again. It
  // also cuts the last wall stripe: with halfW 100 the stripe at 80 would reach 106.
  cairo_clip(cr);
  cairo_rectangle(cr, -halfW, -halfH, 2 * halfW, floorY + halfH);
  artkit::setColor(cr, wall);
  cairo_fill(cr);
  for (double x = -halfW; x < halfW; x += 60) {
    cairo_rectangle(cr, x, -halfH, 26, floorY + halfH);
    fillPath(cr, wall.lighter(0.08));
  }
  cairo_rectangle(cr, -halfW, floorY - 14, 2 * halfW, 14);
  fillPath(cr, Color::hex(0x7a4a2a));
  cairo_rectangle(cr, -halfW, floorY, 2 * halfW, halfH - floorY);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, floorY, 0, halfH);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.40, 0.22);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.27, 0.14);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  for (double y = floorY + 18; y < halfH; y += 22)
    artkit::strokeLine(cr, -halfW, y, halfW, y, 1.5, Color::hex(0x5a3418, 0.5));
  cairo_restore(cr);
}

void bunting(cairo_t* cr, double x0, double x1, double y, double sag) {
  const Color flags[] = {Color::hex(0xe8433a), Color::hex(0xf6c33b), Color::hex(0x3fa7d6), Color::hex(0x6cc04a),
                         Color::hex(0xd96ab4)};
  // The term 4t(1 - t) is 0 at both ends and 1 in the middle, so the rope hangs exactly sag below
  // y there.
  auto rope = [&](double t) { return std::pair{x0 + (x1 - x0) * t, y + sag * 4 * t * (1 - t)}; };
  cairo_move_to(cr, x0, y);
  // A cubic curve reaches three quarters of its control points' depth at the middle, so 1.33 times
  // the sag brings the drawn rope onto the parabola that places the flags.
  cairo_curve_to(cr, x0 + (x1 - x0) / 3, y + sag * 1.33, x0 + 2 * (x1 - x0) / 3, y + sag * 1.33, x1, y);
  artkit::setColor(cr, Color::hex(0x6b4a2e));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // One flag per 46 units: a span of 230 carries 5, and one under 46 shows only the rope. Each
  // flag covers the middle 70 percent of its share, which leaves gaps between neighbours.
  int n = static_cast<int>((x1 - x0) / 46);
  for (int i = 0; i < n; ++i) {
    auto [ax, ay] = rope((i + 0.15) / n);
    auto [bx, by] = rope((i + 0.85) / n);
    artkit::polygon(cr, {{ax, ay}, {bx, by}, {(ax + bx) / 2, (ay + by) / 2 + 34}});
    artkit::fillOutlined(cr, flags[i % 5], 2);
  }
}

void window(cairo_t* cr, double x, double y, double w, double h, bool night) {
  artkit::roundedRect(cr, x, y, w, h, 6);
  artkit::fillGradientOutlined(cr, y, night ? Color::hex(0x1c2452) : Color::hex(0x8fd3f4), y + h,
                               night ? Color::hex(0x3b3f7a) : Color::hex(0xd8f1fb), 4);
  if (night) {
    // The fixed seed gives the same sky on each run. The stars come before the bars, so a bar
    // covers any star behind it.
    artkit::ArtRandom r(7);
    for (int i = 0; i < 9; ++i) {
      const double sx = x + r.uniform(8, w - 8);  // in order: arguments are evaluated in any
      const double sy = y + r.uniform(8, h - 8);
      artkit::ellipse(cr, sx, sy, 1.6, 1.6);
      fillPath(cr, Color::hex(0xfff7c8));
    }
  }
  artkit::strokeLine(cr, x + w / 2, y, x + w / 2, y + h, 5, Color::hex(0x7a4a2a));
  artkit::strokeLine(cr, x, y + h / 2, x + w, y + h / 2, 5, Color::hex(0x7a4a2a));
  // The sill lies below the given height and reaches 10 units past either side, so a window takes
  // up more room than w by h.
  cairo_rectangle(cr, x - 10, y + h, w + 20, 10);
  artkit::fillOutlined(cr, Color::hex(0x9c6a3c), 2);
}

namespace {

// The grandmother's colours, the same in every cutscene that shows her.
const Color ABUELA_SKIN = Color::hex(0xf0c3a0);
const Color ABUELA_HAIR = Color::hex(0xd4d2cc);
const Color ABUELA_SKIRT = Color::hex(0x8f2f3a);
const Color ABUELA_BLOUSE = Color::hex(0xe9b55a);
const Color ABUELA_SHAWL = Color::hex(0xd8662a);
constexpr double ABUELA_LINE = 1.3;  // outline width

// Her heights in a pose; seated, the lap spreads the skirt wider.
struct AbuelaFigure {
  // Heights are negative because the feet stand at y = 0; hem and waist are half-widths. Standing
  // gives hip -50, neck -76 and head -87, while sitting gives -30, -56 and -67. Members are
  // initialised in the order declared here, and neck needs hip just as headY needs neck, so that
  // order must stay.
  double hip, neck, headY, hem, waist;
  explicit AbuelaFigure(const AbuelaPose& p)
      : hip(p.sitting ? -30 : -50),
        neck(hip - 26),
        headY(neck - 11),
        hem(p.sitting ? 34 : 24),
        waist(p.sitting ? 20 : 13) {}
};

void abuelaSkirt(cairo_t* cr, const AbuelaFigure& f) {
  const double hip = f.hip, hem = f.hem, waist = f.waist;
  // down to the ankles
  cairo_move_to(cr, -waist, hip);
  cairo_curve_to(cr, -waist - 4, hip + 15, -hem, -12, -hem, -4);
  cairo_curve_to(cr, -hem * 0.5, -1, hem * 0.5, -1, hem, -4);
  cairo_curve_to(cr, hem, -12, waist + 4, hip + 15, waist, hip);
  cairo_close_path(cr);
  artkit::fillGradientOutlined(cr, hip, ABUELA_SKIRT.lighter(0.1), 0, ABUELA_SKIRT.darker(0.15), ABUELA_LINE);
  // a hem band and a few folds
  cairo_move_to(cr, -hem + 1, -9);
  cairo_curve_to(cr, -hem * 0.5, -6, hem * 0.5, -6, hem - 1, -9);
  artkit::setColor(cr, Color::hex(0xf2d27a));
  cairo_set_line_width(cr, 2.2);
  cairo_stroke(cr);
  for (double fx : {-0.45, 0.0, 0.45}) {
    cairo_move_to(cr, fx * waist, hip + 6);
    cairo_line_to(cr, fx * hem * 0.95, -12);
    artkit::setColor(cr, ABUELA_SKIRT.darker(0.3));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  // shoes peeping out
  for (double sx : {-7.0, 7.0}) {
    ellipse(cr, sx, -1.5, 5.5, 2.6);
    fillOutlined(cr, Color::hex(0x3d2418), ABUELA_LINE);
  }
}

// The lower edge goes one unit past the hip, overlapping the skirt painted before it so no gap
// opens at the waist.
void abuelaBlouse(cairo_t* cr, const AbuelaFigure& f) {
  const double hip = f.hip, neck = f.neck, waist = f.waist;
  cairo_move_to(cr, -12, neck + 1);
  cairo_curve_to(cr, -17, neck + 8, -15, hip - 4, -waist + 1, hip + 1);
  cairo_line_to(cr, waist - 1, hip + 1);
  cairo_curve_to(cr, 15, hip - 4, 17, neck + 8, 12, neck + 1);
  cairo_close_path(cr);
  fillOutlined(cr, ABUELA_BLOUSE, ABUELA_LINE);
}

// A side of -1 or 1 mirrors the arm. The pose sets the elbow (ex, ey) and the hand (hx, hy)
// relative to the shoulder (sx, sy), so the arms follow the body when she sits.
void abuelaArm(cairo_t* cr, const AbuelaPose& p, const AbuelaFigure& f, double side) {
  const double neck = f.neck;
  double sx = side * 14, sy = neck + 6;
  double ex, ey, hx, hy;
  switch (p.arms) {
    case AbuelaArms::Folded:
      ex = side * 15;
      ey = sy + 14;
      hx = side * 4;
      hy = sy + 17;
      break;
    case AbuelaArms::Out:
      ex = side * 24;
      ey = sy + 10;
      hx = side * 30;
      hy = sy + 2;
      break;
    case AbuelaArms::Fists:
      ex = side * 25;
      ey = sy + 4;
      hx = side * 22;
      hy = sy - 10;
      break;
    case AbuelaArms::Offer:
    // Unlisted values share this pose, so elbow and hand are set on each path.
    default:
      ex = side * 16;
      ey = sy + 13;
      hx = side * 22;
      hy = sy + 10;
      break;
  }
  cairo_move_to(cr, sx, sy);
  cairo_line_to(cr, ex, ey);
  cairo_line_to(cr, hx, hy);
  artkit::setColor(cr, artkit::OUTLINE);
  // The wide dark stroke leaves a border round the sleeve: 8.6 is the sleeve's 6 plus 1.3 on
  // either side, matching ABUELA_LINE. The path is preserved for the second stroke.
  cairo_set_line_width(cr, 8.6);
  cairo_stroke_preserve(cr);
  artkit::setColor(cr, ABUELA_BLOUSE.darker(0.08));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  ellipse(cr, hx, hy, 3.6, 3.6);
  fillOutlined(cr, ABUELA_SKIN, ABUELA_LINE);
}

// The shawl: a triangle over the shoulders, knotted in front, with fringe.
void abuelaShawl(cairo_t* cr, const AbuelaFigure& f) {
  const double neck = f.neck;
  cairo_move_to(cr, -17, neck + 3);
  cairo_curve_to(cr, -19, neck + 14, -10, neck + 22, 0, neck + 26);
  cairo_curve_to(cr, 10, neck + 22, 19, neck + 14, 17, neck + 3);
  cairo_curve_to(cr, 9, neck - 2, -9, neck - 2, -17, neck + 3);
  cairo_close_path(cr);
  fillOutlined(cr, ABUELA_SHAWL, ABUELA_LINE);
  // Nine strands follow the lower edge, starting at neck + 24 in the middle and neck + 12 at the
  // ends.
  for (int i = -4; i <= 4; ++i) {
    double t = i / 4.0;
    double x = t * 15, y = neck + 24 - std::abs(t) * 12;
    artkit::strokeLine(cr, x, y, x * 1.05, y + 3.5, 1, ABUELA_SHAWL.darker(0.25));
  }
  for (int i = 0; i < 5; ++i) {
    ellipse(cr, -9 + i * 4.5, neck + 9 + (i % 2) * 4, 1.1, 1.1);
    fillPath(cr, Color::hex(0xf7e2a0));
  }
  ellipse(cr, 0, neck + 4, 3, 2.4);  // the knot
  fillOutlined(cr, ABUELA_SHAWL.darker(0.1), ABUELA_LINE * 0.8);
}

// Painted back to front: the face covers the bottom of the bun, the hair covers the top of the
// face, and the glasses go over the eyes.
void abuelaHead(cairo_t* cr, const AbuelaPose& p, const AbuelaFigure& f) {
  const double headY = f.headY;
  // head: bun on top, grey hair round a kind face
  ellipse(cr, 0, headY - 13, 6.5, 5.5);
  fillOutlined(cr, ABUELA_HAIR, ABUELA_LINE);
  artkit::strokeLine(cr, -5, headY - 12, 5, headY - 14, 0.8, ABUELA_HAIR.darker(0.25));
  ellipse(cr, 0, headY, 11.5, 12);
  fillOutlined(cr, ABUELA_SKIN, ABUELA_LINE);
  cairo_move_to(cr, -12, headY + 2);
  cairo_curve_to(cr, -13, headY - 10, -6, headY - 12.5, 0, headY - 12.5);
  cairo_curve_to(cr, 6, headY - 12.5, 13, headY - 10, 12, headY + 2);
  cairo_curve_to(cr, 9, headY - 6, 3, headY - 8, 0, headY - 6);
  cairo_curve_to(cr, -3, headY - 8, -9, headY - 6, -12, headY + 2);
  cairo_close_path(cr);
  fillOutlined(cr, ABUELA_HAIR, ABUELA_LINE);
  // cheeks, eyes behind round glasses, nose, mouth
  for (double sx : {-6.5, 6.5}) {
    ellipse(cr, sx, headY + 5, 2.6, 1.8);
    fillPath(cr, Color::hex(0xe88a7a, 0.7));
  }
  for (double sx : {-4.6, 4.6}) {
    // Openness scales the height of the eye; at 0.3 or less a curved lid replaces it, so a blink
    // never shrinks to a speck.
    if (p.eyes > 0.3) {
      ellipse(cr, sx, headY + 0.5, 1.1, 1.3 * p.eyes);
      fillPath(cr, artkit::OUTLINE);
    } else {
      cairo_move_to(cr, sx - 1.8, headY + 0.5);
      cairo_curve_to(cr, sx - 0.6, headY + 1.6, sx + 0.6, headY + 1.6, sx + 1.8, headY + 0.5);
      artkit::setColor(cr, artkit::OUTLINE);
      cairo_set_line_width(cr, 0.9);
      cairo_stroke(cr);
    }
    ellipse(cr, sx, headY + 0.5, 3.6, 3.3);
    artkit::setColor(cr, Color::hex(0xffffff, 0.25));
    cairo_fill_preserve(cr);
    artkit::setColor(cr, Color::hex(0x5a3a22));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
  artkit::strokeLine(cr, -1, headY, 1, headY, 0.9, Color::hex(0x5a3a22));
  ellipse(cr, 0, headY + 3.6, 1.5, 1.3);
  fillPath(cr, ABUELA_SKIN.darker(0.15));
  // Colour and width for the two stroked mouths; the open one passes its own to fillOutlined.
  artkit::setColor(cr, artkit::OUTLINE);
  cairo_set_line_width(cr, 0.9);
  // 1 is an open mouth and 2 a straight line; any other value gives the closed smile.
  if (p.mouth == 1) {
    cairo_move_to(cr, -3.5, headY + 6);
    cairo_curve_to(cr, -2, headY + 10, 2, headY + 10, 3.5, headY + 6);
    cairo_close_path(cr);
    fillOutlined(cr, Color::hex(0x9a3a3a), 0.8);
  } else if (p.mouth == 2) {
    cairo_move_to(cr, -3.5, headY + 7.5);
    cairo_line_to(cr, 3.5, headY + 7.5);
    cairo_stroke(cr);
  } else {
    cairo_move_to(cr, -3, headY + 6.5);
    cairo_curve_to(cr, -1.5, headY + 8.2, 1.5, headY + 8.2, 3, headY + 6.5);
    cairo_stroke(cr);
  }
}

}  // namespace

// Her feet rest on the origin in both poses, so the caller places her by the floor. Folded arms go
// over the shawl; in the other poses the shawl comes later and hides the tops of the sleeves. The
// head is last, above the shawl's upper edge.
void drawAbuela(cairo_t* cr, const AbuelaPose& p) {
  const AbuelaFigure f(p);
  cairo_save(cr);
  abuelaSkirt(cr, f);
  abuelaBlouse(cr, f);
  if (p.arms == AbuelaArms::Folded) {
    abuelaShawl(cr, f);
    abuelaArm(cr, p, f, -1);
    abuelaArm(cr, p, f, 1);
  } else {
    abuelaArm(cr, p, f, -1);
    abuelaArm(cr, p, f, 1);
    abuelaShawl(cr, f);
  }
  abuelaHead(cr, p, f);
  cairo_restore(cr);
}

}  // namespace assetgen::scenekit
