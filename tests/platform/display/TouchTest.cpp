// Touch input: hit testing, mouse and finger phases, and bubbling of touch events.
#include <gtest/gtest.h>

#include <SDL.h>

#include <utility>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

using namespace platform;

namespace {

// Feeds a Stage with SDL events and injected touches, without a window or renderer, and checks
// which display objects hear of them and in what phase. The stage hit-tests a touch when it
// begins, keeps the object found as its target until the touch ends, and sends a touch event that
// bubbles up through the parents. A Recorder turns what one object hears into short strings that
// the tests compare. Touches carry their state from one call to the next, so the steps of a test
// depend on their order, and tap counts also depend on the time passed to advanceTime.
std::shared_ptr<Quad> quadAt(float x, float y, float w, float h) {
  auto q = std::make_shared<Quad>(w, h);
  q->x = x, q->y = y;
  return q;
}

// SDL_Event is a union, so the coordinates must go into the member that matches the type. The
// zeroed `which` differs from SDL_TOUCH_MOUSEID, so these count as events of a real mouse.
SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = button;
  }
  return e;
}

// Every touch event a listener on `object` hears, as "id:phase" strings.
struct Recorder {
  // One entry for each event heard. An entry is empty when the event held no touch for the object,
  // as when a hover leaves it.
  std::vector<std::vector<std::string>> events;
  // The listener keeps references to this recorder and to the object, so both must stay in place
  // and alive while touches are sent. It must be registered for "touch" only, since
  // TouchEvent::from gives null for other events.
  void listen(DisplayObject& object) {
    object.addEventListener("touch", [this, &object](Event& e) {
      std::vector<std::string> seen;
      for (const auto& t : TouchEvent::from(e)->getTouches(&object))
        seen.push_back(std::to_string(t.id) + ":" + t.phase);
      events.push_back(seen);
    });
  }
  // Gives an empty list both when nothing was heard and when the last event had no touches, so
  // tests that must tell these apart compare events.size().
  std::vector<std::string> last() const { return events.empty() ? std::vector<std::string>{} : events.back(); }
};

TEST(HitTest, TopmostVisibleTouchableObjectWins) {
  auto stage = Stage::create(100, 100);
  // The quads overlap from 25 to 50 on both axes, so (30, 30) lies in both and the child added
  // later wins.
  auto bottom = quadAt(0, 0, 50, 50), top = quadAt(25, 25, 50, 50);
  stage->addChild(bottom);
  stage->addChild(top);
  auto at = [&](float x, float y) { return stage->hitTest({x, y}, true); };
  EXPECT_EQ(at(30, 30), top);
  EXPECT_EQ(at(10, 10), bottom);
  EXPECT_EQ(at(90, 90), stage);     // nothing there: the stage
  EXPECT_EQ(at(120, 10), nullptr);  // outside the stage
  top->alpha = 0;
  EXPECT_EQ(at(30, 30), top);  // transparent still counts
  top->visible = false;
  EXPECT_EQ(at(30, 30), bottom);
  top->visible = true, top->touchable = false;
  EXPECT_EQ(at(30, 30), bottom);

  auto group = std::make_shared<Sprite>();
  group->addChild(quadAt(60, 60, 10, 10));
  stage->addChild(group);
  group->touchable = false;  // hides its children from touches
  EXPECT_EQ(at(65, 65), stage);
  group->touchable = true;
  // At half width the quad covers x from 30 to 35, so 65 now misses it, while 32 maps back to 64
  // inside it.
  group->scaleX = 0.5f;  // the point is tested in the child's own space
  EXPECT_EQ(at(65, 65), stage);
  EXPECT_EQ(at(32, 65), group->getChildAt(0));
}

