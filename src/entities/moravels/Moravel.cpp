/*
 * Runs the playable creatures as a state machine over named animation sequences. When a sequence
 * ends, onSequenceEnd leads to sharedStep, which picks the next one from the keys, the terrain and
 * things to push, then checks for falling, deadly cells and leaving the grid before it moves the
 * creature. Subclasses treat their own sequences first and pass on a move if they have one. Input
 * steers only the creature with the focus, while falling and dying apply to all. Live creatures
 * stand in one static list of raw pointers, which they must leave before they are gone.
 */
#include "entities/moravels/Moravel.h"

#include <algorithm>
#include <numbers>

#include "animation/Sequence.h"
#include "app/Input.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "entities/pushables/Pushable.h"
#include "entity/GameInterface.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/Tween.h"
#include "texture/TextureExtended.h"
#include "utils/Random.h"

namespace moravels {

namespace {
const std::vector<std::string> SHARED_SEQUENCES = {
    "idleToStep", "step2",     "stepToIdle1", "step1",   "stepToIdle2", "stepDown1", "fallInit", "fall",
    "fallEnd",    "stepDown2", "stepUp1",     "stepUp2", "turn",        "die",       "select",   "win"};

bool isOneOf(const std::string& name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// Rows grow downwards, so this is one cell straight down.
constexpr IntPoint FALL{0, 1};
}  // namespace

std::vector<Moravel*>& Moravel::list() {
  static std::vector<Moravel*> creatures;
  return creatures;
}

Moravel::Moravel(std::string id) : Creature(std::move(id)) {
  list().push_back(this);
  setAllowFacing(true);
  canFall = true;
  canMove = true;
  touchable = true;
  addEventListener(platform::TouchEvent::TOUCH, [this](platform::Event& e) { onTouch(e); });
}

Moravel::~Moravel() { std::erase(list(), this); }

void Moravel::leaveKindList() { std::erase(list(), this); }

void Moravel::destroyAll() {
  auto& creatures = list();
  while (!creatures.empty()) {
    Moravel* last = creatures.back();
    creatures.pop_back();
    // The touch listener captures a raw this, so it is dropped before the creature is torn down.
    last->removeAllEventListeners();
    last->tearDown();
  }
}

void Moravel::initSequences() {
  Entity::initSequences();
  createSequences(SHARED_SEQUENCES);
  if (Sequence* die = sequenceAt(*sequenceIndex("die"))) die->isLoop = false;
  // A slower copy of the fall, held at the last frame's height.
  auto floating = std::make_shared<Sequence>();
  floating->id = "floatingFall";
  if (const Sequence* fall = sequenceAt(*sequenceIndex("fall")); fall && !fall->frames.empty()) {
    const int lastOffsetY = fall->frames.back()->offsetY;
    for (std::size_t i = 0; i < fall->frames.size(); ++i) {
      // Each frame is copied, since changing the shared one would slow down "fall" as well. A
      // length of 2 becomes 8.
      auto frame = std::make_shared<TextureExtended>(*fall->frames[i]);
      frame->frameLength *= 4;
      frame->offsetY = lastOffsetY;
      floating->addFrame(std::move(frame));
    }
  }
  // The size before the push is the index under which the new sequence is found.
  seqRef_["floatingFall"] = sequences_.size();
  sequences_.push_back(std::move(floating));
}

void Moravel::playOwnSound(const std::string& soundName, double volume) const {
  if (const_cast<Moravel*>(this)->stage()) playSound(soundName, volume);
}

void Moravel::setCurrentSequence(const std::string& sequenceName) {
  // Sounds are named by sequence and creature, such as "dieBrixo"; a name without a sequence plays
  // nothing here.
  if (sequenceIndex(sequenceName)) playOwnSound(sequenceName + entityId, sequenceVolume_);
  Entity::setCurrentSequence(sequenceName);
}

// ---- tap selection ----------------------------------------------------------

void Moravel::onTouch(const platform::Event& event) {
  const auto* touches = platform::TouchEvent::from(event);
  if (!touches) return;
  auto touch = touches->getTouch(this);
  if (!touch) return;
  if (touch->phase == platform::TouchPhase::BEGAN && !pressed_) {
    pressed_ = true;
    dispatchEventWith(MOUSE_DOWN, platform::Point{touch->globalX, touch->globalY});
  } else if (touch->phase == platform::TouchPhase::MOVED && pressed_) {
    // The box in stage coordinates, with the slack on the left and top only.
    platform::Rectangle box = getBounds(nullptr);
    // Moving the edge and widening by the same amount leaves the far edge in place: x 100, width
    // 40 and a range of 10 give 90 to 140.
    box.x -= clickRange;
    box.y -= clickRange;
    box.width += clickRange;
    box.height += clickRange;
    // Leaving the box cancels the press for good; coming back does not restore it, as only a new
    // BEGAN sets pressed_.
    if (touch->globalX < box.x || touch->globalY < box.y || touch->globalX > box.x + box.width ||
        touch->globalY > box.y + box.height)
      pressed_ = false;
  } else if (touch->phase == platform::TouchPhase::ENDED && pressed_) {
    pressed_ = false;
    dispatchEventWith(TRIGGERED);
  }
}

// ---- focus --------------------------------------------------------------------

void Moravel::bringToFront() {
  if (auto layer = parent()) layer->addChild(shared_from_this());
}

void Moravel::bindingsFollow(const std::string& standing) const {
  if (focused) Input::setStanding(standing);
}

// Does not take the focus from another creature; that is left to the caller.
void Moravel::forceGameFocus() {
  focused = true;
  bringToFront();
  Input::setStanding(currentStanding());
}

void Moravel::getGameFocus() {
  forceGameFocus();
  // When the "select" animation would cut into a fall or a win, the choice is shown by sound and a
  // short pulse instead.
  if (isSelectedAnimationAllowed()) {
    changeAnimation("select");
    return;
  }
  playOwnSound("select" + entityId);
  pulse();
}

void Moravel::pulse() {
  if (!image_) return;
  const double scale = image_->scaleX;
  auto grow = std::make_shared<platform::Tween>(image_, 0.08);
  grow->animate("scaleX", scale * 1.25);
  auto shrink = std::make_shared<platform::Tween>(image_, 0.05);
  // 1.25 times 0.8 is 1, so the second tween returns the image to the scale it started from.
  shrink->animate("scaleX", scale * 1.25 * 0.8);
  grow->nextTween = shrink;
  platform::AnimationClock::main()->add(grow);
}

bool Moravel::isSelectedAnimationAllowed() const {
  // A renewed selection never cuts the win short.
  const std::string& sequenceName = currentSequence();
  return sequenceName.find("fall") == std::string::npos && sequenceName != "win";
}

// ---- death, float-away, win ---------------------------------------------------

bool Moravel::isDieAllowed() const {
  if (isDying || isDead || currentSequence() == "win") return false;
  auto g = game();
  // Without a game the creature may still die; with one, a won game protects it.
  return !(g && g->gameWon());
}

void Moravel::doDie() {
  // Blocks a second death while the animation runs. isDead follows only when "die" ends in
  // sharedStep, which also tells the game.
  isDying = true;
  changeAnimation("die");
}

void Moravel::doWin() {
  // Halves the volume for what setCurrentSequence plays during this call, then restores it for
  // later sounds.
  sequenceVolume_ = 0.5;
  changeAnimation("win");
  sequenceVolume_ = 1;
}

void Moravel::floatAway() {
  // The tweens start only once; later calls merely set the floating animation again.
  if (!isDead) {
    isDead = true;
    floatDirection_ = Random::getBoolean() ? 1 : -1;
    auto clock = platform::AnimationClock::main();
    auto self = std::static_pointer_cast<Moravel>(shared_from_this());
    const int g = gridSize();
    // Aims at the mean of the pivot and the cell size, in whole numbers: pivot 11 and size 40 give
    // 25.
    pivotTween_ =
        clock->tween(self, 2, {{"pivotX", static_cast<int>(pivotX + g) / 2}}, platform::Transitions::EASE_OUT);
    dropTween_ = clock->tween(self, 1, {{"y", y + 20}}, platform::Transitions::EASE_OUT);
    playOwnSound("die" + entityId);
    // The delay equals the length of the drop, so the rise begins as the drop ends. The game is
    // told only when this tween completes.
    returnTween_ = clock->tween(self, 2, {{"y", y}, {"delay", 1}}, platform::Transitions::EASE_IN_OUT);
    // A weak pointer keeps the callback from prolonging the creature's life or acting on one
    // already gone.
    std::weak_ptr<Moravel> weak = self;
    returnTween_->onComplete = [weak] {
      auto creature = weak.lock();
      if (!creature || creature->destroyed) return;
      if (auto game = creature->game()) game->MoravelFloating(*creature);
    };
    startTurnTween();
  }
  changeAnimation("floatingFall");
}

void Moravel::startTurnTween() {
  auto self = std::static_pointer_cast<Moravel>(shared_from_this());
  // One full turn, about 2 pi, in the direction drawn in floatAway; on completion it starts the
  // next, so the turning goes on until stopFloatTweens.
  turnTween_ = platform::AnimationClock::main()->tween(self, 20, {{"rotation", rotation + 6.2831 * floatDirection_}});
  std::weak_ptr<Moravel> weak = self;
  turnTween_->onComplete = [weak] {
    if (auto creature = weak.lock(); creature && !creature->destroyed) creature->startTurnTween();
  };
}

void Moravel::stopFloatTweens() {
  auto clock = platform::AnimationClock::main();
  // Goes through pointers to the members, so that reset empties the members themselves and not
  // copies.
  for (auto* tween : {&pivotTween_, &dropTween_, &returnTween_, &turnTween_}) {
    if (*tween) clock->remove(tween->get());
    tween->reset();
  }
}

void Moravel::destroy() { stopFloatTweens(); }

// ---- the state machine --------------------------------------------------------

bool Moravel::computeWant() const {
  if (!focused) return false;
  return Input::binding(currentFacing()).active() || (upMeansStep() && Input::up().active());
}

// An override that changes the sequence before calling this makes the shared step act on the new
// sequence, not on the one that ended.
void Moravel::onSequenceEnd(std::optional<IntPoint> move) { sharedStep(move); }

// The order matters: the sequence that ended chooses the next one and perhaps a move, a fall may
// then replace that choice, and only at the end is the move made, unless a deadly cell or the edge
// of the grid comes first.
void Moravel::sharedStep(std::optional<IntPoint> given) {
  if (currentSequence() == "none") return;
  // A copy, so the branches below can change the sequence without changing which branch was
  // chosen, and the change can be detected afterwards.
  const std::string remembered = currentSequence();
  move_ = given.value_or(NOMOVE);
  const bool wants = computeWant();
  if (!ignoreSequence) {
    const std::string& current = remembered;
    if (current == "floatingFall") {
      // Leaves before the grid tests, which would otherwise call floatAway again each time the
      // sequence ends.
      return;
    } else if (current == "fallInit") {
      setCurrentSequence("fall");
    } else if (current == "fall") {
      // Moves first, so haveToFall judges the new cell: from row 5 the creature goes to row 6, and
      // the fall goes on only if row 6 gives no support.
      moveTo(column(), row() + 1);
      setCurrentSequence(haveToFall() == FALL ? "fall" : "fallEnd");
    } else if (current == "fallEnd" || current == "stepToIdle1" || current == "stepToIdle2") {
      setCurrentSequence("idle");
    } else if (current == "idleToStep") {
      // Passes true whatever the keys say, so a step once begun is carried through even if the key
      // was let go.
      move_ = selectNextSequence("1", true);
    } else if (isOneOf(current, {"step1", "stepUp1", "stepDown1", "push1", "pushUp1"})) {
      // Without the wish to go on, asking for "2" gives "stepToIdle1", the stop that matches the
      // foot just used.
      move_ = selectNextSequence("2", wants);
    } else if (isOneOf(current, {"step2", "stepUp2", "stepDown2", "push2", "pushUp2"})) {
      move_ = selectNextSequence("1", wants);
    } else if (current == "climbEnd") {
      setCurrentSequence("idle");
      changeFacing("", FLOOR);
      bindingsFollow(FLOOR);
      releaseObjectPushing();
    } else if (current == "turn") {
      setCurrentSequence("idle");
      changeFacing(isFacingRight() ? LEFT : RIGHT);
    } else if (current == "climbInit") {
      setCurrentSequence("idle");
      // The same sequence serves both ways: from the floor onto the wall he faces, and from a wall
      // back to the floor.
      if (currentStanding() == FLOOR)
        changeFacing("", isFacingLeft() ? LEFTWALL : RIGHTWALL);
      else
        changeFacing("", FLOOR);
      bindingsFollow(currentStanding());
    } else if (current == "die") {
      visible = false;
      // Tells the game of the death once, even if "die" ends again.
      if (!isDead) {
        isDead = true;
        if (auto g = game()) g->MoravelDied(*this);
      }
      return;
    } else if (current == "select") {
      setCurrentSequence("idle");
      return;
    } else if (current == "idle") {
      idleDecisions(wants);
    } else if (current == "win") {
      dispatchEventWith(END_WIN);
      changeAnimation("idle");
    }
  }
  // The "fall" branch has already made this test from the new cell. Any other sequence is broken
  // off here when the support is gone.
  if (currentSequence() != "fall") {
    const IntPoint fall = haveToFall();
    if (!fall.isZero()) {
      if (fall == FALL) setCurrentSequence("fallInit");
      changeFacing("", FLOOR);
      // Only the focused creature's fall may change the shared bindings.
      bindingsFollow(FLOOR);
    }
  }
  if (currentSequence() != remembered) resetCounters();
  const std::string& now = currentSequence();
  if (focused && now != "idle" && now != "bridge") {
    if (auto g = game()) {
      if (!g->focusedMoravel()) getGameFocus();
      g->clearUserScrolling();
    }
  }
  // The cell tested is the one he is on now, before the pending move; dying or floating away drops
  // that move.
  auto* cells = grid();
  if (cells && cells->isKiller(column(), row())) {
    if (isDieAllowed()) {
      move_ = NOMOVE;
      doDie();
    }
  } else if (!isInsideGrid(column(), row()) && !solidAt(column(), row())) {
    move_ = NOMOVE;
    floatAway();
  } else if (!move_.isZero()) {
    moveTo(column() + move_.x, row() + move_.y);
  }
  move_ = NOMOVE;
  ignoreSequence = false;
}

void Moravel::idleDecisions(bool wants) {
  if (wants) {
    const IntPoint m = canAdvance();
    Pushable* inTheWay = objectPushing();
    if (isPushingAllowed(m)) {
      setCurrentSequence("idleToStep");
    } else if (canPush && inTheWay) {
      // A row difference of 1 means the object lies one row lower, -1 one row higher and 0 level
      // with him.
      const int dr = inTheWay->row() - row();
      setCurrentSequence(dr == 1 ? "pushDown1" : dr == -1 ? "pushUp1" : "push1");
    } else {
      setCurrentSequence("idleToStep");
    }
  } else if (focused && ((isFacingRight() && Input::left().active()) || (isFacingLeft() && Input::right().active()))) {
    setCurrentSequence("turn");
  }
  releaseObjectPushing();
  if (focused) {
    const std::string dir = Input::direction();
    // A kind's special action is tried only if no direction is held or the one held is the way he
    // faces.
    if (dir == "none" || dir == currentFacing()) actionTest();
  }
  if (!(canClimb && focused && Input::up().active())) return;
  const IntPoint m = canAdvance();
  auto* cells = grid();
  // Climbing starts only from the floor, when the way ahead is blocked and the blocking cell can
  // be scaled.
  if (currentStanding() == FLOOR && m.x == 0 && cells && cells->isScalable(column() + next.x, row())) {
    setCurrentSequence("climbInit");
  } else if (currentSequence() == "idle") {
    setCurrentSequence("idleToStep");
  } else if (currentSequence() != "idleToStep") {
    // Swaps the foot: a name containing 2 is followed by step 1, and any other by step 2.
    selectNextSequence(currentSequence().find('2') != std::string::npos ? "1" : "2", true);
  }
  if (currentStanding() == LEFTWALL || currentStanding() == RIGHTWALL) {
    // True on the left wall facing left or the right wall facing right, which gives "turn".
    // Otherwise "climbInit" takes him off the wall. Either one replaces what was chosen above.
    const bool headingUp = (currentStanding() == LEFTWALL) == isFacingLeft();
    setCurrentSequence(headingUp ? "turn" : "climbInit");
  }
}

// Sets the sequence for the given foot and returns the move that goes with it, or NOMOVE when the
// creature stops. The caller makes the move, so the result must not be lost where a step is meant.
IntPoint Moravel::selectNextSequence(const std::string& step, bool wants) {
  const IntPoint m = canAdvance();
  nextMove = m;
  const std::string n = step;
  const std::string other = step == "1" ? "2" : "1";
  Pushable* inTheWay = objectPushing();
  auto startPush = [&] {
    inTheWay->setBeingPushed(true);
    inTheWay->setGo(currentFacing(), true);
  };
  if (currentStanding() == FLOOR) {
    if (m.x != 0 && wants && haveToFall() != FALL) {
      const bool pushing = isPushingAllowed(m);
      if (m.y == 1) {
        setCurrentSequence("stepDown" + n);
        if (pushing) startPush();
      } else if (m.y == -1) {
        setCurrentSequence((pushing ? "pushUp" : "stepUp") + n);
        if (pushing) startPush();
      } else {
        setCurrentSequence((pushing ? "push" : "step") + n);
        if (pushing) {
          inTheWay->pushedBy = std::static_pointer_cast<Entity>(shared_from_this());
          startPush();
        }
      }
      playOwnSound("Paso" + n);
      return m;
    }
    // Reached when no step is possible or wanted: a pusher holding the key toward an object still
    // shows the push, but the object is not set going.
    if (canPush && inTheWay && focused && Input::binding(currentFacing()).active()) {
      const int dr = inTheWay->row() - row();
      setCurrentSequence((dr == 1 ? "pushDown" : dr == -1 ? "pushUp" : "push") + n);
      playOwnSound("Paso" + n);
      return m;
    }
    setCurrentSequence("stepToIdle" + other);
    return NOMOVE;
  }
  if (m.y != 0 && wants) {
    // The column direction that leads into the wall: -1 on the left wall, 1 on the right.
    const int toward = currentStanding() == LEFTWALL ? -1 : 1;
    auto* cells = grid();
    if (m.x == toward) {
      // Looks for wall beyond the corner: at column 5, row 8 on the left wall, a move of (-1,-1)
      // tests column 3, row 7. If that cell is solid and scalable the climb goes on round the
      // corner; if not, "climbEnd" puts him on the floor.
      const int c = column() + 2 * m.x, r = row() + m.y;
      if (cells && cells->isScalable(c, r) && cells->isSolid(c, r)) {
        setCurrentSequence("stepDown" + n);
        playOwnSound("Paso" + n);
      } else {
        setCurrentSequence("climbEnd");
      }
    } else {
      // No column change means straight along the wall; here a change can only lead away from it.
      setCurrentSequence((m.x == 0 ? "step" : "stepUp") + n);
      playOwnSound("Paso" + n);
    }
    return m;
  }
  setCurrentSequence("stepToIdle" + other);
  return NOMOVE;
}

}  // namespace moravels
