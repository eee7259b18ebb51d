/*
 * Runs one play of a level: fills the tile grid, creates and owns the entities, ticks them and
 * settles the win or loss. The order is loadLevel or adopt, then startPlay, then startTicking, and
 * endPlay closes it. Entities call back through GameInterface from inside their own updates, so
 * the play can end in the middle of a tick; the owned entities are then released only after the
 * loop. A win or loss doesn't stop the ticks by itself. Entities, grid and input are global, so
 * two plays can't run side by side.
 */
#include "entity/PlaySession.h"

#include <algorithm>
#include <cctype>
#include <numbers>

#include "app/AssetsImporter.h"
#include "app/Input.h"
#include "display/irregularTilemap/LevelDescription.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "entity/Creature.h"
#include "entity/Entity.h"
#include "entity/EntityMaker.h"
#include "platform/core/Log.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/display/Tween.h"

namespace moravels {

// A size of zero or less becomes 20, and loadLevel keeps this value when the level gives no
// positive size.
PlaySession::PlaySession(int gridModuleSize) : gridModuleSize_(gridModuleSize > 0 ? gridModuleSize : 20) {}

PlaySession::~PlaySession() {
  stopTicking();
  endPlay();
}

void PlaySession::loadLevel(const LevelDescription& level, const std::string& fileName) {
  gridModuleSize_ = level.gridModuleSize > 0 ? static_cast<int>(level.gridModuleSize) : gridModuleSize_;
  TilePointManager* grid = TilePointManager::instance();
  // The grid outlives a play, so the changes made during the last one have to be removed before
  // the new tiles are set.
  if (grid) {
    grid->changeSize(level.columns, level.rows);
    grid->removeAllModifications();
  } else {
    grid = &TilePointManager::initialize(level.columns, level.rows);
  }
  for (int r = 0; r < level.rows; ++r)
    for (int c = 0; c < level.columns; ++c) {
      const LevelTile& t = level.tileAt(c, r);
      grid->setValues(c, r, t.isSolid, t.isKiller, t.isDiggable, t.isScalable);
    }
  for (const LevelEntity& placed : level.entities) {
    std::shared_ptr<Entity> entity;
    // An unknown class costs only that entity: it is logged and the rest of the level still loads.
    try {
      entity = AssetsImporter::getClass<EntityMaker>(placed.className)();
    } catch (const ClassNotRegisteredError& e) {
      platform::log::error((fileName.empty() ? std::string("level") : fileName) + ": " + e.what() +
                           "; the entity is skipped");
      continue;
    }
    if (!entity) continue;
    entity->setParameters(placed.params);
    entity->forcePosition(placed.column, placed.row, gridModuleSize_);
    owned_.push_back(std::move(entity));
  }
}

// Takes ownership only. The entity joined Entity::list when it was constructed, and that is where
// startPlay finds it.
void PlaySession::adopt(std::shared_ptr<Entity> entity) {
  if (entity) owned_.push_back(std::move(entity));
}

void PlaySession::startPlay(const std::shared_ptr<platform::DisplayObjectContainer>& playLayer,
                            const std::shared_ptr<platform::DisplayObjectContainer>& goalLayer,
                            const std::shared_ptr<platform::Stage>& stage, platform::EventDispatcher* keySource) {
  gameWon_ = won_ = lost_ = ended_ = false;
  ticks_ = 0;
  // -1 means no result yet, so seconds() follows the running tick count.
  endTicks_ = -1;
  // shared_from_this needs the session to be owned by a shared_ptr already.
  const std::weak_ptr<GameInterface> self = shared_from_this();
  // Works on a copy, since the calls below may add or remove entities.
  const std::vector<Entity*> entities = Entity::list();
  for (Entity* entity : entities) {
    entity->setGame(self);
    entity->afterSetGame();
    // The key falls back to the play layer when there is no goal layer. Without any layer the
    // entity still plays, just undisplayed.
    const auto& layer = entity->isKey() && goalLayer ? goalLayer : playLayer;
    if (layer) layer->addChild(entity->shared_from_this());
    // Gives every entity a picture before the first tick; it also advances its sequence by one
    // step.
    entity->update();
  }
  if (playLayer) {
    // The pushables over the rest, the creatures over the pushables.
    for (Entity* p : Entity::list())
      if (p->asPushable() && p->parent() == playLayer) playLayer->addChild(p->shared_from_this());
    for (Creature* m : creatures())
      if (m->parent() == playLayer) playLayer->addChild(m->shared_from_this());
  }
  std::weak_ptr<PlaySession> weakSelf = shared_from_this();
  const std::vector<Creature*> players = creatures();
  for (Creature* m : players) {
    std::weak_ptr<Creature> weakCreature = std::static_pointer_cast<Creature>(m->shared_from_this());
    // Both captures are weak, so the listener keeps neither the session nor the creature alive.
    // The id is kept for endPlay to remove it.
    auto id = m->addEventListener(Creature::TRIGGERED, [weakSelf, weakCreature](platform::Event&) {
      auto session = weakSelf.lock();
      auto creature = weakCreature.lock();
      if (session && creature && !creature->isDead) session->select(*creature);
    });
    creatureListeners_.emplace_back(weakCreature, id);
  }
  // Only the last creature reports the end of the win animation, so onWinAnimationEnd isn't called
  // once per creature.
  if (!players.empty()) {
    std::weak_ptr<PlaySession> weak = weakSelf;
    Creature* last = players.back();
    auto id = last->addEventListener(Creature::END_WIN, [weak](platform::Event&) {
      auto session = weak.lock();
      if (!session || !session->gameWon_) return;
      Input::destroyAll();
      if (session->onWinAnimationEnd) session->onWinAnimationEnd();
    });
    creatureListeners_.emplace_back(std::static_pointer_cast<Creature>(last->shared_from_this()), id);
  }
  Input::initialize(stage, self, keySource);
  const std::vector<Creature*> present = creatures();
  Creature* first = nullptr;
  // The loop doesn't stop at a match, so the last creature marked "focused" gets the focus.
  // Without a mark it goes to the first one.
  for (Creature* m : present) {
    auto it = m->parameters().find("focused");
    if (it != m->parameters().end() && it->is_boolean() && it->get<bool>()) first = m;
  }
  if (!first && !present.empty()) first = present.front();
  if (first) setFocusedMoravel(first);
}

std::vector<Creature*> PlaySession::creatures() {
  std::vector<Creature*> found;
  for (Entity* entity : Entity::list())
    if (Creature* creature = entity->asCreature()) found.push_back(creature);
  return found;
}

// True for an empty list as well, so pushableLeftPlay also asks for at least one delivery.
bool PlaySession::nothingLeftToPush() {
  const auto& entities = Entity::list();
  return std::none_of(entities.begin(), entities.end(), [](Entity* e) { return e->asPushable() && !e->isTaken(); });
}

void PlaySession::startTicking(platform::Clock& clock) {
  // Stops an earlier timer first, or entities would be updated twice per interval. The clock is
  // kept as a plain pointer and must outlive the ticking.
  stopTicking();
  clock_ = &clock;
  std::weak_ptr<PlaySession> weak = shared_from_this();
  tickTimer_ = clock.setInterval(
      [weak] {
        if (auto session = weak.lock()) session->tick();
      },
      TICK_MS);
}

void PlaySession::stopTicking() {
  if (clock_ && tickTimer_ != 0) clock_->clearTimer(tickTimer_);
  tickTimer_ = 0;
  clock_ = nullptr;
}

void PlaySession::tick() {
  if (ended_) return;
  ++ticks_;
  // Tells endPlay that an entity's update may be calling it. Releasing the entities then could
  // free the one still running, so the release waits until after the loop.
  ticking_ = true;
  // A snapshot: a delivered prize leaves the list during its own update and the next entity still runs.
  const std::vector<Entity*> entities = Entity::list();
  for (Entity* entity : entities) {
    // Once the play has ended the remaining entities are torn down and must not be updated.
    if (ended_) break;
    entity->update();
  }
  ticking_ = false;
  if (ended_) releaseOwned();
}

void PlaySession::endPlay() {
  if (!ended_) {
    // Set before the teardown, so a win or a change of focus requested by a callback during it is
    // ignored.
    ended_ = true;
    for (auto& [creature, id] : creatureListeners_)
      if (auto c = creature.lock()) c->removeEventListener(id);
    creatureListeners_.clear();
    // Every kind leaves its own list as it is torn down.
    Entity::destroyAll();
    Input::destroyAll();
  }
  if (!ticking_) releaseOwned();
}

// Entities already torn down by destroyAll pass through again without effect, because tearDown can
// be repeated. Clearing the vector then drops the session's references.
void PlaySession::releaseOwned() {
  // Entities that left the lists during play (delivered prizes) are torn down here.
  for (auto& entity : owned_) entity->tearDown();
  owned_.clear();
}

bool PlaySession::keyTaken() const {
  for (Entity* entity : Entity::list())
    if (entity->isKey()) return entity->isTaken();
  return false;
}

double PlaySession::seconds() const {
  // A win or loss freezes the time at its own tick, even though ticks keep counting.
  const int at = endTicks_ >= 0 ? endTicks_ : ticks_;
  return at * static_cast<double>(TICK_MS) / 1000.0;
}

// ---- focus ------------------------------------------------------------------

Creature* PlaySession::focusedMoravel() const { return focused_.lock().get(); }

void PlaySession::setFocusedMoravel(Creature* moravel) {
  if (ended_ || !moravel || moravel->isDying) return;
  Creature* current = focusedMoravel();
  // Selecting the focused creature again leaves its flag alone but still calls getGameFocus.
  if (current && current->entityId != moravel->entityId) current->focused = false;
  focused_ = std::static_pointer_cast<Creature>(moravel->shared_from_this());
  moravel->getGameFocus();
}

void PlaySession::select(Creature& moravel) {
  if (moravel.isDead) return;
  clearUserScrolling();
  setFocusedMoravel(&moravel);
  hideHelp("", "");
}

void PlaySession::onMoravelSelectedByName(const std::string& name) {
  if (ended_ || name.empty()) return;
  // Brings any spelling to one capital and small letters, so "gURDOK" finds "Gurdok". The empty
  // name was turned away above, so id[0] exists.
  std::string id = name;
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  id[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(id[0])));
  for (Creature* m : creatures())
    if (m->entityId == id) {
      select(*m);
      return;
    }
}

