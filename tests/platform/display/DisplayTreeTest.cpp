// The display list: transforms, bounds, child management, notices, drawing order.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/display/DimQuad.h"
#include "platform/display/Image.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Quad.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/RenderSupport.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The tolerance absorbs float error from the rotations. Failures are reported at these lines, so
// callers that loop over cases add a trace naming the case.
void expectRect(const Rectangle& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3);
  EXPECT_NEAR(r.y, y, 1e-3);
  EXPECT_NEAR(r.width, w, 1e-3);
  EXPECT_NEAR(r.height, h, 1e-3);
}

// The cases fill these fields by position: first the quad's own placement, then its parent's.
// Reordering them would silently change every case.
struct TransformCase {
  const char* what;
  float x, y, pivotX, pivotY, scaleX, scaleY, rotation;
  float parentX, parentScale, parentRotation;
  Rectangle expected;  // global bounds of a 10 x 20 quad
};

// Worked through: with x 5 and pivot 5 the left edge is 5 - 5 = 0, and the top is 7 - 10 = -3. A
// quarter turn maps (x, y) to (-y, x), so the 10 x 20 quad covers x -20 to 0 and y 0 to 10's span,
// 20 wide and 10 high. Under the moved and doubled parent, x is 50 + 2 * 10 = 70.
TEST(DisplayTransform, BoundsFollowPivotScaleRotationAndNesting) {
  const TransformCase cases[] = {
      {"plain", 5, 7, 0, 0, 1, 1, 0, 0, 1, 0, {5, 7, 10, 20}},
      {"pivot moves the picture back", 5, 7, 5, 10, 1, 1, 0, 0, 1, 0, {0, -3, 10, 20}},
      {"scale", 0, 0, 0, 0, 2, 0.5f, 0, 0, 1, 0, {0, 0, 20, 10}},
      {"negative scale mirrors", 0, 0, 0, 0, -1, 1, 0, 0, 1, 0, {-10, 0, 10, 20}},
      {"quarter turn", 0, 0, 0, 0, 1, 1, kPi / 2, 0, 1, 0, {-20, 0, 20, 10}},
      {"turn about the pivot", 100, 100, 5, 10, 1, 1, kPi, 0, 1, 0, {95, 90, 10, 20}},
      {"parent moves and scales", 10, 0, 0, 0, 1, 1, 0, 50, 2, 0, {70, 0, 20, 40}},
      {"parent turns", 10, 0, 0, 0, 1, 1, 0, 0, 1, kPi / 2, {-20, 10, 20, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto parent = std::make_shared<Sprite>();
    parent->x = c.parentX;
    parent->setScale(c.parentScale);
    parent->rotation = c.parentRotation;
    auto quad = std::make_shared<Quad>(10, 20);
    quad->x = c.x, quad->y = c.y, quad->pivotX = c.pivotX, quad->pivotY = c.pivotY;
    quad->scaleX = c.scaleX, quad->scaleY = c.scaleY, quad->rotation = c.rotation;
    parent->addChild(quad);
    // A null target space means global coordinates, with the parent's transform included.
    expectRect(quad->getBounds(nullptr), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    // Going to global space and back lands on the same local point.
    Point back = quad->globalToLocal(quad->localToGlobal({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-3);
    EXPECT_NEAR(back.y, 4, 1e-3);
  }
}

TEST(DisplayTransform, SpacesBetweenRelativesAndSizeSetters) {
  auto root = std::make_shared<Sprite>();
  auto a = std::make_shared<Sprite>();
  auto b = std::make_shared<Sprite>();
  a->x = 100, b->y = 50, b->setScale(2);
  root->addChild(a);
  root->addChild(b);
  auto q = std::make_shared<Quad>(10, 10);
  b->addChild(q);
  // Globally the quad stands at (0, 50), doubled to 20 x 20 by its parent; seen from a sibling at
  // x 100, that is x -100.
  expectRect(q->getBounds(a.get()), -100, 50, 20, 20);  // sibling's space
  // In its own space a container's position and scale do not count.
  expectRect(b->getBounds(b.get()), 0, 0, 10, 10);
  // An empty child still counts as a point where it stands.
  expectRect(root->getBounds(root.get()), 0, 0, 100, 70);

  q->setWidth(30);
  // The setter works through the scale: 30 wanted / 10 unscaled = 3.
  EXPECT_FLOAT_EQ(q->scaleX, 3);
  EXPECT_FLOAT_EQ(q->width(), 30);
  b->setHeight(40);  // the container's height counts its children
  // The earlier scale of 2 is replaced, not multiplied: 40 / 10 = 4.
  EXPECT_FLOAT_EQ(b->scaleY, 4);

  auto empty = std::make_shared<Sprite>();
  empty->x = 7;
  // An empty sprite has zero size but keeps its position in the parent's space.
  expectRect(empty->bounds(), 7, 0, 0, 0);
}

TEST(DisplayTree, NoticesOnAddMoveAndRemove) {
  auto stage = Stage::create(100, 100);
  auto holder = std::make_shared<Sprite>();
  auto other = std::make_shared<Sprite>();
  auto child = std::make_shared<Quad>(1, 1);
  auto leaf = std::make_shared<Sprite>();
  auto grandchild = std::make_shared<Quad>(1, 1);
  // Attached before the listeners are, so the grandchild's own "added" never shows in the log.
  leaf->addChild(grandchild);
  std::vector<std::string> log;
  for (auto* name : {"added", "addedToStage", "removed", "removedFromStage"}) {
    // The name is captured by value because the loop variable changes; the log is shared by
    // reference.
    child->addEventListener(name, [&log, name](Event&) { log.push_back(std::string("child ") + name); });
    grandchild->addEventListener(name, [&log, name](Event&) { log.push_back(std::string("grand ") + name); });
  }
  int bubbledAdds = 0;
  stage->addEventListener("added", [&](Event&) { ++bubbledAdds; });

  stage->addChild(holder);
  stage->addChild(other);
  holder->addChild(child);
  holder->addChild(leaf);
  // The child hears "added" before "addedToStage". The grandchild hears just the latter, as it
  // comes along with its parent.
  EXPECT_EQ(log, (std::vector<std::string>{"child added", "child addedToStage", "grand addedToStage"}));
  // One each for holder, other, child and leaf, bubbling up to the stage.
  EXPECT_EQ(bubbledAdds, 4);

  log.clear();
  holder->addChildAt(child, 1);  // same parent: order only
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(holder->getChildIndex(child.get()), 1);
  holder->setChildIndex(child, 0);
  EXPECT_EQ(holder->getChildAt(0), child);

  other->addChild(child);  // a new parent: leaves the old one first
  EXPECT_EQ(log,
            (std::vector<std::string>{"child removed", "child removedFromStage", "child added", "child addedToStage"}));
  EXPECT_EQ(holder->numChildren(), 1);
  EXPECT_EQ(child->parent(), other);

  log.clear();
  holder->removeFromParent();  // the subtree leaves the stage
  // The child has already moved to the other sprite, so the grandchild alone is affected.
  EXPECT_EQ(log, (std::vector<std::string>{"grand removedFromStage"}));
  EXPECT_EQ(holder->stage(), nullptr);
  EXPECT_EQ(child->stage(), stage);

  // Adding an ancestor would close a loop in the tree, so it is refused.
  EXPECT_THROW(leaf->addChild(holder), std::invalid_argument);  // its own ancestor
  EXPECT_THROW(holder->getChildAt(5), std::out_of_range);
  // The search covers the whole subtree: the grandchild sits inside the leaf, not directly in the
  // holder.
  EXPECT_TRUE(holder->contains(grandchild.get()));
  EXPECT_EQ(holder->getChildByName("none"), nullptr);
}

TEST(DisplayTree, RemovingWithDisposeAndDisposingTwice) {
  auto parent = std::make_shared<Sprite>();
  auto child = std::make_shared<Sprite>();
  auto inner = std::make_shared<Quad>(1, 1);
  child->addChild(inner);
  parent->addChild(child);
  int calls = 0;
  inner->addEventListener("ping", [&](Event&) { ++calls; });
  // The true disposes the child along with its descendants, as well as taking it out.
  parent->removeChild(child, true);
  EXPECT_TRUE(child->isDisposed());
  EXPECT_TRUE(inner->isDisposed());
  // Dispatching on a disposed object is allowed and simply reaches nobody.
  inner->dispatchEventWith("ping");
  EXPECT_EQ(calls, 0);  // listeners went with the disposal
  child->dispose();     // again: nothing happens
  EXPECT_EQ(parent->numChildren(), 0);

  // A listener that removes the child while it is being removed.
  auto a = std::make_shared<Quad>(1, 1), b = std::make_shared<Quad>(1, 1);
  parent->addChild(a);
  parent->addChild(b);
  // Removing the first child takes the second out too, so removeChildren must cope with a list
  // that shrinks under it.
  a->addEventListener("removed", [&](Event&) { parent->removeChild(b); });
  parent->removeChildren();
  EXPECT_EQ(parent->numChildren(), 0);
}

TEST(DisplayTree, PropertiesByNameAndEnterFrame) {
  auto q = std::make_shared<Quad>(10, 10);
  EXPECT_TRUE(q->setProperty("x", 4));
  // Sets both axes, which is why the width below reads 10 * 2 = 20.
  EXPECT_TRUE(q->setProperty("scale", 2));
  EXPECT_TRUE(q->setProperty("alpha", 1.7));
  // An unknown name is reported by the return value, without throwing; reading one gives nullopt.
  EXPECT_FALSE(q->setProperty("colour", 1));
  EXPECT_EQ(q->getProperty("x"), 4.0);
  EXPECT_EQ(q->getProperty("width"), 20.0);
  EXPECT_EQ(q->getProperty("alpha"), 1.0);  // clamped
  EXPECT_EQ(q->getProperty("nothing"), std::nullopt);

  auto stage = Stage::create(10, 10);
  auto on = std::make_shared<Sprite>();
  auto off = std::make_shared<Sprite>();
  stage->addChild(on);
  double seen = 0;
  int offCalls = 0;
  on->addEventListener("enterFrame", [&](Event& e) { seen += e.dataAs<double>(); });
  off->addEventListener("enterFrame", [&](Event&) { ++offCalls; });
  stage->advanceTime(0.25);
  stage->advanceTime(0.25);
  // The event carries the seconds passed, so two steps of 0.25 add up to 0.5.
  EXPECT_DOUBLE_EQ(seen, 0.5);
  // This sprite was never added to the stage, and enterFrame reaches just what is on it.
  EXPECT_EQ(offCalls, 0);
}

// Makes a recording renderer current for each test and clears it afterwards, so no test inherits
// another's draws. The renderer is a member with an initializer and so exists before SetUp needs
// it.
class NullDrawing : public ::testing::Test {
 protected:
  void SetUp() override { Renderer::setCurrent(renderer); }
  void TearDown() override { Renderer::setCurrent(nullptr); }
  std::shared_ptr<NullRenderer> renderer = NullRenderer::create(100, 100);
};

TEST_F(NullDrawing, ConsecutiveQuadsOfOneTextureGoOutAsOneDraw) {
  auto stage = Stage::create(100, 100);
  auto tex = Texture::empty(8, 8);
  for (int i = 0; i < 3; ++i) stage->addChild(std::make_shared<Image>(tex));
  renderer->render(*stage);
  ASSERT_EQ(renderer->draws.size(), 1u);
  EXPECT_EQ(renderer->draws[0].quads, 3);

  // Splits the run of images. The order becomes image, plain quad, two images, erasing image,
  // giving four draws: a change of texture or blend mode starts a new one.
  stage->addChildAt(std::make_shared<Quad>(4, 4), 1);  // untextured in between
  auto erased = std::make_shared<Image>(tex);
  erased->blendMode = BlendMode::Erase;
  stage->addChild(erased);
  renderer->reset();
  renderer->render(*stage);
  ASSERT_EQ(renderer->draws.size(), 4u);
  // Texture 0 marks an untextured draw.
  EXPECT_EQ(renderer->draws[1].texture, 0u);
  EXPECT_EQ(renderer->draws[3].blendMode, BlendMode::Erase);
  // One for the render since reset(), which cleared the count of the earlier one.
  EXPECT_EQ(renderer->presents, 1);
}

// Areas are clipped to the 100 x 100 stage. At (90, 95) a 20 x 20 image shows 10 * 5 = 50 pixels.
// Turned an eighth, its half diagonal is 14.142, so from y 10 it rises 4.142 above the top; the
// corner cut off is a triangle with area 4.142 squared.
TEST_F(NullDrawing, FillCountsTheAreaOfEachQuadOnItsTarget) {
  struct Case {
    const char* what;
    float x, y, scale, rotation;
    double area;
  };
  const Case cases[] = {
      {"inside", 10, 10, 1, 0, 400},
      {"half off the left", -10, 10, 1, 0, 200},
      {"over a corner", 90, 95, 1, 0, 50},
      {"scaled past every edge", -10, -10, 10, 0, 10000},
      {"wholly off", 150, 10, 1, 0, 0},
      {"turned an eighth about its centre, a corner cut off by the top", 50, 10, 1, kPi / 4, 400 - 4.14214 * 4.14214},
  };
  auto tex = Texture::empty(20, 20);
  for (const Case& c : cases) {
    auto stage = Stage::create(100, 100);
    auto image = std::make_shared<Image>(tex);
    // The turned case pivots on the image's centre; the others keep the top left corner.
    image->pivotX = image->pivotY = c.rotation != 0 ? 10 : 0;
    image->x = c.x, image->y = c.y, image->rotation = c.rotation, image->setScale(c.scale);
    stage->addChild(image);
    // The counter keeps growing between cases, so each one is measured as a difference.
    const double before = renderer->filledPixels();
    renderer->render(*stage);
    EXPECT_NEAR(renderer->filledPixels() - before, c.area, 0.05) << c.what;
  }
  // A render texture's quads count against its own size.
  EXPECT_NEAR(RenderSupport::coveredArea({{{0, 0}, {300, 0}, {0, 300}, {300, 300}}}, 16, 8), 128, 1e-6);
}

// An upright dim band is applied by darkening the vertex colours of what lies below it, so it adds
// no fill. Turned, or inside a flattened sprite, it is drawn as an ordinary quad and pays for its
// full area.
TEST_F(NullDrawing, ADimQuadOnTheStageDarkensWhatLiesUnderItAndCostsNoFill) {
  struct Case {
    const char* what;
    float rotation;
    bool flattened;
    double bandFill;  // what the band itself costs
  };
  const Case cases[] = {
      {"upright", 0, false, 0},
      {"turned a quarter: drawn as a quad", kPi / 2, false, 100 * 50},
      {"in a flattened sprite: drawn as a quad", 0, true, 100 * 50},
  };
  auto tex = Texture::empty(20, 20);
  for (const Case& c : cases) {
    auto stage = Stage::create(100, 100);
    auto image = std::make_shared<Image>(tex);
    image->x = 10, image->y = 40;  // across the band's lower edge
    stage->addChild(image);
    auto popUp = std::make_shared<Sprite>();
    auto band = std::make_shared<DimQuad>(100, 50);
    // An alpha of 0.33 is 84 of 255, which leaves a white vertex at 255 - 84 = 171.
    band->alpha = 0.33f, band->rotation = c.rotation;
    // The quarter turn swings the band to x -50 to 0; moving it by 50 brings it wholly back on
    // stage, so its full 5000 pixels count.
    if (c.rotation == kPi / 2) band->x = 50;
    popUp->addChild(band);
    stage->addChild(popUp);
    // Flattened after the band is added, so that the frozen content includes it.
    if (c.flattened) popUp->flatten();
    renderer->reset();
    const double before = renderer->filledPixels();
    renderer->render(*stage);
    // The 400 is the 20 x 20 picture itself, present in each case.
    EXPECT_NEAR(renderer->filledPixels() - before, 400 + c.bandFill, 0.05) << c.what;
    if (c.bandFill > 0) continue;
    // The picture is cut at the band's edge: darkened (times 1 - 84 / 255) above it, as it was below.
    ASSERT_FALSE(renderer->draws.empty());
    int above = 0, below = 0;
    for (const Vertex& v : renderer->draws[0].vertices) {
      // Vertices on the edge belong to both the dark and the bright part, so their colour may be
      // either.
      if (v.y == 50) continue;
      EXPECT_EQ(v.r, v.y < 50 ? 171 : 255) << "at " << v.x << "," << v.y;
      ++(v.y < 50 ? above : below);
    }
    // Without these two counts the loop would also pass for a picture that was never cut.
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
  }
}

TEST_F(NullDrawing, VisibleAreasDrawOnlyThePartsOfUprightQuadsInsideThem) {
  auto tex = Texture::empty(40, 20);
  Image image(tex);
  image.x = 10;
  RenderState state;
  state.matrix = image.transformationMatrix();
  // The image covers x 10 to 50 and y 0 to 20, so the first area catches its left end and the
  // second its lower right; the gap between them must stay undrawn.
  const std::vector<Rectangle> areas{{0, 0, 20, 100}, {40, 10, 100, 100}};
  {
    // Lives just for this block, so it is gone before the recorded draws are read.
    RenderSupport support(*renderer);
    // Passed by address, so the vector is declared outside the block and outlives the support.
    support.setVisibleAreas(&areas);
    image.render(support, state);
  }
  // Two parts: x 10-20 with the texture's first quarter, and x 40-50, y 10-20 with its last quarter, lower half.
  ASSERT_EQ(renderer->draws.size(), 1u);
  const auto& v = renderer->draws[0].vertices;
  // Four vertices a part, in the order top left, top right, bottom left, bottom right; v[4] begins
  // the second part.
  ASSERT_EQ(v.size(), 8u);
  EXPECT_FLOAT_EQ(v[1].x, 20);
  EXPECT_FLOAT_EQ(v[4].x, 40);
  EXPECT_FLOAT_EQ(v[4].y, 10);
  EXPECT_FLOAT_EQ(v[7].x, 50);
  // The first part is 10 of 40 pixels wide, a quarter of the texture. The second starts 30 pixels
  // in, at three quarters. Comparing differences keeps the check independent of where the
  // texture's coordinates begin.
  const float quarter = v[1].u - v[0].u;
  EXPECT_GT(quarter, 0);
  EXPECT_NEAR(v[4].u - v[0].u, 3 * quarter, 1e-6);
  EXPECT_NEAR(v[7].u - v[0].u, 4 * quarter, 1e-6);
  EXPECT_NEAR(v[7].v - v[0].v, 2 * (v[4].v - v[0].v), 1e-6);
}

// Four separate reasons to skip a quad: not visible, alpha 0, a rotation that is not a number, and
// a scale that leaves no area.
TEST_F(NullDrawing, InvisibleTransparentAndNonNumericObjectsDrawNothing) {
  auto stage = Stage::create(100, 100);
  auto hidden = std::make_shared<Quad>(4, 4);
  hidden->visible = false;
  auto clear = std::make_shared<Quad>(4, 4);
  clear->alpha = 0;
  auto broken = std::make_shared<Quad>(4, 4);
  broken->rotation = std::nanf("");
  auto flat = std::make_shared<Quad>(4, 4);
  flat->scaleY = 0;
  for (auto& q : {hidden, clear, broken, flat}) stage->addChild(q);
  renderer->render(*stage);
  EXPECT_TRUE(renderer->draws.empty());
}

TEST_F(NullDrawing, QuadBatchFreezesWhatWasAddedAndSpriteFlattens) {
  auto tex = Texture::empty(10, 10);
  Image img(tex);
  img.x = 100, img.y = 50, img.setScale(2);
  auto batch = std::make_shared<QuadBatch>();
  batch->addImage(img);
  img.x = 0;  // too late: the batch keeps its copy
  // A temporary will do, since the batch copies what it is given.
  batch->addQuad(Quad(5, 5));
  EXPECT_EQ(batch->numQuads(), 2);
  // The textured image and the plain quad cannot share a draw.
  EXPECT_EQ(batch->numDrawRuns(), 2);
  // The image reaches 100 + 10 * 2 = 120 across and 50 + 10 * 2 = 70 down; the plain quad at the
  // origin sets the top left.
  expectRect(batch->getBounds(batch.get()), 0, 0, 120, 70);

  auto stage = Stage::create(200, 200);
  batch->x = 1;
  stage->addChild(batch);
  renderer->render(*stage);
  ASSERT_EQ(renderer->draws.size(), 2u);
  // The batch's own position still applies to the frozen quads: 100 + 1 = 101.
  EXPECT_FLOAT_EQ(renderer->draws[0].vertices[0].x, 101);
  EXPECT_FLOAT_EQ(renderer->draws[0].vertices[3].y, 70);

  batch->reset();
  EXPECT_EQ(batch->numQuads(), 0);

  auto sprite = std::make_shared<Sprite>();
  auto child = std::make_shared<Image>(tex);
  sprite->addChild(child);
  sprite->flatten();
  child->x = 50;  // not shown until unflatten
  stage->removeChildren();
  stage->addChild(sprite);
  renderer->reset();
  renderer->render(*stage);
  // Still 0, the position at the moment of flattening. Using at() turns a missing draw into a test
  // failure instead of an invalid read.
  EXPECT_FLOAT_EQ(renderer->draws.at(0).vertices[0].x, 0);
  sprite->unflatten();
  renderer->reset();
  renderer->render(*stage);
  EXPECT_FLOAT_EQ(renderer->draws.at(0).vertices[0].x, 50);
}

}  // namespace
