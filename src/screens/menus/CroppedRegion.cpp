/*
 * Finds the page and rectangle of a region, shrinks the rectangle and registers it under a second
 * name on that same page.
 */
#include "screens/menus/CroppedRegion.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

std::shared_ptr<platform::Texture> croppedRegion(const std::string& atlasName, const std::string& region,
                                                 const std::string& copyName) {
  auto atlas = TextureManager::getAtlas(atlasName);
  auto page = atlas ? atlas->getOwnerFrom(region) : nullptr;
  const platform::Rectangle* rect = atlas ? atlas->getRegion(region) : nullptr;
  if (!page || !rect) {
    platform::log::warning("atlas \"" + atlasName + "\" has no region \"" + region + "\"");
    return nullptr;
  }
  // A copy by value, so the insets below leave the atlas's own rectangle unchanged.
  platform::Rectangle inset = *rect;
  inset.x += 2;
  inset.y += 2;
  // A side of 64 becomes 60. A side of 5 or less is held at 1, so the size never reaches zero or
  // turns negative.
  inset.width = std::max(1.f, inset.width - 4);
  inset.height = std::max(1.f, inset.height - 4);
  page->addRegion(copyName, inset);
  // Asked of the page itself: an earlier page may hold a copy of the same name.
  return page->getTexture(copyName);
}

}  // namespace moravels
