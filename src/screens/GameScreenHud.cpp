// The game screen's heads-up display: the pause and creature buttons, the selector, the
// prize and key slots and the clock, and what they show as the level is played.
#include "screens/GameScreen.h"

#include <algorithm>
#include <cctype>

#include "app/Moravels.h"
#include "display/irregularTilemap/IrregularTilemap.h"
#include "entities/map_objects/Goal.h"
#include "entities/moravels/Moravel.h"
#include "entities/pushables/Pushable.h"
#include "screens/GameSession.h"
#include "screens/components/KeyIndicator.h"
#include "screens/components/PushableIndicator.h"
#include "screens/components/TimeIndicator.h"
#include "screens/gallo/Gallo.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

// ---- heads-up display -------------------------------------------------------

std::shared_ptr<platform::Button> GameScreen::creatureButton(const std::string& entityId) const {
  // The match is exact and case-sensitive; onMoravelSelectedByName brings its argument into this
  // form first.
  if (entityId == "Gurdok") return btnGurdok;
  if (entityId == "Tolbo") return btnTolbo;
  if (entityId == "Brixo") return btnBrixo;
  if (entityId == "Yelba") return btnYelba;
  return nullptr;
}

void GameScreen::buildInterface() {
  interfaceBuilt_ = true;
  const float W = Moravels::VIEWPORT.width, H = Moravels::VIEWPORT.height;
  // Fractions are cut, not rounded. For H = 1000 the padding is 25, the spacing 12, the button
  // 180, the wide button 225 and the small one 118.
  interfacePadding = int(0.025 * H);
  buttonSpacing = interfacePadding / 2;
  interfaceButtonSize = int(0.18 * H);
  wideInterfaceButtonSize = int(1.25 * interfaceButtonSize);
  smallInterfaceButtonSize = int(0.66 * interfaceButtonSize);
  const int p = interfacePadding, s = buttonSpacing, B = interfaceButtonSize, Bw = wideInterfaceButtonSize,
            Bs = smallInterfaceButtonSize;
  interfaceContainer = std::make_shared<platform::Sprite>();
  std::weak_ptr<GameScreen> weak = self();

  // Handlers are given once: the container is only reordered at later configurations, never removed.
  btnPause = std::make_shared<platform::Button>();
  btnPause->name = "Pause";
  btnPause->setSize(float(B), float(B));
  btnPause->x = W - p - B;
  btnPause->y = float(p);
  btnPause->addEventListener(platform::ControlEvent::TRIGGERED, [weak](platform::Event&) {
    if (auto screen = weak.lock()) screen->pause(true);
  });
  interfaceContainer->addChild(btnPause);

  float buttonX = float(p);
  // The bottom row runs left to right in this fixed order, whichever creatures the level has. With
  // H = 1000 the buttons start at x = 25, 262, 499 and 736.
  for (auto [slot, token] :
       {std::pair{&btnGurdok, "gurdok"}, {&btnTolbo, "tolbo"}, {&btnBrixo, "brixo"}, {&btnYelba, "yelba"}}) {
    auto button = std::make_shared<platform::Button>();
    button->name = token;
    button->setSize(float(Bw), float(B));
    button->x = buttonX;
    button->y = H - p - B;
    // Stays disabled until configureForGame finds the creature in the level and stores its list
    // index here.
    button->setEnabled(false);
    // The button owns this listener, so a strong pointer to itself inside it would keep the button
    // alive for good.
    std::weak_ptr<platform::Button> weakButton = button;
    button->addEventListener(platform::ControlEvent::TRIGGERED, [weak, weakButton](platform::Event&) {
      auto screen = weak.lock();
      auto b = weakButton.lock();
      if (!screen || !b || screen->destroyed) return;
      // Null if no int has been stored. The index is also checked against the current list, which
      // may have changed since it was stored.
      const int* index = std::any_cast<int>(&b->storedValue);
      if (screen->tileMap) screen->tileMap->isUserScrolling = false;
      const auto& list = Moravel::list();
      if (index && *index >= 0 && std::size_t(*index) < list.size())
        screen->onMoravelSelected(*list[std::size_t(*index)]);
      screen->bigCicle();
    });
    interfaceContainer->addChild(button);
    *slot = button;
    buttonX += Bw + s;
  }

  auto atlas = TextureManager::getAtlas("interfaz");
  selector = std::make_shared<platform::Image>(atlas ? atlas->getTexture("indicator") : nullptr);
  selector->touchable = false;
  const float selectorWidth = 0.3f * Bw;
  selector->setWidth(selectorWidth);
  selector->setHeight(0.75f * selectorWidth);
  // Without a texture the image has no width to stretch, so the scale is put back to 1.
  if (selector->width() == 0) selector->scaleX = selector->scaleY = 1;
  // moveSelector uses the same offset, half the selector's whole-number width. For a wide button
  // of 225 the selector is 67.5 wide and sits 33 to the right of the button's edge.
  selector->x = btnGurdok->x + float(int(selectorWidth) / 2);
  selector->y = btnGurdok->y;
  interfaceContainer->addChild(selector);

  float slotX = float(p);
  // Needs the level's entities to exist already, since the number of prizes sets the number of
  // slots. With H = 1000, two prizes take x = 25 and 143, and the key goes to 261 + 12 = 273.
  for (Pushable* pushable : Pushable::list()) {
    if (!pushable->isPrize) continue;
    auto slot = std::make_shared<PushableIndicator>();
    slot->build();
    slot->fitTo(float(Bs));
    slot->x = slotX;
    slot->y = float(p);
    interfaceContainer->addChild(slot);
    pushablesIndicator.push_back(slot);
    slotX += Bs;
  }
  keyIndicator = std::make_shared<KeyIndicator>();
  keyIndicator->build();
  keyIndicator->fitTo(float(Bs));
  keyIndicator->x = (pushablesIndicator.empty() ? float(p) : slotX) + s;
  keyIndicator->y = float(p);
  interfaceContainer->addChild(keyIndicator);
  // Built and driven, but not shown: the result pop-up shows the on-time mark.
  timeIndicator = std::make_shared<TimeIndicator>();
  timeIndicator->build();
  timeIndicator->fitTo(float(Bs));
  timeIndicator->x = keyIndicator->x + Bs;
  timeIndicator->y = float(p);
  gallo = std::make_shared<Gallo>(timeIndicator);
  gallo->build();
  gallo->fitTo(float(B));
  gallo->x = btnPause->x - Bw;
  gallo->y = float(p);
  interfaceContainer->addChild(gallo);
}

