/*
 * Drives a flying enemy that either follows a fixed patrol pattern or picks random directions. The
 * method tryToMove settles a direction, tests the cell ahead and leaves the step in expectedMove,
 * while selectNextAnimation matches the flying sequence to the direction. Reversing sideways plays
 * "turn" first; when it ends, nextSequenceAfterTransition flips the facing and returns to "idle",
 * from which doNextAction can continue the movement.
 */
#include "entities/enemies/AirEnemy.h"

#include "utils/Random.h"

namespace moravels {

const std::array<std::string, 4> AirEnemy::patrolPattern = {"down", "left", "up", "right"};

AirEnemy::AirEnemy(std::string id) : Enemy(std::move(id)) {}

void AirEnemy::initSequences() {
  Enemy::initSequences();
  createSequences({"turn", "flyDown", "flyFront", "flyUp"});
}

void AirEnemy::setParameters(const nlohmann::json& parameters) {
  Enemy::setParameters(parameters);
  // Runs after the base has taken the parameters, because the first direction depends on doPatrol.
  faceToFirstDirection();
}

bool AirEnemy::nextSequenceAfterTransition() {
  if (currentSequence() != "turn") return false;
  changeFacing(isFacingRight() ? LEFT : RIGHT);
  setCurrentSequence("idle");
  return true;
}

void AirEnemy::doNextAction() {
  const std::string& current = currentSequence();
  if (isOneOf(current, {"flyDown", "flyFront", "flyUp"}))
    continueMoving();
  else if (current == "idle" && isAllowedToMove())
    continueMoving();
}

void AirEnemy::selectNextAnimation() {
  if (direction.x != 0)
    setCurrentSequence("flyFront");
  else if (direction.y == 1)
    setCurrentSequence("flyDown");
  else if (direction.y == -1)
    setCurrentSequence("flyUp");
}

IntPoint AirEnemy::canAdvance(std::optional<IntPoint> moveTo) {
  if (!canMove) return NOMOVE;
  const IntPoint m = moveTo.value_or(next);
  return solidAt(column() + m.x, row() + m.y) ? NOMOVE : m;
}

void AirEnemy::setDirectionByString(const std::string& directionName) {
  if (directionName == "left") {
    // Only the sequence starts here; the facing flips when "turn" ends, although the direction
    // below is already the new one.
    if (isFacingRight()) setCurrentSequence("turn");
    direction = {-1, 0};
  } else if (directionName == "right") {
    if (isFacingLeft()) setCurrentSequence("turn");
    direction = {1, 0};
  } else if (directionName == "up") {
    direction = {0, -1};
  } else if (directionName == "down") {
    direction = {0, 1};
  }
}

void AirEnemy::selectNextDirection() {
  // The pattern wraps round: from index 3, "right", (3 + 1) % 4 leads back to 0, "down".
  currentDirIndex = (currentDirIndex + 1) % static_cast<int>(patrolPattern.size());
  setDirectionByString(patrolPattern[static_cast<std::size_t>(currentDirIndex)]);
}

void AirEnemy::selectNextRandomDirection() {
  static const char* const names[] = {"left", "right", "up", "down"};
  // The draw has to lie between 1 and 4, so that subtracting 1 gives a valid index.
  setDirectionByString(names[Random::GetInt(4, 1) - 1]);
}

void AirEnemy::faceToFirstDirection() {
  if (doPatrol)
    selectNextDirection();
  else
    selectNextRandomDirection();
  changeFacing(direction.x < 0 ? LEFT : RIGHT);
}

bool AirEnemy::turnStarted() {
  if (currentSequence() != "turn") return false;
  // The new direction is already chosen, so the search state is cleared and tryToMove returns
  // without setting a step.
  forceDirectionChange = false;
  tryToMoveCallsCount = 0;
  return true;
}

void AirEnemy::tryToMove() {
  while (true) {
    // Starting from 0, five blocked passes raise the count to 5 and end the search with
    // expectedMove untouched, so an enemy shut in on all sides does not loop forever.
    if (tryToMoveCallsCount > 4) {
      tryToMoveCallsCount = 0;
      forceDirectionChange = false;
      return;
    }
    ++tryToMoveCallsCount;
    if (doPatrol) {
      if ((direction.x != 0 && !canGoToHorizontalDir()) || (direction.y != 0 && !canGoToVerticalDir()) ||
          forceDirectionChange) {
        setWaiting(true);
        selectNextDirection();
        if (turnStarted()) return;
      }
    } else {
      const bool inRange = canGoToHorizontalDir() || canGoToVerticalDir();
      // A draw of up to 70 picks a new direction even when the way is free, which makes the flight
      // wander.
      if (!inRange || Random::GetInt(100, 0) <= 70 || forceDirectionChange) {
        setWaiting(true);
        selectNextRandomDirection();
      } else if (direction.x != 0 && !canGoToHorizontalDir()) {
        setDirectionByString(Random::GetInt(2, 1) == 1 ? "up" : "down");
      } else if (direction.y != 0 && !canGoToVerticalDir()) {
        setDirectionByString(Random::GetInt(2, 1) == 1 ? "left" : "right");
      }
      if (turnStarted()) return;
    }
    const IntPoint m = canAdvance(direction);
    if (!m.isZero()) {
      expectedMove = m;
      forceDirectionChange = false;
      tryToMoveCallsCount = 0;
      return;
    }
    // Makes the next pass choose another direction instead of testing the same blocked cell again.
    forceDirectionChange = true;
  }
}

}  // namespace moravels
