// The "entities" animation atlas: every drawn sequence of every entity, with
// frame lengths from content/entities/frames.json and draw offsets that carry
// the motion across a cell.
#include "EntityArt.h"

#include "FrameTable.h"
#include "artkit/Creatures.h"
#include "assets/AssetNames.h"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace assetgen {

using namespace artkit;
namespace names = moravels::AssetNames;

namespace {

// The margin around the 20 x 20 cell has to hold the drawing plus its motion: 110 pixels to the
// left of the cell, 150 to the right, 140 above and 120 below. What falls outside the canvas is
// lost.
constexpr int FRAME_W = 280, FRAME_H = 280;
constexpr double ORIGIN_X = 110, ORIGIN_Y = 140;  // where the cell's top-left corner lies in a frame canvas

// One frame: a drawing in cell coordinates plus a placement of the cell.
struct Placement {
  double dx = 0, dy = 0;  // motion offset in level pixels
  double rotation = 0;    // turn of the whole drawing
  double pivotX = 10, pivotY = 10;
};

using FrameArt = std::function<void(cairo_t*, int i, int n)>;
using FrameMove = std::function<Placement(int i, int n)>;

// For n = 4 this gives 0.25, 0.5, 0.75, 1, whereas tStart gives 0, 0.25, 0.5, 0.75. Moves that
// must arrive at the cell use tEnd; moves that leave it use tStart and stop one frame short, where
// the next sequence takes over.
double tEnd(int i, int n) { return static_cast<double>(i + 1) / n; }  // reaches 1 on the last frame
double tStart(int i, int n) { return static_cast<double>(i) / n; }    // starts at 0 on the first frame
// Samples the middle of each frame, 0.125 to 0.875 for n = 4, so neither end of a cycle is drawn.
double mid(int i, int n) { return (i + 0.5) / n; }

// The move of a sequence that stays in its cell.
Placement still(int, int) { return {}; }
// Steps that change cell when they start: one cell back, ending at the cell.
Placement fromBack(double cx, double cy, double t) { return {-cx * (1 - t), -cy * (1 - t)}; }

// A step up onto the next cell: rises early, then walks on.
Placement stepUpMove(int i, int n) {
  // The y axis points down, so a positive dy is below the cell. For n = 4 the offsets are (-15,
  // 11.25), (-10, 5), (-5, 1.25) and (0, 0): the square takes most of the height early.
  double t = tEnd(i, n);
  return {-20 * (1 - t), 20 * (1 - t) * (1 - t)};
}

// Turns a drawing function and a motion function into the frames of a named sequence. It keeps
// references only, so the atlas and the table must outlive it.
class SequenceMaker {
 public:
  SequenceMaker(AtlasBuilder& atlas, const FrameTable& table) : atlas_(atlas), table_(table) {}

  // The number of lengths decides the number of frames, and art and move get the same i and n. A
  // change to the frame table thus resamples the motion without a change here.
  void make(const std::string& fullName, const std::vector<int>& lengths, const FrameArt& art, const FrameMove& move) {
    std::vector<FrameEntry> entries;
    int n = static_cast<int>(lengths.size());
    for (int i = 0; i < n; ++i) {
      Canvas c(FRAME_W, FRAME_H);
      cairo_t* cr = c.cr();
      Placement pl = move(i, n);
      // The motion shifts the drawing on the canvas, and the crop below turns that shift into the
      // frame's draw offset. Because it comes before the rotation, its direction is not turned
      // along with the drawing.
      cairo_translate(cr, ORIGIN_X + pl.dx, ORIGIN_Y + pl.dy);
      if (pl.rotation != 0) {
        // Moving to the pivot, turning and moving back leaves the pivot point where it was.
        cairo_translate(cr, pl.pivotX, pl.pivotY);
        cairo_rotate(cr, pl.rotation);
        cairo_translate(cr, -pl.pivotX, -pl.pivotY);
      }
      art(cr, i, n);
      int bx = 0, by = 0, bw = 1, bh = 1;
      // A frame on which nothing was drawn is cropped at the cell's corner, which makes its draw
      // offset (0, 0).
      if (!c.opaqueBounds(bx, by, bw, bh)) {
        bx = static_cast<int>(ORIGIN_X);
        by = static_cast<int>(ORIGIN_Y);
      }
      char suffix[16];
      std::snprintf(suffix, sizeof suffix, "_%04d", i);
      std::string region = atlas_.addFrame(fullName + suffix, c.crop(bx, by, bw, bh));
      // The offset runs from the cell's corner to the crop's: a crop at (105, 128) gives (-5,
      // -12). The entry uses the region name that addFrame returned, not the one asked for.
      entries.push_back({region, lengths[i], bx - static_cast<int>(ORIGIN_X), by - static_cast<int>(ORIGIN_Y)});
    }
    atlas_.addSequence(fullName, std::move(entries));
  }

