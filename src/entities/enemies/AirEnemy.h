#pragma once

#include <array>
#include <string>

#include "entities/enemies/Enemy.h"

namespace moravels {

// A flying enemy: it flies through free cells on a fixed patrol or at random and never falls.
class AirEnemy : public Enemy {
 public:
  static const std::array<std::string, 4> patrolPattern;

  explicit AirEnemy(std::string entityId);

  int currentDirIndex = -1;
  bool forceDirectionChange = false;
  int tryToMoveCallsCount = 0;

  void initSequences() override;
  void setParameters(const nlohmann::json& parameters) override;
  IntPoint canAdvance(std::optional<IntPoint> moveTo = std::nullopt) override;

  void selectNextDirection();
  void selectNextRandomDirection();
  void setDirectionByString(const std::string& name);
  void faceToFirstDirection();

 protected:
  bool nextSequenceAfterTransition() override;
  void doFallAction() override { isFalling = false; }
  void doNextAction() override;
  void selectNextAnimation() override;
  void tryToMove() override;

 private:
  // Whether the choice of a new direction started a turn, which ends the decision.
  bool turnStarted();
};

// The wasp.
class Wasp : public AirEnemy {
 public:
  Wasp() : AirEnemy("Wasp") {}
};

}  // namespace moravels
