/*
 * Moves an enemy round floors, walls and roofs by working relative to the surface it stands on.
 * surfaceOf and alongSurface turn standing and facing into grid steps, and the walking, falling
 * and climbing tests build on them. When a sequence ends, a finished climb first changes the
 * standing, then falling is tested, then the next step is chosen. A step that cannot be made
 * becomes a climb round the corner, or a turn if no corner fits.
 */
#include "entities/enemies/Scorpion.h"

namespace moravels {

namespace {
constexpr IntPoint FALL{0, 1};

struct Climb {
  const char* standing;
  const char* facing;
  bool up;
  const char* after;
  IntPoint direction;
};

// "up" marks an inner corner and its opposite an outer one. Each direction equals what
// alongSurface gives for the row's facing and new standing, and a changed row must keep that.
const Climb CLIMBS[] = {
    {"floor", "left", true, "leftwall", {0, -1}},   {"floor", "left", false, "rightwall", {0, 1}},
    {"floor", "right", true, "rightwall", {0, -1}}, {"floor", "right", false, "leftwall", {0, 1}},
    {"roof", "left", true, "rightwall", {0, 1}},    {"roof", "left", false, "leftwall", {0, -1}},
    {"roof", "right", true, "leftwall", {0, 1}},    {"roof", "right", false, "rightwall", {0, -1}},
    {"leftwall", "left", true, "roof", {1, 0}},     {"leftwall", "left", false, "floor", {-1, 0}},
    {"leftwall", "right", true, "floor", {1, 0}},   {"leftwall", "right", false, "roof", {-1, 0}},
    {"rightwall", "left", true, "floor", {-1, 0}},  {"rightwall", "left", false, "roof", {1, 0}},
    {"rightwall", "right", true, "roof", {-1, 0}},  {"rightwall", "right", false, "floor", {1, 0}},
};
}  // namespace

void Scorpion::initSequences() {
  GroundEnemy::initSequences();
  createSequences({"turn", "walk", "fallInit", "fallEnd", "climbUp", "climbDown"});
}

IntPoint Scorpion::surfaceOf(int c, int r) const {
  const std::string& standing = currentStanding();
  if (standing == ROOF) return {c, r - 1};
  if (standing == LEFTWALL) return {c - 1, r};
  if (standing == RIGHTWALL) return {c + 1, r};
  return {c, r + 1};
}

IntPoint Scorpion::alongSurface() const {
  const std::string& standing = currentStanding();
  const int d = isFacingLeft() ? -1 : 1;
  // On a roof the facing is mirrored: facing right moves left, by (-1, 0).
  if (standing == ROOF) return {-d, 0};
  if (standing == LEFTWALL) return {0, d};
  if (standing == RIGHTWALL) return {0, -d};
  return {d, 0};
}

void Scorpion::onSequenceEnd(std::optional<IntPoint>) {
  if (isDead) return;
  if (!isOneOf(currentSequence(), {"idle", "idleToStep"})) applyExpectedMove();
  // The new standing must be in place before the fall test: after an outer corner the cell on the
  // old standing's side may be open, and the scorpion would drop off the edge.
  shouldEndClimbing();
  doFallAction();
  if (!isFalling && !nextSequenceAfterTransition()) doNextAction();
}

bool Scorpion::shouldEndClimbing() {
  const std::string current = currentSequence();
  if (current != "climbUp" && current != "climbDown") return false;
  isClimbing = false;
  selectNextStanding(current == "climbUp");
  setCurrentSequence("idle");
  return true;
}

void Scorpion::selectNextStanding(bool climbedUp) {
  for (const Climb& c : CLIMBS) {
    if (currentStanding() != c.standing || currentFacing() != c.facing || climbedUp != c.up) continue;
    changeFacing("", c.after);
    direction = c.direction;
    return;
  }
}

bool Scorpion::nextSequenceAfterTransition() {
  if (currentSequence() != "turn") return false;
  changeFacing(isFacingRight() ? LEFT : RIGHT);
  // Both axes flip, since on a wall the travel is in y.
  direction = {-direction.x, -direction.y};
  setCurrentSequence("idle");
  return true;
}

IntPoint Scorpion::haveToFall() {
  const IntPoint surface = surfaceOf(column(), row());
  return solidAt(surface.x, surface.y) ? NOMOVE : FALL;
}

void Scorpion::doFallAction() {
  const std::string current = currentSequence();
  if (current == "fall" && !isInsideGrid(column(), row() + 1) && !solidAt(column(), row())) {
    isFalling = true;
    expectedMove = NOMOVE;
    doFloatingDie();
    return;
  }
  if (haveToFall() == FALL) {
    if (current == "fall" || current == "fallInit") {
      setCurrentSequence("fall");
      expectedMove = FALL;
    } else {
      // Its surface has gone: it drops to the floor standing, keeping its sense of travel on the screen.
      isClimbing = false;
      std::string facing = currentFacing();
      if (currentStanding() == ROOF) facing = isFacingRight() ? LEFT : RIGHT;
      changeFacing(facing, FLOOR);
      direction = {isFacingRight() ? 1 : -1, 0};
      setCurrentSequence("fallInit");
      // Here fallInit carries no move, so a drop of three cells plays fallInit and then fall three
      // times.
      expectedMove = NOMOVE;
    }
    isFalling = true;
  } else {
    endFall(current);
  }
}

void Scorpion::doNextAction() {
  const std::string& current = currentSequence();
  if (current == "walk" || (current == "idle" && isAllowedToMove())) continueMoving();
}

void Scorpion::continueMoving() {
  setWaiting(false);
  tryToMove();
  // A climb or turn already has its sequence. isClimbing is tested because an inner corner leaves
  // expectedMove at zero, which would otherwise select idle.
  if (isClimbing || currentSequence() == "turn") return;
  setCurrentSequence(expectedMove.isZero() ? "idle" : "walk");
}

void Scorpion::tryToMove() {
  // On a wall direction.x is 0, so the range test looks only at the columns already moved and does
  // not limit the height.
  if (turnsBeforeMoving()) return;
  const IntPoint m = canAdvance(direction);
  if (!m.isZero()) {
    expectedMove = m;
    return;
  }
  doClimbing();
  if (!isClimbing) setCurrentSequence("turn");
}

IntPoint Scorpion::canAdvance(std::optional<IntPoint> moveTo) {
  const IntPoint m = moveTo.value_or(next);
  const int c = column() + m.x, r = row() + m.y;
  const IntPoint surface = surfaceOf(c, r);
  // From (5, 7) on a floor, a step right needs (6, 7) open and (6, 8) solid.
  if (!solidAt(c, r) && solidAt(surface.x, surface.y)) return alongSurface();
  return NOMOVE;
}

void Scorpion::doClimbing() {
  const IntPoint step = alongSurface();
  const int c = column() + step.x, r = row() + step.y;
  if (solidAt(c, r)) {
    // An inner corner: it turns onto the face of the obstacle where it stands.
    isClimbing = true;
    expectedMove = NOMOVE;
    setCurrentSequence("climbUp");
    return;
  }
  const IntPoint surface = surfaceOf(c, r);
  if (!solidAt(surface.x, surface.y)) {
    // An outer corner: one cell diagonally round the edge.
    isClimbing = true;
    // On a floor at (5, 7) facing right, the open surface cell is (6, 8), so the move is (1, 1);
    // the standing then becomes leftwall, held by (5, 8).
    expectedMove = {surface.x - column(), surface.y - row()};
    setCurrentSequence("climbDown");
  }
}

}  // namespace moravels