  // Looks up the lengths by entity, family and sequence, then builds under the joined name, such
  // as "Pig_turn".
  void make(const std::string& entity, const std::string& family, const std::string& seq, const FrameArt& art,
            const FrameMove& move) {
    make(entity + "_" + seq, table_.lengths(entity, family, seq), art, move);
  }

  // Lengths stored under a key of their own, for a sequence that belongs to no entity.
  const std::vector<int>& topLevel(const std::string& key) const { return table_.list(key); }

 private:
  AtlasBuilder& atlas_;
  const FrameTable& table_;
};

// ---- creatures -------------------------------------------------------------

Pose walkPose(int i, int n, bool secondStep) {
  Pose p;
  double u = mid(i, n);
  // The stride swings from one side to the other in a step, and the second step is its mirror
  // image. For n = 4 the first runs from 0.92 to -0.92 and the second starts at -0.92, so the legs
  // carry on where they were.
  double s = std::cos(M_PI * u);
  p.stride = secondStep ? -s : s;
  if (secondStep)
    p.liftFront = 2.2 * std::sin(M_PI * u);
  else
    p.liftBack = 2.2 * std::sin(M_PI * u);
  // The body is highest in mid-step, when the lifted foot is too, and the arms swing against each
  // other in proportion to the stride.
  p.bob = 0.9 * std::fabs(std::sin(M_PI * u));
  p.armFront = -0.55 * p.stride;
  p.armBack = 0.55 * p.stride;
  p.lean = 0.06;
  return p;
}

Pose pushPose(int i, int n, bool secondStep) {
  // Keeps the legs of the walk and overrides the upper body, so the overrides must come after this
  // call. Halving the bob keeps the body steadier against the load.
  Pose p = walkPose(i, n, secondStep);
  p.lean = 0.22;
  p.armFront = 1.45 + 0.1 * std::sin(M_PI * mid(i, n));
  p.armBack = 1.25;
  p.mouth = 4;
  p.bob *= 0.5;
  return p;
}

Pose shrugPose(int i, int n) {
  Pose p;
  // Rises and returns to 0 on the last frame (0.71, 1, 0.71, 0 for n = 4), so the shrug ends with
  // the arms back at their starting angles.
  double k = std::sin(M_PI * tEnd(i, n));
  p.armFront = 0.4 + 1.1 * k;
  p.armBack = -0.4 - 1.1 * k;
  p.bob = 1.2 * k;
  p.mouth = 3;
  return p;
}

Pose climbPose(int i, int n) {
  Pose p;
  // Ends on the highest reach, 2.7 for the front arm and 2.0 for the back one.
  double t = tEnd(i, n);
  p.lean = -0.05;
  p.armFront = 1.2 + 1.5 * t;
  p.armBack = 0.8 + 1.2 * t;
  p.lookUp = 1;
  return p;
}

void dirt(cairo_t* cr, double x, double y, double spread, int i) {
  // The seed depends on i alone, so a frame gets the same clods in each build while neighbouring
  // frames differ.
  ArtRandom r(static_cast<uint64_t>(i) * 7919 + 17);
  for (int k = 0; k < 4; ++k) {
    // One draw a statement: the order of arguments' evaluation differs between compilers.
    const double cx = x + r.uniform(-spread, spread * 0.3);
    // The ranges are lopsided, so the clods fly mostly up and to the left: a spread of 8 puts cy
    // between 8 above y and 3.2 below it.
    const double cy = y + r.uniform(-spread, spread * 0.4);
    const double rx = r.uniform(0.8, 1.7);
    const double ry = r.uniform(0.7, 1.4);
    ellipse(cr, cx, cy, rx, ry);
    fillOutlined(cr, Color::hex(k % 2 ? 0x8a5a33 : 0x6b4226), 0.6);
  }
}

// Makes one creature's sequences.
class CreatureSequences {
 public:
  CreatureSequences(SequenceMaker& m, const std::string& id) : m_(m), id_(id), kind_(creatureFromName(id)) {}

  CreatureKind kind() const { return kind_; }
  // The creature alone, in the pose `f` gives each frame.
  void make(const std::string& seq, std::function<Pose(int, int)> f, FrameMove mv) const {
    const CreatureKind kind = kind_;
    // The drawing function takes copies of the kind and the pose function, so it does not depend
    // on this object.
    FrameArt art = [kind, f = std::move(f)](cairo_t* cr, int i, int n) { drawCreature(cr, kind, f(i, n)); };
    m_.make(id_, "creature", seq, art, mv);
  }
  // A drawing of its own, the creature with what it stirs up.
  void makeArt(const std::string& seq, const FrameArt& art, const FrameMove& mv) const {
    m_.make(id_, "creature", seq, art, mv);
  }

