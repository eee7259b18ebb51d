/*
 * Turns key caps into looping demonstrations by switching their "pressed" property in timed
 * states. Each widget's start() picks its keys and timings, and the shared helpers make the caps
 * and pass the state list to playLoop(). Caps are placed within the 300 x 300 box of the base.
 */
#include "popup/help/HelpKeyboardWidgets.h"

#include "app/Config.h"
#include "popup/help/HelpStates.h"
#include "popup/help/assets/Key.h"

namespace moravels::helpwidgets {

namespace {
using namespace states;

constexpr float MIDDLE = 150;
constexpr double UP_TIME = 0.25;

// Sets both caps in every state, so neither depends on what the state before left behind.
std::shared_ptr<State> twoKeys(const std::shared_ptr<Key>& a, bool aDown, const std::shared_ptr<Key>& b, bool bDown,
                               double time) {
  auto s = wait(time);
  s->addItem(StateItem(a, {{"pressed", aDown}}));
  s->addItem(StateItem(b, {{"pressed", bDown}}));
  return s;
}
}  // namespace

std::shared_ptr<Key> HelpKeyboardBase::addKey(const std::string& mapKey, float keyX, float keyY) {
  const auto found = Config::KEYBOARD_MAP.find(mapKey);
  // A name the map lacks gives key code 0 instead of failing.
  auto key = Key::create(found == Config::KEYBOARD_MAP.end() ? 0 : found->second);
  key->x = keyX;
  key->y = keyY;
  addChild(key);
  return key;
}

void HelpKeyboardBase::playOneKey(const std::string& mapKey, double down, int extraUps) {
  auto key = addKey(mapKey, MIDDLE, MIDDLE);
  auto up = set(key, {{"pressed", false}}, UP_TIME);
  std::vector<std::shared_ptr<State>> states{up, set(key, {{"pressed", true}}, down)};
  for (int i = 0; i < extraUps; ++i) states.push_back(up);
  playLoop(states);
}

void HelpKeyboardBase::playInTurn(const std::shared_ptr<Key>& first, const std::shared_ptr<Key>& second, double down) {
  // One state listed twice, which playLoop() allows; with down 2 a loop lasts 4.5 s.
  auto bothUp = twoKeys(first, false, second, false, UP_TIME);
  playLoop({bothUp, twoKeys(first, true, second, false, down), bothUp, twoKeys(first, false, second, true, down)});
}

void HelpKeyboardBase::playRightThenLeft() {
  auto right = addKey("right", 220, MIDDLE);
  playInTurn(right, addKey("left", 80, MIDDLE), 2);
}

void HelpMoveKeyboard::start() { playRightThenLeft(); }

void HelpMoveLeftKeyboard::start() { playRightThenLeft(); }

void HelpJumpKeyboard::start() { playOneKey("up", 0.5, 2); }

void HelpClimbKeyboard::start() { playOneKey("up", 2, 0); }

void HelpDigKeyboard::start() { playOneKey("down", 2, 0); }

void HelpSwitchKeyboard::start() { playOneKey("down", 2, 0); }

void HelpBraidsKeyboard::start() { playOneKey("down", 0.5, 2); }

void HelpBridgeKeyboard::start() { playOneKey("down", 0.5, 2); }

void HelpPushKeyboard::start() { playOneKey("right", 2, 0); }

void HelpSelectKeyboard::start() {
  constexpr float CAP_WIDTH = 70;
  std::shared_ptr<Key> caps[4];
  const char* names[] = {"gurdok", "tolbo", "brixo", "yelba"};
  // Steps of 75 leave a gap of 5 between caps 70 wide.
  const float xs[] = {5, 80, 155, 230};
  for (int i = 0; i < 4; ++i) {
    caps[i] = addKey(names[i], xs[i], MIDDLE);
    caps[i]->setWidth(CAP_WIDTH);
    // Setting the width changes the horizontal scale alone, so the vertical one is matched to keep
    // the cap's proportions.
    caps[i]->scaleY = caps[i]->scaleX;
  }
  // Brixo's and Yelba's caps stay up.
  playInTurn(caps[0], caps[1], 0.75);
}

}  // namespace moravels::helpwidgets
