#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/QuadBatch.h"
#include "platform/ui/ScrollContainer.h"
#include "screens/menus/MenuScreen.h"

namespace moravels {

class Label;
class LevelInfo;
class LevelItemRenderer;
class PackInfo;
class TotalsRow;

// The level map of the current pack: tiles in columns of three, cutscenes
// in columns of their own, joined by a trail of footprints. On the first
// visit of a pack it plays the pack's opening cutscene instead.
class LevelsScreen : public MenuScreen {
 public:
  // Scroll position the map was last left at, and the pack it belonged to.
  static int lastScroll;
  static std::string lastPack;
  static void resetStatics();

  LevelsScreen();
  void onScreenTransitionComplete() override;

  // Where the entries stand: column and row of each, in pack order.
  struct Cell {
    int column, row;
  };
  static std::vector<Cell> cellsFor(const PackInfo& pack);

  // Footprints between two tiles at (lastX, lastY) and (x, y): position,
  // rotation and mirroring of each print, in order.
  struct Print {
    float x, y, rotation;
    bool mirrored;
  };
  struct TrailMetrics {
    float tile;       // tile side t
    float climbStep;  // the upward step between prints (at least 1)
    float footHalf;   // (footprint texture height div 2) div 2
  };
  static std::vector<Print> trailBetween(float lastX, float lastY, float x, float y, const TrailMetrics& metrics);

  std::shared_ptr<platform::Image> background;
  std::shared_ptr<platform::ScrollContainer> map;
  std::shared_ptr<platform::Sprite> content;
  std::shared_ptr<platform::QuadBatch> footprints;
  std::vector<std::shared_ptr<LevelItemRenderer>> tiles;
  std::shared_ptr<Label> title;
  std::shared_ptr<TotalsRow> totals;
  std::shared_ptr<platform::Button> backButton;
  // True while the first visit hands over to the opening cutscene.
  bool leavingForCinematic() const { return leavingForCinematic_; }

 protected:
  void initialize() override;

 private:
  void buildInterface();
  void buildTiles();
  void onTileTriggered(const std::shared_ptr<LevelInfo>& entry);
  void followScroll(bool on);

  std::shared_ptr<PackInfo> pack_;
  double t_, cx_, ry_;  // tile side, column and row pitches
  bool leavingForCinematic_ = false;
  platform::ListenerId frameListener_ = 0;
};

}  // namespace moravels
