// Textures, views, atlases and render textures on the null back end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Image.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Pixels.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextureAtlas.h"
#include "tests/support/UniqueTempFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Checks textures, views, atlases and render textures against a renderer that records what it is
// asked to do, so results are read from counters, draw records and vertices. The fixture makes its
// renderer current before the test body and clears it afterwards, because textures cannot be
// created without a current renderer. Each test gets its own renderer with fresh counters, while
// GpuTexture::liveCount() is static and is therefore compared with a value taken at the start. The
// premultiply test needs no renderer and stays outside the fixture.
class Textures : public ::testing::Test {
 protected:
  void SetUp() override { Renderer::setCurrent(renderer); }
  void TearDown() override { Renderer::setCurrent(nullptr); }
  std::shared_ptr<NullRenderer> renderer = NullRenderer::create(100, 100);
};

TEST(Pixels, PremultiplyMatchesTheFormulaWhateverTheRunsOfAlpha) {
  // Runs of opaque and empty pixels of every length around the 8-pixel blocks,
  // with partly transparent pixels between them and a ragged end.
  std::vector<std::uint8_t> in;
  // The first channel steps by 37 and wraps at 256 (i = 7 gives 270, stored as 14), so
  // neighbouring pixels differ and a result written to the wrong pixel shows up.
  auto add = [&](int count, std::uint8_t alpha) {
    for (int i = 0; i < count; ++i) in.insert(in.end(), {std::uint8_t(37 * i + 11), 200, 99, alpha});
  };
  // Each round adds 3 * run + 1 pixels, 138 in all: seventeen blocks of 8 and two left over for
  // the ragged end.
  for (int run : {1, 7, 8, 9, 16, 3}) {
    add(run, 255);
    add(run, 0);
    add(1, 128);
    add(run, 1);
  }
  const std::size_t count = in.size() / 4;
  // The filler is not zero, so a pixel that was never written cannot pass for the zeros expected
  // under alpha 0.
  std::vector<std::uint8_t> out(in.size(), 0xEE);
  pixels::premultiply(in.data(), out.data(), count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned a = in[i * 4 + 3];
    // Adding 127 before the division rounds to the nearest value: 99 at alpha 128 is 49.69 and
    // must give 50, where plain truncation would give 49.
    for (int c = 0; c < 3; ++c)
      ASSERT_EQ(out[i * 4 + c], (in[i * 4 + c] * a + 127) / 255) << "pixel " << i << " channel " << c;
    ASSERT_EQ(out[i * 4 + 3], a) << "pixel " << i;
  }
}

TEST_F(Textures, EveryGpuTextureIsReleasedExactlyOnce) {
  int liveBefore = GpuTexture::liveCount();
  {
    auto fromBitmap = Texture::fromBitmap(Bitmap(8, 4));
    auto spacer = Texture::empty(2, 2);
    auto canvas = RenderTexture::create(16, 16);
    auto view = std::make_shared<SubTexture>(fromBitmap, Rectangle{0, 0, 4, 4});
    EXPECT_EQ(renderer->texturesCreated, 3);  // views make none
    EXPECT_EQ(GpuTexture::liveCount(), liveBefore + 3);

    fromBitmap->dispose();
    // A repeated dispose must not release again; the count below stays at 1.
    fromBitmap->dispose();
    view->dispose();  // a view that does not own its parent releases nothing
    EXPECT_EQ(renderer->texturesReleased(), 1);
    EXPECT_TRUE(view->isDisposed());
    EXPECT_EQ(view->gpuTexture(), nullptr);

    // The last argument makes this view own its parent, so disposing the view releases the
    // spacer's GPU texture as well.
    auto owning = std::make_shared<SubTexture>(spacer, Rectangle{0, 0, 1, 1}, std::nullopt, false, true);
    owning->dispose();
    EXPECT_EQ(renderer->texturesReleased(), 2);

    // Disposing the atlas releases the canvas it was given, even though `canvas` and `cut` are
    // still held here, and its names no longer resolve.
    TextureAtlas atlas(canvas);
    atlas.addRegion("a", {0, 0, 4, 4});
    auto cut = atlas.getTexture("a");
    atlas.dispose();
    EXPECT_EQ(renderer->texturesReleased(), 3);
    EXPECT_EQ(atlas.getTexture("a"), nullptr);
  }
  // Nothing more when the objects go.
  EXPECT_EQ(renderer->texturesReleased(), 3);
  EXPECT_EQ(GpuTexture::liveCount(), liveBefore);

  // A texture that outlives its renderer is still counted when it goes.
  auto survivor = Texture::empty(1, 1);
  // This second owner keeps the renderer readable after the fixture lets go of it. Four textures
  // were created and three released, so the survivor is the one still live.
  auto gone = renderer;
  Renderer::setCurrent(nullptr);
  renderer.reset();
  EXPECT_EQ(gone->liveTextures(), 1);
  survivor.reset();
  EXPECT_EQ(gone->liveTextures(), 0);
  renderer = gone;
}

