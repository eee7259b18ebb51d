/*
 * Checks the pieces of an animated help display: a single shared hand with one or two fingers, the
 * trail of dots it leaves and a keyboard key. Two clocks matter. The application clock, stepped in
 * milliseconds, lays a dot every 250 ms, while the animation clock, stepped in seconds through
 * advance(), makes dots grow and fade. Moving one without the other lets a test look at laying and
 * fading separately.
 */
#include <gtest/gtest.h>

#include "popup/help/assets/Dot.h"
#include "popup/help/assets/Hand.h"
#include "popup/help/assets/Key.h"
#include "tests/popup/help/HelpFixture.h"

namespace {

using moravels::Dot;
using moravels::Hand;
using moravels::Key;

// Textures cut anew for each ask: the same picture is the same region.
bool samePicture(const std::shared_ptr<platform::Texture>& a, const std::shared_ptr<platform::Texture>& b) {
  // Two missing textures count as equal, and one missing texture differs from any real one.
  if (!a || !b) return a == b;
  const auto &ra = a->region(), &rb = b->region();
  return ra.x == rb.x && ra.y == rb.y && ra.width == rb.width && ra.height == rb.height;
}

class HandTest : public testing_help::HelpFixture {
 protected:
  std::shared_ptr<Hand> hand() {
    // Creating again is harmless when a hand exists: the same object is reset and returned.
    Hand::createInstance();
    return Hand::instance();
  }
  // Dots on the hand now, lowest first.
  std::vector<std::shared_ptr<platform::DisplayObject>> laid(const std::shared_ptr<Hand>& h) {
    // Keeps the order of the children, so the first entry is the lowest dot; the finger image is
    // left out.
    std::vector<std::shared_ptr<platform::DisplayObject>> out;
    for (const auto& child : h->children())
      if (child != h->fingerImage()) out.push_back(child);
    return out;
  }
};

TEST_F(HandTest, OneHandResetByCreateForgottenByDispose) {
  auto first = hand();
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->touchable);
  EXPECT_EQ(first->trail().size(), 10u);
  auto holder = std::make_shared<platform::Sprite>();
  holder->addChild(first);
  // Sets both what a reset must clear, the fingers and the touch, and what it must leave alone,
  // the position and scale.
  first->setFingerX(50);
  first->setFingerScaleX(2);
  first->setFingers(2);
  first->setTouching(true);

  // A second call keeps the hand, resets it, and leaves position, scale and parent.
  Hand::createInstance();
  EXPECT_EQ(Hand::instance(), first);
  EXPECT_FALSE(first->touching());
  EXPECT_FALSE(first->moving());
  EXPECT_EQ(first->fingers(), 1u);
  EXPECT_FALSE(first->trailRunning());
  EXPECT_FLOAT_EQ(first->fingerX(), 50);
  EXPECT_FLOAT_EQ(first->fingerScaleX(), 2);
  EXPECT_EQ(first->parent(), holder);

  // Touching starts the trail again, so that disposal has something running to stop.
  first->setTouching(true);
  Hand::disposeInstance();
  EXPECT_FALSE(Hand::instance());
  EXPECT_TRUE(first->isDisposed());
  EXPECT_FALSE(first->trailRunning());
  Hand::disposeInstance();  // none: nothing to do

  auto next = hand();
  // The old hand is still held here, so the new one cannot reuse its address and the comparison
  // means something.
  EXPECT_NE(next, first);
  EXPECT_EQ(next->imageName(), "dedo");
  EXPECT_TRUE(next->fingerImage()->texture());
}

