// What the terrain hides: the far layer and the night sky are drawn only outside it.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/irregularTilemap/CoverMask.h"
#include "platform/display/Sprite.h"

using namespace moravels;

namespace {

bool showsAt(const std::vector<platform::Rectangle>& areas, float x, float y) {
  return std::any_of(areas.begin(), areas.end(), [&](const platform::Rectangle& a) { return a.contains(x, y); });
}

struct Scene {
  std::shared_ptr<platform::Sprite> parent = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Sprite> terrain = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Sprite> far = std::make_shared<platform::Sprite>();
  CoverMask mask;
  Scene() {
    parent->addChild(far);
    parent->addChild(terrain);
    terrain->x = 10;  // the camera moved the terrain; the far layer moves by its parallax
    far->x = 4;
    mask.reset(6, 3, 20, {terrain});
    mask.add({0, 0, 40, 40}, 0);   // cells 0-1 of rows 0-1
    mask.add({40, 0, 20, 40}, 1);  // cell 2 of rows 0-1, another piece
  }
  // Target pixels at scale 2.
  std::vector<platform::Rectangle> areas() {
    std::vector<platform::Rectangle> out;
    EXPECT_TRUE(mask.showingAreas(*far, far->transformationMatrix().concat(platform::Matrix{2, 0, 0, 2, 0, 0}), out));
    return out;
  }
};

TEST(CoverMask, HidesInsideCoversAndShowsSeamsEdgesAndHoles) {
  Scene scene;
  const auto areas = scene.areas();
  // Level point (x, y) of the terrain is target ((x + 10) * 2, y * 2).
  auto at = [](float x, float y) { return platform::Point{(x + 10) * 2, y * 2}; };
  struct Case {
    const char* what;
    float x, y;
    bool shows;
  };
  const Case cases[] = {
      {"inside one piece", 20, 20, false},         {"across a cell edge of one piece", 20, 20.2f, false},
      {"on the seam of two pieces", 40, 20, true}, {"just inside the covered block's outer edge", 59.5f, 20, true},
      {"inside the second piece", 50, 10, false},  {"under the covers", 20, 45, true},
      {"outside the level", -30, 10, true},
  };
  for (const Case& c : cases) {
    const platform::Point p = at(c.x, c.y);
    EXPECT_EQ(showsAt(areas, p.x, p.y), c.shows) << c.what;
  }
  for (std::size_t i = 0; i < areas.size(); ++i)
    for (std::size_t j = i + 1; j < areas.size(); ++j)
      EXPECT_TRUE(areas[i].intersection(areas[j]).isEmpty()) << "areas " << i << " and " << j << " overlap";

  // A hole opens the cells it meets.
  scene.mask.open({15, 15, 4, 4});
  const auto opened = scene.areas();
  EXPECT_TRUE(showsAt(opened, at(10, 10).x, at(10, 10).y));
  EXPECT_FALSE(showsAt(opened, at(30, 30).x, at(30, 30).y));

  // A covering layer that is hidden or left the parent hides nothing.
  std::vector<platform::Rectangle> out;
  scene.terrain->visible = false;
  EXPECT_FALSE(scene.mask.showingAreas(*scene.far, scene.far->transformationMatrix(), out));
  scene.terrain->visible = true;
  scene.parent->removeChild(scene.terrain);
  EXPECT_FALSE(scene.mask.showingAreas(*scene.far, scene.far->transformationMatrix(), out));
}

}  // namespace
