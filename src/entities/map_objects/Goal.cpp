#include "entities/map_objects/Goal.h"

#include <algorithm>

#include "animation/Sequence.h"
#include "entities/moravels/Moravel.h"
#include "entity/GameInterface.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/SequenceManager.h"

namespace moravels {

namespace {
constexpr const char* TAKEN_SEQUENCE = "prize_taken";
}

std::vector<Goal*>& Goal::list() {
  static std::vector<Goal*> keys;
  return keys;
}

Goal::Goal() : Entity(ENTITY_ID) { list().push_back(this); }

Goal::~Goal() { std::erase(list(), this); }

void Goal::leaveKindList() { std::erase(list(), this); }

void Goal::destroyAll() {
  auto& keys = list();
  while (!keys.empty()) {
    Goal* last = keys.back();
    keys.pop_back();
    last->tearDown();
  }
}

void Goal::initSequences() {
  Entity::initSequences();
  // The pick-up animation is shared by every key: its atlas name has no entity id in front.
  auto atlas = SequenceManager::getAtlas("entities");
  auto pickUp = SequenceManager::getSequenceFromAtlas(atlas.get(), TAKEN_SEQUENCE);
  pickUp->isLoop = false;
  seqRef_[TAKEN_SEQUENCE] = sequences_.size();
  sequences_.push_back(std::move(pickUp));
}

void Goal::update() {
  Entity::update();
  if (!taken) checkCreatures();
}

void Goal::checkCreatures() {
  // A copy: doWin may run code that changes the creature list.
  const std::vector<Moravel*> creatures = Moravel::list();
  for (Moravel* creature : creatures) {
    const std::string& sequence = creature->currentSequence();
    if (sequence == "digInit" || sequence == "dig1" || sequence == "climbEnd") continue;
    if (creature->column() != column() || creature->row() != row()) continue;
    taken = true;
    // A dying or dead creature keeps its own animation.
    if (sequence.find("fall") == std::string::npos && !creature->isDying && !creature->isDead) creature->doWin();
    if (auto layer = creature->parent()) layer->addChild(shared_from_this());
    changeAnimation(TAKEN_SEQUENCE);
    if (auto g = game()) g->showKeyTaken();
  }
}

void Goal::onSequenceEnd(std::optional<IntPoint> move) {
  if (currentSequence() == "taken") {
    visible = false;
    destroyed = true;
    return;
  }
  Entity::onSequenceEnd(move);
}

}  // namespace moravels
