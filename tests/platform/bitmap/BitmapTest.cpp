/*
 * Writes known colours into small bitmaps and reads them back to pin down storage, clipping,
 * copying, noise, weighted merging and PNG output. Colours travel as 0xAARRGGBB numbers, while
 * data() shows the same pixels as bytes in R, G, B, A order. Each test builds its own bitmaps, so
 * none depends on another. The PNG tests decode the result with SDL_image, so the encoder is not
 * checked against itself.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "platform/bitmap/Bitmap.h"
#include "tests/support/UniqueTempFolder.h"

using namespace platform;

namespace {

TEST(Bitmap, StoresStraightRgbaRowMajor) {
  Bitmap bmp(3, 2);
  EXPECT_EQ(bmp.getPixel(0, 0), 0u);
  bmp.setPixel(2, 1, 0x80112233);
  // Row 1 of a bitmap 3 wide, column 2, four bytes a pixel: byte offset 20.
  const std::uint8_t* p = bmp.data() + (1 * 3 + 2) * 4;
  EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{0x11, 0x22, 0x33, 0x80}));
  EXPECT_EQ(bmp.getPixel(2, 1), 0x80112233u);
  bmp.setPixel(3, 0, 0xFFFFFFFF);  // outside: ignored
  // Reading outside the bitmap gives 0 and does not fail.
  EXPECT_EQ(bmp.getPixel(3, 0), 0u);
  // With transparency off, the fill's alpha of 0 is replaced by 0xFF.
  Bitmap opaque(1, 1, false, 0x00ABCDEF);
  EXPECT_EQ(opaque.getPixel(0, 0), 0xFFABCDEFu);
}

TEST(Bitmap, FillAndCopyClipToBothBitmaps) {
  Bitmap dst(4, 4, true, 0xFF000000);
  dst.fillRect({-2, -2, 4, 3}, 0xFFFF0000);  // covers (0,0)-(1,0)
  EXPECT_EQ(dst.getPixel(1, 0), 0xFFFF0000u);
  // These two neighbours, right of and below the clipped area, show that the part cut off does not
  // shift the rest.
  EXPECT_EQ(dst.getPixel(2, 0), 0xFF000000u);
  EXPECT_EQ(dst.getPixel(0, 1), 0xFF000000u);

  Bitmap src(3, 3);
  // Numbers the source pixels 1 to 9 in the blue channel, so a copied value tells its origin:
  // (0,0) is 1, (0,1) is 4.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) src.setPixel(x, y, 0xFF000000u | std::uint32_t(y * 3 + x + 1));
  // Source rect runs off src on the left; dest point runs off dst on the right.
  dst.copyPixels(src, {-1, 0, 3, 2}, {2.7f, 1}, false);
  // src x -1 is cut: src (0,0) lands on dst (3,1); (1,0) would be x 4, outside.
  EXPECT_EQ(dst.getPixel(3, 1), 0xFF000001u);
  // The destination x of 2.7 counts as 2, so the cut source column -1 belongs at x 2 and column 0
  // at x 3. Source (0,1), number 4, lands one row lower.
  EXPECT_EQ(dst.getPixel(3, 2), 0xFF000004u);
  // The place of the cut column stays black, and so does row 3, as the source rectangle is just
  // two rows high.
  EXPECT_EQ(dst.getPixel(2, 1), 0xFF000000u);
  EXPECT_EQ(dst.getPixel(3, 3), 0xFF000000u);
}

TEST(Bitmap, CopyWithoutMergeReplacesAlphaAndWithMergeComposites) {
  Bitmap dst(2, 1, true, 0xFF0000FF);  // opaque blue
  Bitmap src(2, 1, true, 0x80FF0000);  // half red
  src.setPixel(1, 0, 0x00FFFFFF);      // fully transparent
  // An independent copy, so the merge further down still starts from opaque blue.
  Bitmap replaced = dst;
  replaced.copyPixels(src, src.rect(), {0, 0});
  EXPECT_EQ(replaced.getPixel(0, 0), 0x80FF0000u);
  // Without merging, even the colour of a fully transparent pixel is carried over.
  EXPECT_EQ(replaced.getPixel(1, 0), 0x00FFFFFFu);
  dst.copyPixels(src, src.rect(), {0, 0}, true);
  // Red is 255 * 128 / 255 = 128 (0x80), and blue keeps 255 * 127 / 255 = 127 (0x7F).
  EXPECT_EQ(dst.getPixel(0, 0), 0xFF80007Fu);  // 128/255 red over blue
  EXPECT_EQ(dst.getPixel(1, 0), 0xFF0000FFu);  // untouched
}

TEST(Bitmap, AnOpaqueBitmapStaysOpaqueWhateverIsCopiedOrFilledIn) {
  Bitmap blank(3, 2);
  Bitmap black(3, 2, false);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(blank.getPixel(x, y), 0u);
      EXPECT_EQ(black.getPixel(x, y), 0xFF000000u);
    }
  Bitmap src(2, 2, true, 0x40123456);
  black.copyPixels(src, src.rect(), {1, 0});
  EXPECT_EQ(black.getPixel(0, 0), 0xFF000000u);
  // The source's alpha of 0x40 is dropped, not blended: the colour arrives at full strength with
  // alpha 0xFF.
  EXPECT_EQ(black.getPixel(1, 1), 0xFF123456u);
  EXPECT_EQ(black.getPixel(2, 0), 0xFF123456u);
  black.fillRect({0, 0, 2, 2}, 0x00ABCDEF);
  EXPECT_EQ(black.getPixel(1, 1), 0xFFABCDEFu);
  EXPECT_EQ(black.getPixel(2, 1), 0xFF123456u);
}

TEST(Bitmap, CopyWithinOneBitmapMayOverlap) {
  Bitmap bmp(4, 1);
  for (int x = 0; x < 4; ++x) bmp.setPixel(x, 0, 0xFF000000u | std::uint32_t(x));
  // A plain left-to-right copy would read pixels it had just overwritten and spread value 0 across
  // the row. The result must be 0, 1, 2, as if the source had been read beforehand.
  bmp.copyPixels(bmp, {0, 0, 3, 1}, {1, 0});
  EXPECT_EQ(bmp.getPixel(1, 0), 0xFF000000u);
  EXPECT_EQ(bmp.getPixel(2, 0), 0xFF000001u);
  EXPECT_EQ(bmp.getPixel(3, 0), 0xFF000002u);
}

TEST(Bitmap, GreyNoiseIsOpaqueGreyAndRepeatableBySeed) {
  Bitmap a(64, 64), b(64, 64), c(64, 64);
  // The final true asks for grey: one random level shared by red, green and blue. Alpha is not
  // among the channels and stays opaque.
  a.noise(12345, 0, 255, BitmapChannel::RED | BitmapChannel::GREEN | BitmapChannel::BLUE, true);
  b.noise(12345, 0, 255, BitmapChannel::RED | BitmapChannel::GREEN | BitmapChannel::BLUE, true);
  c.noise(54321, 0, 255, BitmapChannel::RED | BitmapChannel::GREEN | BitmapChannel::BLUE, true);
  EXPECT_EQ(std::vector<std::uint8_t>(a.data(), a.data() + a.byteSize()),
            std::vector<std::uint8_t>(b.data(), b.data() + b.byteSize()));
  EXPECT_NE(std::vector<std::uint8_t>(a.data(), a.data() + a.byteSize()),
            std::vector<std::uint8_t>(c.data(), c.data() + c.byteSize()));
  std::set<int> levels;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      std::uint32_t p = a.getPixel(x, y);
      // Assertions that stop at the first bad pixel, since one fault could otherwise report 4096
      // times.
      ASSERT_EQ(p >> 24, 0xFFu);
      ASSERT_EQ((p >> 16) & 0xFF, p & 0xFF);
      ASSERT_EQ((p >> 8) & 0xFF, p & 0xFF);
      levels.insert(int(p & 0xFF));
    }
  EXPECT_GT(levels.size(), 200u);  // spread over the whole range
}

TEST(Bitmap, ColourNoiseKeepsToItsChannelsAndRange) {
  Bitmap bmp(16, 16);
  // Without the grey flag each chosen channel gets its own value; red and blue are left out and
  // must read 0. Both ends of the range are allowed.
  bmp.noise(7, 100, 120, BitmapChannel::GREEN | BitmapChannel::ALPHA);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      std::uint32_t p = bmp.getPixel(x, y);
      EXPECT_EQ((p >> 16) & 0xFF, 0u);
      EXPECT_EQ(p & 0xFF, 0u);
      for (unsigned v : {(p >> 8) & 0xFF, p >> 24}) {
        EXPECT_GE(v, 100u);
        EXPECT_LE(v, 120u);
      }
    }
}

TEST(Bitmap, MergeWeighsEachChannel) {
  // The grain of level textures: colour = (240 * capture + 16 * noise) / 256, alpha kept.
  struct Case {
    // The four weights are out of 256, one per channel: result = (dest * (256 - weight) + src *
    // weight) / 256, rounded down. In the third case red takes the source whole (255), green keeps
    // 0, and blue gets 255 * 128 / 256 = 127.
    std::uint32_t dest, src;
    unsigned r, g, b, a;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {0xFFC86432, 0xFF0A0A0A, 16, 16, 16, 0, 0xFFBC5E2F},  // 200,100,50 with 10: 188,94,47
      {0x80FFFFFF, 0xFF000000, 16, 16, 16, 0, 0x80EFEFEF},  // alpha unchanged
      {0x00000000, 0xFFFFFFFF, 256, 0, 128, 256, 0xFFFF007F},
      {0x40102030, 0xC0504030, 0, 0, 0, 0, 0x40102030},
  };
  for (const auto& c : cases) {
    Bitmap dst(1, 1, true, c.dest), src(1, 1, true, c.src);
    dst.merge(src, src.rect(), {0, 0}, c.r, c.g, c.b, c.a);
    EXPECT_EQ(dst.getPixel(0, 0), c.expected) << std::hex << c.dest << " " << c.src;
  }
}

TEST(Bitmap, PngRoundTrip) {
  Bitmap bmp(5, 3);
  // Varied pixels, so that a swapped channel or row would show in the comparison.
  bmp.noise(99, 0, 255, 15);
  std::vector<std::uint8_t> png = bmp.encodePngToMemory();
  ASSERT_GT(png.size(), 8u);
  // A PNG signature is eight bytes long, with the letters PNG from the second byte on.
  EXPECT_EQ(png[1], 'P');

  testing_support::UniqueTempFolder folder("moravels-bitmap");
  auto path = folder / "roundtrip.png";
  bmp.encodePng(path.string());
  // The first pass decodes the memory buffer, the second the written file; both must yield the
  // same pixels.
  for (int pass = 0; pass < 2; ++pass) {
    SDL_Surface* loaded =
        pass == 0 ? IMG_Load_RW(SDL_RWFromConstMem(png.data(), int(png.size())), 1) : IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 means R, G, B, A in memory on either byte order, which matches data().
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, 5);
    ASSERT_EQ(rgba->h, 3);
    for (int y = 0; y < 3; ++y) {
      // SDL may pad its rows, so they are stepped by pitch; the bitmap's rows are packed at 5 * 4
      // = 20 bytes.
      const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
      EXPECT_EQ(std::vector<std::uint8_t>(row, row + 20),
                std::vector<std::uint8_t>(bmp.data() + y * 20, bmp.data() + y * 20 + 20));
    }
    SDL_FreeSurface(rgba);
  }
}

TEST(Bitmap, PngWriteFailureNamesTheFile) {
  Bitmap bmp(2, 2);
  try {
    bmp.encodePng("/nonexistent-folder/shot.png");
    FAIL() << "wrote into a missing folder";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/shot.png"), std::string::npos);
  }
  // An empty bitmap has nothing to encode and must throw, whatever the path.
  EXPECT_THROW(Bitmap().encodePng("empty.png"), std::runtime_error);
}

}  // namespace
