/*
 * Links a switch to the traps and firecrackers whose uid it was given. setParameters stores the
 * ids, and the targets are looked up only when the switch is first worked, so they may be created
 * after it. Touch-worked kinds override checkForCollision and report to setTouched, which turns
 * the start and end of a touch into activation and release. Targets are held weakly, so a switch
 * never keeps one alive.
 */
#include "entities/map_objects/Switch.h"

#include <algorithm>

#include "animation/Sequence.h"
#include "entities/map_objects/LevelParams.h"
#include "entities/map_objects/Trap.h"
#include "entities/pushables/Cuete.h"

namespace moravels {

std::vector<Switch*>& Switch::list() {
  static std::vector<Switch*> switches;
  return switches;
}

void Switch::destroyAll() {
  auto& switches = list();
  while (!switches.empty()) {
    Switch* last = switches.back();
    switches.pop_back();
    last->tearDown();
  }
}

// Empty items are kept: "a,,b" gives "a", "" and "b", and an empty string gives one empty item. A
// value that is not a string is split in its JSON text form, so the number 12 gives "12".
std::vector<std::string> Switch::splitIds(const nlohmann::json& value) {
  std::vector<std::string> ids;
  if (value.is_null()) return ids;
  const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return ids;
}

Switch::Switch(std::string id) : Entity(std::move(id)) { list().push_back(this); }

Switch::~Switch() { std::erase(list(), this); }

std::vector<Entity*> Switch::entitiesToActivate() const {
  std::vector<Entity*> out;
  for (const auto& weak : targets_)
    if (auto target = weak.lock()) out.push_back(target.get());
  return out;
}

void Switch::setParameters(const nlohmann::json& parameters) {
  Entity::setParameters(parameters);
  const auto& p = this->parameters();
  activateByCollision = levelParam(p, "activateByCollision", false);
  auto it = p.find("idsToControl");
  controlledIds_ = it == p.end() ? std::vector<std::string>{} : splitIds(*it);
}

void Switch::initSequences() {
  Entity::initSequences();
  createSequences({"action"});
  copyFrameSequenceTo(0, "fall", 0, 1);
}

void Switch::update() {
  Entity::update();
  checkForCollision();
}

void Switch::updateSequence() {
  // A touch-worked switch in "action" is held down on the last frame of "action".
  if (activateByCollision && currentSequence() == "action") {
    const Sequence* s = sequenceAt(currentSequenceIndex());
    if (!s || s->frames.empty()) return;
    const std::size_t last = s->frames.size() - 1;
    // The last frame still runs up to its final tick: with a length of 4, ticks 0 to 2 advance and
    // tick 3 is held until another animation is set.
    if (currentFrame() >= last) {
      if (currentFrame() == last && currentTick() + 1 < static_cast<std::uint32_t>(s->frames[last]->frameLength))
        Entity::updateSequence();
      return;
    }
  }
  Entity::updateSequence();
}

void Switch::onSequenceEnd(std::optional<IntPoint> move) {
  if (currentSequence() == "action") setCurrentSequence("idle");
  Entity::onSequenceEnd(move);
}

void Switch::doActivation() { changeAnimation("action"); }

// Acts only when the touch changes, so a creature that stays put works the switch once.
// haveCollision is updated last, so the activation methods still see the old value.
void Switch::setTouched(bool touched) {
  if (touched && !haveCollision) {
    doActivation();
    doActivationLogic();
  } else if (!touched && haveCollision) {
    changeAnimation("idle");
    doUnactivationLogic();
  }
  haveCollision = touched;
}

void Switch::gatherTargets() {
  // While one held target is alive the lookup is not repeated; once all are gone, the ids are
  // searched again.
  if (!entitiesToActivate().empty()) return;
  targets_.clear();
  for (const std::string& id : controlledIds_) {
    // An empty item names nothing: entities without an id would all match it.
    if (id.empty()) continue;
    // Works on a copy, since changeState below runs trap code while the loop is going.
    const std::vector<Trap*> traps = Trap::list();
    for (Trap* trap : traps) {
      // A single-use trap is flipped here, during the lookup, and is never held as a target.
      if (trap->uid != id) continue;
      if (trap->doOnlyOnce())
        trap->changeState();
      else
        targets_.push_back(std::static_pointer_cast<Entity>(trap->shared_from_this()));
    }
    for (Pushable* p : Pushable::list()) {
      auto* cuete = dynamic_cast<Cuete*>(p);
      // A firecracker already set off is never taken again.
      if (cuete && cuete->uid == id && !cuete->hasFired())
        targets_.push_back(std::static_pointer_cast<Entity>(cuete->shared_from_this()));
    }
  }
}

void Switch::doActivationLogic() {
  gatherTargets();
  // Runs backwards so that erasing entry i does not shift the entries still to be visited.
  for (std::size_t i = targets_.size(); i-- > 0;) {
    auto target = targets_[i].lock();
    if (!target) continue;
    if (auto* trap = dynamic_cast<Trap*>(target.get())) {
      trap->changeState();
    } else if (auto* cuete = dynamic_cast<Cuete*>(target.get())) {
      // One that has left play is never set off again.
      if (!cuete->hasExploded()) cuete->doExplosion();
      if (cuete->explosions <= 0) targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void Switch::doUnactivationLogic() {
  gatherTargets();
  for (std::size_t i = targets_.size(); i-- > 0;) {
    // An expired target gives a null pointer, which the dynamic_cast passes on as null, so it is
    // skipped.
    auto target = targets_[i].lock();
    if (auto* trap = dynamic_cast<Trap*>(target.get())) trap->changeState();
  }
}

}  // namespace moravels
