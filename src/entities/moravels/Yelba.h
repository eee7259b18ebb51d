#pragma once

#include "entities/moravels/Moravel.h"

namespace moravels {

// The jumper who lets down her braids as a ladder for the climbers.
class Yelba : public Moravel {
 public:
  static constexpr const char* OVERRIDE = "Yelba_moravel";
  static constexpr int JUMP_LENGTH = 4;
  static constexpr int BRAID_LENGTH = 4;

  Yelba() : Moravel("Yelba") {
    canClimb = false;
    canPush = false;
  }

  void initSequences() override;
  void onSequenceEnd(std::optional<IntPoint> move = std::nullopt) override;
  void actionTest() override;
  bool isDieAllowed() const override;
  bool isSelectedAnimationAllowed() const override;
  void doWin() override;
  // The four cells ahead in the row above her and the landing cell are free.
  bool jumpTest() const;
  bool braidsDown() const { return braidsDown_; }

 protected:
  // Holding up is her jump, not a step.
  bool upMeansStep() const override { return false; }

 private:
  bool holdingBraids() const;
  void layBraids();
  void liftBraids();
  // Her fall test while the braids are down: her own override does not hold her.
  bool fallsThroughBraids() const;
  bool braidsDown_ = false;
};

}  // namespace moravels