 private:
  SequenceMaker& m_;
  // A reference: the string passed to the constructor must live as long as this object, as
  // makeCreature's parameter does.
  const std::string& id_;
  CreatureKind kind_;
};

// Standing, setting off and the steps along, up and down.
void makeWalking(const CreatureSequences& c) {
  // The body shifts by half a pixel on odd frames, and the eyes close on the last one for a blink.
  c.make(
      "idle",
      [](int i, int n) {
        Pose p;
        p.bob = (i % 2) * 0.5;
        p.eyes = (i == n - 1) ? 0 : 1;
        return p;
      },
      still);
  c.make(
      "idleToStep",
      [](int, int) {
        Pose p;
        p.lean = 0.1;
        p.stride = 0.5;
        p.armFront = -0.3;
        p.armBack = 0.3;
        return p;
      },
      still);
  // The two variants of each step mirror the legs so that a walk can alternate them; the motion
  // across the cell is the same in both.
  for (int s = 1; s <= 2; ++s) {
    bool second = s == 2;
    std::string k = std::to_string(s);
    // The creature already counts as being in the new cell, so it is drawn behind and catches up:
    // -15, -10, -5, 0 for n = 4.
    c.make(
        "step" + k, [second](int i, int n) { return walkPose(i, n, second); },
        [](int i, int n) { return fromBack(20, 0, tEnd(i, n)); });
    c.make(
        "stepToIdle" + k,
        [second](int i, int n) {
          Pose p;
          // Fades to 0 on the last frame, so the legs end together. The sign of the stride follows
          // the side on which the preceding walkPose ended: negative after the first step,
          // positive after the second.
          double d = 1 - tEnd(i, n);
          p.stride = (second ? 0.6 : -0.6) * d;
          p.armFront = 0.25 - 0.3 * d;
          return p;
        },
        still);
    c.make(
        "stepUp" + k,
        [second](int i, int n) {
          Pose p = walkPose(i, n, second);
          // The extra 2 goes to the leg that walkPose lifts in this step, so that foot clears the
          // edge.
          p.liftBack += second ? 0 : 2;
          p.liftFront += second ? 2 : 0;
          p.lean = 0.15;
          return p;
        },
        stepUpMove);
    c.make(
        "stepDown" + k,
        [second](int i, int n) {
          Pose p = walkPose(i, n, second);
          p.armFront = 0.9;
          p.armBack = -0.7;
          return p;
        },
        [](int i, int n) {
          // With the square on t the drop comes late: for n = 4 dy is -18.75, -15, -8.75, 0, so
          // the creature walks out before it sinks.
          double t = tEnd(i, n);
          return Placement{-20 * (1 - t), -20 * (1 - t * t)};
        });
  }
}

void makeFalling(const CreatureSequences& c) {
  c.make(
      "fallInit",
      [](int, int) {
        Pose p;
        p.bob = 1.5;
        p.armFront = 2.6;
        p.armBack = -2.6;
        p.mouth = 2;
        return p;
      },
      still);
  // Moves down from the cell by 0, 5, 10, 15 for n = 4. Played again one cell lower it goes on at
  // 20, without a jump or a doubled frame.
  c.make(
      "fall",
      [](int i, int) {
        Pose p;
        p.armFront = 2.8 + (i % 2) * 0.3;
        p.armBack = -2.8 - (i % 2) * 0.3;
        p.liftFront = 1.5;
        p.liftBack = 2.5 - (i % 2);
        p.mouth = 2;
        p.lookUp = 1;
        return p;
      },
      [](int i, int n) {
        return Placement{0, 20 * tStart(i, n)};
      });
  c.make(
      "fallEnd",
      [](int i, int n) {
        Pose p;
        // Begins at the flattest, 0.78, and recovers towards 1 without quite reaching it; the next
        // sequence shows the full height.
        p.squash = 0.78 + 0.22 * tStart(i, n);
        p.armFront = 1.0;
        p.armBack = -1.0;
        return p;
      },
      still);
}

void makeTurnAndDeath(const CreatureSequences& c) {
  c.make(
      "turn",
      [](int i, int n) {
        Pose p;
        // Dividing by n + 1 leaves out both full side views, which the neighbouring sequences
        // show: for n = 3 the values are 0.71, 0, -0.71. The clamp below holds the width at 0.3 or
        // more, so the creature does not vanish edge-on.
        p.flip = std::cos(M_PI * (i + 1) / (n + 1));
        if (std::fabs(p.flip) < 0.3) p.flip = p.flip < 0 ? -0.3 : 0.3;
        return p;
      },
      still);
  c.make(
      "die",
      [](int i, int n) {
        Pose p;
        double t = tStart(i, n);
        // The flash is limited to the first two frames, 0.5 and then 0.3, while the rest follows t
        // from an unchanged start. For n = 4 the last frame has alpha 0.44 and squash 0.66.
        p.flash = i < 2 ? 0.5 - 0.2 * i : 0;
        p.eyes = 0;
        p.mouth = 3;
        p.squash = 1 - 0.45 * t;
        p.armFront = 1.8 * t;
        p.armBack = -1.8 * t;
        p.alpha = 1 - 0.75 * t;
        return p;
      },
      [](int i, int n) {
        Placement pl;
        pl.rotation = -0.25 * tStart(i, n);
        // The pivot is the middle of the cell's lower edge, so the body tips over its feet.
        pl.pivotY = 20;
        return pl;
      });
}

// The joy of being chosen and of winning.
void makeCheers(const CreatureSequences& c) {
  c.make(
      "select",
      [](int i, int n) {
        Pose p;
        // One hop: bob, arm and feet share k and are back at rest on the last frame.
        double k = std::sin(M_PI * tEnd(i, n));
        p.bob = 4 * k;
        p.armFront = 0.4 + 2.4 * k;
        p.armBack = -0.4;
        p.mouth = 1;
        p.liftFront = 1.5 * k;
        p.liftBack = 1.5 * k;
        return p;
      },
      still);
  c.make(
      "win",
      [](int i, int n) {
        Pose p;
        // Taking the absolute value makes two hops of one full sine. For n = 8 the peaks are
        // frames 1 and 5 and the landings 3 and 7, the frames on which the eyes close.
        double k = std::fabs(std::sin(2 * M_PI * tEnd(i, n)));
        p.bob = 6 * k;
        p.armFront = 2.9;
        p.armBack = -2.9 + (i % 2) * 0.4;
        p.mouth = 1;
        p.eyes = (i % 4 == 3) ? 0 : 1;
        p.liftFront = 2 * k;
        p.liftBack = 2 * k;
        return p;
      },
      still);
}

// Pushing, for the two pushers.
void makePushes(const CreatureSequences& c) {
  for (int s = 1; s <= 2; ++s) {
    bool second = s == 2;
    std::string k = std::to_string(s);
    c.make(
        "push" + k, [second](int i, int n) { return pushPose(i, n, second); },
        [](int i, int n) { return fromBack(20, 0, tEnd(i, n)); });
    // Uses the same moves as the plain steps, so a pushing creature covers the cell in the same
    // way as a walking one.
    c.make(
        "pushUp" + k, [second](int i, int n) { return pushPose(i, n, second); }, stepUpMove);
  }
}

void makeClimbs(const CreatureSequences& c) {
  c.make("climbInit", climbPose, [](int i, int n) {
    Placement pl;
    // Tips back by up to 0.3 radians about the feet; a negative angle turns counter-clockwise on
    // screen.
    pl.rotation = -0.3 * tEnd(i, n);
    pl.pivotY = 20;
    return pl;
  });
  c.make("climbUnable", shrugPose, still);
  // the step over the top of a wall: from one cell back along and off the
  // wall, turning upright as it lands (drawn in the wall's own frame)
  c.make(
      "climbEnd",
      [](int i, int n) {
        // Odd frames swap the legs, so both move within this single sequence.
        Pose p = walkPose(i, n, i % 2 == 1);
        p.armFront = 2.0 - 1.2 * tEnd(i, n);
        return p;
      },
      [](int i, int n) {
        // For n = 4 the creature starts at (-15, -15) with a turn of 22.5 degrees and ends on the
        // cell at 90, turning about the cell's centre.
        double t = tEnd(i, n);
        Placement pl{-20 * (1 - t), -20 * (1 - t)};
        pl.rotation = M_PI / 2 * t;
        return pl;
      });
}

void makeDigging(const CreatureSequences& c) {
  c.make(
      "digInit",
      [](int i, int n) {
        Pose p;
        double t = tEnd(i, n);
        p.claws = 1;
        p.lean = 0.1 + 0.15 * t;
        // Two strokes that meet at t = 0.7: the arm rises from 0.5 to 2.9, then strikes down to
        // 0.7 by the last frame.
        p.armFront = t < 0.7 ? 0.5 + 2.4 * (t / 0.7) : 2.9 - 2.2 * ((t - 0.7) / 0.3);
        p.armBack = 0.6;
        p.mouth = 4;
        return p;
      },
      still);
  c.makeArt(
      "dig1",
      [kind = c.kind()](cairo_t* cr, int i, int n) {
        Pose p;
        p.claws = 1;
        p.lean = 0.3;
        p.armFront = (i % 2) ? 0.95 : 1.5;
        p.armBack = (i % 2) ? 1.5 : 0.9;
        p.stride = (i % 2) ? 0.5 : -0.5;
        p.mouth = 4;
        // Drawn before the creature, so the clods lie behind it.
        dirt(cr, -2, 6, 8, i + n);
        drawCreature(cr, kind, p);
      },
      [](int i, int n) { return fromBack(20, 0, tEnd(i, n)); });
  // The same alternating strokes as dig1 but without leaving the cell. The fixed 31 added to the
  // frame number picks other clods than the low seeds would.
  c.makeArt(
      "dig2",
      [kind = c.kind()](cairo_t* cr, int i, int) {
        Pose p;
        p.claws = 1;
        p.lean = 0.25;
        p.armFront = (i % 2) ? 0.9 : 1.45;
        p.armBack = (i % 2) ? 1.45 : 0.85;
        p.mouth = 4;
        dirt(cr, -3, 8, 7, i + 31);
        drawCreature(cr, kind, p);
      },
      still);
  c.make(
      "digEnd",
      [](int i, int n) {
        Pose p;
        p.lean = 0.2 * (1 - tEnd(i, n));
        p.claws = 0.5;
        p.armFront = 0.6;
        return p;
      },
      still);
  c.makeArt(
      "digUnable",
      [kind = c.kind()](cairo_t* cr, int i, int n) {
        Pose p;
        double t = tEnd(i, n);
        p.claws = 1;
        // The raise goes from 0.5 towards 2.9 and breaks off at the halfway point, where arm,
        // mouth, eyes and lean all switch together.
        p.armFront = t < 0.5 ? 0.5 + 2.4 * t * 2 : 1.4;
        p.mouth = t < 0.5 ? 4 : 3;
        p.eyes = t < 0.5 ? 1 : 0.2;
        p.lean = t < 0.5 ? 0.15 : -0.12;
        drawCreature(cr, kind, p);
        // Drawn after the creature, so the sparkles stay on top, and only once the blow has
        // failed.
        if (t >= 0.5) drawSparkles(cr, 10, -14, 5, t, 3);
      },
      still);
}

void makeLeverPull(const CreatureSequences& c) {
  c.make("actionUnable", shrugPose, still);
  c.make(
      "switch",
      [](int i, int n) {
        Pose p;
        // The arm rises from 0.3 to 2.7 by t = 0.5, falls to 1.4 by 0.7 and stays there, since
        // std::min caps the pull at 1.
        double t = tEnd(i, n);
        // reach for the lever ahead, pull it through and hold it there
        p.armFront = t < 0.5 ? 0.3 + 2.4 * (t / 0.5) : 2.7 - 1.3 * std::min(1.0, (t - 0.5) / 0.2);
        p.armBack = p.armFront - 0.2;
        p.lean = t < 0.5 ? 0.12 : -0.1;
        p.mouth = 4;
        return p;
      },
      still);
}

// The bridge of a creature that stretches across the gap.
void makeStretchBridge(const CreatureSequences& c) {
  c.make(
      "bridgeInit",
      [](int i, int n) {
        Pose p;
        // Reaches full stretch on the last frame. The bridge sequence holds that value and
        // bridgeEnd brings it back to 0, so the three join without a jump.
        p.stretch = tEnd(i, n);
        return p;
      },
      still);
  c.make(
      "bridge",
      [](int i, int) {
        Pose p;
        p.stretch = 1;
        p.eyes = i == 1 ? 0 : 1;
        return p;
      },
      still);
  c.make(
      "bridgeEnd",
      [](int i, int n) {
        Pose p;
        p.stretch = 1 - tEnd(i, n);
        return p;
      },
      still);
  c.make("bridgeUnable", shrugPose, still);
}

// The bridge of a creature that lets its braids down across the gap.
void makeBraidBridge(const CreatureSequences& c) {
  c.make(
      "bridgeInit",
      [](int i, int n) {
        Pose p;
        // The braids reach full length here and stay so through the bridge sequence. Squash, lean
        // and front arm have the same values in both, so only the braids move at the change.
        p.braidsDown = tEnd(i, n);
        p.squash = 0.9;
        p.lean = 0.08;
        p.armFront = 1.0;
        return p;
      },
      still);
  c.make(
      "bridge",
      [](int i, int) {
        Pose p;
        p.braidsDown = 1;
        p.squash = 0.9;
        p.lean = 0.08;
        p.armFront = 1.0;
        p.eyes = i == 1 ? 0.9 : 1;
        p.mouth = 4;
        return p;
      },
      still);
  c.make(
      "bridgeEnd",
      [](int i, int n) {
        Pose p;
        p.braidsDown = 1 - tEnd(i, n);
        // Undoes the crouch while the braids go up, ending at full height.
        p.squash = 0.9 + 0.1 * tEnd(i, n);
        p.armFront = 1.0;
        return p;
      },
      still);
}

void makeJumps(const CreatureSequences& c) {
  c.make(
      "jump",
      [](int i, int n) {
        Pose p;
        double t = tStart(i, n);
        p.armFront = 2.6;
        p.armBack = -2.2;
        // The feet stay down on the first frame, which is the crouch for take-off, and are tucked
        // in from the second on.
        p.liftFront = t > 0 ? 3 : 0;
        p.liftBack = t > 0 ? 2 : 0;
        p.squash = i == 0 ? 0.85 : 1.0;
        p.mouth = 1;
        return p;
      },
      [](int i, int n) {
        // An arc four cells long and 26 pixels high. For n = 4 the offsets are (0, 0), (20,
        // -19.5), (40, -26) and (60, -19.5); the landing belongs to jumpEnd.
        double t = tStart(i, n);
        return Placement{80 * t, -26 * 4 * t * (1 - t)};
      });
  c.make(
      "jumpEnd",
      [](int i, int n) {
        Pose p;
        p.squash = 0.8 + 0.2 * tStart(i, n);
        p.armFront = 1.2;
        p.armBack = -1.0;
        p.mouth = 1;
        return p;
      },
      still);
  c.make(
      "jumpUnable",
      [](int i, int n) {
        Pose p;
        // For n = 5 frame 0 crouches, frames 1 and 2 are off the ground and the last two stand,
        // the mouth changing from frame 2 on.
        double t = tEnd(i, n);
        p.squash = t < 0.4 ? 0.85 : 1.0;
        p.bob = t >= 0.4 && t < 0.8 ? 2 : 0;
        p.armFront = 1.5;
        p.armBack = -1.3;
        p.mouth = t < 0.6 ? 4 : 3;
        return p;
      },
      still);
}

void makeCreature(SequenceMaker& m, const std::string& id) {
  const CreatureSequences c(m, id);
  makeWalking(c);
  makeFalling(c);
  makeTurnAndDeath(c);
  makeCheers(c);
  // The sequences above are common to all creatures; these are the extra skills of a kind. A new
  // kind needs a case here, or it gets the common ones alone.
  switch (c.kind()) {
    case CreatureKind::Gurdok:
      makePushes(c);
      makeDigging(c);
      break;
    case CreatureKind::Tolbo:
      makePushes(c);
      makeClimbs(c);
      makeLeverPull(c);
      break;
    case CreatureKind::Brixo:
      makeStretchBridge(c);
      makeClimbs(c);
      break;
    case CreatureKind::Yelba:
      makeBraidBridge(c);
      makeJumps(c);
      break;
  }
}

// ---- pushables, enemies and map objects -----------------------------------

// The blocks a creature pushes, and the firecracker.
void makePushables(SequenceMaker& m) {
  for (auto id : names::PUSHABLE_IDS) {
    std::string sid(id);
    m.make(
        sid, "pushable", "idle", [sid](cairo_t* cr, int, int) { drawPushable(cr, sid); }, still);
  }
  m.make(
      "Cuete", "", "idle", [](cairo_t* cr, int, int) { drawFirecracker(cr, 0); }, still);
  m.make(
      "Cuete", "", "boom",
      [](cairo_t* cr, int i, int n) {
        // The first 40 percent burns the fuse and the rest explodes, each part with its own
        // progress up to 1. For n = 5 that is 0.5 and 1, then 0.33, 0.67 and 1.
        double t = tEnd(i, n);
        if (t <= 0.4) {
          drawFirecracker(cr, t / 0.4);
        } else {
          drawExplosion(cr, (t - 0.4) / 0.6);
        }
      },
      still);
}

void makeWasp(SequenceMaker& m) {
  // Wraps a pose function as a drawing, so the sequences below differ only in pose and motion.
  auto wasp = [](std::function<EnemyPose(int, int)> f) -> FrameArt {
    return [f](cairo_t* cr, int i, int n) { drawWasp(cr, f(i, n)); };
  };
  auto flying = [](int i, int n) {
    EnemyPose p;
    // Two wing cycles go with one slow bob. As tStart stops short of 1, the first frame is not
    // doubled when the sequence repeats.
    p.phase = tStart(i, n) * 2;
    p.bob = std::sin(tStart(i, n) * 2 * M_PI) * 0.8;
    return p;
  };
  m.make("Wasp", "", "idle", wasp(flying), still);
  m.make("Wasp", "", "turn", wasp([](int i, int n) {
           EnemyPose p;
           p.phase = tStart(i, n);
           p.flip = std::cos(M_PI * (i + 1) / (n + 1));
           return p;
         }),
         still);
  // enemies change cell when a step ends: frames run forward from the cell
  m.make("Wasp", "", "flyFront", wasp(flying), [](int i, int n) { return Placement{20 * tStart(i, n), 0}; });
  m.make("Wasp", "", "flyDown", wasp(flying), [](int i, int n) { return Placement{0, 20 * tStart(i, n)}; });
  // Up is negative, as y grows downwards.
  m.make("Wasp", "", "flyUp", wasp(flying), [](int i, int n) { return Placement{0, -20 * tStart(i, n)}; });
}

// The enemies that walk: the pig and the scorpion.
void makeWalkers(SequenceMaker& m) {
  // Takes the drawing function as an argument, which lets the pig and the scorpion share the poses
  // below.
  auto ground = [](void (*draw)(cairo_t*, const EnemyPose&), std::function<EnemyPose(int, int)> f) -> FrameArt {
    return [draw, f](cairo_t* cr, int i, int n) { draw(cr, f(i, n)); };
  };
  auto walking = [](int i, int n) {
    EnemyPose p;
    p.step = tStart(i, n);
    // The absolute value gives two bounces to a sequence, one for each half of the step cycle.
    p.bob = std::fabs(std::sin(tStart(i, n) * 2 * M_PI)) * 0.8;
    p.phase = tStart(i, n);
    return p;
  };
  auto resting = [](int i, int n) {
    EnemyPose p;
    p.phase = tStart(i, n);
    p.squash = 1 - 0.03 * (i % 2);
    return p;
  };
  auto turning = [](int i, int n) {
    EnemyPose p;
    p.flip = std::cos(M_PI * (i + 1) / (n + 1));
    return p;
  };
  auto landing = [](int i, int n) {
    EnemyPose p;
    p.squash = 0.8 + 0.2 * tStart(i, n);
    return p;
  };
  // Builds a forward move of one cell in the given direction: fwd(20, -20) with n = 4 gives (0,
  // 0), (5, -5), (10, -10), (15, -15).
  auto fwd = [](double cx, double cy) {
    return [cx, cy](int i, int n) { return Placement{cx * tStart(i, n), cy * tStart(i, n)}; };
  };
  m.make("Pig", "", "idle", ground(drawPig, resting), still);
  m.make("Pig", "", "turn", ground(drawPig, turning), still);
  m.make("Pig", "", "idleToStep", ground(drawPig, walking), still);
  // Both step numbers get the same drawing and motion; they exist as separate names, each with its
  // own frame lengths.
  for (std::string k : {"1", "2"}) {
    m.make("Pig", "", "step" + k, ground(drawPig, walking), fwd(20, 0));
    m.make("Pig", "", "stepUp" + k, ground(drawPig, walking), fwd(20, -20));
    m.make("Pig", "", "stepDown" + k, ground(drawPig, walking), fwd(20, 20));
  }
  // The pig already drops a cell in fallInit, while the scorpion's fallInit stays in place.
  m.make("Pig", "", "fallInit", ground(drawPig, resting), fwd(0, 20));
  m.make("Pig", "", "fall", ground(drawPig, resting), fwd(0, 20));
  m.make("Pig", "", "fallEnd", ground(drawPig, landing), still);

  m.make("Scorpion", "", "idle", ground(drawScorpion, resting), still);
  m.make("Scorpion", "", "turn", ground(drawScorpion, turning), still);
  m.make("Scorpion", "", "walk", ground(drawScorpion, walking), fwd(20, 0));
  m.make("Scorpion", "", "fallInit", ground(drawScorpion, landing), still);
  m.make("Scorpion", "", "fall", ground(drawScorpion, resting), fwd(0, 20));
  m.make("Scorpion", "", "fallEnd", ground(drawScorpion, landing), still);
  // around an inner corner: turn onto the wall ahead in place
  m.make("Scorpion", "", "climbUp", ground(drawScorpion, walking), [](int i, int n) {
    Placement pl;
    // Ends at a full quarter turn counter-clockwise about the cell's centre: -30, -60, -90 degrees
    // for n = 3.
    pl.rotation = -M_PI / 2 * tEnd(i, n);
    return pl;
  });
  // around an outer corner: over the edge and down its side, one cell diagonally
  m.make("Scorpion", "", "climbDown", ground(drawScorpion, walking), [](int i, int n) {
    double t = tStart(i, n);
    Placement pl;
    // Turns about the cell's lower right corner while sinking. Carried to t = 1, the centre (10,
    // 10) would swing to (30, 10) and sink to (30, 30), one cell right and one down; the last
    // frame stops just before that.
    pl.rotation = M_PI / 2 * t;
    pl.pivotX = 20;
    pl.pivotY = 20;
    pl.dy = 20 * t;
    return pl;
  });
}

// The prize and its taking, and the portals.
void makeGoalAndPortals(SequenceMaker& m) {
  m.make(
      "Goal", "", "idle",
      [](cairo_t* cr, int i, int n) {
        // Floats 1.2 pixels either side of the cell's centre, and the last argument of drawKey is
        // 1 on frame 1 only.
        double y = 10 + std::sin(tStart(i, n) * 2 * M_PI) * 1.2;
        drawKey(cr, 10, y, 18, i == 1 ? 1.0 : 0.0);
      },
      still);
  // This sequence goes by its full name, without an entity prefix, so its lengths come from
  // topLevel.
  m.make(
      std::string(names::KEY_TAKEN_SEQUENCE), m.topLevel(std::string(names::KEY_TAKEN_SEQUENCE)),
      [](cairo_t* cr, int i, int n) {
        double t = tStart(i, n);
        // Key and sparkles are collected in a group and faded as one picture; fading them
        // separately would let one show through the other. For n = 4 the alpha is 1, 0.95, 0.79,
        // 0.52.
        cairo_push_group(cr);
        drawKey(cr, 10, 10, 18 * (1 + 0.7 * t), 1.0);
        drawSparkles(cr, 10, 10, 6 + 12 * t, t, 6);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 1 - 0.85 * t * t);
      },
      [](int i, int n) {
        return Placement{0, -22 * tStart(i, n)};
      });

