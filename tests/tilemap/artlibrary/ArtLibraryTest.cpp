/*
 * Builds small level folders in a temporary directory and checks how ArtLibrary turns them into
 * clips, what it keeps and how it reports bad input. The fixture writes one good level and tests
 * add more, which has to happen before the library is first asked, because its index of levels is
 * read once. The filesRead counter is the common measure: its changes show what was kept, dropped
 * or put off. The last test needs no folder and draws a single piece straight into a bitmap.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/movie/ArtLibrary.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder tree, removed again at the end. The good level holds one art
// piece with a picture and one marker without.
class ArtLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    root = fs::temp_directory_path() / ("artlib_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left files under the same name, and extra level folders
    // would change what the index finds.
    fs::remove_all(root);
    fs::create_directories(root / "levels/LevelsAssets/Good");
    Bitmap picture(4, 2, true, 0xFF00FF00);
    // One red corner in a green picture lets a later test tell the decoded pixel (0, 0) from the
    // rest.
    picture.setPixel(0, 0, 0xFFFF0000);
    picture.encodePng((root / "levels/LevelsAssets/Good/rock.png").string());
    write("Good", R"({"groups": [{"name": "terrain", "pieces": [
      {"className": "Rock", "kind": "art", "bounds": [0, 0, 4, 2], "transform": [1, 0, 0, 1, 0, 0], "image": "rock.png"},
      {"className": "GurdokMarker", "kind": "marker", "bounds": [0, 0, 20, 20], "transform": [1, 0, 0, 1, 40, 0]}]}]})");
  }
  void TearDown() override { fs::remove_all(root); }

  void write(const std::string& level, const std::string& json) {
    fs::create_directories(root / "levels/LevelsAssets" / level);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // library can read the complete file straight after.
    std::ofstream(root / "levels/LevelsAssets" / level / "art.json") << json;
  }

  fs::path root;
};

TEST_F(ArtLibraryTest, ReadsGroupsAndPiecesOnceAndKeepsThem) {
  ArtLibrary library{ApplicationFolder(root)};
  auto clip = library.clip("Good");
  ASSERT_EQ(clip->groups.size(), 1u);
  const auto& pieces = clip->groups[0].pieces;
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_TRUE(pieces[0].isArt);
  EXPECT_EQ(pieces[0].picture->width(), 4);
  EXPECT_FALSE(pieces[1].isArt);
  EXPECT_EQ(pieces[1].transform.tx, 40);
  const int reads = library.filesRead();
  EXPECT_EQ(reads, 3);  // index, art.json, one picture
  // The same pointer comes back and the counter stands still, so the second request is answered
  // from memory.
  EXPECT_EQ(library.clip("Good"), clip);
  EXPECT_EQ(library.filesRead(), reads);
}

TEST_F(ArtLibraryTest, OnlyTheLatestLevelIsKept) {
  fs::create_directories(root / "levels/LevelsAssets/Other");
  fs::copy_file(root / "levels/LevelsAssets/Good/art.json", root / "levels/LevelsAssets/Other/art.json");
  fs::copy_file(root / "levels/LevelsAssets/Good/rock.png", root / "levels/LevelsAssets/Other/rock.png");
  ArtLibrary library{ApplicationFolder(root)};
  // Weak pointers are needed here: a shared one would itself keep the clip alive, and expired
  // could not show that the library let go of it.
  std::weak_ptr<const ArtClip> good = library.clip("Good");
  const int reads = library.filesRead();
  std::weak_ptr<const ArtClip> other = library.clip("Other");
  // Another level's art frees the first one's pictures; the level in play stays.
  EXPECT_TRUE(good.expired());
  EXPECT_EQ(library.clip("Other"), other.lock());
  // The first level costs 3 reads, index included, and the second costs 2 because the index is
  // already known: 2 * 3 - 1 = 5.
  EXPECT_EQ(library.filesRead(), 2 * reads - 1);
  library.clip("Good");
  // Going back to the first level reads its two files again, since its clip was dropped: 3 * 3 - 2
  // = 7.
  EXPECT_EQ(library.filesRead(), 3 * reads - 2);
}

TEST_F(ArtLibraryTest, BadArtIsReportedWithTheFile) {
  // Each case is one level folder, with the file the message must name and a part of its wording.
  // The blamed file varies: a missing picture is reported under its own name, a bad path under the
  // art.json that holds it. "Escape" points at a picture that exists, so its error comes from the
  // path. "NotPng" uses its own art.json as the image, a file sure to be present. The scale 3e38
  // still fits a float, so it is the range check that refuses it.
  struct Case {
    const char* level;
    std::string json;
    const char* file;
    const char* problem;
  } cases[] = {
      {"Json", "{groups", "Json/art.json", "not valid JSON"},
      {"NoGroups", "{}", "NoGroups/art.json", "groups"},
      {"Escape",
       R"({"groups":[{"pieces":[{"className":"A","kind":"art","bounds":[0,0,1,1],"transform":[1,0,0,1,0,0],"image":"../Good/rock.png"}]}]})",
       "Escape/art.json", "leaves"},
      {"Absolute",
       R"({"groups":[{"pieces":[{"className":"A","kind":"art","bounds":[0,0,1,1],"transform":[1,0,0,1,0,0],"image":"/etc/passwd"}]}]})",
       "Absolute/art.json", "leaves"},
      {"NoImage",
       R"({"groups":[{"pieces":[{"className":"A","kind":"art","bounds":[0,0,1,1],"transform":[1,0,0,1,0,0],"image":"none.png"}]}]})",
       "NoImage/none.png", "cannot be read"},
      {"NotPng",
       R"({"groups":[{"pieces":[{"className":"A","kind":"art","bounds":[0,0,1,1],"transform":[1,0,0,1,0,0],"image":"art.json"}]}]})",
       "NotPng/art.json", "not a readable PNG"},
      {"Kind",
       R"({"groups":[{"pieces":[{"className":"A","kind":"clip","bounds":[0,0,1,1],"transform":[1,0,0,1,0,0]}]}]})",
       "Kind/art.json", "kind"},
      {"Bounds",
       R"({"groups":[{"pieces":[{"className":"A","kind":"marker","bounds":[0,0,1],"transform":[1,0,0,1,0,0]}]}]})",
       "Bounds/art.json", "bounds"},
      {"HugeBounds",
       R"({"groups":[{"pieces":[{"className":"A","kind":"marker","bounds":[0,0,1e300,1],"transform":[1,0,0,1,0,0]}]}]})",
       "HugeBounds/art.json", "group 0 piece 0 bounds value 1e+300 is out of range (at most 1048576 either way)"},
      {"HugeShift",
       R"({"groups":[{"pieces":[{"className":"A","kind":"marker","bounds":[0,0,1,1],"transform":[1,0,0,1,-2147483648,0]}]}]})",
       "HugeShift/art.json", "transform value -2147483648 is out of range"},
      {"HugeScale",
       R"({"groups":[{"pieces":[{"className":"A","kind":"marker","scaleX":3e38,"bounds":[0,0,1,1],"transform":[1,0,0,1,0,0]}]}]})",
       "HugeScale/art.json", "scaleX 3e+38 is out of range"},
      {"Deep", "{\"groups\":" + std::string(1000, '[') + std::string(1000, ']') + "}", "Deep/art.json",
       "nested deeper than 64 levels"},
  };
  // All levels are written before the library exists, so its single reading of the index includes
  // them.
  for (const Case& c : cases) write(c.level, c.json);
  ArtLibrary library{ApplicationFolder(root)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    try {
      library.clip(c.level);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const ArtLibraryError& e) {
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(library.clip("Missing"), ArtLibraryError);
  EXPECT_THROW(library.clip("../levels"), ArtLibraryError);
  // Where clip throws for an unknown level, tryClip answers null.
  EXPECT_EQ(library.tryClip("Missing"), nullptr);
}

TEST_F(ArtLibraryTest, PicturesLeftForLaterAreReadOnFirstUse) {
  // Two groups show the same picture; the third names a file that is no PNG.
  write("Lazy", R"({"groups": [
    {"pieces": [{"className": "A", "kind": "art", "bounds": [0, 0, 4, 2], "transform": [1, 0, 0, 1, 0, 0], "image": "rock.png"}]},
    {"pieces": [{"className": "B", "kind": "art", "bounds": [0, 0, 4, 2], "transform": [1, 0, 0, 1, 0, 0], "image": "rock.png"}]},
    {"pieces": [{"className": "C", "kind": "art", "bounds": [0, 0, 1, 1], "transform": [1, 0, 0, 1, 0, 0], "image": "art.json"}]}]})");
  fs::copy_file(root / "levels/LevelsAssets/Good/rock.png", root / "levels/LevelsAssets/Lazy/rock.png");

  ArtLibrary library{ApplicationFolder(root)};
  std::shared_ptr<const ArtClip> clip = library.clip("Lazy", ArtLibrary::Pictures::OnUse);
  const int reads = library.filesRead();
  EXPECT_EQ(reads, 2);  // index, art.json
  // Reading the field directly loads nothing, so it is still null here; going through piece or
  // group is what brings the picture in. This check must come before the next one, which fills it.
  EXPECT_EQ(clip->groups[0].pieces[0].picture, nullptr);
  EXPECT_EQ(clip->piece(0, 0).picture->getPixel(0, 0), 0xFFFF0000u);
  // Both pieces name the same file and end up sharing one bitmap, so the two accesses cost a
  // single extra read.
  EXPECT_EQ(clip->group(1).pieces[0].picture, clip->groups[0].pieces[0].picture);
  EXPECT_EQ(library.filesRead(), reads + 1);
  try {
    // The bad picture stops just the group that uses it; the two groups before it have already
    // been served from the same clip.
    clip->group(2);
    ADD_FAILURE() << "no error";
  } catch (const ArtLibraryError& e) {
    EXPECT_NE(std::string(e.what()).find("Lazy/art.json: is not a readable PNG"), std::string::npos) << e.what();
  }
  // Asked for with every picture, the same clip reports the bad one at once.
  EXPECT_THROW(library.clip("Lazy"), ArtLibraryError);
}

TEST_F(ArtLibraryTest, TheIndexIsReadOnce) {
  ArtLibrary library{ApplicationFolder(root)};
  EXPECT_TRUE(library.hasLevel("Good"));
  // Written after the index was read, so the level stays unknown to this library although its
  // folder exists.
  write("Later", R"({"groups": []})");
  EXPECT_FALSE(library.hasLevel("Later"));
  EXPECT_EQ(library.filesRead(), 1);
}

TEST(ArtPieceTest, DrawsThroughItsTransformAndColourTransform) {
  ArtPiece piece;
  auto picture = std::make_shared<Bitmap>(2, 1, true, 0xFF0000FF);
  picture->setPixel(0, 0, 0xFFFF0000);
  piece.picture = picture;
  // Maps x to 2 - x, so column 0 lands on column 1 and column 1 on column 0. With the shift by (1,
  // 1) below, red ends at (2, 1) and blue at (1, 1), and the pixels around them stay clear.
  piece.transform = {-1, 0, 0, 1, 2, 0};  // flipped horizontally into place
  Bitmap target(4, 2);
  piece.drawInto(target, Matrix::identity().translated(1, 1));
  EXPECT_EQ(target.getPixel(1, 1), 0xFF0000FFu);
  EXPECT_EQ(target.getPixel(2, 1), 0xFFFF0000u);
  EXPECT_EQ(target.getPixel(0, 1) >> 24, 0u);
  EXPECT_EQ(target.getPixel(1, 0) >> 24, 0u);
  piece.colorTransform.alphaMultiplier = 0;
  Bitmap hidden(4, 2);
  piece.drawInto(hidden);
  // Drawn without a shift, this pixel would be blue; the zero alpha multiplier is what leaves it
  // clear.
  EXPECT_EQ(hidden.getPixel(0, 0) >> 24, 0u);
}

}  // namespace
}  // namespace platform
