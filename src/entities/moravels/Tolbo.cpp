#include "entities/moravels/Tolbo.h"

#include <cstdlib>

#include "app/Input.h"
#include "entities/map_objects/Switch.h"

namespace moravels {

void Tolbo::initSequences() {
  Moravel::initSequences();
  createSequences(
      {"push1", "push2", "pushUp1", "pushUp2", "climbInit", "climbUnable", "climbEnd", "actionUnable", "switch"});
}

void Tolbo::actionTest() {
  if (!Input::down().active() || currentStanding() != FLOOR) return;
  const int ahead = column() + facingSign();
  const std::vector<Switch*> switches = Switch::list();
  for (Switch* s : switches) {
    if (s->activateByCollision || s->column() != ahead || std::abs(s->row() - row()) > 1) continue;
    s->doActivation();
    changeAnimation("switch");
    return;
  }
  changeAnimation("actionUnable");
}

void Tolbo::onSequenceEnd(std::optional<IntPoint> move) {
  const std::string before = currentSequence();
  Moravel::onSequenceEnd(move);
  const std::string& after = currentSequence();
  if (after == before && (after == "actionUnable" || after == "switch")) setCurrentSequence("idle");
}

}  // namespace moravels
