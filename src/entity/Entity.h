#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "display/irregularTilemap/TilePoint.h"
#include "entity/IntPoint.h"
#include "platform/display/Sprite.h"
#include "utils/TransformInfo.h"

namespace platform {
class Image;
}

namespace moravels {

class Creature;
class GameInterface;
class Pushable;
class Sequence;
class TilePointManager;

// An object placed on a level: its cell, facing, standing surface and animation sequences. Decisions are
// taken at the end of sequences (onSequenceEnd). Entities are owned by the play that made them; `list`
// and the family lists only point at them, and an entity leaves every list when it is destroyed.
class Entity : public platform::Sprite {
 public:
  static const std::string RIGHT, LEFT;
  static const std::string FLOOR, ROOF, LEFTWALL, RIGHTWALL;
  static const std::string BLUE, RED;
  static constexpr int clientTeam = 1;
  static constexpr IntPoint NOMOVE{0, 0};
  static constexpr int DEFAULT_GRID = 20;

  // Every live entity in creation order: the order of the game tick.
  static std::vector<Entity*>& list();
  static std::int32_t entityCounter;
  // Plays a sound by name; Config::playFx unless a test or the simulator puts another in.
  static std::function<void(const std::string& name, double volume)> soundPlayer;
  static void playSound(const std::string& name, double volume = 1);

  explicit Entity(std::string entityId = "");
  ~Entity() override;

  // Builds the sequences of the most derived kind; the maker calls it right after construction.
  void init();

  const std::string entityId;
  // "entity_" and the entity counter, unless the kind names itself (the enemies).
  const std::string idByCounter;
  std::string uid;
  bool canMove = false;
  bool canFall = false;
  bool canPush = false;
  bool destroyed = false;
  int team = 1;
  bool want = false;
  std::string prevSequence;
  TransformInfo transformation;
  IntPoint next{1, 0};
  IntPoint nextMove{0, 0};
  std::array<TilePoint, 4> expected{};

  // --- the game
  std::shared_ptr<GameInterface> game() const { return game_.lock(); }
  void setGame(std::weak_ptr<GameInterface> game) { game_ = std::move(game); }
  virtual void afterSetGame() {}
  virtual void ready() {}
  bool isRemote() const;

  // --- what the rules ask of a kind (each kind answers for itself)
  // A creature the player moves, or null.
  virtual Creature* asCreature() { return nullptr; }
  // A thing the creatures push, or null.
  virtual Pushable* asPushable() { return nullptr; }
  // The level's key, drawn on the key's own layer.
  virtual bool isKey() const { return false; }
  // A delivered prize, or the key once taken.
  virtual bool isTaken() const { return false; }
  // A pushed thing passes this on down its line of pushes; nothing else is ever pushed.
  virtual void setBeingPushed(bool /*value*/) {}

  // --- parameters
  virtual void setParameters(const nlohmann::json& parameters);
  const nlohmann::json& parameters() const { return parameters_; }

  // --- sequences
  virtual void initSequences();
  void createSequences(const std::vector<std::string>& names);
  void copyFrameSequenceTo(std::size_t from, const std::string& to, double dx, double dy, std::size_t frame = 0);
  void copySequenceTo(std::size_t from, const std::string& to, int dx, int dy);
  virtual void setCurrentSequence(const std::string& name);
  const std::string& currentSequence() const;
  void changeAnimation(const std::string& name, const std::string& sound = "");
  Sequence* sequenceAt(std::size_t index) const;
  std::optional<std::size_t> sequenceIndex(const std::string& name) const;
  std::size_t currentSequenceIndex() const { return seqIndex_; }
  std::uint32_t currentFrame() const { return currentFrame_; }
  std::uint32_t currentTick() const { return currentIndex_; }
  void resetCounters() { currentFrame_ = 0, currentIndex_ = 0; }
  virtual void onSequenceEnd(std::optional<IntPoint> move = std::nullopt);
  virtual IntPoint selectNextSequence(const std::string& step = "", bool want = false);

