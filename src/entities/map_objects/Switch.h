#pragma once

#include <memory>
#include <string>
#include <vector>

#include "entity/Entity.h"

namespace moravels {

// A map object that works traps and firecrackers at a distance, named by their uid in "idsToControl".
class Switch : public Entity {
 public:
  static std::vector<Switch*>& list();
  static void destroyAll();
  // "idsToControl" split at "," with nothing trimmed; absent or null names nothing.
  static std::vector<std::string> splitIds(const nlohmann::json& value);

  explicit Switch(std::string entityId);
  ~Switch() override;

  bool activateByCollision = false;
  bool haveCollision = false;
  const std::vector<std::string>& controlledIds() const { return controlledIds_; }
  // The targets still held (traps and unfired firecrackers).
  std::vector<Entity*> entitiesToActivate() const;

  void setParameters(const nlohmann::json& parameters) override;
  void update() override;
  void initSequences() override;
  void onSequenceEnd(std::optional<IntPoint> move = std::nullopt) override;
  void updateSequence() override;

  virtual void checkForCollision() {}
  virtual void doActivation();
  virtual void doActivationLogic();
  virtual void doUnactivationLogic();

 protected:
  void gatherTargets();
  // The result of a touch check: a new touch works the switch, the end of one releases it.
  void setTouched(bool touched);
  std::vector<std::string> controlledIds_;
  std::vector<std::weak_ptr<Entity>> targets_;
};

}  // namespace moravels
