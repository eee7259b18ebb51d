#pragma once

#include <any>
#include <memory>
#include <string>

namespace platform {
class Button;
class DisplayObject;
}  // namespace platform

namespace moravels {

// What the pause, result and help pop-ups ask of the game screen they stand on. The game screen
// implements it, so the pop-ups below the screens need none of the screen's own header.
class GamePopUpHost {
 public:
  virtual ~GamePopUpHost() = default;

  virtual void resume(bool fromBG = false) = 0;
  virtual void restart() = 0;
  virtual void finish(const std::string& screenNameToShow = "Levels", std::any screenParams = {}) = 0;
  // Leaves for the next level: through the redirect screen back to a fresh game screen.
  virtual void finishIntoGame() = 0;
  // The picture of the level the share card frames.
  virtual std::shared_ptr<platform::DisplayObject> levelPicture() const = 0;
  // The selection button of a creature by its entity id ("Tolbo", "Gurdok", ...), or null.
  virtual std::shared_ptr<platform::Button> creatureButton(const std::string& entityId) const = 0;
};

}  // namespace moravels
