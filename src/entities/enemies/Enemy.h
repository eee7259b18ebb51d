#pragma once

#include <string>
#include <vector>

#include "entity/Entity.h"

namespace moravels {

// An entity that moves on its own within a range around its start cell and kills the creatures that come
// to it. The cell changes when the sequence that shows a step ends; decisions run at every sequence end.
class Enemy : public Entity {
 public:
  // The enemies of the level in creation order.
  static std::vector<Enemy*>& list();
  static void destroyAll();
  // Every enemy ever made; it keeps counting across levels.
  static int counter;
  // Tests only: the counter starts again from 0.
  static void resetCounterForTests() { counter = 0; }

  explicit Enemy(std::string entityId);
  ~Enemy() override;

  bool doPatrol = true;
  IntPoint moveRange{6, 0};
  double timeBeforeWalk = 0;
  IntPoint currentMove{0, 0};
  IntPoint direction{0, 0};
  IntPoint expectedMove{0, 0};
  bool isWaiting = false;
  std::int64_t waitingTimeMark = 0;
  bool isFalling = false;
  bool isDead = false;
  bool isKiller = true;

  void setParameters(const nlohmann::json& parameters) override;
  void update() override;
  void onSequenceEnd(std::optional<IntPoint> move = std::nullopt) override;

  void checkForKill();
  bool canGoToHorizontalDir() const;
  bool canGoToVerticalDir() const;
  bool canGoRightOnRange() const;
  bool canGoLeftOnRange() const;
  void setWaiting(bool value);
  bool isAllowedToMove() const;

 protected:
  virtual bool nextSequenceAfterTransition() { return false; }
  virtual void doFallAction() {}
  virtual void doNextAction() {}
  virtual void continueMoving();
  virtual void selectNextAnimation() {}
  virtual void tryToMove() {}
  // Adds the move of the sequence that just ended to the displacement and changes cell by it.
  void applyExpectedMove();
  static bool isOneOf(const std::string& name, std::initializer_list<const char*> names);
};

}  // namespace moravels
