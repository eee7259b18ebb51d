/*
 * Holds the common behaviour of everything placed on a level: membership of a global list, grid
 * movement, standing and facing, and playback of picture sequences. On each update the current
 * frame is drawn, a position left by moveTo is applied, and the sequence counters advance. When a
 * sequence ends, onSequenceEnd runs, and derived kinds can choose their next step there with
 * canAdvance and haveToFall, which read the shared TilePointManager grid. The cell (column_, row_)
 * is the truth for those rules, while x and y only follow it. init must come after construction,
 * and tearDown undoes everything apart from the memory, which the owner frees.
 */
#include "entity/Entity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "animation/Sequence.h"
#include "app/Config.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "entity/GameInterface.h"
#include "platform/display/Image.h"
#include "texture/TextureExtended.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/SequenceManager.h"

namespace moravels {

const std::string Entity::RIGHT = "right";
const std::string Entity::LEFT = "left";
const std::string Entity::FLOOR = "floor";
const std::string Entity::ROOF = "roof";
const std::string Entity::LEFTWALL = "leftwall";
const std::string Entity::RIGHTWALL = "rightwall";
const std::string Entity::BLUE = "Azul";
const std::string Entity::RED = "Rojo";
std::int32_t Entity::entityCounter = 0;

std::function<void(const std::string&, double)> Entity::soundPlayer = [](const std::string& name, double volume) {
  Config::playFx(name, volume);
};

namespace {
// Wraps to 0 at the largest value, because overflowing a signed integer is undefined. The first
// entity gets 1, so its name is "entity_1".
std::int32_t nextCounter() {
  Entity::entityCounter =
      Entity::entityCounter == std::numeric_limits<std::int32_t>::max() ? 0 : Entity::entityCounter + 1;
  return Entity::entityCounter;
}

// The lambda takes unsigned char because std::tolower is undefined for negative char values, such
// as accented letters on many platforms.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// A key that is absent or null gives the fallback.
std::string wordOr(const nlohmann::json& object, const char* key, const std::string& fallback) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  // A value that is not a string is written out as JSON text, so the number 5 gives "5".
  return lowerCase(it->is_string() ? it->get<std::string>() : it->dump());
}

// A static string lets currentSequence return a reference even when there is no sequence.
const std::string& emptyName() {
  static const std::string none;
  return none;
}
}  // namespace

std::vector<Entity*>& Entity::list() {
  static std::vector<Entity*> entities;
  return entities;
}

void Entity::playSound(const std::string& name, double volume) {
  if (soundPlayer && !name.empty()) soundPlayer(name, volume);
}

// The constructor puts a raw pointer in the list, so the entity is visible to scans such as
// pushableAt before init has built its sequences.
Entity::Entity(std::string id) : entityId(std::move(id)), idByCounter("entity_" + std::to_string(nextCounter())) {
  touchable = false;
  list().push_back(this);
}

// The number is used up though the name ignores it: a self-named entity made after entity_4 leaves
// entity_6 for the next one.
Entity::Entity(std::string id, std::string ownName) : entityId(std::move(id)), idByCounter(std::move(ownName)) {
  nextCounter();
  touchable = false;
  list().push_back(this);
}

// Covers an entity freed without tearDown; after tearDown there is nothing left to erase.
Entity::~Entity() { std::erase(list(), this); }

// initSequences is virtual, and a call from the base constructor would reach only this class's
// version, hence the separate step.
void Entity::init() { initSequences(); }

bool Entity::isRemote() const {
  auto g = game();
  if (!g || g->offLineMode()) return false;
  return team != clientTeam;
}

void Entity::setParameters(const nlohmann::json& parameters) {
  // Anything but an object becomes an empty object, so the key lookups below and later ones on
  // parameters() have an object to search.
  parameters_ = parameters.is_object() ? parameters : nlohmann::json::object();
  auto id = parameters_.find("id");
  if (id != parameters_.end() && !id->is_null()) uid = id->is_string() ? id->get<std::string>() : id->dump();
  changeFacing(wordOr(parameters_, "facing", RIGHT), wordOr(parameters_, "standing", FLOOR));
}

// ---- sequences --------------------------------------------------------------

void Entity::initSequences() {
  // Both are cleared together because seqRef_ stores indexes into sequences_.
  seqRef_.clear();
  sequences_.clear();
  createSequences({"idle", "none"});
}

