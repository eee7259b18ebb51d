#include "utils/MultiTextureAtlas.h"

namespace moravels {

void MultiTextureAtlas::addAtlas(std::shared_ptr<TextureAtlasExtended> page) {
  if (!page) return;
  page->index = int(list_.size());
  list_.push_back(std::move(page));
}

void MultiTextureAtlas::addRegion(int pageIndex, const std::string& name, const platform::Rectangle& region,
                                  std::optional<platform::Rectangle> frame) {
  if (pageIndex < 0 || pageIndex >= length()) return;
  list_[pageIndex]->addRegion(name, region, frame);
}

void MultiTextureAtlas::removeRegion(int pageIndex, const std::string& name) {
  if (pageIndex < 0 || pageIndex >= length()) return;
  list_[pageIndex]->removeRegion(name);
}

void MultiTextureAtlas::dispose() {
  auto pages = std::move(list_);
  list_.clear();
  for (auto& page : pages) page->dispose();
}

platform::Rectangle* MultiTextureAtlas::getFrame(const std::string& name) const {
  for (const auto& page : list_) {
    if (auto* frame = page->getFrame(name)) return frame;
  }
  return nullptr;
}

std::optional<RegionInfo> MultiTextureAtlas::getRegionInfo(const std::string& name) const {
  for (const auto& page : list_) {
    if (auto info = page->getRegionInfo(name)) return info;
  }
  return std::nullopt;
}

void MultiTextureAtlas::setRegionInfo(const std::string& name, const RegionInfo& info) {
  for (const auto& page : list_) {
    if (page->getRegionInfo(name)) page->setRegionInfo(name, info);
  }
}

std::vector<RegionInfo> MultiTextureAtlas::getRegionsInfo(const std::string& prefix) const {
  std::vector<RegionInfo> all;
  for (const auto& page : list_) {
    auto part = page->getRegionsInfo(prefix);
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

std::vector<std::shared_ptr<platform::Texture>> MultiTextureAtlas::getTextures(
    const std::string& prefix) const {
  std::vector<std::shared_ptr<platform::Texture>> all;
  for (const auto& page : list_) {
    auto part = page->getTextures(prefix);
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

std::shared_ptr<TextureAtlasExtended> MultiTextureAtlas::getOwnerFrom(const std::string& name) const {
  for (const auto& page : list_) {
    if (page->hasRegion(name)) return page;
  }
  return nullptr;
}

platform::Rectangle* MultiTextureAtlas::getRegion(const std::string& name) const {
  auto owner = getOwnerFrom(name);
  return owner ? owner->getRegion(name) : nullptr;
}

std::shared_ptr<platform::Texture> MultiTextureAtlas::getTexture(const std::string& name) const {
  auto owner = getOwnerFrom(name);
  return owner ? owner->getTexture(name) : nullptr;
}

std::shared_ptr<platform::Image> MultiTextureAtlas::getImage(const std::string& name) const {
  auto texture = getTexture(name);
  if (!texture) return nullptr;
  auto image = std::make_shared<platform::Image>(texture);
  if (auto info = getRegionInfo(name)) {
    image->pivotX = float(-info->offsetX);
    image->pivotY = float(-info->offsetY);
  }
  return image;
}

}  // namespace moravels
