#pragma once

#include <string>
#include <vector>

#include "entity/Entity.h"

namespace moravels {

// The level's key: the first creature to stand on its cell takes it.
class Goal : public Entity {
 public:
  static constexpr const char* ENTITY_ID = "Goal";
  static std::vector<Goal*>& list();
  static void destroyAll();

  Goal();
  ~Goal() override;

  bool taken = false;

  bool isKey() const override { return true; }
  bool isTaken() const override { return taken; }

  void initSequences() override;
  void update() override;
  void onSequenceEnd(std::optional<IntPoint> move = std::nullopt) override;

 protected:
  void leaveKindList() override;

 private:
  void checkCreatures();
};

}  // namespace moravels
