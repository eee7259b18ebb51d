#include "entities/pushables/Pushable.h"

#include <algorithm>

#include "animation/Sequence.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "entities/map_objects/Portal.h"
#include "entity/Creature.h"
#include "entity/GameInterface.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "texture/TextureExtended.h"

namespace moravels {

namespace {
// A quarter turn over the eight ticks of a one-cell slide.
constexpr double ROLL_PER_TICK = 0.19634953125;
constexpr IntPoint FALL{0, 1};
}  // namespace

std::vector<Pushable*>& Pushable::list() {
  static std::vector<Pushable*> pushables;
  return pushables;
}

Pushable::Pushable(std::string id) : Entity(std::move(id)) {
  canMove = true;
  canFall = true;
  canPush = true;
  setAllowFacing(true);
  list().push_back(this);
}

Pushable::~Pushable() { std::erase(list(), this); }

void Pushable::leaveKindList() { std::erase(list(), this); }

void Pushable::destroyAll() {
  auto& pushables = list();
  while (!pushables.empty()) {
    Pushable* last = pushables.back();
    pushables.pop_back();
    last->tearDown();
  }
}

void Pushable::setParameters(const nlohmann::json& parameters) {
  Entity::setParameters(parameters);
  auto it = this->parameters().find("isPrize");
  isPrize = it == this->parameters().end() || !it->is_boolean() || it->get<bool>();
}

void Pushable::initSequences() {
  Entity::initSequences();
  copyFrameSequenceTo(0, "move", 1, 0);
  copyFrameSequenceTo(0, "up", 1, -1);
  copyFrameSequenceTo(0, "down", 1, 1);
  copyFrameSequenceTo(0, "fall", 0, 1);
}

void Pushable::setBeingPushed(bool value) {
  std::vector<Pushable*> seen;
  for (Pushable* p = this; p && std::find(seen.begin(), seen.end(), p) == seen.end();) {
    seen.push_back(p);
    const bool was = p->beingPushed_;
    p->beingPushed_ = value;
    Pushable* inTheWay = p->objectPushing();
    if (!value) p->pushedBy.reset();
    if (was && !value) p->setObjectPushing(nullptr);
    p = inTheWay;
  }
}

void Pushable::setGo(const std::string& facing, bool value) {
  if (facing == LEFT) goleft = value;
  if (facing == RIGHT) goright = value;
}

bool Pushable::go(const std::string& facing) const {
  return facing == LEFT ? goleft : facing == RIGHT ? goright : false;
}

void Pushable::update() {
  if (!taken_) Entity::update();
}

void Pushable::updateBitmap() {
  const TextureExtended* frame = frameToDraw();
  if (!frame) return;
  placeImage(*frame);
  // Centred pivot so that the roll turns the picture about its middle.
  const float w = frame->texture ? frame->texture->width() : 0;
  const float h = frame->texture ? frame->texture->height() : 0;
  image_->pivotX = w / 2;
  image_->pivotY = h / 2;
  image_->scaleX = static_cast<float>(transformation.scaleX);
  image_->scaleY = static_cast<float>(transformation.scaleY);
  image_->x = static_cast<float>(transformation.offsetX + frame->offsetX * transformation.scaleX +
                                 w / 2 * transformation.scaleX);
  image_->y = static_cast<float>(transformation.offsetY + frame->offsetY * transformation.scaleY +
                                 h / 2 * transformation.scaleY);
  if (allowRotation) {
    if (currentSequence() != "idle") roll_ += isFacingLeft() ? -ROLL_PER_TICK : ROLL_PER_TICK;
    image_->rotation = static_cast<float>(roll_);
  }
}

// ---- overrides on the grid --------------------------------------------------

void Pushable::layOverride() {
  if (taken_) return;
  if (auto* g = grid()) g->addSolidModification(column(), row(), idByCounter, true);
}

void Pushable::liftOverride() {
  if (auto* g = grid()) g->removeSolidModification(column(), row(), idByCounter);
}

void Pushable::moveTo(int column, int row, int gridSize) {
  goleft = goright = isSliding = false;
  liftOverride();
  Entity::moveTo(column, row, gridSize);
  if (taken_) return;
  auto* g = grid();
  // While falling, the override waits until the pushable lands.
  if (currentSequence() == "fall" && !(g && g->isSolidForPushables(column, row + 1))) return;
  layOverride();
}

void Pushable::forcePosition(int column, int row, int gridSize) {
  goleft = goright = isSliding = false;
  liftOverride();
  Entity::forcePosition(column, row, gridSize);
  layOverride();
}

void Pushable::afterSetGame() { layOverride(); }

// ---- move tests -------------------------------------------------------------

IntPoint Pushable::haveToFall() {
  const IntPoint fall = Entity::haveToFall();
  if (fall != FALL) return fall;
  std::vector<int> rows;
  for (Pushable* p : list())
    if (p != this && p->column() == column()) rows.push_back(p->row());
  if (rows.empty()) return fall;
  std::sort(rows.begin(), rows.end());
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i] != row() + 1 + static_cast<int>(i)) return fall;
  // Resting on a stack whose lower members are still falling and carry no override yet.
  return solidAt(column(), row() + static_cast<int>(rows.size()) + 1) ? NOMOVE : fall;
}

