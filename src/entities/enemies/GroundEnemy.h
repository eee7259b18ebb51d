#pragma once

#include <memory>
#include <string>

#include "entities/enemies/Enemy.h"

namespace platform {
class Tween;
}

namespace moravels {

// An enemy that walks along a floor, steps one cell up or down, turns at the ends of its range, falls, and
// floats away when it falls off the bottom of the map.
class GroundEnemy : public Enemy {
 public:
  explicit GroundEnemy(std::string entityId);

  void initSequences() override;
  void setParameters(const nlohmann::json& parameters) override;
  void destroy() override;

  virtual void doFloatingDie();
  int floatSense() const { return floatSense_; }

 protected:
  bool nextSequenceAfterTransition() override;
  void doFallAction() override;
  void doNextAction() override;
  void selectNextAnimation() override;
  void tryToMove() override;
  // Steps 1 and 2 of a decision: the range test and the random turn. True when the decision ends in a turn.
  bool turnsBeforeMoving();
  void startFloat();
  // Ground found again: a fall ends with "fallEnd", then "idle".
  void endFall(const std::string& current);

 private:
  void turnTween();

  int floatSense_ = 1;
  std::shared_ptr<platform::Tween> dropTween_, returnTween_, turnTween_;
};

}  // namespace moravels