TEST_F(Textures, AtlasRegionsAreStoredInPlace) {
  TextureAtlas atlas(Texture::empty(64, 64));
  atlas.addRegion("walk_0002", {10, 0, 10, 10});
  atlas.addRegion("walk_0001", {0, 0, 10, 10});
  // The frame is given relative to the region: its negative origin puts the 30 x 30 picture 2 px
  // in and 3 px down inside a 40 x 35 box.
  atlas.addRegion("jump", {20, 20, 30, 30}, Rectangle{-2, -3, 40, 35});
  // Names come back sorted, not in the order added, so numbered animation frames play in sequence.
  EXPECT_EQ(atlas.getNames("walk"), (std::vector<std::string>{"walk_0001", "walk_0002"}));
  auto walks = atlas.getTextures("walk");
  ASSERT_EQ(walks.size(), 2u);
  EXPECT_FLOAT_EQ(walks[0]->region().x, 0);
  EXPECT_EQ(atlas.getNames().size(), 3u);

  // Points at the atlas's own rectangle, so edits through it change what later getTexture calls
  // cut.
  Rectangle* jump = atlas.getRegion("jump");
  ASSERT_NE(jump, nullptr);
  auto before = atlas.getTexture("jump");
  // A texture cut earlier keeps its region of 30; the next one starts at 20 + 2 = 22 and is 30 - 4
  // = 26 wide.
  jump->x += 2, jump->y += 2, jump->width -= 4, jump->height -= 4;  // narrowed in place
  auto after = atlas.getTexture("jump");
  EXPECT_FLOAT_EQ(before->nativeWidth(), 30);
  EXPECT_FLOAT_EQ(after->nativeWidth(), 26);
  EXPECT_FLOAT_EQ(after->region().x, 22);
  EXPECT_FLOAT_EQ(after->width(), 40);  // the frame decides the shown size

  atlas.addRegion("jump", {0, 0, 5, 5});  // replaced: the same stored rectangle
  EXPECT_EQ(atlas.getRegion("jump"), jump);
  EXPECT_FLOAT_EQ(jump->width, 5);
  // Adding the region again without a frame drops the old frame too.
  EXPECT_EQ(atlas.getFrame("jump"), nullptr);
  atlas.removeRegion("jump");
  EXPECT_EQ(atlas.getRegion("jump"), nullptr);
  EXPECT_EQ(atlas.getTexture("nothing"), nullptr);
}

TEST_F(Textures, ViewsMapOntoTheirRoot) {
  auto root = Texture::empty(100, 50);
  auto page = std::make_shared<SubTexture>(root, Rectangle{50, 10, 40, 40});
  // Offsets of nested views add up: x is 50 + 10 = 60 and y is 10 + 20 = 30, both in pixels of the
  // root.
  auto inner = std::make_shared<SubTexture>(page, Rectangle{10, 20, 20, 10});
  EXPECT_EQ(inner->root(), root);
  Rectangle r = inner->region();
  EXPECT_NEAR(r.x, 60, 1e-4);
  EXPECT_NEAR(r.y, 30, 1e-4);
  EXPECT_NEAR(r.width, 20, 1e-4);
  EXPECT_NEAR(r.height, 10, 1e-4);
  // The far corner of the view is (80, 40) in the root, which is 80 / 100 and 40 / 50 as texture
  // coordinates.
  Point uv = inner->rootTexCoords(1, 1);
  EXPECT_FLOAT_EQ(uv.x, 0.8f);
  EXPECT_FLOAT_EQ(uv.y, 0.8f);

  // Turned a quarter clockwise in the root: 10 wide, 20 high as a view.
  auto turned = std::make_shared<SubTexture>(root, Rectangle{0, 0, 20, 10}, std::nullopt, true);
  EXPECT_FLOAT_EQ(turned->width(), 10);
  EXPECT_FLOAT_EQ(turned->height(), 20);
  Point topLeft = turned->rootTexCoords(0, 0);  // lies at the region's top-right
  EXPECT_FLOAT_EQ(topLeft.x, 0.2f);
  EXPECT_FLOAT_EQ(topLeft.y, 0);
  // Going down the turned view means going left in the root, from x = 20 to x = 0 on the same top
  // edge.
  Point bottomLeft = turned->rootTexCoords(0, 1);
  EXPECT_FLOAT_EQ(bottomLeft.x, 0);
  EXPECT_FLOAT_EQ(bottomLeft.y, 0);

  EXPECT_THROW(SubTexture(nullptr, {0, 0, 1, 1}), TextureError);
}

