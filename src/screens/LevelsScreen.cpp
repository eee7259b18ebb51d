/*
 * Lays out a pack's levels as a sideways-scrolling map of tiles joined by footprints, and opens
 * the level that is tapped. The interface is built when the transition completes, unless a first
 * visit is sent to the pack's opening cutscene instead. Cell positions are worked out first, then
 * tiles and trails are placed from them and flattened into one drawing. The scroll position is
 * kept in statics that outlive the screen, so coming back to the same pack returns to the same
 * place.
 */
#include "screens/LevelsScreen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Config.h"
#include "app/Moravels.h"
#include "data/MoravelsData.h"
#include "display/ui/Label.h"
#include "packsInfo/LevelInfo.h"
#include "packsInfo/PackInfo.h"
#include "platform/display/Quad.h"
#include "screens/menus/TotalsRow.h"
#include "themes/tiles/LevelItemRenderer.h"

namespace moravels {

int LevelsScreen::lastScroll = 0;
std::string LevelsScreen::lastPack;

void LevelsScreen::resetStatics() {
  lastScroll = 0;
  lastPack.clear();
}

// Takes the pack once, so a later change of the global does not affect this screen. The grid
// scales with the padded height: at 600, tiles are 120 wide, columns 192 apart and rows 135 apart,
// so three rows take 390 of the map's 450.
LevelsScreen::LevelsScreen()
    : pack_(Moravels::currentPackInfo),
      t_(0.2 * double(P().height)),
      cx_(0.32 * double(P().height)),
      ry_(0.225 * double(P().height)) {}

void LevelsScreen::initialize() {
  if (!pack_) return;
  background = imageOf("screens", pack_->packId);
  if (background) {
    // Half as tall again as the screen and starting a quarter above it, so it also reaches a
    // quarter below. The minimum width leaves room for the sideways movement in followScroll.
    background->setScale(1.5f * H / background->texture()->height());
    if (background->width() < 1.5f * W) background->setWidth(1.5f * W);
    background->x = background->y = -0.25f * H;
    background->touchable = false;
    addChild(background);
  }
  // The same image is laid twice, so its effect adds up; each copy overhangs the screen by 5
  // percent on every side.
  for (int i = 0; i < 2; ++i) {
    if (auto shadow = imageOf("interfaz", "shadow")) {
      shadow->setWidth(1.1f * W);
      shadow->setHeight(1.1f * H);
      shadow->x = -0.05f * W;
      shadow->y = -0.05f * H;
      shadow->touchable = false;
      addChild(shadow);
    }
  }
}

// Does nothing once the map is built, while leaving for the cutscene, or for a missing or empty
// pack. The pack's first entry decides the rest: if it is active and this is the first visit, the
// cutscene opens; if it is not yet active, the first-visit mark is set again.
void LevelsScreen::onScreenTransitionComplete() {
  if (map || leavingForCinematic_ || !pack_ || pack_->levelsInfo.empty()) return;
  Config::playMainTheme();
  auto& data = MoravelsData::instance();
  const auto first = pack_->levelsInfo.front();
  if (data.isActive(first->levelId)) {
    if (data.atomicCheckAndSetFirstTimeInPack(pack_->packId)) {
      // The first visit plays the opening cutscene; the map shows next time.
      leavingForCinematic_ = true;
      // The callback captures the entry and not the screen, so it does not depend on this object a
      // frame later.
      delayFrames(
          [first] {
            Moravels::currentLevelInfo = first;
            MoravelsData::instance().setLvlComplete(first->levelId, true);
            if (auto root = Moravels::instance()) root->gotoScreen(Moravels::CINEMATIC);
          },
          1);
      return;
    }
  } else {
    // Play the opening cutscene on the first visit after the entry opens.
    data.setFirstTimeInPack(pack_->packId, true);
  }
  buildInterface();
  // Leaving the stage in mid-scroll would otherwise leave the frame listener on.
  addEventListener(platform::DisplayEvent::REMOVED_FROM_STAGE, [this](platform::Event&) { followScroll(false); });
}

void LevelsScreen::buildInterface() {
  // A saved position means nothing in another pack, so it is kept only when the pack is the same
  // as last time.
  if (pack_->packId != lastPack) lastScroll = 0;
  lastPack = pack_->packId;

  map = std::make_shared<platform::ScrollContainer>();
  map->verticalScrollPolicy = platform::ScrollContainer::ScrollPolicy::Off;
  map->x = 0;
  map->y = float(int(p + 0.2f * P().height));
  map->setSize(W, float(int(0.75f * P().height)));
  map->addEventListener(platform::ScrollContainer::SCROLL_START, [this](platform::Event&) { followScroll(true); });
  map->addEventListener(platform::ScrollContainer::SCROLL_COMPLETE, [this](platform::Event&) { followScroll(false); });
  addChild(map);
  buildTiles();

  totals = TotalsRow::create(P(), TotalsRow::totalsOf(pack_->packId));
  addChild(totals);

  backButton = addBackButton([this] {
    lastScroll = int(map->horizontalScrollPosition());
    if (auto root = Moravels::instance()) root->gotoScreen(Moravels::PACKS);
  });

  title = Label::create();
  title->setFontSize(Label::HUGE);
  title->setAlign(Label::CENTER);
  title->setLineHeight(0.6);
  const float backEnd = backButton->x + backButton->explicitWidth();
  title->x = backEnd;
  // The same margin is left on both sides, so the title centres on the screen and clears the
  // button: with W 800 and a button ending at 100, it is 600 wide.
  title->setWrapWidth(W - 2 * backEnd);
  title->y = float(int(p) / 4);
  title->setText(pack_->packName.value());
  addChild(title);
}

// Playable entries fill columns of three from top to bottom, and a cutscene gets a column of its
// own in the middle row. A cutscene, four levels and a cutscene give (0,1), (1,0), (1,1), (1,2),
// (2,0), (3,1).
std::vector<LevelsScreen::Cell> LevelsScreen::cellsFor(const PackInfo& pack) {
  std::vector<Cell> cells;
  // Starting at the last row makes the first playable entry open column 0.
  int column = -1, row = 2;
  for (const auto& entry : pack.levelsInfo) {
    if (entry->isCinematic) {
      cells.push_back({++column, 1});
      row = 2;  // the next playable entry starts a new column
    } else if (row == 2) {
      cells.push_back({++column, row = 0});
    } else {
      cells.push_back({column, ++row});
    }
  }
  return cells;
}

// Takes the top left corners of two neighbouring tiles in the pack's order. Within a column one
// downward print below the earlier tile is enough. Otherwise the trail steps down and right,
// climbs between the columns, then turns right and down to the next tile. Mirroring alternates
// from print to print for left and right feet.
std::vector<LevelsScreen::Print> LevelsScreen::trailBetween(float lastX, float lastY, float x, float y,
                                                            const TrailMetrics& m) {
  std::vector<Print> prints;
  const float pi = std::numbers::pi_v<float>;
  bool mirrored = true;
  float px = lastX + float(int(m.tile) / 2), py = lastY + m.tile + m.footHalf;
  prints.push_back({px, py, pi, mirrored});
  if (x == lastX) return prints;
  // One sixth of the column distance, rounded down, is the unit for the sideways legs: 192 gives
  // 32.
  const float d = std::floor((x - lastX) / 6);
  px += 1.5f * d, py += d, mirrored = !mirrored;
  prints.push_back({px, py, pi / 2, mirrored});
  px += 1.5f * d, py += d;
  // A step of at least 1 ends the climb in a window of any height.
  const float step = std::max(1.f, m.climbStep);
  // The number of prints depends on the height to climb: from 450 to 0 in steps of 67 takes seven,
  // ending at -19.
  while (py > y) {
    py -= step;
    mirrored = !mirrored;
    prints.push_back({px, py, 0, mirrored});
  }
  px += 1.75f * d, py -= d;
  prints.push_back({px, py, pi / 2, mirrored});
  px += 2 * d, py += 1.5f * d;
  prints.push_back({px, py, pi, mirrored});
  return prints;
}

// Needs the map to exist. The footprints are added to the content first, so they lie beneath the
// tiles.
void LevelsScreen::buildTiles() {
  content = std::make_shared<platform::Sprite>();
  footprints = std::make_shared<platform::QuadBatch>();
  footprints->touchable = false;
  content->addChild(footprints);
  map->addChild(content);

  auto foot = imageOf("interfaz", "huella");
  TrailMetrics metrics{float(t_), float(std::floor(0.1125 * double(P().height))), 0};
  if (foot) {
    const auto& texture = foot->texture();
    foot->pivotX = float(int(texture->width()) / 4);
    foot->pivotY = float(int(texture->height()) / 2);
    metrics.footHalf = float((int(texture->height()) / 2) / 2);
  }
  const float footScale = foot ? 0.075f * P().height / foot->texture()->height() : 1;

  // Runs before the tiles are made, since each one is labelled with its entry's consecutive
  // number.
  pack_->updateConsecutive();
  auto& data = MoravelsData::instance();
  const auto cells = cellsFor(*pack_);
  const int side = int(t_);
  float lastX = 0, lastY = 0;
  for (std::size_t i = 0; i < pack_->levelsInfo.size(); ++i) {
    const auto& entry = pack_->levelsInfo[i];
    const std::string& id = entry->levelId;
    LevelItemRenderer::State state{data.isActive(id), data.isLvlComplete(id), data.isLvlKeyTaken(id),
                                   data.isLvlCompleteOnTime(id)};
    auto tile = LevelItemRenderer::create(std::to_string(entry->consecutive), entry, state, side, entry->isCinematic);
    // Tiles are built at a whole size and scaled up by the lost fraction: at 120.5 the side is 120
    // and the scale about 1.004.
    tile->setScale(float(t_ / side));
    tile->x = float(std::floor(cells[i].column * cx_ + p));
    tile->y = float(std::floor(cells[i].row * ry_));
    content->addChild(tile);
    tiles.push_back(tile);
    // The listener holds the entry weakly, so a tile does not keep it alive.
    std::weak_ptr<LevelInfo> weak = entry;
    tile->button->addEventListener(platform::ControlEvent::TRIGGERED, [this, weak](platform::Event&) {
      if (auto e = weak.lock()) onTileTriggered(e);
    });
    // The first tile has nothing before it to walk from, and without the foot picture no trail is
    // drawn.
    if (i > 0 && foot) {
      for (const Print& print : trailBetween(lastX, lastY, tile->x, tile->y, metrics)) {
        foot->x = print.x;
        foot->y = print.y;
        foot->rotation = print.rotation;
        // A negative horizontal scale flips the one foot picture, which is reused for each print.
        foot->scaleX = print.mirrored ? -footScale : footScale;
        foot->scaleY = footScale;
        footprints->addImage(*foot);
      }
    }
    lastX = tile->x;
    lastY = tile->y;
  }
  auto spacer = std::make_shared<platform::Quad>(p, p);
  spacer->alpha = 0;
  // The invisible spacer starts where the last tile ends and widens the content, so the map can
  // scroll a little past that tile.
  spacer->x = float((cells.empty() ? 0 : cells.back().column) * cx_ + p + t_);
  content->addChild(spacer);

  // The map is laid out first, so the saved position is applied to content whose size is known.
  map->validate();
  map->setHorizontalScrollPosition(float(lastScroll));
  // The tiles are drawn once into one cached drawing; they still take taps.
  for (const auto& tile : tiles) tile->button->validate();
  // Comes last, when tiles, prints and spacer are all in place to be drawn.
  content->flatten();
}

// The listener id doubles as the on/off state, so repeated starts add one listener and a stop
// without a start does nothing.
void LevelsScreen::followScroll(bool on) {
  if (on && !frameListener_) {
    frameListener_ = addEventListener(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) {
      // The background moves at a quarter of the map's speed, which gives depth: with W 800, a
      // scroll of 400 puts it at -300.
      if (background && map) background->x = -0.25f * map->horizontalScrollPosition() - 0.25f * W;
    });
  } else if (!on && frameListener_) {
    removeEventListener(frameListener_);
    frameListener_ = 0;
  }
}

void LevelsScreen::onTileTriggered(const std::shared_ptr<LevelInfo>& entry) {
  lastScroll = int(map->horizontalScrollPosition());
  // Set before changing screens, because the level to play is passed on through this global.
  Moravels::currentLevelInfo = entry;
  auto root = Moravels::instance();
  if (entry->isCinematic) {
    // A cutscene counts as complete once it is opened, not when it ends.
    MoravelsData::instance().setLvlComplete(entry->levelId, true);
    if (root) root->gotoScreen(Moravels::CINEMATIC);
  } else if (root) {
    root->gotoScreen(Moravels::GAME);
  }
}

}  // namespace moravels