// Each name is looked up in the atlas with the entity id in front: id "trunk" and name "idle" ask
// for "trunk_idle". The index is noted before the push, so it equals the new slot. A repeated name
// points to the newest slot.
void Entity::createSequences(const std::vector<std::string>& names) {
  auto atlas = SequenceManager::getAtlas("entities");
  for (const auto& seqName : names) {
    seqRef_[seqName] = sequences_.size();
    sequences_.push_back(SequenceManager::getSequenceFromAtlas(atlas.get(), entityId + "_" + seqName));
  }
}

// Builds an eight-frame slide from one picture. With dx = 1 the offsets run from 17.5 before the
// frame's own offset to exactly that offset, 2.5 at a time, so the picture glides into a cell the
// entity already occupies. A missing source or frame still registers `to`, as an empty sequence.
void Entity::copyFrameSequenceTo(std::size_t from, const std::string& to, double dx, double dy, std::size_t frame) {
  auto slide = std::make_shared<Sequence>();
  slide->id = to;
  const Sequence* source = sequenceAt(from);
  if (source && frame < source->frames.size()) {
    const auto& f = *source->frames[frame];
    for (int k = 7; k >= 0; --k)
      slide->addFrame(
          std::make_shared<TextureExtended>(f.texture, f.offsetX - dx * 2.5 * k, f.offsetY - dy * 2.5 * k, 1));
  }
  seqRef_[to] = sequences_.size();
  sequences_.push_back(std::move(slide));
}

// Every copied frame takes the first frame's offset plus dx and dy, not its own: with a first
// offset of 4 and dx = 20, all are at 24. The frames are cloned, so the source keeps its offsets.
void Entity::copySequenceTo(std::size_t from, const std::string& to, int dx, int dy) {
  auto copy = std::make_shared<Sequence>();
  copy->id = to;
  const Sequence* source = sequenceAt(from);
  if (source && !source->frames.empty()) {
    const auto& first = *source->frames.front();
    for (const auto& f : source->frames) {
      auto moved = std::make_shared<TextureExtended>(*f);
      moved->offsetX = first.offsetX + dx;
      moved->offsetY = first.offsetY + dy;
      copy->addFrame(std::move(moved));
    }
  }
  seqRef_[to] = sequences_.size();
  sequences_.push_back(std::move(copy));
}

Sequence* Entity::sequenceAt(std::size_t index) const {
  return index < sequences_.size() ? sequences_[index].get() : nullptr;
}

std::optional<std::size_t> Entity::sequenceIndex(const std::string& seqName) const {
  auto it = seqRef_.find(seqName);
  if (it == seqRef_.end()) return std::nullopt;
  return it->second;
}

// An unknown name selects sequence 0. The frame counters stay as they are; changeAnimation is the
// call that also restarts them.
void Entity::setCurrentSequence(const std::string& seqName) {
  seqIndex_ = static_cast<std::uint32_t>(sequenceIndex(seqName).value_or(0));
}

const std::string& Entity::currentSequence() const {
  const Sequence* s = sequenceAt(seqIndex_);
  return s ? s->id : emptyName();
}

void Entity::changeAnimation(const std::string& seqName, const std::string& sound) {
  setCurrentSequence(seqName);
  resetCounters();
  if (!sound.empty() && stage()) playSound(sound);
}

// `move` is a step relative to the current cell. A zero or absent step calls no moveTo, so a
// pending position is left alone.
void Entity::onSequenceEnd(std::optional<IntPoint> move) {
  if (move && !move->isZero()) moveTo(column_ + move->x, row_ + move->y);
}

IntPoint Entity::selectNextSequence(const std::string&, bool) { return NOMOVE; }

// ---- position ---------------------------------------------------------------

void Entity::moveTo(int column, int row, int gridSize) {
  // The cell changes at once, so grid checks made in the same tick already see the new place. The
  // pixel position waits for the next update.
  column_ = column;
  row_ = row;
  pendingMove_ = true;
  pendingX_ = static_cast<float>(column * gridSize);
  pendingY_ = static_cast<float>(row * gridSize);
}

void Entity::forcePosition(int column, int row, int gridSize) {
  column_ = column;
  row_ = row;
  // Drops an earlier moveTo, which would otherwise overwrite this position at the next update.
  pendingMove_ = false;
  x = static_cast<float>(column * gridSize);
  y = static_cast<float>(row * gridSize);
}

int Entity::gridSize() const {
  auto g = game();
  return g ? g->gridModuleSize() : DEFAULT_GRID;
}