TEST_F(Textures, TrimmedTexturesDrawInsideTheirFrame) {
  auto root = Texture::empty(64, 64);
  // A 10 x 10 picture trimmed from a 20 x 16 box, 4 px in from its left and 3 from its top.
  auto trimmed = std::make_shared<SubTexture>(root, Rectangle{0, 0, 10, 10}, Rectangle{-4, -3, 20, 16});
  auto stage = Stage::create(100, 100);
  auto img = std::make_shared<Image>(trimmed);
  img->x = 100;
  img->scaleX = 2;
  stage->addChild(img);
  // The size comes from the frame, not the trimmed region: 20 * 2 = 40 wide and 16 high.
  EXPECT_FLOAT_EQ(img->width(), 40);
  EXPECT_FLOAT_EQ(img->height(), 16);
  renderer->render(*stage);
  ASSERT_EQ(renderer->draws.size(), 1u);
  const auto& v = renderer->draws[0].vertices;
  // Vertices cover only the trimmed picture. The left edge is 100 + 4 * 2 = 108 and the right edge
  // 100 + (4 + 10) * 2 = 128, so the trim offset is scaled with the image.
  EXPECT_FLOAT_EQ(v[0].x, 108);
  EXPECT_FLOAT_EQ(v[0].y, 3);
  EXPECT_FLOAT_EQ(v[3].x, 128);
  EXPECT_FLOAT_EQ(v[3].y, 13);
  EXPECT_FLOAT_EQ(v[3].u, 10.0f / 64);

  img->setTexture(root);  // the size stays until readjusted
  EXPECT_FLOAT_EQ(img->width(), 40);
  // Takes the new texture's size but keeps the scale: 64 * 2 = 128.
  img->readjustSize();
  EXPECT_FLOAT_EQ(img->width(), 128);
}

TEST_F(Textures, RenderTexturesRecordTheirDrawsAndBundles) {
  auto canvas = RenderTexture::create(32, 32);
  Quad a(4, 4), b(4, 4);
  b.x = 10;
  // Drawn one by one, the quads make a record each, aimed at the canvas's GPU texture; neither has
  // to be on a stage.
  canvas->draw(a);
  canvas->draw(b, std::nullopt, 1, BlendMode::Erase);
  ASSERT_EQ(renderer->draws.size(), 2u);
  EXPECT_EQ(renderer->draws[0].target, canvas->gpuTexture()->id());
  EXPECT_EQ(renderer->draws[1].blendMode, BlendMode::Erase);
  EXPECT_EQ(renderer->renderTarget(), nullptr);  // the screen again afterwards

  // Clears the two records above so that the bundle is counted alone.
  renderer->reset();
  // Inside a bundle, draws that share their state are gathered, so five quads arrive as one
  // record.
  canvas->drawBundled([&] {
    for (int i = 0; i < 5; ++i) canvas->draw(a);
  });
  EXPECT_EQ(renderer->draws.size(), 1u);
  EXPECT_EQ(renderer->draws[0].quads, 5);

  canvas->clear(0xFF0000, 1);
  EXPECT_EQ(renderer->clears, 1);
  Bitmap pixels = canvas->readPixels();
  EXPECT_EQ(pixels.width(), 32);
}

TEST_F(Textures, FilesAndBitmapsGiveClearErrors) {
  testing_support::UniqueTempFolder folder("moravels-display-textures");
  const fs::path& dir = folder.path();
  Bitmap picture(3, 2, true, 0xFF112233);
  picture.encodePng((dir / "ok.png").string());
  auto tex = Texture::fromFile((dir / "ok.png").string());
  EXPECT_FLOAT_EQ(tex->width(), 3);
  EXPECT_FLOAT_EQ(tex->height(), 2);

  // EXPECT_THROW could not look at the message, which has to name the file so that a user can find
  // it.
  try {
    Texture::fromFile((dir / "missing.png").string());
    FAIL() << "no error for a missing file";
  } catch (const TextureError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.png"), std::string::npos);
  }
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // file is loaded.
  std::ofstream(dir / "junk.png") << "not a picture";
  try {
    Texture::fromFile((dir / "junk.png").string());
    FAIL() << "no error for a damaged file";
  } catch (const TextureError& e) {
    EXPECT_NE(std::string(e.what()).find("junk.png"), std::string::npos);
  }
  EXPECT_THROW(Texture::fromBitmap(Bitmap()), TextureError);
  EXPECT_THROW(tex->updateRegion(Bitmap(5, 5), {0, 0, 1, 1}), TextureError);
  tex->updateRegion(picture, {0, 0, 2, 1});
  // Neither loading the file nor the refused update counts as an upload; only the valid region
  // does.
  EXPECT_EQ(renderer->uploads, 1);

  Renderer::setCurrent(nullptr);
  EXPECT_THROW(Texture::empty(1, 1), TextureError);
}

}  // namespace
