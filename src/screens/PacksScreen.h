#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/ScrollContainer.h"
#include "platform/ui/TiledImage.h"
#include "screens/menus/MenuScreen.h"

namespace moravels {

class Label;
class PackInfo;
class PackItemRenderer;
class TotalsRow;

// The pack carousel: a row of pack tiles that always comes to rest with one
// tile in the middle; a tap on the middle tile opens its level map.
class PacksScreen : public MenuScreen {
 public:
  // A tap this recent keeps a lift from snapping the row.
  static constexpr std::int64_t TAP_GRACE_MS = 500;
  // A fling carries the choice by this many times the finger's last step.
  static constexpr float FLING_FACTOR = 10;
  // The row's animated scroll to a page.
  static constexpr double SCROLL_SECONDS = 0.5;

  PacksScreen();
  void onScreenTransitionComplete() override;

  // The page a lift at this scroll position and last finger step settles
  // on: nearest page, halves upward, within 0 .. packCount - 1.
  static int snapPage(float scrollPosition, float lastMove, float tileWidth, int packCount);

  void setCurrentPage(int page);
  int currentPage() const { return currentPage_; }
  int tileWidth() const { return tileWidth_; }
  int rowHeight() const { return rowHeight_; }

  std::shared_ptr<platform::TiledImage> background;
  std::shared_ptr<platform::ScrollContainer> row;
  std::vector<std::shared_ptr<PackItemRenderer>> tiles;
  std::shared_ptr<Label> title;
  std::shared_ptr<TotalsRow> totals;
  std::shared_ptr<platform::Button> backButton;

 protected:
  void initialize() override;

 private:
  void buildRow();
  void onRowTouch(const platform::Event& event);
  void onTileTriggered(const std::shared_ptr<PackInfo>& pack);
  void snap();

  int tileWidth_, rowHeight_;
  int currentPage_ = 0;
  // Stage x of the last finger movement of the current drag; none between drags.
  std::optional<float> storedX_;
  float lastMove_ = 0;
  bool moved_ = false;
  double selectedAt_ = -1;
  platform::ListenerId frameListener_ = 0;
};

}  // namespace moravels