// ---- win and loss -----------------------------------------------------------

void PlaySession::lose() {
  // The first result stands: a second death, or a death after the win, changes nothing.
  if (won_ || lost_) return;
  lost_ = true;
  endTicks_ = ticks_;
  Input::destroyAll();
  if (onLoss) onLoss();
}

void PlaySession::MoravelDied(Moravel&) { lose(); }

void PlaySession::MoravelFloating(Moravel&) { lose(); }

void PlaySession::win() {
  if (won_ || lost_ || ended_) return;
  won_ = true;
  endTicks_ = ticks_;
  gameWon_ = true;
  // The hook comes first: the screen takes its win pictures before anything moves.
  if (onWin) onWin();
  // The hook may have ended the play, and then no creature is left to celebrate.
  if (ended_) return;
  for (Creature* m : creatures()) m->doWin();
}

void PlaySession::pushableLeftPlay(Pushable&) {
  // With no delivery yet, losing the last pushable is not a win. While a delivered prize is still
  // vanishing, the check is left to the end of its tween.
  if (finished() || ended_ || delivered_ == 0 || vanishing_ > 0) return;
  if (nothingLeftToPush()) win();
}

void PlaySession::pushableEnteredPortal(Entity& pushable) {
  auto target = std::static_pointer_cast<Entity>(pushable.shared_from_this());
  // The prize shrinks to nothing while it turns one and a half times and moves half a cell right
  // and one cell up, 10 and 20 pixels for a cell of 20.
  auto vanish = platform::AnimationClock::main()->tween(target, 1,
                                                        {{"x", pushable.x + gridModuleSize_ / 2.0},
                                                         {"y", pushable.y - gridModuleSize_},
                                                         {"rotation", pushable.rotation + 3 * std::numbers::pi},
                                                         {"scaleX", 0},
                                                         {"scaleY", 0}});
  ++delivered_;
  ++vanishing_;
  std::weak_ptr<PlaySession> weakSelf = shared_from_this();
  std::weak_ptr<Entity> weakPushable = target;
  // The prize leaves its layer even if the session is gone. The count drops before the ended_
  // check, so it stays right in either case.
  vanish->onComplete = [weakSelf, weakPushable] {
    if (auto p = weakPushable.lock()) p->removeFromParent();
    auto session = weakSelf.lock();
    if (!session) return;
    --session->vanishing_;
    if (session->ended_) return;
    if (nothingLeftToPush()) session->win();
  };
}

// ---- help and map -----------------------------------------------------------

void PlaySession::showHelp(const std::string& what, const std::string& who) {
  // Remembered so that hideHelp can tell whether the help it is asked to hide is the current one.
  helpWhat_ = what;
  helpWho_ = who;
  if (onShowHelp) onShowHelp(what, who);
}

void PlaySession::hideHelp(const std::string& what, const std::string& who) {
  // Two empty words clear whatever is set. Otherwise only an exact match does, so a late request
  // for an older help leaves a newer one in place.
  if ((what.empty() && who.empty()) || (what == helpWhat_ && who == helpWho_)) helpWhat_.clear(), helpWho_.clear();
}

void PlaySession::addModifier(const std::string& name, int column, int row) {
  if (onAddModifier) onAddModifier(name, column, row);
}

}  // namespace moravels
