/*
 * Shows the packs as a sideways scrolling row and keeps the chosen pack, the title and the scroll
 * position in step. A tap on a tile or the lift after a drag picks a page; both store the pack in
 * Moravels::currentPackInfo before calling setCurrentPage, which takes the title from there. A tap
 * on the page already chosen opens the levels instead. Tap and lift can come from the same touch,
 * so the tap leaves a time stamp that stops the lift from choosing again.
 */
#include "screens/PacksScreen.h"

#include <algorithm>
#include <cmath>

#include "app/Config.h"
#include "app/Moravels.h"
#include "display/ui/Label.h"
#include "packsInfo/PackInfo.h"
#include "packsInfo/PacksInfo.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Clock.h"
#include "screens/menus/CroppedRegion.h"
#include "screens/menus/TotalsRow.h"
#include "themes/tiles/PackItemRenderer.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

// Whole numbers throughout: a height of 768 gives rows of 384 and tiles of 576.
PacksScreen::PacksScreen() : tileWidth_(int(1.5 * (int(H) / 2))), rowHeight_(int(H) / 2) {}

int PacksScreen::snapPage(float scrollPosition, float lastMove, float tileWidth, int packCount) {
  if (tileWidth <= 0 || packCount <= 0) return 0;
  // A finger moving left has a negative last step and so pushes the choice forward. With tiles of
  // 576 at scroll 700, a step of -30 gives 1000 / 576 = 1.74, page 2; with no step it is 1.22,
  // page 1.
  const int page = int(std::floor((scrollPosition - FLING_FACTOR * lastMove) / tileWidth + 0.5f));
  return std::clamp(page, 0, packCount - 1);
}

void PacksScreen::initialize() {
  if (auto texture = croppedRegion("screens", "backgroundBlue", "croppedBk")) {
    background = std::make_shared<platform::TiledImage>(texture);
    background->setSize(3 * W, H);
    background->x = -0.5f * W;
    background->touchable = false;
    addChild(background);
  }
}

void PacksScreen::onScreenTransitionComplete() {
  if (row) return;
  Config::playMainTheme();

  backButton = addBackButton([] {
    if (auto root = Moravels::instance()) root->gotoScreen(Moravels::MAIN);
  });
  buildRow();

  title = Label::create();
  title->setFontSize(Label::EXTRA);
  title->setAlign(Label::CENTER);
  title->setWrapWidth(W);
  addChild(title);

  // A pack must be chosen before setCurrentPage, which otherwise leaves the title blank; the first
  // pack is the default.
  if (!Moravels::currentPackInfo && !PacksInfo::packs().empty()) Moravels::currentPackInfo = PacksInfo::packs().front();
  if (Moravels::currentPackInfo) setCurrentPage(Moravels::currentPackInfo->packIndex);

  totals = TotalsRow::create(P(), TotalsRow::totalsOf(""));
  addChild(totals);

  frameListener_ = addEventListener(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) {
    // The background follows at half the row's speed, for depth. At scroll 0 this gives the same
    // -0.5 W that initialize set.
    if (background && row) background->x = -0.5f * row->horizontalScrollPosition() - 0.5f * W;
  });
  addEventListener(platform::DisplayEvent::REMOVED_FROM_STAGE, [this](platform::Event&) {
    removeEventListener(frameListener_);
    frameListener_ = 0;
    backButtonHandler = nullptr;
  });
}