  // --- position
  int column() const { return column_; }
  int row() const { return row_; }
  IntPoint point() const { return {column_, row_}; }
  virtual void moveTo(int column, int row, int gridSize = DEFAULT_GRID);
  virtual void forcePosition(int column, int row, int gridSize = DEFAULT_GRID);
  bool hasPendingMove() const { return pendingMove_; }
  const std::string& currentFacing() const { return currentFacing_; }
  const std::string& currentStanding() const { return currentStanding_; }
  bool isFacingRight() const { return currentFacing_ == RIGHT; }
  bool isFacingLeft() const { return currentFacing_ == LEFT; }
  // +1 facing right, -1 facing left.
  int facingSign() const { return isFacingLeft() ? -1 : 1; }
  // Empty words keep the current ones; gridSize -1 takes the game's cell size.
  virtual void changeFacing(const std::string& facing = "", const std::string& standing = "", int gridSize = -1);
  bool allowFacing() const { return allowFacing_; }
  platform::Rectangle getBoundingBox(const platform::DisplayObject* space) const;
  const std::shared_ptr<platform::Image>& image() const { return image_; }

  // --- move rule
  virtual IntPoint canAdvance(std::optional<IntPoint> moveTo = std::nullopt);
  virtual IntPoint canWalkOverPushable(IntPoint moveTo);
  virtual IntPoint haveToFall();
  Pushable* getObjectForPush(int column, int row) const;
  bool isPushingAllowed(IntPoint move) const;
  IntPoint canGoUp() const;
  Pushable* objectPushing() const;
  // A pushable (asPushable) or null.
  void setObjectPushing(Entity* pushable);
  // Lets go of the pushable in the way (it is no longer pushed) and forgets it.
  void releaseObjectPushing();

  // --- tick and teardown
  virtual void update();
  virtual void updateBitmap();
  virtual void updateSequence();
  static void destroyAll();
  // Tears this entity down the way every destroyAll does and drops it from `list`; safe to repeat.
  void tearDown();
  virtual void destroy() {}
  void dispose() override;

 protected:
  // A kind with its own name for idByCounter; the entity counter advances all the same.
  Entity(std::string entityId, std::string ownName);

  void setAllowFacing(bool value) { allowFacing_ = value; }
  // Leaves the kind's own list; tearDown calls it once, so the end of a play (Entity::destroyAll) empties
  // the lists of the kinds that have one.
  virtual void leaveKindList() {}
  // The game's cell size, 20 without a game.
  int gridSize() const;
  static TilePointManager* grid();
  static bool solidAt(int column, int row);
  static bool isInsideGrid(int column, int row);
  // The frame the current sequence shows now, or null (and the image hidden) for an empty sequence.
  const struct TextureExtended* frameToDraw();
  void placeImage(const TextureExtended& frame);
  std::shared_ptr<platform::Image> image_;
  std::vector<std::shared_ptr<Sequence>> sequences_;
  std::map<std::string, std::size_t, std::less<>> seqRef_;

 private:
  IntPoint stepUp(IntPoint moveTo) const;
  IntPoint stepDown(IntPoint moveTo) const;
  // The pushable on a cell, other than this entity, first made first.
  Entity* pushableAt(int column, int row) const;
  Entity* pushed() const { return objectPushing_.lock().get(); }
  void endSequence();

  std::uint32_t seqIndex_ = 0;
  std::uint32_t currentFrame_ = 0;
  std::uint32_t currentIndex_ = 0;
  std::weak_ptr<GameInterface> game_;
  int column_ = 0;
  int row_ = 0;
  std::string currentFacing_ = RIGHT;
  std::string currentStanding_ = FLOOR;
  bool allowFacing_ = false;
  std::weak_ptr<Entity> objectPushing_;
  nlohmann::json parameters_ = nlohmann::json::object();
  bool tornDown_ = false;
  bool pendingMove_ = false;
  float pendingX_ = 0, pendingY_ = 0;
};

// Makes an entity of a kind and builds its sequences.
template <class T, class... Args>
std::shared_ptr<T> makeEntity(Args&&... args) {
  auto entity = std::make_shared<T>(std::forward<Args>(args)...);
  entity->init();
  return entity;
}

}  // namespace moravels
