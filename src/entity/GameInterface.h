#pragma once

#include <memory>
#include <string>

namespace moravels {

class Creature;
class Entity;
class Moravel;
class Pushable;

// What the entities and the input layer ask of the game that plays a level. The game screen implements it;
// PlaySession holds the rules of a play so that the screen and the headless simulator share them.
class GameInterface {
 public:
  // The viewport height divided by 420; turns screen movements into level movements.
  static double gameScale;

  virtual ~GameInterface() = default;

  virtual Creature* focusedMoravel() const = 0;
  // Ignored for null, for a dying creature and once the play is torn down.
  virtual void setFocusedMoravel(Creature* moravel) = 0;
  virtual bool gameWon() const = 0;
  virtual bool offLineMode() const { return true; }

  virtual void MoravelDied(Moravel& sender) = 0;
  virtual void MoravelFloating(Moravel& sender) = 0;
  // A prize (asPushable) reached a portal; called while it is still in play.
  virtual void pushableEnteredPortal(Entity& pushable) = 0;
  // The key's heads-up slot shows the key taken.
  virtual void showKeyTaken() = 0;
  virtual void showHelp(const std::string& what, const std::string& who) = 0;
  virtual void hideHelp(const std::string& what, const std::string& who) = 0;
  virtual void onMoravelSelectedByName(const std::string& name) = 0;
  virtual void onScaleGame(double /*amount*/) {}

  // The tile map's side.
  virtual int gridModuleSize() const = 0;
  virtual void clearUserScrolling() {}
  // The two-finger pan, handed on to the tile map's camera.
  virtual void onScrollActive(bool /*active*/) {}
  virtual void onScrollMove(double /*dx*/, double /*dy*/) {}
  virtual void addModifier(const std::string& /*name*/, int /*column*/, int /*row*/) {}
  // A pushable left play without a delivery (a firecracker that exploded); the win check runs again.
  virtual void pushableLeftPlay(Pushable& /*pushable*/) {}
};

}  // namespace moravels