void PacksScreen::buildRow() {
  row = std::make_shared<platform::ScrollContainer>();
  row->setSize(W, float(rowHeight_));
  row->verticalScrollPolicy = platform::ScrollContainer::ScrollPolicy::Off;
  row->setLayout(std::make_shared<platform::HorizontalLayout>());
  row->x = W;
  row->y = float(int(3.5f * p));
  auto spacer = [this] {
    // Invisible quads at both ends let the first and last tile reach the middle. With W = 1024 and
    // tiles of 576 each is 224 wide, so scrolling by page * tileWidth_ leaves that page's tile 224
    // from the left edge.
    auto quad = std::make_shared<platform::Quad>((W - float(tileWidth_)) / 2, float(rowHeight_));
    quad->alpha = 0;
    return quad;
  };
  row->addChild(spacer());
  for (const auto& pack : PacksInfo::packs()) {
    auto tile = PackItemRenderer::create(pack, float(tileWidth_));
    tiles.push_back(tile);
    row->addChild(tile);
  }
  row->addChild(spacer());
  addChild(row);
  for (const auto& tile : tiles) {
    // The listener holds the pack weakly and does nothing once the pack is gone.
    std::weak_ptr<PackInfo> pack = tile->pack;
    tile->button->addEventListener(platform::ControlEvent::TRIGGERED, [this, pack](platform::Event&) {
      if (auto packInfo = pack.lock()) onTileTriggered(packInfo);
    });
  }
  row->addEventListener(platform::TouchEvent::TOUCH, [this](platform::Event& e) { onRowTouch(e); });
  startTween(row, 0.5, {{"x", 0}}, "easeOut");
}

void PacksScreen::setCurrentPage(int page) {
  // Clearing every tile first leaves at most one selected. A page outside the row selects none,
  // yet is still stored and scrolled to.
  for (const auto& tile : tiles) tile->setIsSelected(false);
  if (page >= 0 && page < int(tiles.size())) tiles[std::size_t(page)]->setIsSelected(true);
  currentPage_ = page;
  if (title && Moravels::currentPackInfo) {
    title->setText(Moravels::currentPackInfo->packName.value());
    // A title still bouncing from the previous choice would fight the new tween over y, so the old
    // one goes first.
    platform::AnimationClock::main()->removeTweens(title.get());
    title->y = p;
    startTween(title, 0.5, {{"y", 2 * p}}, "easeOutElastic");
  }
  if (row) row->scrollToPosition(float(page * tileWidth_), NAN, SCROLL_SECONDS);
}

void PacksScreen::onTileTriggered(const std::shared_ptr<PackInfo>& pack) {
  // The stamp is read by snap when the finger lifts.
  selectedAt_ = double(platform::appClock().now());
  Moravels::currentPackInfo = pack;
  if (pack->packIndex == currentPage_) {
    if (auto root = Moravels::instance()) root->gotoScreen(Moravels::LEVELS);
  } else {
    setCurrentPage(pack->packIndex);
  }
}

void PacksScreen::onRowTouch(const platform::Event& event) {
  const auto* touchEvent = platform::TouchEvent::from(event);
  if (!touchEvent || touchEvent->touches().empty()) return;
  const platform::Touch& touch = touchEvent->touches().front();
  if (touch.phase == platform::TouchPhase::BEGAN) {
    // A new drag: the previous one's last position says nothing about it.
    storedX_.reset();
    lastMove_ = 0;
  } else if (touch.phase == platform::TouchPhase::MOVED) {
    // The first move of a drag only stores its position, as there is nothing to measure from.
    // Moves at 100, 130 and 120 leave a last step of -10.
    if (storedX_) lastMove_ = touch.globalX - *storedX_;
    storedX_ = touch.globalX;
    moved_ = true;
  } else if (touch.phase == platform::TouchPhase::ENDED) {
    // A touch without movement never snaps.
    if (moved_) snap();
    moved_ = false;
    storedX_.reset();
  }
}

void PacksScreen::snap() {
  const double now = double(platform::appClock().now());
  if (selectedAt_ >= 0 && now - selectedAt_ < double(TAP_GRACE_MS)) {
    // The grace is used up by one lift: after a tap at 1000 a lift at 1300 is ignored, and the
    // next one snaps as usual.
    selectedAt_ = -1;
    return;
  }
  const auto& packs = PacksInfo::packs();
  const int page = snapPage(row->horizontalScrollPosition(), lastMove_, float(tileWidth_), int(packs.size()));
  // For an empty list snapPage returns 0, which is no valid index, so this check must come before
  // the lookup.
  if (packs.empty()) return;
  Moravels::currentPackInfo = packs[std::size_t(page)];
  setCurrentPage(page);
}

}  // namespace moravels
