/*
 * Holds one process-wide record of which keys are down, plus the gesture manager, and answers
 * polls against it. initialize ties that state to a stage and a key source; from then on key
 * events pass through onKeyboardDown and onKeyboardUp into setKey, and keyboardStatus reads the
 * same table. destroyAll ends the key listening, while the gestures last until releaseGestures or
 * the next initialize.
 */
#include "inputHub/InputHub.h"

#include "platform/display/Stage.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/DeviceCapabilities.h"
#include "utils/gestures/GestureManager.h"

namespace moravels {

bool InputHub::supportsTouch = false;
bool InputHub::supportsKeyboard = false;
bool InputHub::supportsKeypad = false;
bool InputHub::supportsJoystick = false;
bool InputHub::supportsAccelerometer = false;
std::array<bool, InputHub::KEY_COUNT> InputHub::keysPressed{};
std::array<bool, 10> InputHub::keyPadsPressed{};
std::shared_ptr<GestureManager> InputHub::gestureManager;
std::weak_ptr<platform::Stage> InputHub::stage_;
std::weak_ptr<GameInterface> InputHub::game_;
platform::EventDispatcher* InputHub::keySource_ = nullptr;
platform::ListenerId InputHub::keyDownId_ = 0;
platform::ListenerId InputHub::keyUpId_ = 0;

namespace {
int keyCodeOf(const platform::Event& event) { return event.dataAs<platform::KeyEventData>().keyCode; }
}  // namespace

void InputHub::initialize(std::shared_ptr<platform::Stage> stage, std::weak_ptr<GameInterface> game,
                          platform::EventDispatcher* keySource, bool keyboard, bool touch, bool keypad, bool joystick,
                          bool accelerometer) {
  stage_ = stage;
  game_ = std::move(game);
  const auto& device = platform::deviceCapabilities();
  // Touch needs a finger touchscreen, the caller's flag and a stage; without all three there is no
  // manager and addGesture drops what it is given.
  supportsTouch = device.touchscreenType == "finger" && touch && stage;
  if (gestureManager) gestureManager->dispose();
  gestureManager = supportsTouch ? std::make_shared<GestureManager>(stage) : nullptr;
  supportsKeypad = device.physicalKeyboardType == "keypad" && keypad;
  // The flag can force the keyboard on where the device reports none, whereas the keypad flag can
  // only turn a present keypad off.
  supportsKeyboard = device.physicalKeyboardType == "alphanumeric" || keyboard;
  // Both handlers must go before keySource_ changes, because detachKey removes them from the
  // source held at that moment. This also keeps a repeated initialize from registering them twice.
  detachKey(keyDownId_);
  detachKey(keyUpId_);
  keySource_ = keySource;
  if (supportsKeyboard && keySource_) {
    keyDownId_ = keySource_->addEventListener(platform::Application::KEY_DOWN,
                                              [](platform::Event& e) { onKeyboardDown(keyCodeOf(e)); });
    keyUpId_ = keySource_->addEventListener(platform::Application::KEY_UP,
                                            [](platform::Event& e) { onKeyboardUp(keyCodeOf(e)); });
  }
  supportsJoystick = device.supportsGameController && joystick;
  supportsAccelerometer = device.supportsAccelerometer && accelerometer;
}

bool InputHub::keyboardStatus(const std::string&, int keyCode) {
  // Codes run from 0 to 254; -1 or 255 reads as not pressed instead of indexing past the table.
  return keyCode >= 0 && keyCode < static_cast<int>(KEY_COUNT) && keysPressed[static_cast<std::size_t>(keyCode)];
}

bool InputHub::keypadStatus(const std::string&, int index) {
  return index >= 0 && index < static_cast<int>(keyPadsPressed.size()) &&
         keyPadsPressed[static_cast<std::size_t>(index)];
}

bool InputHub::touchStatus(const std::string& action, const std::any& value) {
  if (action != "move" || !gestureManager) return false;
  // The pointer form of any_cast gives null unless the value holds exactly a std::string, so a
  // stored character pointer never matches.
  const auto* wanted = std::any_cast<std::string>(&value);
  return wanted && gestureManager->getGestureParams("move") == *wanted;
}

void InputHub::resetKeyboard() { keysPressed.fill(false); }

void InputHub::addGesture(const std::string& name, std::shared_ptr<Gesture> gesture) {
  if (supportsTouch && gestureManager) gestureManager->addGesture(name, std::move(gesture));
}

void InputHub::detachKey(platform::ListenerId& id) {
  // An id of 0 means not attached, which makes a second call harmless.
  if (id != 0 && keySource_) keySource_->removeEventListener(id);
  id = 0;
}

// The gesture manager stays: the pan scrolls the map between the end of play
// and the result pop-up. The next start of play replaces it.
void InputHub::destroyAll() {
  stage_.reset();
  detachKey(keyDownId_);
  detachKey(keyUpId_);
  keySource_ = nullptr;
}

void InputHub::releaseGestures() {
  if (gestureManager) gestureManager->dispose();
  gestureManager.reset();
}

void InputHub::setKey(int code, bool value) {
  if (code >= 0 && code < static_cast<int>(KEY_COUNT)) keysPressed[static_cast<std::size_t>(code)] = value;
}

}  // namespace moravels
