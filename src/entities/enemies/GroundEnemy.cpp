/*
 * Chooses a walker's next sequence each time one ends, with falling looked at before walking. A
 * start from rest goes through idle, idleToStep and step1, then alternates the steps numbered 1
 * and 2; a fall goes through fallInit, fall and fallEnd back to idle. When a fall leaves the
 * bottom of the grid, isDead stops these decisions and tweens on the main clock take over the
 * movement until destroy removes them.
 */
#include "entities/enemies/GroundEnemy.h"

#include "animation/Sequence.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Tween.h"
#include "texture/TextureExtended.h"
#include "utils/Random.h"

namespace moravels {

namespace {
constexpr IntPoint FALL{0, 1};
}

GroundEnemy::GroundEnemy(std::string id) : Enemy(std::move(id)) {}

void GroundEnemy::initSequences() {
  Enemy::initSequences();
  createSequences({"turn", "idleToStep", "fall", "fallInit", "fallEnd", "step1", "step2", "stepUp1", "stepUp2",
                   "stepDown1", "stepDown2"});
  // A slower copy of the fall, held at the last frame's height.
  auto floating = std::make_shared<Sequence>();
  floating->id = "floatingFall";
  if (const Sequence* fall = sequenceAt(*sequenceIndex("fall")); fall && !fall->frames.empty()) {
    const int lastOffsetY = fall->frames.back()->offsetY;
    for (const auto& source : fall->frames) {
      // The frame is copied because changing the shared one would slow the normal fall too.
      auto frame = std::make_shared<TextureExtended>(*source);
      frame->frameLength *= 4;
      frame->offsetY = lastOffsetY;
      floating->addFrame(std::move(frame));
    }
  }
  // The index is the size before the push, so these two lines must keep their order.
  seqRef_["floatingFall"] = sequences_.size();
  sequences_.push_back(std::move(floating));
}

void GroundEnemy::setParameters(const nlohmann::json& parameters) {
  Enemy::setParameters(parameters);
  moveRange.y = 0;
  const std::string& standing = currentStanding();
  if (standing == FLOOR || standing == ROOF) {
    direction.y = 0;
    return;
  }
  // On a wall direction.x still holds 1 or 0, unflipped. With moveX 6 on the left wall, facing
  // left gives (0, -1) and facing right (0, 1).
  direction.y = direction.x;
  if ((standing == RIGHTWALL && isFacingRight()) || (standing == LEFTWALL && isFacingLeft()))
    direction.y = -direction.y;
  direction.x = 0;
}

bool GroundEnemy::nextSequenceAfterTransition() {
  const std::string& current = currentSequence();
  if (current == "turn") {
    changeFacing(isFacingRight() ? LEFT : RIGHT);
    direction.x = -direction.x;
    setCurrentSequence("idle");
    return true;
  }
  if (current == "idleToStep") {
    setCurrentSequence("step1");
    return true;
  }
  return false;
}

void GroundEnemy::doFallAction() {
  const std::string current = currentSequence();
  auto* cells = grid();
  if (current == "fall" && !isInsideGrid(column(), row() + 1) &&
      !(cells && cells->isSolidForMe(column(), row(), idByCounter))) {
    isFalling = true;
    expectedMove = NOMOVE;
    doFloatingDie();
    return;
  }
  if (haveToFall() == FALL) {
    expectedMove = FALL;
    // A drop of three cells plays fallInit, fall, fall and then fallEnd, because fallInit already
    // moves one cell.
    setCurrentSequence(current == "fall" || current == "fallInit" ? "fall" : "fallInit");
    isFalling = true;
  } else {
    endFall(current);
  }
}

void GroundEnemy::endFall(const std::string& current) {
  if (current == "fall" || current == "fallInit") {
    setCurrentSequence("fallEnd");
  } else if (current == "fallEnd") {
    // isFalling stays true until fallEnd is over, which holds back walking during the landing.
    isFalling = false;
    setCurrentSequence("idle");
  }
}

void GroundEnemy::doNextAction() {
  const std::string& current = currentSequence();
  if (isOneOf(current, {"step1", "step2", "stepUp1", "stepUp2", "stepDown1", "stepDown2"}))
    continueMoving();
  else if (current == "idle" && isAllowedToMove())
    continueMoving();
}

void GroundEnemy::selectNextAnimation() {
  const std::string current = currentSequence();
  if (current == "idle") {
    setCurrentSequence("idleToStep");
    return;
  }
  const std::string slope = expectedMove.y > 0 ? "Down" : expectedMove.y < 0 ? "Up" : "";
  // After step1, a move with y -1 gives stepUp2; a level move after that gives step1.
  setCurrentSequence("step" + slope + (current.find('1') == std::string::npos ? "1" : "2"));
}

bool GroundEnemy::turnsBeforeMoving() {
  // The random turn needs room on both sides, so at the end of the range it cannot undo a turn
  // just made.
  const bool turn = !canGoToHorizontalDir() ||
                    (!doPatrol && canGoRightOnRange() && canGoLeftOnRange() && Random::GetInt(100, 1) < 70);
  if (turn) setCurrentSequence("turn");
  return turn;
}

void GroundEnemy::tryToMove() {
  if (turnsBeforeMoving()) return;
  const IntPoint m = canAdvance(IntPoint{direction.x, 0});
  if (m.x != 0)
    expectedMove = {direction.x, m.y};
  else
    setCurrentSequence("turn");
}

// ---- floating away ----------------------------------------------------------

void GroundEnemy::doFloatingDie() {
  // A repeated call must not start a second set of tweens.
  if (!isDead) startFloat();
  setCurrentSequence("floatingFall");
}

void GroundEnemy::startFloat() {
  isDead = true;
  floatSense_ = Random::getBoolean() ? 1 : -1;
  auto clock = platform::AnimationClock::main();
  auto self = std::static_pointer_cast<GroundEnemy>(shared_from_this());
  dropTween_ = clock->tween(self, 1, {{"y", y + 20}}, platform::Transitions::EASE_OUT);
  // Both targets use the y of this moment: from 100 the enemy sinks to 120, and the delayed second
  // tween brings it back to 100.
  returnTween_ =
      clock->tween(self, 2, {{"y", y}, {"delay", dropTween_->totalTime()}}, platform::Transitions::EASE_IN_OUT);
  turnTween();
}

void GroundEnemy::turnTween() {
  auto self = std::static_pointer_cast<GroundEnemy>(shared_from_this());
  turnTween_ = platform::AnimationClock::main()->tween(self, 20, {{"rotation", rotation + 6.2831 * floatSense_}});
  std::weak_ptr<GroundEnemy> weak = self;
  // Each turn starts the next from the rotation reached; the weak pointer keeps this callback from
  // holding on to the enemy.
  turnTween_->onComplete = [weak] {
    if (auto enemy = weak.lock(); enemy && !enemy->destroyed) enemy->turnTween();
  };
}

void GroundEnemy::destroy() {
  auto clock = platform::AnimationClock::main();
  for (auto* tween : {&dropTween_, &returnTween_, &turnTween_}) {
    if (*tween) clock->remove(tween->get());
    tween->reset();
  }
}

}  // namespace moravels
