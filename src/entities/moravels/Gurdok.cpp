/*
 * Adds digging to the shared creature logic. Each round tests the ground, steps into it during
 * "dig1" and opens a hole there before "dig2"; holding down with the focus repeats the round. His
 * own sequences are handled first, then the shared step makes the move.
 */
#include "entities/moravels/Gurdok.h"

#include "app/Input.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "entity/GameInterface.h"

namespace moravels {

void Gurdok::initSequences() {
  Moravel::initSequences();
  createSequences({"push1", "push2", "pushUp1", "pushUp2", "digInit", "dig1", "dig2", "digEnd", "digUnable"});
}

void Gurdok::actionTest() {
  if (Input::down().active()) setCurrentSequence("digInit");
}

bool Gurdok::digTest() const {
  const auto* cells = grid();
  if (!cells) return false;
  const int d = facingSign(), c = column(), r = row();
  // Facing right at column 5, row 8, the cells are (6,8), (6,7), (6,6) and (7,7).
  return cells->isDiggable(c + d, r) && cells->isDiggable(c + d, r - 1) && cells->isDiggable(c + d, r - 2) &&
         cells->isDiggable(c + 2 * d, r - 1);
}

void Gurdok::onSequenceEnd(std::optional<IntPoint> move) {
  const std::string current = currentSequence();
  const IntPoint ahead{facingSign(), 0};
  auto digOn = [&] {
    if (digTest()) {
      // The shared step has no branch for "dig1", so it keeps this move and applies it at once;
      // the hole made when "dig1" ends therefore lies in the cell he moved into.
      move = ahead;
      setCurrentSequence("dig1");
    } else {
      setCurrentSequence("digUnable");
    }
  };
  if (current == "digInit") {
    digOn();
  } else if (current == "dig1") {
    if (auto g = game()) g->addModifier("Hole", column(), row());
    setCurrentSequence("dig2");
    playOwnSound("Sonido4");
  } else if (current == "digUnable") {
    setCurrentSequence("digEnd");
  } else if (current == "dig2") {
    if (Input::down().active() && focused)
      digOn();
    else
      setCurrentSequence("digEnd");
  } else if (current == "digEnd") {
    setCurrentSequence("idle");
  }
  Moravel::onSequenceEnd(move);
}

}  // namespace moravels
