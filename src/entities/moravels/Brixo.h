#pragma once

#include "entities/moravels/Moravel.h"

namespace moravels {

// The climber who lays a bridge over a gap ahead of him.
class Brixo : public Moravel {
 public:
  static constexpr const char* OVERRIDE = "Brixo_moravel";

  Brixo() : Moravel("Brixo") {
    canClimb = true;
    canPush = false;
  }

  void initSequences() override;
  void onSequenceEnd(std::optional<IntPoint> move = std::nullopt) override;
  void actionTest() override;
  bool isDieAllowed() const override;
  bool isSelectedAnimationAllowed() const override;
  void doWin() override;
  // The two cells ahead on his row are free.
  bool bridgeTest() const;
  bool bridgeDown() const { return bridgeDown_; }

 private:
  bool bridging() const;
  void layBridge();
  void liftBridge();
  bool bridgeDown_ = false;
  // The cells of the bridge laid last; it is lifted from the same cells.
  int bridgeColumn_ = 0, bridgeRow_ = 0, bridgeSense_ = 1;
};

}  // namespace moravels
