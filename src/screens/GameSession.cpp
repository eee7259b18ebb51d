/*
 * Passes what happens to the entities during play on to the game screen, alongside the rules of
 * the base session. The screen is held by a weak pointer, so the session does not keep it alive,
 * and each use locks it first and skips the screen's part when it is gone. Whether the base call
 * comes before or after the screen's part differs by method, and that order matters when changing
 * one.
 */
#include "screens/GameSession.h"

#include <algorithm>

#include "app/Moravels.h"
#include "data/AdManager.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "entities/moravels/Moravel.h"
#include "entities/pushables/Pushable.h"
#include "popup/help/Help.h"
#include "screens/GameScreen.h"
#include "screens/components/KeyIndicator.h"

namespace moravels {

GameSession::GameSession(std::weak_ptr<GameScreen> screen, int gridModuleSize)
    : PlaySession(gridModuleSize), screen_(std::move(screen)) {}

// With a screen present, the screen takes over the focus and the base method is not called; it
// serves as the fallback once the screen is gone. The bigCicle call waits until the game has
// started.
void GameSession::setFocusedMoravel(Creature* moravel) {
  auto screen = screen_.lock();
  if (!screen) return PlaySession::setFocusedMoravel(moravel);
  screen->setFocus(moravel);
  if (screen->gameStarted) screen->bigCicle();
}

void GameSession::MoravelDied(Moravel& sender) {
  AdManager::instance().showBanner();
  PlaySession::MoravelDied(sender);
}

void GameSession::MoravelFloating(Moravel& sender) {
  PlaySession::MoravelFloating(sender);
  if (auto screen = screen_.lock())
    if (auto button = screen->creatureButton(sender.entityId)) button->setEnabled(false);
}

// The screen hears of it before the base session acts on the portal.
void GameSession::pushableEnteredPortal(Entity& pushable) {
  if (auto screen = screen_.lock()) screen->onPushableEntered(pushable);
  PlaySession::pushableEnteredPortal(pushable);
}

// Checks whether this departure wins the level: play is not finished, something was delivered,
// nothing is still vanishing and each remaining pushable is taken. The delivered test matters
// because none_of is true for an empty list. The time mark is decided before the base call handles
// the departure.
void GameSession::pushableLeftPlay(Pushable& pushable) {
  const auto& left = Pushable::list();
  const bool wins = !finished() && delivered() > 0 && vanishing() == 0 &&
                    std::none_of(left.begin(), left.end(), [](const Pushable* p) { return !p->isTaken(); });
  if (wins)
    if (auto screen = screen_.lock()) screen->decideTimeMark();
  PlaySession::pushableLeftPlay(pushable);
}

void GameSession::showKeyTaken() {
  PlaySession::showKeyTaken();
  if (auto screen = screen_.lock())
    if (screen->keyIndicator) screen->keyIndicator->showTaken();
}

void GameSession::showHelp(const std::string& what, const std::string& who) {
  PlaySession::showHelp(what, who);
  auto screen = screen_.lock();
  if (!screen) return;
  // The middle half of the screen; a new pop-up replaces the one shown.
  const auto& v = Moravels::VIEWPORT;
  const float h = v.height;
  // Cutting to whole units keeps the area on the pixel grid: a height of 321 gives a top of 80 and
  // a height of 160.
  auto help = Help::create(what, who, platform::Rectangle{0, float(int(h / 4)), v.width, float(int(h / 2))});
  if (help) screen->addChild(help);
}

void GameSession::hideHelp(const std::string& what, const std::string& who) {
  PlaySession::hideHelp(what, who);
  Help::hideMatching(what, who);
}

void GameSession::onMoravelSelectedByName(const std::string& name) {
  if (auto screen = screen_.lock()) screen->onMoravelSelectedByName(name);
}

// Like the scroll calls below, this does nothing while the screen has no tile map.
void GameSession::clearUserScrolling() {
  if (auto screen = screen_.lock())
    if (screen->tileMap) screen->tileMap->isUserScrolling = false;
}

void GameSession::onScrollActive(bool active) {
  if (auto screen = screen_.lock())
    if (screen->tileMap) screen->tileMap->onScrollActive(active);
}

void GameSession::onScrollMove(double dx, double dy) {
  if (auto screen = screen_.lock())
    if (screen->tileMap) screen->tileMap->onScrollMove({float(dx), float(dy)});
}

void GameSession::addModifier(const std::string& name, int column, int row) {
  PlaySession::addModifier(name, column, row);
  if (auto screen = screen_.lock())
    if (screen->tileMap) screen->tileMap->addModifier(name, column, row);
}

}  // namespace moravels
