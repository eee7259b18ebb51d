/*
 * Checks the way from raw keys and touches to what the game reads. The InputTest cases start a
 * play on a tiny map, send key codes or touches and look at InputHub, the bindings of Input or the
 * focused creature. The gesture cases need no world: touch() and feed() make the events by hand
 * and give them straight to the gesture, one feed() per event. Bindings and
 * GameInterface::gameScale are static, so a value set in one place is seen everywhere until it is
 * put back.
 */
#include "../EntityWorld.h"
#include "platform/display/TouchEvent.h"
#include "utils/gestures/MoveGesture.h"
#include "utils/gestures/PanGesture.h"

namespace moravels::test {
namespace {

using Input = moravels::Input;

class InputTest : public EntityWorld {};

TEST_F(InputTest, KeyCodesBelow255AreRecorded) {
  map({"..", "##"});
  start();
  // 254 is the last code that is kept; 255 is already ignored.
  for (auto [code, recorded] : {std::pair{254, true}, {255, false}, {300, false}}) {
    keys.dispatchEventWith(platform::Application::KEY_DOWN, platform::KeyEventData{code, false});
    EXPECT_EQ(InputHub::keyboardStatus("press", code), recorded) << code;
  }
  // Clears the held key although no key-up was sent.
  InputHub::resetKeyboard();
  EXPECT_FALSE(InputHub::keyboardStatus("press", 254));
}

// On a wall the keys keep their screen sense and the bindings turn: up is left on the left wall
// and right on the right wall. The key pointing away from the wall becomes up, which is right on
// the left wall and left on the right wall.
TEST_F(InputTest, BindingsFollowTheStanding) {
  map({"..", "##"});
  start();
  struct Case {
    const char* standing;
    const char* key;
    bool left, right, up, down;
  } cases[] = {{"leftwall", "up", true, false, false, false},    {"leftwall", "right", false, false, true, false},
               {"leftwall", "down", false, true, false, false},  {"rightwall", "up", false, true, false, false},
               {"rightwall", "left", false, false, true, false}, {"rightwall", "down", true, false, false, false},
               {"roof", "up", false, false, true, false},        {"floor", "down", false, false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.standing) + " " + c.key);
    Input::setStanding(c.standing);
    key(c.key, true);
    EXPECT_EQ(Input::left().active(), c.left);
    EXPECT_EQ(Input::right().active(), c.right);
    EXPECT_EQ(Input::up().active(), c.up);
    EXPECT_EQ(Input::down().active(), c.down);
    // Released before the next case, so a held key cannot light a binding there.
    key(c.key, false);
  }
  Input::setStanding("floor");
  EXPECT_EQ(Input::direction(), "none");
  key("left", true);
  key("right", true);
  // With both keys down the answer is left, the one pressed first here.
  EXPECT_EQ(Input::direction(), "left");
}

TEST_F(InputTest, SelectionKeysAndTeardown) {
  map({"......", "######"});
  place<Gurdok>(0, 0);
  Tolbo& t = place<Tolbo>(3, 0);
  start();
  keys.dispatchEventWith(platform::Application::KEY_DOWN,
                         platform::KeyEventData{Config::KEYBOARD_MAP.at("tolbo"), false});
  EXPECT_EQ(session->focusedMoravel(), &t);
  // A creature the level lacks, and the pause key, change nothing.
  for (const char* name : {"yelba", "pause"})
    keys.dispatchEventWith(platform::Application::KEY_DOWN,
                           platform::KeyEventData{Config::KEYBOARD_MAP.at(name), false});
  EXPECT_EQ(session->focusedMoravel(), &t);
  // Called twice because a repeat must do no harm. The dispatcher still lives afterwards, so the
  // key sent next shows that the session no longer reacts to it.
  Input::destroyAll();
  Input::destroyAll();
  keys.dispatchEventWith(platform::Application::KEY_DOWN,
                         platform::KeyEventData{Config::KEYBOARD_MAP.at("gurdok"), false});
  EXPECT_EQ(session->focusedMoravel(), &t);
}

// One upward swipe of 15 pixels is held while the standing changes. It moves from up to left to
// right without a new touch, just as the up key would.
TEST_F(InputTest, SwipeDrivesTheBindingsOfTheStanding) {
  map({"..", "##"});
  start();
  stage->injectTouch(0, platform::TouchPhase::BEGAN, 100, 100);
  stage->injectTouch(0, platform::TouchPhase::MOVED, 100, 85);
  EXPECT_TRUE(Input::up().active());
  Input::setStanding("leftwall");
  EXPECT_TRUE(Input::left().active());
  Input::setStanding("rightwall");
  EXPECT_TRUE(Input::right().active());
  stage->injectTouch(0, platform::TouchPhase::ENDED, 100, 85);
  EXPECT_FALSE(Input::right().active());
}

// Touch events built by hand for the gestures.
platform::Touch touch(int id, const char* phase, float x, float y) {
  platform::Touch t;
  t.id = id;
  t.phase = phase;
  t.globalX = x;
  t.globalY = y;
  return t;
}

void feed(Gesture& g, std::vector<platform::Touch> touches) {
  platform::TouchEvent e(std::move(touches));
  g.touched(e);
}

// The threshold is 10 and counts as crossed when reached: 9.9 gives nothing, 10 gives right. When
// both axes are equal, as in {10, 10}, the horizontal one wins. A negative dy is up.
TEST(MoveGestureTest, ReportsTheLargerAxisOnceTheThresholdIsCrossed) {
  struct Case {
    float dx, dy;
    const char* params;
  } cases[] = {{9, 0, ""},       {9.9f, 0, ""},     {10, 0, "right"}, {0, -10, "up"},
               {-12, 3, "left"}, {10, 10, "right"}, {3, 11, "down"}};
  for (const auto& c : cases) {
    MoveGesture g;
    feed(g, {touch(0, "began", 50, 50)});
    feed(g, {touch(0, "moved", 50 + c.dx, 50 + c.dy)});
    EXPECT_EQ(g.params(), c.params) << c.dx << "," << c.dy;
  }
}

TEST(MoveGestureTest, HoldsTurnsAndStops) {
  MoveGesture g;
  feed(g, {touch(0, "began", 50, 50)});
  feed(g, {touch(0, "moved", 62, 50)});
  // A finger that rests must not lose its direction, however many events repeat its place.
  for (int i = 0; i < 20; ++i) feed(g, {touch(0, "moved", 62, 50)});
  EXPECT_EQ(g.params(), "right");
  // 50 is also where the finger first came down, so the answer left shows that the turn is not
  // measured from that point.
  feed(g, {touch(0, "moved", 50, 50)});
  EXPECT_EQ(g.params(), "left");
  // A second finger cancels the swipe.
  feed(g, {touch(0, "moved", 50, 50), touch(1, "began", 10, 10)});
  EXPECT_EQ(g.params(), "none");
  // Back to one finger: no swipe without a new touch-down.
  feed(g, {touch(0, "moved", 80, 50)});
  // The finger is now 30 pixels further right, well over the threshold, and still gives no swipe.
  EXPECT_NE(g.params(), "right");
  feed(g, {touch(0, "ended", 80, 50)});
  EXPECT_EQ(g.params(), "none");
}

TEST(PanGestureTest, ReportsMidpointMovementAndPinch) {
  // Screen movement is divided by this scale before it is reported. It is static, so the test sets
  // it back to 1 at its end.
  GameInterface::gameScale = 2;
  std::vector<bool> active;
  std::vector<platform::Point> moves;
  std::vector<double> scales;
  PanGesture g([&](bool a) { active.push_back(a); }, [&](platform::Point p) { moves.push_back(p); },
               [&](double s) { scales.push_back(s); });
  feed(g, {touch(1, "began", 0, 0), touch(2, "began", 40, 0)});
  EXPECT_TRUE(active.empty());
  feed(g, {touch(1, "moved", 0, 0), touch(2, "stationary", 40, 0)});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], (platform::Point{0, 0}));
  EXPECT_EQ(scales[0], 0);
  // The midpoint goes from (20, 0) to (30, 4), and (10, 4) divided by the scale of 2 is (5, 2).
  // The fingers stay 40 apart, so this is a pan without a pinch.
  feed(g, {touch(1, "moved", 10, 4), touch(2, "moved", 50, 4)});
  EXPECT_EQ(moves[1], (platform::Point{5, 2}));
  // A third finger ends the pan, so the active callback reports false.
  feed(g, {touch(1, "moved", 10, 4), touch(2, "moved", 50, 4), touch(3, "began", 0, 0)});
  EXPECT_EQ(active, (std::vector<bool>{true, false}));
  GameInterface::gameScale = 1;
}

}  // namespace
}  // namespace moravels::test
