// The four creatures, the enemies and the level objects, drawn as vector
// cartoons in level pixels: one cell is 20 x 20, the cell's top-left corner is
// the origin and everything faces right. Scale the context for bigger art.
#pragma once

#include "Canvas.h"

#include <string>

namespace artkit {

enum class CreatureKind { Gurdok, Tolbo, Brixo, Yelba };

CreatureKind creatureFromName(const std::string& id);
Color creatureColor(CreatureKind kind);

// Everything an animation frame changes on a creature.
struct Pose {
  double bob = 0;        // body raised by this many px (negative goes down)
  double lean = 0;       // body lean in radians, positive leans forward
  double squash = 1;     // vertical scale about the feet
  double stride = 0;     // -1..1: front leg forward at +1
  double liftFront = 0;  // px the front foot is off the ground
  double liftBack = 0;
  double armFront = 0.25;  // arm angle from hanging down, positive swings forward
  double armBack = -0.25;
  double eyes = 1;        // 1 open, 0 shut
  int mouth = 0;          // 0 smile, 1 grin, 2 "o", 3 frown, 4 effort
  double braidsDown = 0;  // Yelba: braids let down, 0..1 (1 reaches 4 cells below)
  double claws = 0;       // Gurdok: claws raised, 0..1
  double stretch = 0;     // Brixo: body laid flat as a bridge, 0..1
  double flip = 1;        // horizontal scale (turning)
  double alpha = 1;
  double flash = 0;   // 0..1 white flash (hurt)
  double lookUp = 0;  // pupils raised, 0..1
};

void drawCreature(cairo_t* cr, CreatureKind kind, const Pose& pose);
// A head-and-shoulders portrait in a 100 x 80 box, for buttons and icons.
void drawCreaturePortrait(cairo_t* cr, CreatureKind kind, bool happy);

// Yelba's two braids let down as a ladder from `top` to `end`, centred on x = 0.
void drawBraidLadder(cairo_t* cr, double top, double end);

// Pushable objects by entity id, in the 20 x 20 cell.
void drawPushable(cairo_t* cr, const std::string& id);

// Enemies, in their cell; phase animates wings, legs and tails (0..1).
struct EnemyPose {
  double phase = 0;
  double flip = 1;
  double squash = 1;
  double bob = 0;
  double step = 0;  // 0..1 walk cycle
};
void drawWasp(cairo_t* cr, const EnemyPose& pose);
void drawPig(cairo_t* cr, const EnemyPose& pose);
void drawScorpion(cairo_t* cr, const EnemyPose& pose);

// Level objects.
void drawKey(cairo_t* cr, double cx, double cy, double size, double glint);
void drawPortal(cairo_t* cr, const Color& color, double phase);
void drawMouseTrap(cairo_t* cr, double closed);  // 0 open .. 1 shut; spans 4 cells
void drawDoorBar(cairo_t* cr);                   // a bar of 4 cells along the row
void drawFire(cairo_t* cr, double burning, double phase);
void drawLever(cairo_t* cr, double angle);  // -1 left .. 1 right
void drawFloorButton(cairo_t* cr, double pressed);
void drawSign(cairo_t* cr, double glow);
void drawFirecracker(cairo_t* cr, double spark);
void drawExplosion(cairo_t* cr, double t);  // t 0..1
void drawSparkles(cairo_t* cr, double cx, double cy, double radius, double t, int count);

// Action icons ("push", "dig", "climb", "turn", "bridge", "jump", "braids",
// "walk", "select") centred at (cx, cy) in a box of the given size.
void drawActionIcon(cairo_t* cr, const std::string& action, double cx, double cy, double size);
// A help marker picture ("helpgurdokdig" ...) floating over its cell.
void drawHelpMarker(cairo_t* cr, const std::string& id, bool shown);
// The pointing hand of the help demonstrations, fingertip at (0, 0).
void drawHand(cairo_t* cr, double size, int fingers, bool pressed);

}  // namespace artkit