IntPoint Pushable::canAdvance(std::optional<IntPoint> moveTo) {
  if (!canMove) return NOMOVE;
  if (!tryToSlide) return Entity::canAdvance(moveTo);
  return slideRule(moveTo.value_or(next));
}

IntPoint Pushable::canWalkOverPushable(IntPoint moveTo) {
  const int d = moveTo.x;
  Pushable* stuck = objectPushing();
  if (!stuck || stuck->row() != row() + 1) return NOMOVE;
  if (solidAt(column() + d, row())) {
    Pushable* ahead = getObjectForPush(column() + d, row());
    setObjectPushing(ahead);
    if (!ahead || ahead->canAdvance(moveTo).x != 0) return {d, 0};
    return NOMOVE;
  }
  stuck->setBeingPushed(false);
  setObjectPushing(nullptr);
  return {d, 0};
}

IntPoint Pushable::slideRule(IntPoint moveTo) {
  if (beingPushed_) return NOMOVE;
  const int d = moveTo.x;
  auto open = [this](int side) {
    return !solidAt(column() + side, row() + 1) &&
           !(solidAt(column() + side, row()) && solidAt(column() + side, row() - 1));
  };
  IntPoint candidate = NOMOVE;
  if (open(d)) candidate = {d, 1};
  if (open(-d)) candidate = candidate.isZero() ? IntPoint{-d, 1} : NOMOVE;
  if (candidate.isZero()) return NOMOVE;
  const int landingColumn = column() + candidate.x;
  const int landingRow = row() + candidate.y;
  if (auto g = game()) {
    const Creature* focused = g->focusedMoravel();
    if (focused && focused->canPush && focused->column() == landingColumn && focused->row() == landingRow)
      return NOMOVE;
  }
  if (Pushable* below = getObjectForPush(landingColumn, landingRow)) {
    below->tryToSlide = true;
    const IntPoint answer = below->canAdvance(moveTo);
    below->tryToSlide = false;
    if (below->beingPushed() || answer.y != 1) return NOMOVE;
  }
  return candidate;
}

// ---- decisions --------------------------------------------------------------

IntPoint Pushable::selectNextSequence(const std::string&, bool wants) {
  const IntPoint m = wants ? canAdvance(next) : NOMOVE;
  if (m.x != 0 && wants && haveToFall() != FALL) {
    setCurrentSequence(m.y == 1 ? "down" : m.y == -1 ? "up" : "move");
    if (!isSliding && isPushingAllowed(m)) {
      Pushable* inTheWay = objectPushing();
      inTheWay->setBeingPushed(true);
      inTheWay->setGo(currentFacing(), true);
    }
    return m;
  }
  setCurrentSequence("idle");
  return NOMOVE;
}

void Pushable::onSequenceEnd(std::optional<IntPoint>) {
  checkForPortal();
  const std::string remembered = currentSequence();
  if (isFacingRight() && goleft)
    changeFacing(LEFT);
  else if (isFacingLeft() && goright)
    changeFacing(RIGHT);
  const bool wants = go(currentFacing());
  IntPoint chosen = NOMOVE;
  const std::string current = currentSequence();
  if (current == "fall") {
    if (!taken_ && haveToFall() != FALL) {
      setCurrentSequence("idle");
      layOverride();
    }
  } else if (current == "move" || current == "up" || current == "down") {
    chosen = selectNextSequence("", wants);
  } else if (current == "idle") {
    if (wants) {
      chosen = selectNextSequence("", true);
    } else if (!isSliding && !beingPushed_) {
      tryToSlide = true;
      const IntPoint slide = canAdvance(next);
      tryToSlide = false;
      const int c = column(), r = row();
      if (slide == IntPoint{1, 1} && isInsideGrid(c + 1, r) && !solidAt(c + 1, r) && solidAt(c - 1, r)) {
        isSliding = goright = true;
        setBeingPushed(false);
        setObjectPushing(nullptr);
      } else if (slide == IntPoint{-1, 1} && isInsideGrid(c - 1, r) && !solidAt(c - 1, r) && solidAt(c + 1, r)) {
        isSliding = goleft = true;
        setBeingPushed(false);
        setObjectPushing(nullptr);
      }
    }
  }
  // A delivered prize stays on the portal's cell.
  if (taken_) return;
  if (haveToFall() == FALL) {
    setBeingPushed(false);
    setObjectPushing(nullptr);
    setCurrentSequence("fall");
    moveTo(column(), row() + 1);
    chosen = NOMOVE;
  }
  if (currentSequence() != remembered) resetCounters();
  if (currentSequence() != "idle" && !chosen.isZero()) moveTo(column() + chosen.x, row() + chosen.y);
}

// ---- delivery ---------------------------------------------------------------

void Pushable::checkForPortal() {
  if (!isPrize || taken_) return;
  for (Portal* portal : Portal::list()) {
    if (portal->column() != column() || portal->row() != row()) continue;
    playSound("ObjectWin");
    taken_ = true;
    isSliding = false;
    if (auto g = game()) g->pushableEnteredPortal(*this);
    removeFromGame();
    return;
  }
}

void Pushable::removeFromGame() {
  liftOverride();
  std::erase(list(), this);
  auto& entities = Entity::list();
  auto it =
      std::find_if(entities.begin(), entities.end(), [this](const Entity* e) { return e->idByCounter == idByCounter; });
  if (it != entities.end()) entities.erase(it);
}

}  // namespace moravels