TEST_F(HandTest, FingersAreClampedAndPickTheImage) {
  auto h = hand();
  // The pivot is the middle of the 40 x 40 finger picture.
  EXPECT_FLOAT_EQ(h->fingerImage()->pivotX, 20);
  EXPECT_FLOAT_EQ(h->fingerImage()->pivotY, 20);
  struct Case {
    int fingers;
    bool touching;
    unsigned expected;
    const char* image;
  };
  // The cases run in turn on one hand. Counts are held between 1 and 2, so 3 becomes 2 and -4
  // becomes 1, and the touch state then chooses the plain or pressed picture.
  const Case cases[] = {{0, false, 1, "dedo"},
                        {1, true, 1, "dedopresionado"},
                        {2, false, 2, "dosdedos"},
                        {3, true, 2, "dosdedospresionado"},
                        {-4, false, 1, "dedo"}};
  for (const auto& c : cases) {
    h->setFingers(c.fingers);
    h->setTouching(c.touching);
    EXPECT_EQ(h->fingers(), c.expected) << c.fingers;
    EXPECT_EQ(h->imageName(), c.image);
    auto wanted = moravels::TextureManager::getAtlas("interfaz")->getTexture(c.image);
    EXPECT_TRUE(samePicture(h->fingerImage()->texture(), wanted)) << c.image;
    EXPECT_EQ(h->trailRunning(), c.touching);
  }
  // Tweens and states reach the finger through the property names.
  EXPECT_TRUE(h->setProperty("x", 30));
  EXPECT_TRUE(h->setProperty("scale", 0.5));
  // Writing through the property name passes the same limit, so 3 reads back as 2. The name x
  // moves the finger and leaves the hand's own x at 0.
  EXPECT_TRUE(h->setProperty("fingers", 3));
  EXPECT_FLOAT_EQ(h->fingerX(), 30);
  EXPECT_FLOAT_EQ(h->x, 0);
  EXPECT_FLOAT_EQ(h->fingerScaleY(), 0.5);
  EXPECT_EQ(h->getProperty("fingers"), 2.0);
}

TEST_F(HandTest, TrailLaysPooledDotsOnlyWhileTouchingAfterAMove) {
  auto h = hand();
  // Touching alone is not enough: four ticks of 250 ms pass without a dot because the finger has
  // not moved.
  h->setTouching(true);
  appClock->advance(1000);
  EXPECT_TRUE(laid(h).empty());  // not moved since the reset

  h->setFingerX(100);
  h->setFingerY(40);
  ASSERT_TRUE(h->moving());
  appClock->advance(250);
  auto dots = laid(h);
  ASSERT_EQ(dots.size(), 1u);
  // A dot is placed 10 px left of the finger, level with it, and starts at a quarter of its size
  // and fully opaque.
  EXPECT_FLOAT_EQ(dots[0]->x, 90);
  EXPECT_FLOAT_EQ(dots[0]->y, 40);
  EXPECT_FLOAT_EQ(dots[0]->scaleX, 0.25f);
  EXPECT_FLOAT_EQ(dots[0]->alpha, 1);
  const auto oldest = dots[0];
  // A dot that has just been laid goes to the back of the pool, so the front holds the next one to
  // use.
  EXPECT_EQ(oldest, h->trail().back());

  // Holding still after a move keeps laying dots at the last place; the new dot goes lowest.
  h->setFingerX(120);
  appClock->advance(250);
  dots = laid(h);
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_FLOAT_EQ(dots[0]->x, 110);
  EXPECT_EQ(dots[1], oldest);
  // New dots go in underneath, so the finger stays on top of its trail.
  EXPECT_EQ(h->getChildIndex(h->fingerImage().get()), h->numChildren() - 1);

  // Each dot grows and fades in 1 s, then leaves the hand without being disposed.
  advance(0.5);
  EXPECT_GT(oldest->scaleX, 0.25f);
  EXPECT_LT(oldest->alpha, 1);
  // This makes 1.1 s since the dot was laid, just past its 1 s life. It must survive undisposed
  // because the pool will lay it again.
  advance(0.6);
  EXPECT_FALSE(oldest->parent());
  EXPECT_FALSE(oldest->isDisposed());

  // The pool is reused oldest first: ten ticks more cycle through all of it.
  const auto pool = h->trail();
  // Each tick takes the front dot and moves it to the back, so tick i brings up the dot that stood
  // at place i in the copy.
  for (int i = 0; i < 10; ++i) {
    appClock->advance(250);
    EXPECT_EQ(h->trail().back(), pool[std::size_t(i)]);
  }
  EXPECT_EQ(h->trail().size(), 10u);

  // A write that changes nothing stops the trail; so does letting go.
  h->setFingerX(120);
  const auto count = laid(h).size();
  appClock->advance(250);
  EXPECT_EQ(laid(h).size(), count);
  h->setFingerX(130);
  // The finger has just moved again, so the release alone must stop the laying.
  h->setTouching(false);
  appClock->advance(1000);
  EXPECT_EQ(laid(h).size(), count);

  // A reset takes dots off the hand even when their fade has not finished.
  h->reset();
  EXPECT_TRUE(laid(h).empty());
}

