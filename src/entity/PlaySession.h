#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entity/GameInterface.h"
#include "platform/core/EventDispatcher.h"
#include "platform/runtime/Clock.h"

namespace platform {
class DisplayObjectContainer;
class Stage;
}  // namespace platform

namespace moravels {

class Creature;
class Entity;
struct LevelDescription;

// The rules of one play of a level: it owns the level's entities, starts play, runs the 32 ms game tick,
// keeps the focus, delivers prizes, and decides the win and the loss. It knows the kinds only through what
// they answer (Entity::asCreature, asPushable, isKey, isTaken) and the Creature they share. The game screen
// puts its heads-up display and pop-ups on the hooks; the simulator runs it with no window.
class PlaySession : public GameInterface, public std::enable_shared_from_this<PlaySession> {
 public:
  static constexpr std::int64_t TICK_MS = 32;

  explicit PlaySession(int gridModuleSize = 20);
  ~PlaySession() override;

  // Lays the level's cells on the grid and creates its entities through the class registry. A class the
  // registry cannot make is reported and skipped.
  void loadLevel(const LevelDescription& level, const std::string& fileName = "");
  // Takes ownership of an entity made elsewhere (it is already in Entity::list).
  void adopt(std::shared_ptr<Entity> entity);

  // Start of play: entities get the game and their layer, the input layer is set up, the focus is given.
  void startPlay(const std::shared_ptr<platform::DisplayObjectContainer>& playLayer,
                 const std::shared_ptr<platform::DisplayObjectContainer>& goalLayer,
                 const std::shared_ptr<platform::Stage>& stage, platform::EventDispatcher* keySource = nullptr);
  // Starts the game tick as a timer of the clock.
  void startTicking(platform::Clock& clock);
  void stopTicking();
  // One game tick: every entity of Entity::list, in order.
  void tick();
  // End of play: every family is torn down and the input layer released; safe to repeat.
  void endPlay();

  bool won() const { return won_; }
  bool lost() const { return lost_; }
  bool finished() const { return won_ || lost_; }
  bool keyTaken() const;
  int ticks() const { return ticks_; }
  // Level time in seconds: at the end of the game once it has ended.
  double seconds() const;

  // Hooks for the screen (heads-up display, pop-ups, camera).
  std::function<void()> onWin;
  std::function<void()> onLoss;
  std::function<void()> onWinAnimationEnd;
  std::function<void(const std::string&, const std::string&)> onShowHelp;
  std::function<void(const std::string&, int, int)> onAddModifier;

  // GameInterface
  Creature* focusedMoravel() const override;
  void setFocusedMoravel(Creature* moravel) override;
  bool gameWon() const override { return gameWon_; }
  void MoravelDied(Moravel& sender) override;
  void MoravelFloating(Moravel& sender) override;
  void pushableEnteredPortal(Entity& pushable) override;
  void showKeyTaken() override { ++keyIndicatorShown_; }
  void showHelp(const std::string& what, const std::string& who) override;
  void hideHelp(const std::string& what, const std::string& who) override;
  void onMoravelSelectedByName(const std::string& name) override;
  int gridModuleSize() const override { return gridModuleSize_; }
  void addModifier(const std::string& name, int column, int row) override;
  // A pushable left play undelivered (an exploded firecracker): with prizes delivered, none vanishing and
  // nothing left to push, the win runs as after a last delivery.
  void pushableLeftPlay(Pushable& pushable) override;

  // Prizes delivered in this play, and those whose vanish still runs.
  int delivered() const { return delivered_; }
  int vanishing() const { return vanishing_; }

  int keyIndicatorShown() const { return keyIndicatorShown_; }
  const std::string& helpTopic() const { return helpWhat_; }

 private:
  void lose();
  void win();
  void select(Creature& moravel);
  void releaseOwned();
  // The creatures in play, first made first: a copy, so that what they do may change the lists.
  static std::vector<Creature*> creatures();
  // No pushable is left in play but delivered ones.
  static bool nothingLeftToPush();

  int gridModuleSize_;
  std::vector<std::shared_ptr<Entity>> owned_;
  std::weak_ptr<Creature> focused_;
  std::vector<std::pair<std::weak_ptr<Creature>, platform::ListenerId>> creatureListeners_;
  bool gameWon_ = false;
  bool won_ = false;
  bool lost_ = false;
  bool ended_ = false;
  bool ticking_ = false;
  int ticks_ = 0;
  int keyIndicatorShown_ = 0;
  std::string helpWhat_, helpWho_;
  platform::Clock* clock_ = nullptr;
  platform::TimerId tickTimer_ = 0;
  int endTicks_ = -1;
  int delivered_ = 0;
  int vanishing_ = 0;
};

}  // namespace moravels
