#pragma once

#include <memory>
#include <string>
#include <vector>

#include "entity/Entity.h"

namespace moravels {

// An object that the creatures shove one cell at a time; it falls, stacks, slides down slopes, rolls as it
// travels and marks its cell with a solid override named by its idByCounter. A prize is delivered into a
// portal.
class Pushable : public Entity {
 public:
  // The pushables still in play, in creation order.
  static std::vector<Pushable*>& list();
  static void destroyAll();

  explicit Pushable(std::string entityId);
  ~Pushable() override;

  bool isPrize = true;
  bool isSliding = false;
  bool tryToSlide = false;
  bool allowRotation = true;
  std::weak_ptr<Entity> pushedBy;

  Pushable* asPushable() final { return this; }
  bool isTaken() const override { return taken_; }
  bool beingPushed() const { return beingPushed_; }
  // Passes the value on down the line of pushables in the way; a line that loops is walked once.
  void setBeingPushed(bool value) override;
  bool goleft = false;
  bool goright = false;
  // The go flag of a facing ("left" or "right").
  void setGo(const std::string& facing, bool value);
  bool go(const std::string& facing) const;

  void setParameters(const nlohmann::json& parameters) override;
  void initSequences() override;
  void update() override;
  void updateBitmap() override;
  IntPoint canAdvance(std::optional<IntPoint> moveTo = std::nullopt) override;
  IntPoint canWalkOverPushable(IntPoint moveTo) override;
  IntPoint haveToFall() override;
  void moveTo(int column, int row, int gridSize = DEFAULT_GRID) override;
  void forcePosition(int column, int row, int gridSize = DEFAULT_GRID) override;
  void afterSetGame() override;
  void onSequenceEnd(std::optional<IntPoint> move = std::nullopt) override;
  IntPoint selectNextSequence(const std::string& step = "", bool want = false) override;

  void checkForPortal();
  // Leaves play: lifts the override and leaves the pushable and entity lists (it stays owned).
  void removeFromGame();

 protected:
  void leaveKindList() override;
  void layOverride();
  void liftOverride();
  IntPoint slideRule(IntPoint moveTo);

 private:
  bool taken_ = false;
  bool beingPushed_ = false;
  double roll_ = 0;
};

}  // namespace moravels
