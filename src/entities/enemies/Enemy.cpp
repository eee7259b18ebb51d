/*
 * Drives the moving enemies from the end of each sequence: the step just shown is applied to the
 * cell, then falling, transitions and the next action are decided in that order. expectedMove
 * holds a step while its animation plays, and currentMove adds up the applied steps, so the range
 * tests measure from the start cell. The hooks for falling, turning and stepping do nothing here
 * and are filled in by derived classes.
 */
#include "entities/enemies/Enemy.h"

#include <algorithm>
#include <cstdlib>

#include "entities/map_objects/LevelParams.h"
#include "entities/moravels/Moravel.h"
#include "platform/runtime/Clock.h"

namespace moravels {

int Enemy::counter = 0;

namespace {
std::string nameByCounter(const std::string& entityId) { return entityId + "_" + std::to_string(Enemy::counter++); }

}  // namespace

std::vector<Enemy*>& Enemy::list() {
  static std::vector<Enemy*> enemies;
  return enemies;
}

void Enemy::destroyAll() {
  auto& enemies = list();
  // Each enemy leaves the list before its tearDown, so the loop still ends if tearDown changes the
  // list.
  while (!enemies.empty()) {
    Enemy* last = enemies.back();
    enemies.pop_back();
    last->tearDown();
  }
}

Enemy::Enemy(std::string id) : Entity(id, nameByCounter(id)) {
  canMove = true;
  canFall = true;
  setAllowFacing(true);
  list().push_back(this);
}

Enemy::~Enemy() { std::erase(list(), this); }

bool Enemy::isOneOf(const std::string& name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

void Enemy::setParameters(const nlohmann::json& parameters) {
  Entity::setParameters(parameters);
  const auto& p = this->parameters();
  doPatrol = levelParam(p, "doPatrol", true);
  moveRange = {std::abs(levelParam(p, "moveX", 6)), std::abs(levelParam(p, "moveY", 0))};
  timeBeforeWalk = levelParam(p, "waitTime", 0.0);
  // With moveX 6 and moveY 0 this starts as (1, 0); facing left on a floor, or right on a roof,
  // makes it (-1, 0).
  direction = {moveRange.x > 0 ? 1 : 0, moveRange.y > 0 ? 1 : 0};
  const std::string& standing = currentStanding();
  if ((standing == FLOOR && isFacingLeft()) || (standing == ROOF && isFacingRight())) direction.x = -direction.x;
  if ((standing == LEFTWALL && isFacingLeft()) || (standing == RIGHTWALL && isFacingRight()))
    direction.y = -direction.y;
}

void Enemy::update() {
  Entity::update();
  checkForKill();
}

void Enemy::checkForKill() {
  if (!isKiller || isDead) return;
  const std::vector<Moravel*> creatures = Moravel::list();
  for (Moravel* m : creatures) {
    const std::string& standing = m->currentStanding();
    // The two cells counted lie away from the creature's surface.
    const IntPoint away = standing == ROOF        ? IntPoint{0, 1}
                          : standing == LEFTWALL  ? IntPoint{1, 0}
                          : standing == RIGHTWALL ? IntPoint{-1, 0}
                                                  : IntPoint{0, -1};
    bool hit = false;
    // For a creature on the floor at (5, 7), an enemy at (5, 7), (5, 6) or (5, 5) hits.
    for (int k = 0; k <= 2 && !hit; ++k) hit = column() == m->column() + k * away.x && row() == m->row() + k * away.y;
    if (hit && m->isDieAllowed()) m->doDie();
  }
}

void Enemy::applyExpectedMove() {
  currentMove.x += expectedMove.x;
  currentMove.y += expectedMove.y;
  Entity::onSequenceEnd(expectedMove);
  expectedMove = NOMOVE;
}

void Enemy::onSequenceEnd(std::optional<IntPoint>) {
  if (isDead) return;
  // A step planned at the end of idle must last through idleToStep; it is applied when the step
  // sequence itself ends.
  if (!isOneOf(currentSequence(), {"idle", "idleToStep"})) applyExpectedMove();
  doFallAction();
  if (!isFalling && !nextSequenceAfterTransition()) doNextAction();
}

void Enemy::continueMoving() {
  setWaiting(false);
  if (!moveRange.isZero()) tryToMove();
  // tryToMove may have chosen a turn, which the idle below would overwrite.
  if (currentSequence() == "turn") return;
  if (!expectedMove.isZero())
    selectNextAnimation();
  else
    setCurrentSequence("idle");
}

// At displacement 6 with range 6, direction 1 gives 7 and fails, while -1 gives 5 and passes.
bool Enemy::canGoToHorizontalDir() const { return std::abs(currentMove.x + direction.x) <= moveRange.x; }
bool Enemy::canGoToVerticalDir() const { return std::abs(currentMove.y + direction.y) <= moveRange.y; }
bool Enemy::canGoRightOnRange() const { return std::abs(currentMove.x + 1) <= moveRange.x; }
bool Enemy::canGoLeftOnRange() const { return std::abs(currentMove.x - 1) <= moveRange.x; }

void Enemy::setWaiting(bool value) {
  isWaiting = value;
  if (value) waitingTimeMark = platform::appClock().now();
}

bool Enemy::isAllowedToMove() const {
  // A clock difference of 1500 counts as 1.5, just enough for a waitTime of 1.5.
  return !isWaiting || (platform::appClock().now() - waitingTimeMark) * 0.001 >= timeBeforeWalk;
}

}  // namespace moravels
