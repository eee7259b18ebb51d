/*
 * Shows how a level ended: a picture, three marks stamped on placeholders, and buttons to go on.
 * build stacks the parts downwards with posy, which each part advances by its height and a gap,
 * then queues the sounds and starts the tweens. The parts are children of the pop-up itself, not
 * of the inherited container, which stays hidden. Levels, Replay and Continue act through the game
 * screen above; Share opens the single ShareManager panel on top of this pop-up.
 */
#include "popup/WinPopUp.h"

#include <cmath>

#include "app/Config.h"
#include "app/Moravels.h"
#include "data/ShareManager.h"
#include "packsInfo/LevelInfo.h"
#include "packsInfo/PackInfo.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Tween.h"
#include "popup/GamePopUpParts.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/Random.h"
#include "utils/TextureManager.h"

namespace moravels {

namespace {
// Never returns null: a missing atlas or picture gives an image without a texture, for which the
// two measures below return 0. The size checks in build rely on that.
std::shared_ptr<platform::Image> interfaceImage(const std::string& name) {
  auto atlas = TextureManager::getAtlas("interfaz");
  auto image = atlas ? atlas->getImage(name) : nullptr;
  return image ? image : std::make_shared<platform::Image>(nullptr);
}

float textureHeight(const platform::Image& image) { return image.texture() ? image.texture()->height() : 0; }
float textureWidth(const platform::Image& image) { return image.texture() ? image.texture()->width() : 0; }

// The side of the result frame: the padded box of a square of side H.
unsigned frameSide() {
  const double H = Moravels::VIEWPORT.height;
  return unsigned(std::lround(H) - 0.2 * H);
}
}  // namespace

WinPopUp::WinPopUp(bool isWinner, bool isCompleted, bool isKeyTaken, bool isCompletedOnTime,
                   std::shared_ptr<platform::Sprite> _screenShot)
    : PopUpTop("", false, frameSide(), frameSide(), true),
      screenShot(std::move(_screenShot)),
      isWinner_(isWinner),
      isCompleted_(isCompleted),
      isKeyTaken_(isKeyTaken),
      isCompletedOnTime_(isCompletedOnTime) {}

std::shared_ptr<GamePopUpHost> WinPopUp::game() const { return gameScreenAbove(*this); }

std::shared_ptr<platform::Button> WinPopUp::makeButton(const std::string& token, float size, void (WinPopUp::*fn)()) {
  return makeGameButton(token, size, whileAlive([this, fn] { (this->*fn)(); }));
}

void WinPopUp::build() {
  const float W = Moravels::VIEWPORT.width, H = Moravels::VIEWPORT.height;
  const int side = int(std::lround(H));
  comp = CompositionRectangle(side, side, 0.1 * H, intHalf(W - H), 0);
  currentHeight = unsigned(comp.padded().height);
  // For a currentHeight of 800, icons and buttons are 160 and the gap is 32.
  iconSize = int(0.2 * currentHeight);
  buttonSize = int(0.2 * currentHeight);
  gap = int(0.2 * iconSize);
  PopUpTop::build();
  const float centre = float(intHalf(W - H)) + float(side) / 2;
  // Moves the content up by as much as frameY moved the frame, so the two stay together.
  const float paddedTop = comp.padded().y - yDiff;
  float posy = paddedTop + float(gap);

  if (!isWinner_) {
    looser = interfaceImage("looser");
    if (looser->height() > 0) looser->setScale(0.3f * float(currentHeight) / looser->height());
    looser->x = centre - float(int(looser->width()) / 2);
    looser->y = posy + 0.33f * looser->height();
    addChild(looser);
    // At a height of 240 and a gap of 32, the picture sits 79.2 below posy and posy advances 240 +
    // 32 + 108 = 380, which leaves room for that offset.
    posy += looser->height() + float(gap) + 0.45f * looser->height();
  }
  if (screenShot) {
    // The picture may still hang elsewhere with another scale. It is detached and reset to 1 so
    // that the size read next is its own.
    screenShot->removeFromParent();
    screenShot->setScale(1);
    const float h = screenShot->height(), w = screenShot->width();
    if (h > 0) {
      float scale = 1.25f * float(iconSize) / h;
      // The width limit wins over the wanted height. With iconSize 160 and currentHeight 800, a
      // picture 2000 by 400 first gets scale 0.5, is 1000 wide, and so ends at 0.4.
      if (w * scale > float(currentHeight)) scale = float(currentHeight) / w;
      screenShot->setScale(scale);
    }
    screenShot->x = centre - screenShot->width() / 2;
    screenShot->y = posy;
    addChild(screenShot);
    posy += screenShot->height() + float(gap);
  }
  if (isWinner_) {
    btnShare = makeButton("Share", 0.75f * float(buttonSize), &WinPopUp::onShare);
    btnShare->pivotX = 0.375f * float(buttonSize);
    btnShare->x = centre;
    btnShare->y = posy;
    addChild(btnShare);
    posy += 0.75f * float(buttonSize) + float(gap);
  }

  assignmentsContainer = std::make_shared<platform::Sprite>();
  const float half = float(iconSize / 2);
  const float placeX[3] = {half, float(int(1.25 * iconSize)) + half, float(int(2.5 * iconSize)) + half};
  std::shared_ptr<platform::Image> places[3];
  for (int i = 0; i < 3; ++i) {
    places[i] = interfaceImage("placeholder");
    places[i]->setWidth(float(iconSize));
    places[i]->setHeight(float(iconSize));
    // The pivot is in the picture's unscaled units, so half the texture height is the middle of a
    // square picture at any iconSize.
    places[i]->pivotX = places[i]->pivotY = float(int(textureHeight(*places[i])) / 2);
    places[i]->x = placeX[i];
    places[i]->y = half;
    assignmentsContainer->addChild(places[i]);
  }
  assignmentsContainer->pivotX = 1.5f * float(iconSize) + 1.5f * float(gap);
  assignmentsContainer->x = centre;
  assignmentsContainer->y = posy;
  addChild(assignmentsContainer);
  posy += float(iconSize + gap);

  buttonsContainer = std::make_shared<platform::Sprite>();
  const float pivot = 0.5f * float(buttonSize);
  btnLevels = makeButton("Levels", float(buttonSize), &WinPopUp::onLevels);
  btnReplay = makeButton("Replay", float(buttonSize), &WinPopUp::onRestart);
  btnNext = makeButton("Continue", float(buttonSize), &WinPopUp::onNext);
  const float buttonX[3] = {pivot, float(int(1.2 * buttonSize)) + pivot, float(int(2.4 * buttonSize)) + pivot};
  int i = 0;
  for (const auto& button : {btnLevels, btnReplay, btnNext}) {
    button->pivotX = button->pivotY = pivot;
    button->x = buttonX[i++];
    button->y = pivot;
    // The buttons start at nothing and grow around their middle, where the pivot is, through the
    // tweens at the end of build.
    button->scaleX = button->scaleY = 0;
    buttonsContainer->addChild(button);
  }
  // Continue stays visible after a loss but cannot be pressed; onNext checks the win again.
  btnNext->setEnabled(isWinner_);
  // Equals the middle button's x, which centres the row: at a size of 160, 1.7 * 160 = 272 = 192 +
  // 80.
  buttonsContainer->pivotX = 1.7f * float(buttonSize);
  buttonsContainer->x = centre;
  buttonsContainer->y = posy;
  addChild(buttonsContainer);

  // Sounds and marks.
  const int d = isCompleted_ ? COMPLETED_DELAY_MS : NOT_COMPLETED_DELAY_MS;
  sounds_ = {{isWinner_ ? "ganar_inicio_comprimido" : "perder_comprimido", 0},
             {isCompleted_ ? "ganar_completo_comprimido" : "Bad", d},
             {isKeyTaken_ ? "ganar_llave_comprimido" : "Bad2", d + KEY_AFTER_MS},
             {isCompletedOnTime_ ? "ganar_tiempo_comprimido" : "Bad3", d + KEY_AFTER_MS + TIME_AFTER_MS}};
  for (const auto& [fx, delay] : sounds_) Config::playFx(fx, 1, false, delay);
  marks_ = {isCompleted_ ? "completedYes" : "tache", isKeyTaken_ ? "keyYes" : "tache",
            isCompletedOnTime_ ? "timeYes" : "tache"};
  // Sound delays are in milliseconds, tween delays in seconds. The step of 0.35 is also the length
  // of a mark's tween, so each mark starts as the one before lands: a d of 1000 would give 1.0,
  // 1.35 and 1.7.
  const double delays[3] = {d / 1000.0, d / 1000.0 + 0.35, d / 1000.0 + 0.7};
  for (int m = 0; m < 3; ++m) {
    auto mark = interfaceImage(marks_[std::size_t(m)]);
    const float th = textureHeight(*mark), tw = textureWidth(*mark);
    mark->pivotX = mark->pivotY = float(int(th) / 2);
    // Marks are not inside assignmentsContainer, so its pivot is taken off by hand: 1.5 icons plus
    // 1.5 gaps of 0.2 icon make 1.8 icons, or 288 for an icon of 160.
    mark->x = assignmentsContainer->x - 1.8f * float(iconSize) + places[m]->x;
    mark->y = assignmentsContainer->y + places[m]->y;
    mark->alpha = 0;
    mark->rotation = float(Random::GetInt(1500, -1500)) / 1000.0f;
    // The first mark shrinks from twice its texture size, the others from twice the icon size. For
    // a texture of 100 and an icon of 160, the scales start at 2 and 3.2 and all end at 1.6.
    const float startW = m == 0 ? 2 * tw : 2.0f * float(iconSize), startH = m == 0 ? 2 * th : 2.0f * float(iconSize);
    if (tw > 0 && th > 0) {
      mark->scaleX = startW / tw;
      mark->scaleY = startH / th;
    }
    addChild(mark);
    auto tween = std::make_shared<platform::Tween>(mark, 0.35, "easeIn");
    tween->animate("scaleX", tw > 0 ? float(iconSize) / tw : 1);
    tween->animate("scaleY", th > 0 ? float(iconSize) / th : 1);
    tween->animate("rotation", 0);
    tween->animate("alpha", 1);
    tween->setDelay(delays[m]);
    startTween(tween);
  }
  for (const auto& button : {btnLevels, btnReplay, btnNext}) {
    auto grow = std::make_shared<platform::Tween>(button, 0.5, "linear");
    grow->animate("scaleX", 1);
    grow->animate("scaleY", 1);
    grow->setDelay(delays[2]);
    startTween(grow);
  }
  if (container) {
    // Hidden and untouchable, so the empty container cannot take presses meant for the buttons.
    container->visible = false;
    container->touchable = false;
  }
}

void WinPopUp::onRestart() {
  Config::stopGamePlay();
  if (auto screen = game()) screen->restart();
}

void WinPopUp::onLevels() {
  Config::stopGamePlay();
  if (auto screen = game()) screen->finish();
}

void WinPopUp::onNext() {
  Config::stopGamePlay();
  auto screen = game();
  if (!screen || !isWinner_) return;
  auto pack = Moravels::currentPackInfo;
  auto level = Moravels::currentLevelInfo;
  // After the last level the packs screen follows: with 10 levels, index 9 gives 10 >= 10. Missing
  // pack or level data leads there too.
  if (!pack || !level || level->index + 1 >= pack->levelsInfo.size()) return screen->finish(Moravels::PACKS);
  // Set before the screen is left, so that whatever opens next finds the new level as the current
  // one.
  Moravels::currentLevelInfo = pack->levelsInfo[level->index + 1];
  if (Moravels::currentLevelInfo->isCinematic) return screen->finish(Moravels::CINEMATIC);
  screen->finishIntoGame();
}

void WinPopUp::onShare() {
  Config::stopGamePlay();
  auto screen = game();
  ShareManager::instanceWidth = ShareManager::instanceHeight = 0.9f * float(currentHeight);
  ShareManager::createInstance();
  if (const auto& panel = ShareManager::instance()) {
    addChild(panel);
    // Without a game screen above, the picture passed to the constructor is shared instead.
    panel->tryToShare("Share", screen ? screen->levelPicture() : screenShot);
  }
}

// Runs on closing and again on disposal; the second call finds null and does nothing. A picture
// that has moved to another parent meanwhile is left there.
void WinPopUp::detachScreenShot() {
  // The pictures are the game screen's: shown here, never freed here.
  if (screenShot && screenShot->parent().get() == this) removeChild(screenShot);
  screenShot.reset();
}

void WinPopUp::onClose() {
  detachScreenShot();
  PopUpTop::onClose();
}

void WinPopUp::dispose() {
  detachScreenShot();
  // The panel is shared by the whole program, so it is disposed only while it is a child of this
  // pop-up, and before the base disposes the children.
  if (const auto& panel = ShareManager::instance())
    if (panel->parent().get() == this) ShareManager::disposeInstance();
  PopUpTop::dispose();
}

}  // namespace moravels
