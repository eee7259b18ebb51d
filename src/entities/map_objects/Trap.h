#pragma once

#include <string>
#include <vector>

#include "entity/Entity.h"

namespace moravels {

class Moravel;

// A two-state map object: 0 armed, open, out or hidden; 1 sprung, turned, burning or shown. Switches flip
// it; its own collision check may spring it.
class Trap : public Entity {
 public:
  static std::vector<Trap*>& list();
  static void destroyAll();

  explicit Trap(std::string entityId);
  ~Trap() override;

  bool activateByCollision = true;
  bool haveCollision = false;

  int state() const { return state_; }
  int initialState() const { return initialState_; }
  bool doOnlyOnce() const { return doOnlyOnce_; }
  // The name of the overrides the trap lays; it counts as solid for pushables too.
  std::string overrideName() const { return idByCounter + "trap"; }
  const std::vector<IntPoint>& overrideCells() const { return overrideCells_; }

  void initSequences() override;
  void setParameters(const nlohmann::json& parameters) override;
  void update() override;
  void destroy() override;

  virtual void checkForCollision();
  virtual void doModifiers() { removeModifiers(); }
  virtual void removeModifiers();
  virtual void forceState(int state);
  virtual void changeState();

 protected:
  // Whether a creature stands within the reach of the collision check.
  virtual bool inReach(const Moravel& creature) const;
  // The first creature of the creature list within reach, or null.
  Moravel* firstCreatureInReach() const;
  // The single-use test: true when the trap may not be switched any more.
  bool isSpent() const { return doOnlyOnce_ && state_ != initialState_; }
  void addReversedAction();
  // The animation of a switch back to state 0.
  virtual const char* backAnimation() const { return "idle"; }

  int state_ = 0;
  bool doOnlyOnce_ = false;
  int initialState_ = 0;
  std::vector<IntPoint> overrideCells_;
};

}  // namespace moravels