TEST(MouseTouches, LeftButtonHoversBeginsMovesAndEndsOnTheFirstTarget) {
  auto stage = Stage::create(100, 100);
  auto button = quadAt(10, 10, 20, 20);
  stage->addChild(button);
  Recorder rec;
  rec.listen(*button);

  stage->handleEvent(mouse(SDL_MOUSEMOTION, 15, 15));
  EXPECT_EQ(rec.last(), (std::vector<std::string>{"0:hover"}));
  stage->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 15, 15, SDL_BUTTON_LEFT));
  EXPECT_EQ(rec.last(), (std::vector<std::string>{"0:began"}));
  stage->handleEvent(mouse(SDL_MOUSEMOTION, 80, 80));  // dragged off: the target stays
  EXPECT_EQ(rec.last(), (std::vector<std::string>{"0:moved"}));
  auto touch = stage->currentTouches().at(0);
  // Movement is measured from the previous event, 80 - 15 = 65, while the location is in the
  // button's own space, 80 - 10 = 70.
  EXPECT_FLOAT_EQ(touch.getMovement(nullptr).x, 65);
  EXPECT_FLOAT_EQ(touch.getLocation(button.get()).x, 70);
  stage->handleEvent(mouse(SDL_MOUSEBUTTONUP, 80, 80, SDL_BUTTON_LEFT));
  EXPECT_EQ(rec.last(), (std::vector<std::string>{"0:ended"}));
  EXPECT_TRUE(stage->currentTouches().empty());

  // last() would go on showing the old "ended" entry, so silence can only be proved by the number
  // of events.
  std::size_t heard = rec.events.size();
  stage->handleEvent(mouse(SDL_MOUSEMOTION, 81, 81));  // hovering elsewhere: not ours
  EXPECT_EQ(rec.events.size(), heard);
  stage->handleEvent(mouse(SDL_MOUSEMOTION, 15, 15));
  stage->handleEvent(mouse(SDL_MOUSEMOTION, 90, 90));  // hover leaves: told once, without our touch
  EXPECT_EQ(rec.events.size(), heard + 2);
  EXPECT_TRUE(rec.last().empty());

  // Mouse events that SDL made from a touch screen are not taken twice.
  SDL_Event fake = mouse(SDL_MOUSEBUTTONDOWN, 15, 15, SDL_BUTTON_LEFT);
  fake.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_FALSE(stage->handleEvent(fake));
}

TEST(MouseTouches, RightDragIsTwoFingersMovingTogether) {
  auto stage = Stage::create(200, 100);
  Recorder rec;
  rec.listen(*stage);
  // Starts a hover with id 0, so that the right press has something to replace.
  stage->handleEvent(mouse(SDL_MOUSEMOTION, 50, 50));
  stage->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT));
  EXPECT_EQ(rec.last(), (std::vector<std::string>{"1:began", "2:began"}));  // the hover is gone
  stage->handleEvent(mouse(SDL_MOUSEMOTION, 60, 55));
  EXPECT_EQ(rec.last(), (std::vector<std::string>{"1:moved", "2:moved"}));
  auto touches = stage->currentTouches();
  ASSERT_EQ(touches.size(), 2u);
  // The second touch keeps a fixed horizontal distance from the first, so both move by the same
  // amount, here 55 - 50 = 5 down.
  EXPECT_FLOAT_EQ(touches[1].globalX - touches[0].globalX, Stage::kTwinOffset);
  EXPECT_FLOAT_EQ(touches[1].getMovement(nullptr).y, 5);
  stage->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 60, 55, SDL_BUTTON_LEFT));  // ignored while dragging
  stage->handleEvent(mouse(SDL_MOUSEBUTTONUP, 60, 55, SDL_BUTTON_RIGHT));
  // Had the left press been taken, a touch with id 0 would appear here and remain held after the
  // release.
  EXPECT_EQ(rec.last(), (std::vector<std::string>{"1:ended", "2:ended"}));
  EXPECT_TRUE(stage->currentTouches().empty());
}

TEST(FingerTouches, UnchangedFingersTurnStationaryAndWindowCoordinatesMap) {
  auto stage = Stage::create(100, 50);
  // The stage shown at twice its size, 20 px from the window's left (letterboxed).
  stage->setInputArea({20, 0, 200, 100}, 240, 100);
  Recorder rec;
  rec.listen(*stage);
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  // The stage gives fingers its own ids from 100 in the order they go down, which keeps them apart
  // from the mouse's 0, 1 and 2.
  f.tfinger.fingerId = 77;
  // SDL gives finger positions as fractions of the window. Here x is 120 px, and (120 - 20) / 2 =
  // 50 on the stage; y is 50 px, and 50 / 2 = 25.
  f.tfinger.x = 120.0f / 240, f.tfinger.y = 0.5f;
  stage->handleEvent(f);
  f.tfinger.fingerId = 78;
  stage->handleEvent(f);
  EXPECT_EQ(rec.last(), (std::vector<std::string>{"100:stationary", "101:began"}));
  EXPECT_FLOAT_EQ(stage->currentTouches()[0].globalX, 50);
  EXPECT_FLOAT_EQ(stage->currentTouches()[0].globalY, 25);
  f.type = SDL_FINGERMOTION;
  // Only the second finger moves, to (140 - 20) / 2 = 60; the first is still listed, as
  // stationary.
  f.tfinger.x = 140.0f / 240;
  stage->handleEvent(f);
  EXPECT_EQ(rec.last(), (std::vector<std::string>{"100:stationary", "101:moved"}));
  EXPECT_FLOAT_EQ(stage->currentTouches()[1].globalX, 60);

  stage->setInputArea({0, 0, 100, 50}, 100, 50);
  stage->handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT));
  // The mouse touch came last but is listed first, because touches are ordered by id.
  EXPECT_EQ(stage->currentTouches()[0].globalX, 10);
  // Cancelling ends all held touches, and listeners are told, so they can drop any state kept for
  // a press.
  stage->cancelTouches();
  EXPECT_EQ(rec.last(), (std::vector<std::string>{"0:ended", "100:ended", "101:ended"}));
}

