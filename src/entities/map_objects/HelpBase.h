#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entities/map_objects/Trap.h"

namespace platform {
class Tween;
}

namespace moravels {

// A help picture on the map that fades in when a switch turns it on, hiding the other markers, and fades
// out when turned off. The kinds differ only by their entity id.
class HelpBase : public Trap {
 public:
  static constexpr float FADE_SHIFT = 10;
  static constexpr double FADE_TIME = 0.5;

  // The markers of the level being played.
  static std::vector<HelpBase*>& list();

  explicit HelpBase(std::string entityId);
  ~HelpBase() override;

  // The vertical position it was placed at.
  float homeY() const { return homeY_; }

  void forcePosition(int column, int row, int gridSize = DEFAULT_GRID) override;
  void update() override;
  void changeState() override;
  void destroy() override;
  // It shows the first frame of its sequence and never advances it.
  void updateSequence() override {}

  void fade(bool in, std::function<void()> done = {});

 private:
  void stopFade();

  float homeY_ = 0;
  bool frontWhenAdded_ = false;
  std::shared_ptr<platform::Tween> fade_;
};

}  // namespace moravels
