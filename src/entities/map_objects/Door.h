#pragma once

#include "entities/map_objects/Trap.h"

namespace moravels {

// A bar of four solid cells: along its row in state 0, up its column in state 1.
class Door : public Trap {
 public:
  static constexpr int BAR_LENGTH = 4;

  Door();

  void initSequences() override {
    Trap::initSequences();
    addReversedAction();
  }
  void changeFacing(const std::string& facing = "", const std::string& standing = "", int gridSize = -1) override;
  void afterSetGame() override { doModifiers(); }
  void doModifiers() override;
  void onSequenceEnd(std::optional<IntPoint> move = std::nullopt) override {
    if (currentSequence() == "actionBack") setCurrentSequence("idle");
    Trap::onSequenceEnd(move);
  }

 protected:
  const char* backAnimation() const override { return "actionBack"; }
};

}  // namespace moravels
