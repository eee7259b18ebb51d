/*
 * Turns the shared switch logic into a help prompt: each update looks for a creature nearby,
 * setTouched spots the change, and the two logic overrides show or hide the topic instead of
 * working traps.
 */
#include "entities/map_objects/Sign.h"

#include <algorithm>
#include <cstdlib>

#include "entities/moravels/Moravel.h"
#include "entity/GameInterface.h"

namespace moravels {

void Sign::setParameters(const nlohmann::json& parameters) {
  Switch::setParameters(parameters);
  topic_.clear();
  allowed_.clear();
  // The first id is the topic, the rest the allowed creatures: "dig,Gurdok" shows "dig" to Gurdok
  // alone.
  if (!controlledIds_.empty()) {
    topic_ = controlledIds_.front();
    allowed_.assign(controlledIds_.begin() + 1, controlledIds_.end());
  }
  activateByCollision = true;
}

bool Sign::allows(const std::string& id) const {
  return allowed_.empty() || std::find(allowed_.begin(), allowed_.end(), id) != allowed_.end();
}

void Sign::checkForCollision() {
  bool touched = false;
  for (Moravel* m : Moravel::list()) {
    const bool near = std::abs(m->column() - column()) <= 1 && (m->row() == row() || m->row() == row() - 1);
    if (!near || !allows(m->entityId)) continue;
    // The first nearby allowed creature decides, focused or not.
    touched = m->focused;
    // Set only on a new touch, so hideHelp gets the same creature as showHelp.
    if (touched && !haveCollision) activator_ = m->entityId;
    break;
  }
  setTouched(touched);
}

void Sign::doActivationLogic() {
  if (auto g = game()) g->showHelp(topic_, activator_);
}

void Sign::doUnactivationLogic() {
  if (auto g = game()) g->hideHelp(topic_, activator_);
}

}  // namespace moravels
