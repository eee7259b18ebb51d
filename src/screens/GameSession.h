#pragma once

#include <memory>

#include "entity/PlaySession.h"

namespace moravels {

class GameScreen;

// One play of a level on the game screen: the shared rules of PlaySession, with the screen's heads-up
// display, banner and camera put on the calls the entities make.
class GameSession : public PlaySession {
 public:
  GameSession(std::weak_ptr<GameScreen> screen, int gridModuleSize);

  void setFocusedMoravel(Creature* moravel) override;
  void MoravelDied(Moravel& sender) override;
  void MoravelFloating(Moravel& sender) override;
  void pushableEnteredPortal(Entity& pushable) override;
  void pushableLeftPlay(Pushable& pushable) override;
  void showKeyTaken() override;
  void showHelp(const std::string& what, const std::string& who) override;
  void hideHelp(const std::string& what, const std::string& who) override;
  void onMoravelSelectedByName(const std::string& name) override;
  void clearUserScrolling() override;
  void onScrollActive(bool active) override;
  void onScrollMove(double dx, double dy) override;
  void addModifier(const std::string& name, int column, int row) override;

 private:
  std::weak_ptr<GameScreen> screen_;
};

}  // namespace moravels
