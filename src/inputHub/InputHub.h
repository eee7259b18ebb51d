#pragma once

#include <any>
#include <array>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"

namespace platform {
class Stage;
}

namespace moravels {

class GameInterface;
class Gesture;
class GestureManager;

// Class-level record of the device's inputs: which keys are down, the stage's gesture manager, and the
// status of each kind of check.
class InputHub {
 public:
  static constexpr std::size_t KEY_COUNT = 255;

  static bool supportsTouch, supportsKeyboard, supportsKeypad, supportsJoystick, supportsAccelerometer;
  static std::array<bool, KEY_COUNT> keysPressed;
  static std::array<bool, 10> keyPadsPressed;
  static std::shared_ptr<GestureManager> gestureManager;

  // keySource sends "keyDown"/"keyUp" with platform::KeyEventData (the application on the desktop);
  // it must outlive the play, which the application and the simulator's dispatcher do.
  static void initialize(std::shared_ptr<platform::Stage> stage, std::weak_ptr<GameInterface> game,
                         platform::EventDispatcher* keySource, bool keyboard = false, bool touch = false,
                         bool keypad = false, bool joystick = false, bool accelerometer = false);
  static bool keyboardStatus(const std::string& action, int keyCode);
  static bool keypadStatus(const std::string& action, int index);
  static bool touchStatus(const std::string& action, const std::any& value);
  static void resetKeyboard();
  static void addGesture(const std::string& name, std::shared_ptr<Gesture> gesture);
  // Drops the stage and detaches the key handlers.
  static void destroyAll();
  // Drops the gesture manager too, when the game shuts down.
  static void releaseGestures();
  static void setKey(int code, bool value);
  static void onKeyboardDown(int code) { setKey(code, true); }
  static void onKeyboardUp(int code) { setKey(code, false); }

 protected:
  static std::weak_ptr<platform::Stage> stage_;
  static std::weak_ptr<GameInterface> game_;
  static platform::EventDispatcher* keySource_;
  static platform::ListenerId keyDownId_, keyUpId_;
  static void detachKey(platform::ListenerId& id);
};

}  // namespace moravels