void Entity::changeFacing(const std::string& facing, const std::string& standing, int size) {
  if (!facing.empty()) currentFacing_ = facing;
  if (!standing.empty()) currentStanding_ = standing;
  const double g = size == -1 ? gridSize() : size;
  const double halfPi = std::numbers::pi / 2;
  struct Row {
    const std::string* standing;
    const std::string* facing;
    IntPoint next;
    double sx, sy, ox, oy, rotation;
  };
  // Each row gives the forward step and the picture's transform for one surface and facing. The
  // offsets bring a mirrored or turned picture back over its cell: facing left on the floor with g
  // = 20, scale -1 would draw it from -20 to 0, and offset 20 returns it to 0 to 20. On walls the
  // offsets act before the entity's rotation.
  const Row table[] = {
      {&FLOOR, &RIGHT, {1, 0}, 1, 1, 0, 0, 0},
      {&FLOOR, &LEFT, {-1, 0}, -1, 1, g, 0, 0},
      {&ROOF, &RIGHT, {1, 0}, -1, -1, g, g, 0},
      {&ROOF, &LEFT, {-1, 0}, 1, -1, 0, g, 0},
      {&LEFTWALL, &RIGHT, {0, 1}, 1, 1, 0, -g, halfPi},
      {&LEFTWALL, &LEFT, {0, -1}, -1, 1, g, -g, halfPi},
      {&RIGHTWALL, &RIGHT, {0, -1}, 1, 1, -g, 0, -halfPi},
      {&RIGHTWALL, &LEFT, {0, 1}, -1, 1, 0, 0, -halfPi},
  };
  for (const Row& r : table) {
    // Words that match no row leave `next` and the transformation unchanged, though the words
    // themselves are already stored.
    if (*r.standing != currentStanding_ || *r.facing != currentFacing_) continue;
    next = r.next;
    // Without allowFacing_ only the step direction changes; the picture keeps its transform.
    if (allowFacing_)
      transformation =
          TransformInfo(static_cast<int>(r.ox), static_cast<int>(r.oy), static_cast<int>(r.sx), static_cast<int>(r.sy));
    if (allowFacing_) transformation.rotation = r.rotation;
    return;
  }
}

platform::Rectangle Entity::getBoundingBox(const platform::DisplayObject* space) const {
  platform::Rectangle box = image_ ? image_->getBounds(space) : getBounds(space);
  const float g = static_cast<float>(gridSize());
  box.x -= g - 3;
  box.y -= g - 3;
  box.width += 2 * g + 6;
  box.height += 2 * g + 6;
  return box;
}

// ---- grid -------------------------------------------------------------------

TilePointManager* Entity::grid() { return TilePointManager::instance(); }

// Without a grid no cell is solid, and isInsideGrid calls no cell inside.
bool Entity::solidAt(int column, int row) {
  auto* g = grid();
  return g && g->isSolid(column, row);
}

bool Entity::isInsideGrid(int column, int row) {
  auto* g = grid();
  return g && !g->isVoid(column, row);
}

// ---- move rule --------------------------------------------------------------

IntPoint Entity::stepUp(IntPoint m) const {
  // "Up" means away from the surface stood on. On the floor {1, 0} becomes {1, -1}, and on the
  // left wall {0, 1} becomes {1, 1}.
  if (currentStanding_ == LEFTWALL) return {1, m.y};
  if (currentStanding_ == RIGHTWALL) return {-1, m.y};
  if (currentStanding_ == ROOF) return {m.x, 1};
  return {m.x, -1};
}

IntPoint Entity::stepDown(IntPoint m) const {
  // The opposite of stepUp, towards the surface: on the floor {1, 0} becomes {1, 1}, following a
  // slope down.
  if (currentStanding_ == LEFTWALL) return {-1, m.y};
  if (currentStanding_ == RIGHTWALL) return {1, m.y};
  if (currentStanding_ == ROOF) return {m.x, -1};
  return {m.x, 1};
}

