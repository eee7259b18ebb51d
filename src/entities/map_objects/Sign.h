#pragma once

#include <string>
#include <vector>

#include "entities/map_objects/Switch.h"

namespace moravels {

// Asks the game to show a help topic while an allowed creature with the focus stands near it.
class Sign : public Switch {
 public:
  Sign() : Switch("letrero") {}

  const std::string& helpTopic() const { return topic_; }
  // Creature entity ids; empty allows every creature.
  const std::vector<std::string>& allowedCreatures() const { return allowed_; }
  const std::string& activatingCreature() const { return activator_; }

  void setParameters(const nlohmann::json& parameters) override;
  void checkForCollision() override;
  void doActivationLogic() override;
  void doUnactivationLogic() override;

 private:
  bool allows(const std::string& entityId) const;
  std::string topic_;
  std::vector<std::string> allowed_;
  std::string activator_;
};

}  // namespace moravels