  // The portals differ in name and colour only and share the family "Portal" in the frame table
  // lookup.
  const std::pair<const char*, uint32_t> portals[] = {
      {"Portal", 0x9b59d0}, {"PortalAzul", 0x2f8fe8}, {"PortalRojo", 0xe8452f}};
  for (auto [id, rgb] : portals) {
    Color c = Color::hex(rgb);
    m.make(
        id, "Portal", "idle", [c](cairo_t* cr, int i, int n) { drawPortal(cr, c, tStart(i, n) / 3); }, still);
  }
}

// Traps, doors, fire, levers, buttons, signs and help markers.
void makeMapObjects(SequenceMaker& m) {
  m.make(
      "Ratonera", "", "idle", [](cairo_t* cr, int, int) { drawMouseTrap(cr, 0); }, still);
  // tEnd lets the last frame show the finished action; the floor button and the sign do the same.
  m.make(
      "Ratonera", "", "action", [](cairo_t* cr, int i, int n) { drawMouseTrap(cr, tEnd(i, n)); }, still);
  m.make(
      "door1", "", "idle", [](cairo_t* cr, int, int) { drawDoorBar(cr); }, still);
  // the bar swings up from lying along its row to standing up its column
  m.make(
      "door1", "", "action", [](cairo_t* cr, int, int) { drawDoorBar(cr); },
      [](int i, int n) {
        Placement pl;
        // Turns about the cell's centre and is fully upright on the last frame.
        pl.rotation = -M_PI / 2 * tEnd(i, n);
        return pl;
      });
  m.make(
      "Fuego", "", "idle", [](cairo_t* cr, int, int) { drawFire(cr, 0, 0); }, still);
  m.make(
      "Fuego", "", "action", [](cairo_t* cr, int i, int n) { drawFire(cr, 1, tStart(i, n)); }, still);
  m.make(
      "switch", "", "idle", [](cairo_t* cr, int, int) { drawLever(cr, -1); }, still);
  m.make(
      "switch", "", "action",
      [](cairo_t* cr, int i, int n) {
        static const double angles[] = {-0.3, 0.4, 1.0, 1.0, 0.3, -0.5};
        // The hand-set angles fit six frames exactly. Any other count swings out and back on a
        // sine instead, which also keeps i inside the table.
        double a = n == 6 ? angles[i] : std::sin(M_PI * tEnd(i, n));
        drawLever(cr, a);
      },
      still);
  m.make(
      "floor", "", "idle", [](cairo_t* cr, int, int) { drawFloorButton(cr, 0); }, still);
  m.make(
      "floor", "", "action", [](cairo_t* cr, int i, int n) { drawFloorButton(cr, tEnd(i, n)); }, still);
  m.make(
      "letrero", "", "idle", [](cairo_t* cr, int, int) { drawSign(cr, 0); }, still);
  m.make(
      "letrero", "", "action", [](cairo_t* cr, int i, int n) { drawSign(cr, tEnd(i, n)); }, still);
  for (auto id : names::HELP_MARKER_IDS) {
    std::string sid(id);
    m.make(
        sid, "helpMarker", "idle", [sid](cairo_t* cr, int, int) { drawHelpMarker(cr, sid, false); }, still);
    m.make(
        sid, "helpMarker", "action", [sid](cairo_t* cr, int, int) { drawHelpMarker(cr, sid, true); }, still);
  }
}