// Answers with the step the entity can take, or NOMOVE. If expected[2] is solid it climbs,
// provided expected[3] is free; otherwise it goes straight on when expected[1] is solid and steps
// down when it isn't.
IntPoint Entity::canAdvance(std::optional<IntPoint> moveTo) {
  if (!canMove) return NOMOVE;
  const IntPoint m = moveTo.value_or(next);
  auto* g = grid();
  if (!g) return NOMOVE;
  // Refills this entity's `expected`, which canWalkOverPushable reads afterwards, so that method
  // depends on this call having come first.
  g->setExpected(column_ + m.x, row_ + m.y, currentStanding_, expected);
  if (expected[2].isVoid) return NOMOVE;
  auto solid = [this](const TilePoint& p) { return canPush ? p.isSolidForPushables() : p.isSolid(); };
  IntPoint result;
  if (solid(expected[2]))
    result = solid(expected[3]) ? NOMOVE : stepUp(m);
  else if (solid(expected[1]))
    result = m;
  else
    result = stepDown(m);
  // Only a pusher on the floor looks for a pushable at its destination. Recording a null result
  // forgets the previous one. The pushable is asked the same question with the same step, so a
  // line of pushables answers one after another; a zero x means it is stuck.
  if (canPush && currentStanding_ == FLOOR) {
    Entity* inTheWay = pushableAt(column_ + result.x, row_ + result.y);
    setObjectPushing(inTheWay);
    if (inTheWay && inTheWay->canAdvance(m).x == 0) result = canWalkOverPushable(m);
  }
  return result;
}

IntPoint Entity::canWalkOverPushable(IntPoint m) {
  Entity* stuck = pushed();
  if (!stuck) return NOMOVE;
  // The stuck pushable is on a lower row, so the way over it is straight ahead. An entity on row 5
  // with a pushable on row 6 gets the level step m, unless another stuck pushable stands there,
  // which is then judged in its turn.
  if (stuck->row() > row_) {
    if (expected[2].isSolid()) {
      Entity* ahead = pushableAt(column_ + m.x, row_ + m.y);
      setObjectPushing(ahead);
      if (ahead && ahead->canAdvance(m).x == 0) return canWalkOverPushable(m);
      return m;
    }
    releaseObjectPushing();
    return m;
  }
  // A stuck pushable on the same row can be climbed if the cell above is free: {1, 0} becomes {1,
  // -1}. It is released first, since it is no longer pushed.
  if (stuck->row() == row_ && !expected[3].isSolid()) {
    releaseObjectPushing();
    return stepUp(m);
  }
  return NOMOVE;
}

IntPoint Entity::haveToFall() {
  if (!canMove) return NOMOVE;
  // The support is the cell below on the floor and the cell beside on a wall. Losing a wall gives
  // a step of one row up, and the roof never gives a fall here.
  if (currentStanding_ == FLOOR) return solidAt(column_, row_ + 1) ? NOMOVE : IntPoint{0, 1};
  if (currentStanding_ == LEFTWALL) return solidAt(column_ - 1, row_) ? NOMOVE : IntPoint{0, -1};
  if (currentStanding_ == RIGHTWALL) return solidAt(column_ + 1, row_) ? NOMOVE : IntPoint{0, -1};
  return NOMOVE;
}

Entity* Entity::pushableAt(int column, int row) const {
  for (Entity* e : list())
    if (e->asPushable() && e->idByCounter != idByCounter && e->column() == column && e->row() == row) return e;
  return nullptr;
}

Pushable* Entity::getObjectForPush(int column, int row) const {
  Entity* found = pushableAt(column, row);
  return found ? found->asPushable() : nullptr;
}

bool Entity::isPushingAllowed(IntPoint move) const {
  Entity* p = pushed();
  // Only columns are compared: from column 4 a step of 1 needs the pushable in column 5, whatever
  // its row.
  return canPush && p && column_ + move.x == p->column();
}

IntPoint Entity::canGoUp() const {
  if (!canMove) return NOMOVE;
  return solidAt(column_, row_ - 1) ? NOMOVE : IntPoint{0, -1};
}

Pushable* Entity::objectPushing() const {
  Entity* p = pushed();
  return p ? p->asPushable() : nullptr;
}

void Entity::setObjectPushing(Entity* pushable) {
  if (!pushable) {
    objectPushing_.reset();
    return;
  }
  // The weak reference doesn't keep the pushable alive, so pushed() turns null once it is freed.
  // The pushable must already be owned by a shared_ptr.
  objectPushing_ = std::static_pointer_cast<Entity>(pushable->shared_from_this());
}

void Entity::releaseObjectPushing() {
  // The pushable is told before it is forgotten; setObjectPushing(nullptr) forgets it without
  // telling it.
  if (Entity* p = pushed()) p->setBeingPushed(false);
  objectPushing_.reset();
}

// ---- tick -------------------------------------------------------------------

