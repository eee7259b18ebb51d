/*
 * Adds bridge building to the shared creature logic. Holding down while idle leads through
 * actionTest to "bridgeInit"; when that ends, solid overrides are laid and he stays in "bridge"
 * until a key or a fall ends it. onSequenceEnd handles his own sequences first and then always
 * hands on to Moravel.
 */
#include "entities/moravels/Brixo.h"

#include "app/Input.h"
#include "display/irregularTilemap/TilePointManager.h"

namespace moravels {

void Brixo::initSequences() {
  Moravel::initSequences();
  createSequences({"bridgeInit", "bridge", "bridgeEnd", "bridgeUnable", "climbInit", "climbUnable", "climbEnd"});
}

bool Brixo::bridging() const {
  const std::string& s = currentSequence();
  return s == "bridgeInit" || s == "bridge" || s == "bridgeEnd";
}

bool Brixo::isDieAllowed() const { return !bridging() && Moravel::isDieAllowed(); }

bool Brixo::isSelectedAnimationAllowed() const { return !bridging() && Moravel::isSelectedAnimationAllowed(); }

// Facing right at column 4, this tests columns 5 and 6, while layBridge covers columns 5, 6 and 7
// one row lower.
bool Brixo::bridgeTest() const {
  const int d = facingSign();
  return !solidAt(column() + d, row()) && !solidAt(column() + 2 * d, row());
}

void Brixo::actionTest() {
  if (Input::down().active()) setCurrentSequence(bridgeTest() ? "bridgeInit" : "bridgeUnable");
}

void Brixo::layBridge() {
  auto* cells = grid();
  if (!cells) return;
  // Remembered because liftBridge must clear these same cells even if his position or facing has
  // changed.
  bridgeColumn_ = column();
  bridgeRow_ = row();
  bridgeSense_ = facingSign();
  for (int k = 1; k <= 3; ++k)
    cells->addSolidModification(bridgeColumn_ + k * bridgeSense_, bridgeRow_ + 1, OVERRIDE, true);
  bridgeDown_ = true;
}

void Brixo::liftBridge() {
  auto* cells = grid();
  if (!cells || !bridgeDown_) return;
  for (int k = 1; k <= 3; ++k)
    cells->removeSolidModification(bridgeColumn_ + k * bridgeSense_, bridgeRow_ + 1, OVERRIDE);
  bridgeDown_ = false;
}

void Brixo::onSequenceEnd(std::optional<IntPoint> move) {
  const std::string current = currentSequence();
  if (current == "bridgeInit") {
    setCurrentSequence("bridge");
    layBridge();
  } else if (current == "bridge") {
    const bool released = focused && (Input::up().active() || Input::left().active() || Input::right().active());
    // The bridge also ends when the ground under him is gone, focused or not.
    if (released || haveToFall() == IntPoint{0, 1}) {
      setCurrentSequence("bridgeEnd");
      liftBridge();
    }
  } else if (current == "bridgeEnd") {
    setCurrentSequence("idle");
    // Without this, the shared step would see "idle" and make idle decisions in the same call.
    ignoreSequence = true;
  } else if (current == "bridgeUnable") {
    setCurrentSequence("idle");
  }
  Moravel::onSequenceEnd(move);
}

void Brixo::doWin() {
  // Takes the overrides off the grid before the win; it does nothing if no bridge is down.
  liftBridge();
  Moravel::doWin();
}

}  // namespace moravels