void makeProps(SequenceMaker& m) {
  makePushables(m);
  makeWasp(m);
  makeWalkers(m);
  makeGoalAndPortals(m);
  makeMapObjects(m);
}

}  // namespace

// Draws everything first and then checks it against the list of names, so a listed sequence that
// was not made stops the build with its name. Sequences made here but not listed pass unnoticed.
void buildEntities(AtlasBuilder& atlas, const std::string& framesJsonPath) {
  const FrameTable table = FrameTable::load(framesJsonPath);
  SequenceMaker maker(atlas, table);
  for (auto c : names::CREATURES) makeCreature(maker, std::string(c));
  makeProps(maker);
  for (const std::string& seq : names::allSequenceNames()) {
    if (!atlas.hasSequence(seq)) throw std::runtime_error("entities atlas lacks the sequence " + seq);
  }
}

}  // namespace assetgen

#include "Parts.h"

namespace assetgen {

// The folder is made and written only after buildEntities has returned, so a missing sequence
// throws before this function touches the output.
void buildEntitiesPart(const Options& o) {
  AtlasBuilder atlas(std::string(names::ATLAS_ENTITIES), true, 1024);
  buildEntities(atlas, o.contentDir + "/entities/frames.json");
  std::string dir = o.appDir + "/" + std::string(names::ENTITIES_DIR);
  makeDirs(dir);
  atlas.write(dir);
}

}  // namespace assetgen
