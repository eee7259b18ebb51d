/*
 * Cuts one shared texture into named views. Regions are separate heap entries in a sorted map, and
 * getRegion and getFrame hand out pointers into them, so edits made there shape the views that
 * getTexture cuts afterwards.
 */
#include "platform/display/TextureAtlas.h"

namespace platform {

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

TextureAtlas::~TextureAtlas() = default;

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame,
                             bool rotated) {
  auto& slot = regions_[name];
  // Replace in place: pointers handed out by getRegion stay valid.
  if (!slot) slot = std::make_unique<Region>();
  slot->rect = region;
  slot->frame = frame;
  slot->rotated = rotated;
}

// This frees the entry, so pointers from getRegion or getFrame for that name must not be used
// afterwards.
void TextureAtlas::removeRegion(const std::string& name) { regions_.erase(name); }

Rectangle* TextureAtlas::getRegion(const std::string& name) {
  auto it = regions_.find(name);
  return it == regions_.end() ? nullptr : &it->second->rect;
}

Rectangle* TextureAtlas::getFrame(const std::string& name) {
  auto it = regions_.find(name);
  // Null means either an unknown name or a region without a frame.
  if (it == regions_.end() || !it->second->frame) return nullptr;
  return &*it->second->frame;
}

bool TextureAtlas::getRotation(const std::string& name) const {
  auto it = regions_.find(name);
  return it != regions_.end() && it->second->rotated;
}

std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
  auto it = regions_.find(name);
  if (it == regions_.end() || !texture_) return nullptr;
  const Region& r = *it->second;
  return std::make_shared<SubTexture>(texture_, r.rect, r.frame, r.rotated);
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
  std::vector<std::shared_ptr<Texture>> out;
  for (const auto& n : getNames(prefix)) out.push_back(getTexture(n));
  return out;
}

// Starts at the first name not below the prefix and stops at the first that does not match.
// Sorting is by character, so "run10" comes before "run2"; an empty prefix matches every name.
std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
  std::vector<std::string> out;
  // std::map keeps names sorted.
  for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
       ++it)
    out.push_back(it->first);
  return out;
}

// Views cut earlier still exist, but they share the texture disposed here.
void TextureAtlas::dispose() {
  regions_.clear();
  if (texture_) texture_->dispose();
}

}  // namespace platform
