#include "popup/help/HelpTouchWidgets.h"

#include "popup/help/HelpStates.h"
#include "popup/help/assets/Hand.h"

namespace moravels::helpwidgets {

namespace {
using namespace states;
namespace Transitions = platform::Transitions;
using States = std::vector<std::shared_ptr<State>>;

// Each loop opens with the hand jumping to its start, lifted.
std::shared_ptr<State> startAt(const std::shared_ptr<Hand>& hand, double x, double y, int fingers = 1) {
  return set(hand, {{"x", x}, {"y", y}, {"fingers", double(fingers)}, {"touching", false}});
}

std::shared_ptr<State> press(const std::shared_ptr<Hand>& hand, double hold = 0) {
  return set(hand, {{"touching", true}}, hold);
}

std::shared_ptr<State> release(const std::shared_ptr<Hand>& hand, double wait = 0) {
  return set(hand, {{"touching", false}}, wait);
}

// A press, a slow sideways drag, a hold and the release.
States walk(const std::shared_ptr<Hand>& hand, double fromX, double toX) {
  return {startAt(hand, fromX, 200),
          wait(0.2),
          press(hand, 0.25),
          set(hand, {{"x", toX}}, 2, Transitions::EASE_OUT),
          wait(1.0),
          release(hand, 1.2)};
}

// A swipe down; the hand comes back up lifted, so it leaves no trail.
States swipeDown(const std::shared_ptr<Hand>& hand) {
  return {startAt(hand, 120, 50), wait(0.25),
          press(hand, 0.25),      set(hand, {{"y", 200.0}}, 1, Transitions::EASE_IN),
          release(hand),          set(hand, {{"y", 50.0}}, 3, Transitions::EASE_IN_OUT)};
}

// A quick swipe up, then `hold` seconds pressed at the top and `rest` lifted.
States swipeUp(const std::shared_ptr<Hand>& hand, double delay, double hold, double rest) {
  States states{startAt(hand, 120, 200), wait(delay), press(hand),
                set(hand, {{"y", 75.0}}, 0.75, Transitions::EASE_IN)};
  if (hold > 0) states.push_back(wait(hold));
  states.push_back(release(hand));
  states.push_back(wait(rest));
  return states;
}
}  // namespace

void HelpMoveTouch::start() {
  if (auto hand = takeHand()) playLoop(walk(hand, 50, 200));
}

void HelpMoveLeftTouch::start() {
  if (auto hand = takeHand()) playLoop(walk(hand, 200, 50));
}

void HelpJumpTouch::start() {
  if (auto hand = takeHand()) playLoop(swipeUp(hand, 0.25, 0, 0.75));
}

void HelpClimbTouch::start() {
  if (auto hand = takeHand()) playLoop(swipeUp(hand, 0.5, 1.0, 1.0));
}

void HelpDigTouch::start() {
  if (auto hand = takeHand()) playLoop(swipeDown(hand));
}

void HelpSwitchTouch::start() {
  if (auto hand = takeHand()) playLoop(swipeDown(hand));
}

void HelpPushTouch::start() {
  auto hand = takeHand();
  if (!hand) return;
  // Released at the end of the drag, it jumps straight back to the start.
  playLoop({startAt(hand, 50, 200), wait(0.25), press(hand, 0.5), set(hand, {{"x", 180.0}}, 2, Transitions::EASE_OUT),
            wait(0.75), release(hand)});
}

void HelpScrollTouch::start() {
  auto hand = takeHand();
  if (!hand) return;
  auto leg = [&](double toX, double toY) { return set(hand, {{"x", toX}, {"y", toY}}, 1, Transitions::LINEAR); };
  // Pressing names the start point: at first nothing moves, met again it is the last leg home.
  auto pressAtStart = set(hand, {{"touching", true}, {"x", 50.0}, {"y", 100.0}}, 1, Transitions::LINEAR);
  auto hold = wait(0.5);
  playLoop({startAt(hand, 50, 100, 2), wait(1.0), pressAtStart, hold, leg(110, 50), leg(170, 100), leg(110, 150),
            pressAtStart, hold, release(hand)});
}

void HelpThumbsTouch::start() {
  if (const auto& hand = Hand::instance()) hand->reset();
}

}  // namespace moravels::helpwidgets
