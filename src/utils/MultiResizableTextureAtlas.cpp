/*
 * Spreads named pictures over several growable pages. The add methods hand place a size and a
 * callback; place runs the callback on the pages in order and opens a new page when none accepts.
 * The replace methods go through forEachHolder, which visits the pages that have the name. Where a
 * source can be disposed, the pages are told not to do it, and the source is released once
 * afterwards.
 */
#include "utils/MultiResizableTextureAtlas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace moravels {

void MultiResizableTextureAtlas::addAtlas(std::shared_ptr<TextureAtlasExtended> page) {
  // This check is what lets page() use a static cast. A null page fails it too and is logged.
  if (!std::dynamic_pointer_cast<ResizableDynamicTextureAtlas>(page)) {
    platform::log::error("atlas " + name + ": only growable pages can be added");
    return;
  }
  MultiTextureAtlas::addAtlas(std::move(page));
}

std::shared_ptr<ResizableDynamicTextureAtlas> MultiResizableTextureAtlas::page(int index) const {
  if (index < 0 || index >= length()) return nullptr;
  return std::static_pointer_cast<ResizableDynamicTextureAtlas>(list_[index]);
}

bool MultiResizableTextureAtlas::place(const std::string& textureName, double width, double height,
                                       const std::function<bool(ResizableDynamicTextureAtlas&)>& reserve) {
  // A cell is the size rounded up plus 2: a width of 100.4 needs 103.
  const double cw = std::ceil(width) + 2, ch = std::ceil(height) + 2;
  // Written as a negated test so that a NaN size, which fails both comparisons, is turned away as
  // well.
  if (!(cw <= ResizableDynamicTextureAtlas::MAX_CELL && ch <= ResizableDynamicTextureAtlas::MAX_CELL)) {
    platform::log::error("atlas " + name + ": texture " + textureName + " (" + std::to_string(width) + " x " +
                         std::to_string(height) + ") cannot fit a page of 2048 x 2048; it is left out");
    return false;
  }
  for (int i = 0; i < length(); ++i) {
    // The callback both tries and takes the place, so the loop must end at the first page that
    // accepts, or the picture would land on several pages.
    if (reserve(*page(i))) return true;
  }
  // A new page is asked for as a square no smaller than the cell: 700 by 300 asks for 702, 100 by
  // 100 for the minimum, 512 unless changed.
  const int side = int(std::max({cw, ch, double(minimumSizeForNewAtlas)}));
  auto fresh = ResizableDynamicTextureAtlas::getCleanAtlas(side, side);
  addAtlas(fresh);
  return reserve(*fresh);
}

bool MultiResizableTextureAtlas::addNewTextureFromRegion(const std::string& textureName,
                                                         const platform::Rectangle& region) {
  return place(textureName, region.width, region.height,
               [&](ResizableDynamicTextureAtlas& p) { return p.addNewTextureFromRegion(textureName, region); });
}

bool MultiResizableTextureAtlas::addNewTextureFromDisplayObject(const std::string& textureName,
                                                                const std::shared_ptr<platform::DisplayObject>& object,
                                                                bool autoDispose) {
  if (!object) return false;
  bool placed = place(textureName, object->width(), object->height(), [&](ResizableDynamicTextureAtlas& p) {
    return p.addNewTextureFromDisplayObject(textureName, object, false);
  });
  // Comes after the last page was tried, and also when nothing was placed, so the caller's object
  // is disposed either way.
  if (autoDispose) object->dispose();
  return placed;
}

bool MultiResizableTextureAtlas::addNewTexture(const std::string& textureName,
                                               const std::shared_ptr<platform::Texture>& texture, bool autoDispose) {
  if (!texture) return false;
  // The false covers only the temporary image; the caller's texture is disposed below by its own
  // flag.
  bool placed = addNewTextureFromDisplayObject(textureName, std::make_shared<platform::Image>(texture), false);
  if (autoDispose) texture->dispose();
  return placed;
}

bool MultiResizableTextureAtlas::addNewTextureFromBitmap(const std::string& textureName, platform::Bitmap& bitmap,
                                                         bool autoDispose) {
  bool placed = place(textureName, bitmap.width(), bitmap.height(), [&](ResizableDynamicTextureAtlas& p) {
    return p.addNewTextureFromBitmap(textureName, bitmap, false);
  });
  // Disposing means replacing the caller's own bitmap with an empty one, as it came in by
  // reference.
  if (autoDispose) bitmap = platform::Bitmap();
  return placed;
}

void MultiResizableTextureAtlas::completeDrawBundled(bool autoDisposeTargets) {
  // Here the flag is handed on to each page, unlike in the add and replace methods.
  for (int i = 0; i < length(); ++i) page(i)->completeDrawBundled(autoDisposeTargets);
}

void MultiResizableTextureAtlas::forEachHolder(const std::string& textureName,
                                               const std::function<void(ResizableDynamicTextureAtlas&)>& fn) {
  for (int i = 0; i < length(); ++i) {
    if (page(i)->hasRegion(textureName)) fn(*page(i));
  }
}

void MultiResizableTextureAtlas::replaceTextureFromDisplayObject(const std::string& textureName,
                                                                 const std::shared_ptr<platform::DisplayObject>& object,
                                                                 bool autoDispose) {
  if (!object) return;
  // Several pages may hold the name, so each gets false: the object must last until the final page
  // has used it. With no holder nothing is replaced, yet autoDispose still applies.
  forEachHolder(textureName, [&](ResizableDynamicTextureAtlas& p) {
    p.replaceTextureFromDisplayObject(textureName, object, false);
  });
  if (autoDispose) object->dispose();
}

void MultiResizableTextureAtlas::replaceTexture(const std::string& textureName,
                                                const std::shared_ptr<platform::Texture>& texture, bool autoDispose) {
  if (!texture) return;
  forEachHolder(textureName, [&](ResizableDynamicTextureAtlas& p) { p.replaceTexture(textureName, texture, false); });
  if (autoDispose) texture->dispose();
}

void MultiResizableTextureAtlas::replaceTextureFromBitmap(const std::string& textureName, platform::Bitmap& bitmap,
                                                          bool autoDispose) {
  forEachHolder(textureName,
                [&](ResizableDynamicTextureAtlas& p) { p.replaceTextureFromBitmap(textureName, bitmap, false); });
  if (autoDispose) bitmap = platform::Bitmap();
}

}  // namespace moravels