void Entity::update() {
  updateBitmap();
  // Applied after the drawing step, so a move decided at the end of one tick shows together with
  // the first frame of the sequence chosen with it.
  if (pendingMove_) {
    x = pendingX_;
    y = pendingY_;
    pendingMove_ = false;
  }
  updateSequence();
}

void Entity::placeImage(const TextureExtended& frame) {
  if (!image_) {
    image_ = std::make_shared<platform::Image>(frame.texture);
    addChild(image_);
  } else {
    image_->setTexture(frame.texture);
    image_->readjustSize();
  }
  image_->visible = true;
}

const TextureExtended* Entity::frameToDraw() {
  Sequence* s = sequenceAt(seqIndex_);
  // A missing sequence leaves the last picture as it was, unlike an empty one.
  if (!s) return nullptr;
  if (s->frames.empty()) {
    // A sequence without frames shows nothing.
    if (image_) image_->visible = false;
    return nullptr;
  }
  // A switch without resetCounters can leave the frame too high: frame 6 in a four-frame sequence
  // starts again at 0.
  if (currentFrame_ >= s->frames.size()) currentFrame_ = 0;
  return s->frames[currentFrame_].get();
}

void Entity::updateBitmap() {
  const TextureExtended* frame = frameToDraw();
  if (!frame) return;
  placeImage(*frame);
  // Frame offsets are mirrored with the picture: offset 3 facing left in a 20-pixel cell lands at
  // 20 - 3 = 17. Offset and scale go on the image, rotation on the entity around it.
  image_->x = static_cast<float>(transformation.offsetX + frame->offsetX * transformation.scaleX);
  image_->y = static_cast<float>(transformation.offsetY + frame->offsetY * transformation.scaleY);
  image_->scaleX = static_cast<float>(transformation.scaleX);
  image_->scaleY = static_cast<float>(transformation.scaleY);
  rotation = static_cast<float>(transformation.rotation);
}

void Entity::endSequence() {
  Sequence* s = sequenceAt(seqIndex_);
  const auto count = static_cast<std::uint32_t>(s ? s->frames.size() : 0);
  // A loop starts again, while other sequences hold their last frame and end again each time its
  // length has passed. The counters are set before onSequenceEnd, so an animation chosen there
  // keeps its own fresh counters.
  if (!s || s->isLoop || count == 0) {
    currentFrame_ = 0;
  } else {
    currentFrame_ = count - 1;
  }
  currentIndex_ = 0;
  onSequenceEnd();
}

void Entity::updateSequence() {
  Sequence* s = sequenceAt(seqIndex_);
  if (!s || s->frames.empty()) {
    // Nothing to show: the sequence ends at once, so the kind's decisions still run.
    endSequence();
    return;
  }
  // "At least" comparisons: a sequence switched mid-frame may find counters past its own frames.
  if (currentFrame_ >= s->frames.size()) {
    endSequence();
    return;
  }
  ++currentIndex_;
  // A length below 1 counts as 1, so every frame lasts at least one tick.
  if (currentIndex_ >= static_cast<std::uint32_t>(std::max(1, s->frames[currentFrame_]->frameLength))) {
    ++currentFrame_;
    currentIndex_ = 0;
  }
  // Sequence 0 calls onSequenceEnd on every tick, not just at its end, so an entity showing it can
  // react without waiting.
  if (currentFrame_ >= s->frames.size())
    endSequence();
  else if (seqIndex_ == 0)
    onSequenceEnd();
}

// ---- teardown ---------------------------------------------------------------

void Entity::tearDown() {
  // The flag is set first, so a nested or repeated call skips the steps. destroy() runs while
  // children and parent are still attached. Some owner must hold the entity throughout, as leaving
  // the parent can drop a reference.
  if (!tornDown_) {
    tornDown_ = true;
    destroyed = true;
    destroy();
    removeChildren();
    removeFromParent();
    dispose();
    leaveKindList();
  }
  std::erase(list(), this);
}

void Entity::destroyAll() {
  // Works from the newest back and rereads the list every time, because each tearDown shortens it.
  auto& entities = list();
  while (!entities.empty()) entities.back()->tearDown();
}

void Entity::dispose() {
  for (auto& s : sequences_)
    if (s) s->dispose();
  // seqRef_ keeps its indexes, but sequenceAt then finds them out of range and answers null.
  sequences_.clear();
  image_.reset();
  Sprite::dispose();
}

}  // namespace moravels
