#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

namespace testing_support {

// What one display object adds to a frame of the stage: the frame is drawn again with the object hidden,
// and every pixel that changes is the object's. So a picture drawn at the wrong place or size, covered by
// something else or not drawn at all shows as ink somewhere other than where the layout puts it.
struct Drawn {
  platform::Rectangle ink;  // the smallest box around the changed pixels (empty when nothing changed)
  int inkPixels = 0;        // how many pixels changed
  platform::Rectangle art;  // the smallest box around the opaque pixels of the object drawn alone in its box
  int artPixels = 0;        // how many there are
  int artMatches = 0;       // of those, the frame pixels showing the same colour
  double artMatch() const { return artPixels ? double(artMatches) / artPixels : 0; }
};

inline std::string describe(const platform::Rectangle& r) {
  std::ostringstream out;
  out << r.x << "," << r.y << " " << r.width << "x" << r.height;
  return out.str();
}

// `frame` is the stage read back as it is now (Renderer::readPixels of the whole stage).
inline Drawn lookAt(platform::Renderer& renderer, platform::Stage& stage, const platform::Bitmap& frame,
                    platform::DisplayObject& object) {
  const int width = frame.width(), height = frame.height();
  const bool wasVisible = object.visible;
  object.visible = false;
  const platform::Bitmap without = renderer.readPixels(stage, {0, 0, float(width), float(height)});
  object.visible = wasVisible;

  // Changed pixels anywhere: a picture drawn away from its box shows too.
  Drawn drawn;
  int left = width, top = height, right = -1, bottom = -1;
  const std::uint8_t *f = frame.data(), *w = without.data();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::size_t i = 4 * (std::size_t(y) * std::size_t(width) + std::size_t(x));
      if (f[i] != w[i] || f[i + 1] != w[i + 1] || f[i + 2] != w[i + 2]) {
        ++drawn.inkPixels;
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
      }
    }
  if (right >= 0) drawn.ink = {float(left), float(top), float(right - left + 1), float(bottom - top + 1)};

  // The object's own art, drawn alone over its box only, against the frame there.
  const platform::Rectangle box = object.getBounds(nullptr);
  const int x0 = std::max(0, int(box.x)), y0 = std::max(0, int(box.y));
  const int x1 = std::min(width, int(std::ceil(box.right()))), y1 = std::min(height, int(std::ceil(box.bottom())));
  if (x1 <= x0 || y1 <= y0) return drawn;
  const platform::Bitmap alone = renderer.drawToBitmap(
      object, x1 - x0, y1 - y0, object.getTransformationMatrix(nullptr).translated(float(-x0), float(-y0)));
  left = width, top = height, right = -1, bottom = -1;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t art = alone.getPixel(x - x0, y - y0), shown = frame.getPixel(x, y);
      if ((art >> 24) != 255) continue;
      ++drawn.artPixels;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
      // Within a few levels: the same picture, blended by another path of the same driver.
      auto near = [&](int shift) { return std::abs(int((art >> shift) & 0xFF) - int((shown >> shift) & 0xFF)) <= 6; };
      drawn.artMatches += near(16) && near(8) && near(0);
    }
  if (right >= 0) drawn.art = {float(left), float(top), float(right - left + 1), float(bottom - top + 1)};
  return drawn;
}

inline bool boxesMatch(const platform::Rectangle& a, const platform::Rectangle& b, float slack) {
  return std::abs(a.x - b.x) <= slack && std::abs(a.y - b.y) <= slack && std::abs(a.right() - b.right()) <= slack &&
         std::abs(a.bottom() - b.bottom()) <= slack;
}

// The share of the pixels of `area` (cut to a stage of width x height) that the objects, drawn alone at
// their places, cover (mostly opaque): whether a piece of art lies where the model says it is.
inline double covered(platform::Renderer& renderer, const std::vector<platform::DisplayObject*>& objects,
                      const platform::Rectangle& area, int width, int height) {
  const int x0 = std::max(0, int(area.x)), y0 = std::max(0, int(area.y));
  const int x1 = std::min(width, int(area.right())), y1 = std::min(height, int(area.bottom()));
  if (x1 <= x0 || y1 <= y0) return 0;
  const int w = x1 - x0, h = y1 - y0;
  std::vector<bool> hit(std::size_t(w * h), false);
  for (platform::DisplayObject* object : objects) {
    if (!object || !object->visible) continue;
    // Only the area is drawn: moved so that its corner is the target's.
    const platform::Matrix place = object->getTransformationMatrix(nullptr).translated(float(-x0), float(-y0));
    const platform::Bitmap alone = renderer.drawToBitmap(*object, w, h, place);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if ((alone.getPixel(x, y) >> 24) >= 128) hit[std::size_t(y * w + x)] = true;
  }
  return double(std::count(hit.begin(), hit.end(), true)) / double(hit.size());
}

// The object's pixels fill `box` (its edges within `slack` pixels), nothing of it lands outside, and what
// shows there is its own art over at least `least` of it (less under a translucent cover).
inline ::testing::AssertionResult fills(const Drawn& drawn, const platform::Rectangle& box, float slack = 2,
                                        double least = 0.9) {
  const platform::Rectangle& ink = drawn.ink;
  if (drawn.inkPixels > 0 && boxesMatch(ink, box, slack) && drawn.artMatch() >= least)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "drawn at " << describe(ink) << " (" << drawn.inkPixels
                                       << " pixels, art matching " << drawn.artMatch() << "), expected "
                                       << describe(box);
}

// For an object shown through a cached drawing of its parent (hiding it changes nothing until the cache is
// redrawn): its own art fills `box`, and the frame shows that art over at least `least` of it.
inline ::testing::AssertionResult shows(const Drawn& drawn, const platform::Rectangle& box, float slack = 2,
                                        double least = 0.7) {
  if (boxesMatch(drawn.art, box, slack) && drawn.artMatch() >= least) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "art at " << describe(drawn.art) << " shown over " << drawn.artMatch()
                                       << " of it, expected " << describe(box);
}

// Some pixels of the object (at least `least`), none further than `slack` outside `box`: text inside its box.
inline ::testing::AssertionResult inside(const Drawn& drawn, const platform::Rectangle& box, float slack = 2,
                                         int least = 20) {
  const platform::Rectangle& ink = drawn.ink;
  if (drawn.inkPixels >= least && ink.x >= box.x - slack && ink.y >= box.y - slack &&
      ink.right() <= box.right() + slack && ink.bottom() <= box.bottom() + slack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "drawn at " << describe(ink) << " (" << drawn.inkPixels
                                       << " pixels), outside " << describe(box);
}

}  // namespace testing_support