// ---- selection ----------------------------------------------------------------

// Every creature of a level is a Moravel.
Moravel* GameScreen::focusedMoravel() const {
  return session_ ? static_cast<Moravel*>(session_->focusedMoravel()) : nullptr;
}

void GameScreen::onMoravelSelected(Moravel& moravel) {
  // A dead creature cannot take the focus, even if its button is still enabled.
  if (moravel.isDead || !session_) return;
  if (tileMap) tileMap->isUserScrolling = false;
  setFocus(&moravel);
  session_->hideHelp("", "");
  bigCicle();
}

void GameScreen::setFocus(Creature* moravel) {
  if (destroyed || !session_) return;
  // The qualified name calls PlaySession's version directly, bypassing any override in
  // GameSession.
  session_->PlaySession::setFocusedMoravel(moravel);
  // The focus is read back from the session, so the selector moves only if the change was
  // accepted.
  if (moravel && focusedMoravel() == moravel) moveSelector(*moravel);
}

void GameScreen::moveSelector(const Creature& moravel) {
  auto button = creatureButton(moravel.entityId);
  // A creature without a button leaves the selector where it was.
  if (!selector || !button) return;
  selector->x = button->x + float(int(selector->width()) / 2);
}

void GameScreen::onMoravelSelectedByName(const std::string& moravelName) {
  // The empty name is turned away here because the first character is written below.
  if (destroyed || moravelName.empty()) return;
  std::string id = moravelName;
  // "GURDOK" and "gurdok" both become "Gurdok". The unsigned char matters: tolower and toupper are
  // undefined for negative values other than EOF.
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  id[0] = char(std::toupper(static_cast<unsigned char>(id[0])));
  auto button = creatureButton(id);
  if (!button || !button->isEnabled()) return;
  const int* index = std::any_cast<int>(&button->storedValue);
  const auto& list = Moravel::list();
  if (index && *index >= 0 && std::size_t(*index) < list.size()) onMoravelSelected(*list[std::size_t(*index)]);
}

// ---- prizes -------------------------------------------------------------------

void GameScreen::onPushableEntered(const Entity& pushable) {
  // Slots fill in order of arrival, not by prize: the first to enter takes slot 0. Entries beyond
  // the last slot are still counted but show nothing.
  if (std::size_t(pushableCount) < pushablesIndicator.size())
    pushablesIndicator[std::size_t(pushableCount)]->showTaken(pushable.entityId);
  ++pushableCount;
  const auto& left = Pushable::list();
  // The entering object is still in the list at this moment, so being its sole member means it is
  // the last one, and the time mark can be settled.
  if (left.size() == 1 && left.front() == &pushable) decideTimeMark();
}

void GameScreen::decideTimeMark() {
  // Only the first goal decides about the key. The mark is earned with the key taken and the
  // clock's share below 1; without gallo it counts as missed.
  const bool key = !Goal::list().empty() && Goal::list().front()->taken;
  if (timeIndicator) {
    if (key && gallo && gallo->percent() < 1)
      timeIndicator->showAccomplished();
    else
      timeIndicator->showUnaccomplished();
  }
  if (gallo) gallo->fade();
}

}  // namespace moravels
