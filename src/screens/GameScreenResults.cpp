// The game screen's endings: the records a win or a loss writes, the result pop-ups, and the
// framed pictures of the creatures a win takes for the share card.
#include "screens/GameScreen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "app/Config.h"
#include "app/Input.h"
#include "data/AdManager.h"
#include "data/MoravelsData.h"
#include "entities/enemies/Enemy.h"
#include "entities/map_objects/Goal.h"
#include "entities/moravels/Moravel.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/DelayedCall.h"
#include "platform/display/Quad.h"
#include "popup/WinPopUp.h"
#include "screens/GameScreenShared.h"
#include "screens/GameSession.h"
#include "utils/Random.h"

namespace moravels {

using namespace gamescreen;

namespace {
// Used both as the border around a picture and as the gap between pictures, so pictureDetail
// counts it three times per picture.
constexpr float FRAME_BORDER = 4;
// The share card shows the win pictures up to this size; they are drawn with
// enough pixels for it (at most 4 times the screen's, and 2048 a side) so
// they stay sharp there.
constexpr float CARD_PICTURE_WIDTH = 432, CARD_PICTURE_HEIGHT = 280;
constexpr int MAX_PICTURE_DETAIL = 4, MAX_PICTURE_SIDE = 2048;

// Strict comparisons: rectangles that merely share an edge do not intersect. One spanning x 0 to
// 10 and one starting at x 10 stay apart.
bool intersects(const platform::Rectangle& a, const platform::Rectangle& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Exact float equality is enough here, because the merge loops use it to recognise a box meeting
// itself in the same list.
bool sameBox(const platform::Rectangle& a, const platform::Rectangle& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
// The smallest rectangle covering both, with any empty corners included: {0,0,10,10} and
// {5,5,10,10} give {0,0,15,15}.
platform::Rectangle unite(const platform::Rectangle& a, const platform::Rectangle& b) {
  const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}
}  // namespace

// ---- endings --------------------------------------------------------------------

void GameScreen::readBestTime() {
  gameTime = gameTimer_.elapsedTime();
  auto& data = MoravelsData::instance();
  const std::string id = levelId();
  if (completed && keyTaken) {
    const double best = data.LvlBestTime(id);
    if (best == 0 || best > gameTime) {
      isBestTime = true;
      data.setLvlBestTime(id, gameTime);
    }
  }
}

// Shares the finished flag with doLost, so whichever result comes first stands and a repeated call
// does nothing. The saved data and the flags are settled before logInfo reads them, and the
// pictures are taken now, ahead of the delayed pop-up.
void GameScreen::onWin() {
  if (finished) return;
  finished = gameWon = true;
  if (interfaceContainer) interfaceContainer->touchable = false;
  auto& data = MoravelsData::instance();
  const std::string id = levelId();
  data.addLvlWinCount(id, 1);
  completed = true;
  // The old value has to be read before the next line sets it, or no win would ever count as the
  // first. The key and on-time marks below follow the same order.
  firstTimeCompleted = !data.isLvlComplete(id);
  data.setLvlComplete(id, true);
  // The first goal in the list decides for the level; with no goals the key counts as not taken.
  keyTaken = !Goal::list().empty() && Goal::list().front()->taken;
  if (keyTaken) {
    firstTimeKeyTaken = !data.isLvlKeyTaken(id);
    data.setLvlKeyTaken(id, true);
  }
  // Relies on completed and keyTaken being set above, and fills the gameTime that the limit check
  // below compares.
  readBestTime();
  // The limit itself still counts as on time, and a win without the key does not earn the mark
  // however fast it was.
  if (gameTime <= levelTimeLimit() && completed && keyTaken) {
    completedOnTime = true;
    firstTimeOnTime = !data.isLvlCompleteOnTime(id);
    data.setLvlCompleteOnTime(id, true);
  }
  logInfo("Win");
  takeScreenShots();
  AdManager::instance().showBanner();
}

void GameScreen::onWinAnimationEnd() {
  if (destroyed) return;
  // The delayed call holds a weak pointer, so waiting for the pop-up does not keep the screen
  // alive. showWinScreen checks destroyed again, since the screen may be torn down during the
  // wait.
  std::weak_ptr<GameScreen> weak = self();
  resultWait_ = animation().delayCall(
      [weak] {
        if (auto s = weak.lock()) s->showWinScreen();
      },
      RESULT_WAIT_SECONDS);
}

void GameScreen::showWinScreen() {
  if (destroyed) return;
  pause(false);
  backgroundPause_ = false;
  // Hands over the sprite that takeScreenShots filled during onWin, so the pictures show the
  // moment of the win rather than the moment the pop-up opens.
  winPopup = PopUpBase::make<WinPopUp>(true, completed, keyTaken, completedOnTime, mainScreenShot);
  showPopUp(winPopup);
}

// The losing counterpart of onWin: the same guard and the same delayed pop-up, but it writes
// nothing except the lost count.
void GameScreen::doLost() {
  if (finished) return;
  finished = true;
  if (interfaceContainer) interfaceContainer->touchable = false;
  Input::destroyAll();
  MoravelsData::instance().addLvlLostCount(levelId(), 1);
  // Read directly instead of through readBestTime, so a loss cannot alter the best time.
  gameTime = gameTimer_.elapsedTime();
  logInfo("Lose");
  std::weak_ptr<GameScreen> weak = self();
  resultWait_ = animation().delayCall(
      [weak] {
        if (auto s = weak.lock()) s->showLostScreen();
      },
      RESULT_WAIT_SECONDS);
}

void GameScreen::showLostScreen() {
  if (destroyed) return;
  Config::stopGamePlay();
  pause(false);
  backgroundPause_ = false;
  winPopup = PopUpBase::make<WinPopUp>(false, false, false, false);
  showPopUp(winPopup);
}

// Callers must raise the win or lost count first, because the attempt number is the sum of both.
// After two losses the first win is attempt 3, so completeOnAttempt is 3; on a later win it is -1.
// The counts and bestTime come from the saved data, while the flags describe this play.
void GameScreen::logInfo(const std::string& event) {
  auto& data = MoravelsData::instance();
  const std::string id = levelId();
  const int lost = data.LvlLostCount(id), won = data.LvlWinCount(id), attempt = lost + won;
  const nlohmann::json summary = {{"lvlid", id},
                                  {"bestTime", data.LvlBestTime(id)},
                                  {"isComplete", completed},
                                  {"isCompleteOnTime", completedOnTime},
                                  {"keyTaken", keyTaken},
                                  {"lostCount", lost},
                                  {"winCount", won},
                                  {"bestTimeOnAttempt", isBestTime ? attempt : -1},
                                  {"completeOnAttempt", firstTimeCompleted ? attempt : -1},
                                  {"keyTakenOnAttempt", firstTimeKeyTaken ? attempt : -1},
                                  {"completeOnTimeOnAttempt", firstTimeOnTime ? attempt : -1}};
  if (sendDesignEvent) sendDesignEvent(event + ":" + summary.dump());
}

// ---- win pictures -----------------------------------------------------------------

void GameScreen::checkCollision(platform::Rectangle& box, std::vector<platform::Rectangle>& list) {
  for (bool grown = true; grown && !list.empty();) {
    grown = false;
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (sameBox(*it, box) || !intersects(*it, box)) continue;
      box = unite(box, *it);
      list.erase(it);
      grown = true;
      // The erase has invalidated the iterator, so the scan cannot go on from here.
      break;
    }
  }
}

// Works in two passes: each creature's box first takes in the enemies it overlaps, then
// overlapping creature boxes are joined. The enemies come by value because the first pass uses
// them up, so an enemy merged into one box is not offered to the next creature. Enemies that
// overlap no box are left out of the pictures.
std::vector<platform::Rectangle> GameScreen::pictureBoxes(std::vector<platform::Rectangle> enemies,
                                                          const std::vector<platform::Rectangle>& creatures) {
  std::vector<platform::Rectangle> boxes;
  for (platform::Rectangle box : creatures) {
    checkCollision(box, enemies);
    boxes.push_back(box);
  }
  // Each box grows in place inside the list; a box equal to it (itself included) is never merged.
  const std::size_t n = boxes.size();
  // The list shrinks as boxes merge, so the starting count alone would run past its end.
  for (std::size_t i = 0; i < n && i < boxes.size(); ++i) {
    for (bool grown = true; grown;) {
      grown = false;
      for (std::size_t j = 0; j < boxes.size(); ++j) {
        if (sameBox(boxes[j], boxes[i]) || !intersects(boxes[j], boxes[i])) continue;
        boxes[i] = unite(boxes[i], boxes[j]);
        boxes.erase(boxes.begin() + std::ptrdiff_t(j));
        // Erasing an earlier element moves the growing box down one place: with i 2 and j 0 it now
        // sits at index 1.
        if (j < i) --i;
        grown = true;
        break;
      }
    }
  }
  return boxes;
}

void GameScreen::takeScreenShots() {
  std::vector<platform::Rectangle> enemies, creatures;
  for (Enemy* e : Enemy::list()) enemies.push_back(e->getBoundingBox(this));
  for (Moravel* m : Moravel::list()) creatures.push_back(m->getBoundingBox(this));
  const auto boxes = pictureBoxes(std::move(enemies), creatures);
  // Clears what an earlier call left, so pictures do not pile up in the sprite, which is itself
  // kept and refilled.
  cleanScreenShots();
  if (!mainScreenShot) mainScreenShot = std::make_shared<platform::Sprite>();
  const int detail = pictureDetail(boxes);
  float nextX = 0;
  for (const platform::Rectangle& box : boxes) {
    // Sizes round up so no edge is cut off, and are at least 1 so an empty box still gets a usable
    // texture. A width of 40.2 becomes 41, or 82 texture pixels at detail 2.
    const int w = std::max(1, int(std::ceil(box.width))), h = std::max(1, int(std::ceil(box.height)));
    auto picture = platform::RenderTexture::create(w * detail, h * detail);
    // The whole screen is drawn into the texture, so the interface is hidden for the drawing and
    // then put back as it was, shown or not.
    const bool hudShown = interfaceContainer && interfaceContainer->visible;
    if (interfaceContainer) interfaceContainer->visible = false;
    // The shift brings the box's corner to the texture's origin, and the scale spreads the box
    // over the enlarged texture.
    picture->draw(*this, platform::Matrix::identity().translated(-box.x, -box.y).scaled(float(detail), float(detail)));
    if (interfaceContainer) interfaceContainer->visible = hudShown;
    screenshots_.push_back(picture);

    auto frame = std::make_shared<platform::Sprite>();
    auto shadow = std::make_shared<platform::Quad>(w + 2 * FRAME_BORDER, h + 2 * FRAME_BORDER, 0x000000);
    shadow->alpha = 0.3f;
    shadow->x = shadow->y = 5;
    auto border = std::make_shared<platform::Quad>(w + 2 * FRAME_BORDER, h + 2 * FRAME_BORDER, 0xEEEEEE);
    auto image = std::make_shared<platform::Image>(picture);
    // Undoes the extra detail, so the picture takes w by h in the frame and its 4-wide border fits
    // on every side.
    image->setScale(1.0f / float(detail));
    image->x = image->y = FRAME_BORDER;
    frame->addChild(shadow);
    frame->addChild(border);
    frame->addChild(image);
    frame->rotation = float(Random::GetInt(15, -15) * std::numbers::pi / 180);
    auto holder = std::make_shared<platform::Sprite>();
    holder->addChild(frame);
    // Turning the frame pushes its corners past its origin. Measuring it inside the holder and
    // subtracting the offset puts the tilted frame's top left at 0,0, so holders can be lined up
    // by width.
    const platform::Rectangle turned = frame->getBounds(holder.get());
    frame->x -= turned.x;
    frame->y -= turned.y;
    holder->x = nextX;
    mainScreenShot->addChild(holder);
    nextX = holder->x + holder->width() + FRAME_BORDER;
  }
}

// Picks how many texture pixels to draw per screen unit. For one box of 100 by 100 the row is 112
// by 108, the card enlarges it by min(3.86, 2.59), and rounding up gives 3. The tilt is not
// counted.
int GameScreen::pictureDetail(const std::vector<platform::Rectangle>& boxes) {
  // The framed pictures side by side, as the share card scales them to fit.
  float rowWidth = 0, rowHeight = 0;
  int widest = 1;
  for (const platform::Rectangle& box : boxes) {
    rowWidth += box.width + 3 * FRAME_BORDER;
    rowHeight = std::max(rowHeight, box.height + 2 * FRAME_BORDER);
    widest = std::max({widest, int(std::ceil(box.width)), int(std::ceil(box.height))});
  }
  // With no boxes there is nothing to scale, and the divisions below would be by zero.
  if (rowWidth <= 0 || rowHeight <= 0) return 1;
  const float enlargement = std::min(CARD_PICTURE_WIDTH / rowWidth, CARD_PICTURE_HEIGHT / rowHeight);
  const int detail = std::clamp(int(std::ceil(enlargement)), 1, MAX_PICTURE_DETAIL);
  // The side limit can lower the detail: a box 800 wide gets at most 2. One wider than 2048 would
  // divide to 0, hence the floor of 1.
  return std::max(1, std::min(detail, MAX_PICTURE_SIDE / widest));
}

void GameScreen::cleanScreenShots() {
  if (mainScreenShot) mainScreenShot->removeChildren(0, -1, true);
  screenshots_.clear();
}

}  // namespace moravels
