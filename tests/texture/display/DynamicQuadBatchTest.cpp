// The rebuildable quad batch.
#include <gtest/gtest.h>

#include "../TextureTestSupport.h"
#include "display/DynamicQuadBatch.h"
#include "platform/display/Texture.h"

using namespace moravels;

namespace {

class DynamicQuadBatchTest : public moravels::testing::NullRendererTest {
 protected:
  // The base set-up runs before the texture is created, so Texture::empty already finds the
  // environment that the base prepares.
  void SetUp() override {
    NullRendererTest::SetUp();
    texture = platform::Texture::empty(10, 10);
  }
  // All images share the 10 x 10 texture, so an image covers 10 times its scale on each side,
  // starting at x, y.
  std::shared_ptr<platform::Image> image(float x = 0, float y = 0, float scale = 1) {
    auto i = std::make_shared<platform::Image>(texture);
    i->x = x;
    i->y = y;
    i->setScale(scale);
    return i;
  }
  std::shared_ptr<platform::Texture> texture;
};

}  // namespace

// The sprite's position is added to the image's and the two scales are multiplied. In the last
// case 0.5 times 3 gives 1.5, so the quad covers 15 x 15 at (4, 6). The image object itself is
// changed by addSprite, which is why the test reads the results from it.
TEST_F(DynamicQuadBatchTest, AddSpriteFoldsTheSpriteIntoItsImages) {
  struct Case {
    float spriteX, spriteY, spriteScale, imageX, imageY, imageScale;
    float x, y, scale;
  } cases[] = {
      {100, 50, 2, 0, 0, 1, 100, 50, 2},
      {100, 0, 2, 10, 0, 1, 110, 0, 2},  // the image's own offset is not scaled
      {0, 0, 0.5f, 4, 6, 3, 4, 6, 1.5f},
  };
  for (const auto& c : cases) {
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->x = c.spriteX;
    sprite->y = c.spriteY;
    sprite->setScale(c.spriteScale);
    auto i = image(c.imageX, c.imageY, c.imageScale);
    sprite->addChild(i);
    DynamicQuadBatch batch;
    batch.addSprite(sprite);
    EXPECT_EQ(i->x, c.x);
    EXPECT_EQ(i->y, c.y);
    EXPECT_EQ(i->scaleX, c.scale);
    EXPECT_EQ(i->scaleY, c.scale);
    ASSERT_EQ(batch.numQuads(), 1);
    EXPECT_EQ(batch.getBounds(&batch), (platform::Rectangle{c.x, c.y, 10 * c.scale, 10 * c.scale}));
  }
}

TEST_F(DynamicQuadBatchTest, RemovalsRebuildImagesThenBatches) {
  DynamicQuadBatch batch;
  auto other = std::make_shared<platform::QuadBatch>();
  // This far-off quad makes it visible in the bounds whether the added batch survives a rebuild.
  other->addImage(*image(500, 500));
  batch.addQuadBatch(other);
  std::vector<std::shared_ptr<platform::Image>> images;
  for (int i = 0; i < 5; ++i) {
    images.push_back(image(float(i * 20)));
    batch.addImage(images.back());
  }
  EXPECT_EQ(batch.numQuads(), 6);

  batch.removeImageAt(5);  // past the end: nothing
  EXPECT_EQ(batch.images().size(), 5u);
  EXPECT_EQ(batch.numQuads(), 6);

  batch.removeImageAt(0);
  ASSERT_EQ(batch.images().size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(batch.images()[i], images[i + 1]);
  EXPECT_FALSE(images[0]->isDisposed());  // forgotten, not released
  EXPECT_EQ(batch.numQuads(), 5);
  // The remaining images span x 20 to 90 and the other batch ends at (510, 510), hence 490 x 510
  // from (20, 0).
  EXPECT_EQ(batch.getBounds(&batch), (platform::Rectangle{20, 0, 490, 510}));

  // Only index 0 exists, so this call must change nothing; the next one removes the batch and
  // leaves the four image quads.
  batch.removeQuadBatchAt(1);
  EXPECT_EQ(batch.quadBatches().size(), 1u);
  batch.removeQuadBatchAt(0);
  EXPECT_EQ(batch.numQuads(), 4);
  EXPECT_EQ(batch.getBounds(&batch), (platform::Rectangle{20, 0, 70, 10}));
}

TEST_F(DynamicQuadBatchTest, RefreshShowsImagesAsTheyAreNow) {
  DynamicQuadBatch batch;
  auto i = image();
  batch.addImage(i);
  i->x = 40;
  // The batch keeps the quad as it was when the image was added. Moving the image has no effect
  // until refreshAllChildren reads it again.
  EXPECT_EQ(batch.getBounds(&batch).x, 0);
  batch.refreshAllChildren();
  EXPECT_EQ(batch.getBounds(&batch).x, 40);
}

TEST_F(DynamicQuadBatchTest, ResetReleasesTheImagesButNotTheBatches) {
  DynamicQuadBatch batch;
  auto i = image();
  auto other = std::make_shared<platform::QuadBatch>();
  batch.addImage(i);
  batch.addQuadBatch(other);
  batch.reset();
  EXPECT_TRUE(i->isDisposed());
  EXPECT_FALSE(other->isDisposed());
  // A refresh rebuilds from the kept images, so a count of 0 shows that reset has also emptied
  // that list and no disposed image is drawn again.
  batch.refreshAllChildren();
  EXPECT_EQ(batch.numQuads(), 0);
  EXPECT_TRUE(batch.images().empty());
  // The tile map ends a layer with dispose, then reset.
  batch.addImage(image());
  batch.dispose();
  batch.reset();
  EXPECT_EQ(batch.numQuads(), 0);
}
