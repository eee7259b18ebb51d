#pragma once

#include "entities/pushables/Pushable.h"

namespace moravels {

// The firecracker: a pushable that is never a prize. A switch sets it off; it plays "boom", leaves play and
// blasts a tall hole upward through the diggable ground above it.
class Cuete : public Pushable {
 public:
  Cuete();

  int explosions = 0;

  void setParameters(const nlohmann::json& parameters) override;
  void initSequences() override;
  void onSequenceEnd(std::optional<IntPoint> move = std::nullopt) override;

  void doExplosion();
  // Set off at least once: its explosion is playing or over.
  bool hasFired() const { return fired_; }
  // Out of play for good, the blast cut.
  bool hasExploded() const { return exploded_; }

 private:
  bool fired_ = false;
  bool exploded_ = false;
};

}  // namespace moravels