TEST_F(HandTest, DotRestartsAndDisposalTakesItsFadeOff) {
  auto dot = Dot::create();
  EXPECT_FLOAT_EQ(dot->pivotX, 10);
  EXPECT_TRUE(dot->isFading());
  advance(0.5);
  // The reset at 0.5 s starts the full second afresh, so after 0.9 s more the dot is still fading
  // although 1.4 s have passed in all.
  dot->reset();
  EXPECT_FLOAT_EQ(dot->scaleX, 0.25f);
  EXPECT_FLOAT_EQ(dot->alpha, 1);
  advance(0.9);
  EXPECT_TRUE(dot->isFading());
  dot->dispose();
  EXPECT_FALSE(dot->isFading());
  // The clock must not keep a tween for a disposed dot, or it would go on changing it.
  EXPECT_FALSE(clock()->containsTweens(dot.get()));
}

TEST_F(HandTest, KeyShowsArrowPicturesOrGlyphsAndPresses) {
  struct Case {
    int code;
    const char* letter;
    float letterX;  // centred on the 120 px cap at height 100
  };
  // The character is scaled to a height of 100 and centred across the cap: x 20 means a width of
  // 80, since (120 - 80) / 2 = 20, and x 35 means a width of 50.
  const Case cases[] = {{38, "k38", 20}, {81, "c81", 35}};
  auto atlas = moravels::TextureManager::getAtlas("interfaz");
  for (const auto& c : cases) {
    auto key = Key::create(c.code);
    EXPECT_FALSE(key->touchable);
    EXPECT_FLOAT_EQ(key->pivotX, 60);
    EXPECT_FLOAT_EQ(key->pivotY, 70);
    EXPECT_TRUE(samePicture(key->character()->texture(), atlas->getTexture(c.letter)));
    EXPECT_FLOAT_EQ(key->character()->height(), 100);
    EXPECT_FLOAT_EQ(key->character()->x, c.letterX);
    EXPECT_FLOAT_EQ(key->character()->y, 10);
    EXPECT_TRUE(samePicture(key->cap()->texture(), atlas->getTexture("teclaUp")));

    // Pressing swaps the cap's picture and lowers the character by 20 px, from 10 to 30, so that
    // it goes down with the cap.
    key->setPressed(true);
    EXPECT_TRUE(key->pressed());
    EXPECT_TRUE(samePicture(key->cap()->texture(), atlas->getTexture("teclaDown")));
    EXPECT_FLOAT_EQ(key->character()->y, 30);
    // The property takes a number, where 0 means released, so a tween or a state can drive the key
    // as well; both changes must be undone.
    key->setProperty("pressed", 0);
    EXPECT_TRUE(samePicture(key->cap()->texture(), atlas->getTexture("teclaUp")));
    EXPECT_FLOAT_EQ(key->character()->y, 10);
    key->dispose();
  }
}

}  // namespace
