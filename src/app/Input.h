#pragma once

#include <memory>
#include <string>

#include "inputHub/InputHub.h"
#include "inputHub/InputStatus.h"

namespace moravels {

// The game's bindings "left", "right", "up", "down" of the focused creature, switched by its standing
// surface, plus the creature selection keys.
class Input : public InputHub {
 public:
  static InputStatus floorLeftConf, floorRightConf, floorUpConf, floorDownConf;
  static InputStatus leftWallLeftConf, leftWallRightConf, leftWallUpConf, leftWallDownConf;
  static InputStatus rightWallLeftConf, rightWallRightConf, rightWallUpConf, rightWallDownConf;
  static InputStatus scrollConf;

  // Rebuilds the bindings from the codes KEYBOARD_MAP holds now.
  static void keyboardMapping();
  // Start of play: keys from keySource (the application when null), gestures on the stage.
  static void initialize(std::shared_ptr<platform::Stage> stage, std::weak_ptr<GameInterface> game,
                         platform::EventDispatcher* keySource = nullptr);
  // End of play; harmless when repeated or before any initialize.
  static void destroyAll();
  // "leftwall", "rightwall"; anything else selects the floor set.
  static void setStanding(const std::string& standing);
  static std::string direction();

  static const InputStatus& left() { return *left_; }
  static const InputStatus& right() { return *right_; }
  static const InputStatus& up() { return *up_; }
  static const InputStatus& down() { return *down_; }
  // The binding named by a facing ("left" or "right"); the never-active one for any other word.
  static const InputStatus& binding(const std::string& facing);
  static bool isInitialized() { return initialized_; }

 private:
  static const InputStatus* left_;
  static const InputStatus* right_;
  static const InputStatus* up_;
  static const InputStatus* down_;
  static bool initialized_;
  static platform::ListenerId selectionId_;
  static platform::EventDispatcher* selectionSource_;
};

}  // namespace moravels
