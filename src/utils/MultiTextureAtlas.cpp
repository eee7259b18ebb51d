/*
 * Answers for a set of atlas pages as if they were one. Lookups of one name walk list_ in page
 * order and stop at the first hit, while the prefix queries join the answers of all pages.
 * getRegion and getTexture go through getOwnerFrom, and getImage builds on getTexture and
 * getRegionInfo.
 */
#include "utils/MultiTextureAtlas.h"

namespace moravels {

void MultiTextureAtlas::addAtlas(std::shared_ptr<TextureAtlasExtended> page) {
  if (!page) return;
  // Set before the move, which leaves the pointer empty. The size before the append is the new
  // position, 0 for the first page.
  page->index = int(list_.size());
  list_.push_back(std::move(page));
}

void MultiTextureAtlas::addRegion(int pageIndex, const std::string& regionName, const platform::Rectangle& region,
                                  std::optional<platform::Rectangle> frame) {
  if (pageIndex < 0 || pageIndex >= length()) return;
  list_[pageIndex]->addRegion(regionName, region, frame);
}

void MultiTextureAtlas::removeRegion(int pageIndex, const std::string& regionName) {
  if (pageIndex < 0 || pageIndex >= length()) return;
  list_[pageIndex]->removeRegion(regionName);
}

void MultiTextureAtlas::dispose() {
  // The pages are moved out first, so list_ is already empty while they are disposed and a call
  // back into the atlas finds no half-disposed page.
  auto pages = std::move(list_);
  list_.clear();
  for (auto& page : pages) page->dispose();
}

platform::Rectangle* MultiTextureAtlas::getFrame(const std::string& regionName) const {
  for (const auto& page : list_) {
    // The first page with a frame answers, which need not be the page getOwnerFrom picks by
    // region.
    if (auto* frame = page->getFrame(regionName)) return frame;
  }
  return nullptr;
}

std::optional<RegionInfo> MultiTextureAtlas::getRegionInfo(const std::string& regionName) const {
  for (const auto& page : list_) {
    if (auto info = page->getRegionInfo(regionName)) return info;
  }
  return std::nullopt;
}

void MultiTextureAtlas::setRegionInfo(const std::string& regionName, const RegionInfo& info) {
  for (const auto& page : list_) {
    // The lookup is only a test: a page without a record for the name is passed over, so no new
    // record is asked for.
    if (page->getRegionInfo(regionName)) page->setRegionInfo(regionName, info);
  }
}

std::vector<RegionInfo> MultiTextureAtlas::getRegionsInfo(const std::string& prefix) const {
  std::vector<RegionInfo> all;
  for (const auto& page : list_) {
    auto part = page->getRegionsInfo(prefix);
    // Answers are joined in page order without merging, so a name on two pages can appear twice.
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

std::vector<std::shared_ptr<platform::Image>> MultiTextureAtlas::getImages(const std::string& prefix) const {
  std::vector<std::shared_ptr<platform::Image>> all;
  for (const auto& page : list_) {
    auto part = page->getImages(prefix);
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

std::vector<std::shared_ptr<platform::Texture>> MultiTextureAtlas::getTextures(const std::string& prefix) const {
  std::vector<std::shared_ptr<platform::Texture>> all;
  for (const auto& page : list_) {
    auto part = page->getTextures(prefix);
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

std::shared_ptr<TextureAtlasExtended> MultiTextureAtlas::getOwnerFrom(const std::string& regionName) const {
  for (const auto& page : list_) {
    if (page->hasRegion(regionName)) return page;
  }
  return nullptr;
}

platform::Rectangle* MultiTextureAtlas::getRegion(const std::string& regionName) const {
  auto owner = getOwnerFrom(regionName);
  return owner ? owner->getRegion(regionName) : nullptr;
}

std::shared_ptr<platform::Texture> MultiTextureAtlas::getTexture(const std::string& regionName) const {
  auto owner = getOwnerFrom(regionName);
  return owner ? owner->getTexture(regionName) : nullptr;
}

std::shared_ptr<platform::Image> MultiTextureAtlas::getImage(const std::string& regionName) const {
  auto texture = getTexture(regionName);
  if (!texture) return nullptr;
  auto image = std::make_shared<platform::Image>(texture);
  if (auto info = getRegionInfo(regionName)) {
    // The pivot is the offset negated: offsetX -12 gives pivotX 12. Without a record the image
    // keeps the pivot it was made with.
    image->pivotX = float(-info->offsetX);
    image->pivotY = float(-info->offsetY);
  }
  return image;
}

}  // namespace moravels
