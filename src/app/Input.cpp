/*
 * Maps keys and swipes to the four directions of the focused creature, and passes selection keys
 * and scroll gestures to the game. keyboardMapping fills one group of bindings per standing
 * surface; setStanding only points left_, right_, up_ and down_ at one group, so a rebuilt binding
 * applies without choosing the surface again. initialize reads Config::INPUTS, so device detection
 * has to run first. It starts the hub once but renews the selection listener on each call, and
 * destroyAll undoes both.
 */
#include "app/Input.h"

#include <algorithm>
#include <array>

#include "app/Config.h"
#include "entity/GameInterface.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Application.h"
#include "utils/gestures/MoveGesture.h"
#include "utils/gestures/PanGesture.h"

namespace moravels {

InputStatus Input::floorLeftConf, Input::floorRightConf, Input::floorUpConf, Input::floorDownConf;
InputStatus Input::leftWallLeftConf, Input::leftWallRightConf, Input::leftWallUpConf, Input::leftWallDownConf;
InputStatus Input::rightWallLeftConf, Input::rightWallRightConf, Input::rightWallUpConf, Input::rightWallDownConf;
InputStatus Input::scrollConf;
const InputStatus* Input::left_ = &Input::floorLeftConf;
const InputStatus* Input::right_ = &Input::floorRightConf;
const InputStatus* Input::up_ = &Input::floorUpConf;
const InputStatus* Input::down_ = &Input::floorDownConf;
bool Input::initialized_ = false;
platform::ListenerId Input::selectionId_ = 0;
platform::EventDispatcher* Input::selectionSource_ = nullptr;

namespace {
InputStatus::Definition key(const std::string& entry) {
  auto it = Config::KEYBOARD_MAP.find(entry);
  // An entry missing from the map gets code -1 instead of raising an error.
  return {"keyboard", "press", it == Config::KEYBOARD_MAP.end() ? -1 : it->second};
}

InputStatus::Definition swipe(const std::string& direction) { return {"touch", "move", direction}; }

bool offers(const std::string& kind) {
  return std::find(Config::INPUTS.begin(), Config::INPUTS.end(), kind) != Config::INPUTS.end();
}

const InputStatus& never() {
  // Static because callers receive a reference that must outlive the call.
  static const InputStatus none;
  return none;
}
}  // namespace

void Input::keyboardMapping() {
  floorLeftConf = InputStatus({key("left"), swipe("left")});
  floorRightConf = InputStatus({key("right"), swipe("right")});
  floorUpConf = InputStatus({key("up"), swipe("up")});
  floorDownConf = InputStatus({key("down"), swipe("down")});
  // On a wall the directions turn with the creature. On the left wall the up or left key means
  // "left", down means "right", and the right key, pointing away from the wall, means "up".
  leftWallLeftConf = InputStatus({key("up"), key("left"), swipe("up"), swipe("left")});
  leftWallRightConf = InputStatus({key("down"), swipe("down")});
  leftWallUpConf = InputStatus({key("right"), swipe("right")});
  rightWallLeftConf = InputStatus({key("down"), swipe("down")});
  // The mirror image: here up or right means "right", down means "left", and the left key means
  // "up".
  rightWallRightConf = InputStatus({key("up"), key("right"), swipe("up"), swipe("right")});
  rightWallUpConf = InputStatus({key("left"), swipe("left")});
  scrollConf = InputStatus(std::vector<InputStatus::Definition>{{"touch", "pan", {}}});
  // The two wall "down" sets stay without checks.
  leftWallDownConf = InputStatus();
  rightWallDownConf = InputStatus();
}

void Input::initialize(std::shared_ptr<platform::Stage> stage, std::weak_ptr<GameInterface> game,
                       platform::EventDispatcher* keySource) {
  if (!keySource) keySource = &platform::Application::instance();
  // A repeated call leaves the running hub alone and renews only what follows.
  if (!initialized_) {
    InputHub::initialize(stage, game, keySource, offers("Keyboard"), offers("Touch"), offers("Keypad"),
                         offers("Joystick"), false);
    initialized_ = true;
  }
  game_ = game;
  setStanding("floor");
  // The old listener is taken off the source it was added to, which may not be the new one; left
  // in place, one key press would select twice.
  if (selectionSource_ && selectionId_ != 0) selectionSource_->removeEventListener(selectionId_);
  selectionId_ = 0;
  selectionSource_ = nullptr;
  if (supportsKeyboard) {
    // Kept as a bare pointer, so the source has to live until destroyAll or the next initialize.
    selectionSource_ = keySource;
    selectionId_ = keySource->addEventListener(platform::Application::KEY_DOWN, [](platform::Event& e) {
      const int code = e.dataAs<platform::KeyEventData>().keyCode;
      // The map is read at each press, so changed codes apply at once. If two names share a code,
      // the earlier one in this order wins.
      for (const char* name : {"brixo", "tolbo", "gurdok", "yelba"}) {
        auto it = Config::KEYBOARD_MAP.find(name);
        if (it == Config::KEYBOARD_MAP.end() || it->second != code) continue;
        if (auto g = game_.lock()) g->onMoravelSelectedByName(name);
        return;
      }
    });
  }
  if (supportsTouch) {
    addGesture("move", std::make_shared<MoveGesture>(10));
    // The callbacks hold the game weakly: the gestures do not keep it alive, and they do nothing
    // once it is gone.
    std::weak_ptr<GameInterface> weakGame = game;
    addGesture("scroll", std::make_shared<PanGesture>(
                             [weakGame](bool active) {
                               if (auto g = weakGame.lock()) g->onScrollActive(active);
                             },
                             [weakGame](platform::Point move) {
                               if (auto g = weakGame.lock()) g->onScrollMove(move.x, move.y);
                             },
                             [weakGame](double amount) {
                               if (auto g = weakGame.lock()) g->onScaleGame(amount);
                             }));
  }
}

void Input::destroyAll() {
  if (initialized_) {
    InputHub::destroyAll();
    initialized_ = false;
  }
  // Both values are zeroed afterwards, so a second call finds nothing to remove.
  if (selectionSource_ && selectionId_ != 0) selectionSource_->removeEventListener(selectionId_);
  selectionId_ = 0;
  selectionSource_ = nullptr;
  game_.reset();
}

void Input::setStanding(const std::string& standing) {
  if (standing == "leftwall") {
    left_ = &leftWallLeftConf, right_ = &leftWallRightConf, up_ = &leftWallUpConf, down_ = &leftWallDownConf;
  } else if (standing == "rightwall") {
    left_ = &rightWallLeftConf, right_ = &rightWallRightConf, up_ = &rightWallUpConf, down_ = &rightWallDownConf;
  } else {
    left_ = &floorLeftConf, right_ = &floorRightConf, up_ = &floorUpConf, down_ = &floorDownConf;
  }
}

std::string Input::direction() {
  // Left wins when both directions are active.
  if (left().active()) return "left";
  if (right().active()) return "right";
  return "none";
}

const InputStatus& Input::binding(const std::string& facing) {
  if (facing == "left") return left();
  if (facing == "right") return right();
  return never();
}

}  // namespace moravels
