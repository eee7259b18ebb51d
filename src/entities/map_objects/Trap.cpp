/*
 * Holds the two-state logic that map traps share. A creature in reach can spring a trap through
 * update and checkForCollision, while switches flip it through changeState. Both ways set the
 * state, pick the animation and then call doModifiers, where a subclass can lay its grid
 * overrides. removeModifiers takes back whatever is recorded in overrideCells_, so cells laid must
 * be listed there.
 */
#include "entities/map_objects/Trap.h"

#include <algorithm>

#include "animation/Sequence.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "entities/map_objects/LevelParams.h"
#include "entities/moravels/Moravel.h"

namespace moravels {

std::vector<Trap*>& Trap::list() {
  static std::vector<Trap*> traps;
  return traps;
}

void Trap::destroyAll() {
  auto& traps = list();
  while (!traps.empty()) {
    Trap* last = traps.back();
    traps.pop_back();
    last->tearDown();
  }
}

Trap::Trap(std::string id) : Entity(std::move(id)) { list().push_back(this); }

Trap::~Trap() { std::erase(list(), this); }

void Trap::initSequences() {
  Entity::initSequences();
  createSequences({"action"});
  // The index is dereferenced unchecked, which relies on createSequences having just made
  // "action".
  if (Sequence* action = sequenceAt(*sequenceIndex("action"))) action->isLoop = false;
  copyFrameSequenceTo(0, "fall", 0, 1);
}

void Trap::addReversedAction() {
  const Sequence* action = sequenceAt(*sequenceIndex("action"));
  auto back = action ? Sequence::reverseSequence(*action) : std::make_shared<Sequence>();
  back->id = "actionBack";
  back->isLoop = false;
  // The size before the push is the index the new sequence will get. "action" must exist by now,
  // so initSequences has to run first.
  seqRef_["actionBack"] = sequences_.size();
  sequences_.push_back(std::move(back));
}

void Trap::setParameters(const nlohmann::json& parameters) {
  Entity::setParameters(parameters);
  const auto& p = this->parameters();
  doOnlyOnce_ = levelParam(p, "doOnlyOnce", false);
  activateByCollision = levelParam(p, "activateByCollision", true);
  initialState_ = levelParam(p, "isActive", false) ? 1 : 0;
  forceState(initialState_);
}

void Trap::update() {
  Entity::update();
  checkForCollision();
}

bool Trap::inReach(const Moravel& creature) const { return creature.column() == column() && creature.row() == row(); }

Moravel* Trap::firstCreatureInReach() const {
  for (Moravel* m : Moravel::list())
    if (inReach(*m)) return m;
  return nullptr;
}

void Trap::checkForCollision() {
  bool found = false;
  if (state_ == 0 && activateByCollision && !haveCollision) {
    if (Moravel* m = firstCreatureInReach()) {
      found = true;
      if (m->isDieAllowed()) {
        m->doDie();
        forceState(1);
      }
    }
  }
  // After a find, the next update skips the search and clears the flag, so a creature that may not
  // die yet is tested again on every second update.
  haveCollision = found;
}

void Trap::removeModifiers() {
  if (auto* g = grid())
    for (const IntPoint& cell : overrideCells_) g->removeSolidModification(cell.x, cell.y, overrideName());
  overrideCells_.clear();
}

// Sets the state outright, without the single-use test; a value other than 1 counts as 0.
void Trap::forceState(int state) {
  state_ = state == 1 ? 1 : 0;
  if (state_ == 1) {
    changeAnimation("action");
  } else {
    haveCollision = false;
    changeAnimation("idle");
  }
  doModifiers();
}

void Trap::changeState() {
  // A single-use trap that starts at 0 can be flipped to 1, but not back.
  if (isSpent()) return;
  state_ = 1 - state_;
  changeAnimation(state_ == 1 ? "action" : backAnimation());
  if (state_ == 0) haveCollision = false;
  doModifiers();
}

void Trap::destroy() { removeModifiers(); }

}  // namespace moravels