TEST(TouchBubbling, EachObjectHearsOnceFromASnapshotOfItsListeners) {
  auto stage = Stage::create(100, 100);
  auto parent = std::make_shared<Sprite>();
  auto left = quadAt(0, 0, 10, 10), right = quadAt(50, 0, 10, 10);
  parent->addChild(left);
  parent->addChild(right);
  stage->addChild(parent);

  std::vector<std::string> order;
  int lateCalls = 0, removedCalls = 0;
  // Captured by reference and set further down, before the first touch is sent, so the listener
  // sees the real id.
  ListenerId removable = 0;
  bool first = true;
  left->addEventListener("touch", [&](Event& e) {
    order.push_back("left");
    EXPECT_EQ(e.target, left.get());
    EXPECT_EQ(e.currentTarget, left.get());
    // Only the first call changes the tree and the listeners. Without this guard each later event
    // would add one more listener and spoil lateCalls.
    if (!std::exchange(first, false)) return;
    left->addEventListener("touch", [&](Event&) { ++lateCalls; });  // added while its own list runs
    // The event has not reached the parent yet, so the removal already counts for this same event.
    parent->removeEventListener(removable);
    left->removeFromParent();  // the chain was taken before: parent and stage still hear
  });
  parent->addEventListener("touch", [&](Event&) { order.push_back("parent"); });
  removable = parent->addEventListener("touch", [&](Event&) { ++removedCalls; });
  stage->addEventListener("touch", [&](Event&) { order.push_back("stage"); });

  // Both touches go out together. Their chains share the parent and the stage, which must still
  // hear once and not once per touch.
  stage->injectTouches({{100, "began", 5, 5}, {101, "began", 55, 5}});
  EXPECT_EQ(order, (std::vector<std::string>{"left", "parent", "stage"}));  // right's chain adds nobody new
  EXPECT_EQ(lateCalls, 0);
  EXPECT_EQ(removedCalls, 0);

  order.clear();
  // Only touch 101 moves, yet the removed quad hears first, because touch 100 is still held; the
  // parent and stage are reached through the right quad.
  stage->injectTouch(101, "moved", 56, 5);
  EXPECT_EQ(lateCalls, 1);  // the one added meanwhile hears later events
  // Touch 100 still belongs to the removed quad, which has no parents now.
  EXPECT_EQ(order, (std::vector<std::string>{"left", "parent", "stage"}));
}

TEST(TouchBubbling, StoppedPropagationAndTapCounts) {
  auto stage = Stage::create(100, 100);
  auto q = quadAt(0, 0, 10, 10);
  stage->addChild(q);
  int stageHeard = 0, taps = 0;
  q->addEventListener("touch", [&](Event& e) {
    // Asks for the "began" phase only, so the "ended" events leave the last tap count as it was.
    if (auto t = TouchEvent::from(e)->getTouch(q.get(), "began")) taps = t->tapCount;
    // Runs for each event, whatever its phase, so the stage's listener stays silent throughout.
    e.stopPropagation();
  });
  stage->addEventListener("touch", [&](Event&) { ++stageHeard; });
  stage->injectTouch(0, "began", 5, 5);
  stage->injectTouch(0, "ended", 5, 5);
  // The second tap comes 0.1 s later and 1 px away, close enough in time and place to continue the
  // count.
  stage->advanceTime(0.1);
  stage->injectTouch(0, "began", 6, 5);
  EXPECT_EQ(taps, 2);  // a quick second tap nearby
  EXPECT_EQ(stageHeard, 0);
  stage->injectTouch(0, "ended", 6, 5);
  // After a whole second the next tap no longer continues the series, and the count starts again
  // at 1.
  stage->advanceTime(1);
  stage->injectTouch(0, "began", 6, 5);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(TouchEvent::from(Event("other")), nullptr);
}

}  // namespace
