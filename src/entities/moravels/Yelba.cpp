#include "entities/moravels/Yelba.h"

#include "app/Input.h"
#include "display/irregularTilemap/TilePointManager.h"

namespace moravels {

void Yelba::initSequences() {
  Moravel::initSequences();
  createSequences({"bridgeInit", "bridge", "bridgeEnd", "jump", "jumpEnd", "jumpUnable"});
  // Her second steps up and down are her first ones.
  seqRef_["stepUp2"] = seqRef_["stepUp1"];
  seqRef_["stepDown2"] = seqRef_["stepDown1"];
}

bool Yelba::holdingBraids() const {
  const std::string& s = currentSequence();
  return s == "bridgeInit" || s == "bridge" || s == "bridgeEnd";
}

bool Yelba::isDieAllowed() const { return !holdingBraids() && currentSequence() != "jump" && Moravel::isDieAllowed(); }

bool Yelba::isSelectedAnimationAllowed() const { return !holdingBraids() && Moravel::isSelectedAnimationAllowed(); }

bool Yelba::jumpTest() const {
  const int d = facingSign();
  for (int k = 1; k <= JUMP_LENGTH; ++k)
    if (solidAt(column() + k * d, row() - 1)) return false;
  return !solidAt(column() + JUMP_LENGTH * d, row());
}

void Yelba::actionTest() {
  if (Input::down().active()) setCurrentSequence("bridgeInit");
  if (Input::up().active()) setCurrentSequence(jumpTest() ? "jump" : "jumpUnable");
}

void Yelba::layBraids() {
  auto* cells = grid();
  if (!cells) return;
  for (int k = 1; k <= BRAID_LENGTH; ++k) cells->addSolidModification(column(), row() + k, OVERRIDE, true);
  braidsDown_ = true;
}

void Yelba::liftBraids() {
  auto* cells = grid();
  if (!cells) return;
  for (int k = 1; k <= BRAID_LENGTH; ++k) cells->removeSolidModification(column(), row() + k, OVERRIDE);
  braidsDown_ = false;
}

bool Yelba::fallsThroughBraids() const {
  const auto* cells = grid();
  return !(cells && cells->isSolidForMe(column(), row() + 1, OVERRIDE));
}

void Yelba::onSequenceEnd(std::optional<IntPoint> move) {
  const std::string current = currentSequence();
  const int d = facingSign();
  if (current == "bridgeInit") {
    setCurrentSequence("bridge");
    layBraids();
  } else if (current == "bridge") {
    const bool released = focused && (Input::up().active() || Input::left().active() || Input::right().active());
    if (released || fallsThroughBraids()) {
      liftBraids();
      setCurrentSequence("bridgeEnd");
    }
  } else if (current == "bridgeEnd" || current == "jumpEnd" || current == "jumpUnable") {
    setCurrentSequence("idle");
    ignoreSequence = true;
  } else if (current == "jump") {
    const bool lands = solidAt(column() + JUMP_LENGTH * d, row() + 1);
    setCurrentSequence(lands ? "jumpEnd" : "fallInit");
    move = IntPoint{JUMP_LENGTH * d, 0};
  }
  Moravel::onSequenceEnd(move);
}

void Yelba::doWin() {
  liftBraids();
  Moravel::doWin();
}

}  // namespace moravels
