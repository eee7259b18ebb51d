// Helpers the second pack's cutscenes share: single-frame pictures drawn in
// stage units, image chains written as scene tables, and the grandmother.
#pragma once

#include <cairo.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "AtlasBuilder.h"
#include "Cinematics.h"
#include "artkit/Canvas.h"
#include "artkit/Creatures.h"

namespace assetgen::scenekit {

using artkit::Color;
using artkit::CreatureKind;
using artkit::ellipse;
using artkit::fillOutlined;
using artkit::Pose;
using artkit::strokeLine;

// One keyframe of an image, in stage units.
struct State {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, alpha = 1, rotation = 0;
  bool operator==(const State&) const = default;
};

inline State at(double x, double y, double scale = 1, double rotation = 0) { return {x, y, scale, scale, 1, rotation}; }

inline State moved(State s, double dx, double dy) {
  s.x += dx;
  s.y += dy;
  return s;
}

inline State scaled(State s, double sx, double sy) {
  s.scaleX = sx;
  s.scaleY = sy;
  return s;
}

inline State turned(State s, double rotation) {
  s.rotation = rotation;
  return s;
}

nlohmann::json stateJson(const State& s);

// The chain of one scene image; every segment starts where the last ended.
class Chain {
 public:
  Chain(std::string name, std::string sequence, State start)
      : name_(std::move(name)), sequence_(std::move(sequence)), start_(start), now_(start) {}

  Chain& to(int frames, const State& end, const char* ease = "linear");
  Chain& hold(int frames) { return to(frames, now_); }
  Chain& cut(const State& end) { return to(1, end); }
  // Holds to the given total length.
  Chain& holdUntil(int total) { return hold(total - frames_); }

  int frames() const { return frames_; }
  const State& now() const { return now_; }

  // The initial state stands off the first start by the scene's offset.
  nlohmann::json toJson(double offsetX, double offsetY) const;
  const std::string& name() const { return name_; }

 private:
  struct Segment {
    int frames;
    std::string ease;
    State start, end;
  };
  std::string name_, sequence_;
  State start_, now_;
  int frames_ = 0;
  std::vector<Segment> segments_;
};

// A scene whose chains all last its length; a chain that does not is a fault
// of the authored content, caught when the folder is generated.
nlohmann::json sceneJson(const std::string& cls, int frames, const std::vector<Chain>& images, double offsetX,
                         double offsetY);

// Draws a one-frame sequence. `draw` works in stage units with the image's
// origin at (0, 0) inside the box [left, right] x [top, bottom]; the picture
// is stored at the cutscenes' assets scale.
void addPicture(AtlasBuilder& atlas, const std::string& name, double left, double top, double right, double bottom,
                const std::function<void(cairo_t*)>& draw);

// A creature standing with its feet at (x, y), `size` stage units per level pixel.
void creatureAt(cairo_t* cr, artkit::CreatureKind kind, double x, double y, double size, const artkit::Pose& pose = {});

void fillPath(cairo_t* cr, const Color& c);

// A soft glow behind lamps and flames.
void glow(cairo_t* cr, double cx, double cy, double r, const Color& c);

// A star of the dazed creatures, centred on its origin.
void dizzyStar(cairo_t* cr, double size);

// A flame whose base sits at the origin, `h` tall.
void flame(cairo_t* cr, double h, double lean = 0);

// A room seen straight on, centred on the origin: a striped wall, a skirting
// board and a wooden floor from floorY down.
void room(cairo_t* cr, double halfW, double halfH, double floorY, const Color& wall);

// A garland of little flags hanging between two points.
void bunting(cairo_t* cr, double x0, double x1, double y, double sag);

// A window with a night or day sky, top-left at (x, y).
void window(cairo_t* cr, double x, double y, double w, double h, bool night);

// ---------------------------------------------------------------------------
// The grandmother, seen from the front: origin between her feet, 100 units
// tall standing (sitting she is about 78). Warm colours, grey bun, glasses,
// shawl and long skirt, the same in every cutscene that shows her.

enum class AbuelaArms { Folded, Out, Fists, Offer };

struct AbuelaPose {
  bool sitting = false;
  AbuelaArms arms = AbuelaArms::Folded;
  int mouth = 0;  // 0 smile, 1 open laugh, 2 effort
  double eyes = 1;
};

void drawAbuela(cairo_t* cr, const AbuelaPose& p);

}  // namespace assetgen::scenekit
