/*
 * Turns an atlas description into named regions, each with a RegionInfo stored beside it in
 * regionInfo_, and looks them up by name or prefix. Prefix lookups sort without regard to case, so
 * that frames come out in name order. getImage joins both sides: the texture from the region and
 * the pivot from its info.
 */
#include "texture/TextureAtlasExtended.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace moravels {

TextureAtlasExtended::TextureAtlasExtended(std::shared_ptr<platform::Texture> texture, AtlasXml description,
                                           std::string source)
    : TextureAtlasExtended(std::move(texture), std::move(description), std::move(source), DeferParsing{}) {
  parseAtlasXml(*atlasXML_);
}

// A null description becomes an empty document, so the parsing constructor has one to dereference.
TextureAtlasExtended::TextureAtlasExtended(std::shared_ptr<platform::Texture> texture, AtlasXml description,
                                           std::string source, DeferParsing)
    : platform::TextureAtlas(std::move(texture)),
      atlasXML_(description ? std::move(description) : AtlasDescription::create("")),
      source_(std::move(source)) {}

void TextureAtlasExtended::parseAtlasXml(const pugi::xml_document& description) {
  // Our textures all have scale 1, so the numbers are used as they stand.
  for (const auto& s : AtlasDescription::readSubTextures(description, source_)) {
    addRegion(s.name, s.region(), s.frame());
    addRegionInfo(s.name, s.length, s.offsetX, s.offsetY);
  }
}

void TextureAtlasExtended::addRegionInfo(const std::string& regionName, double frameLength, double offsetX,
                                         double offsetY) {
  RegionInfo info;
  info.name = regionName;
  // A fractional length is cut, not rounded: 3.7 becomes 3. Info already stored under the name is
  // replaced.
  info.frameLength = std::trunc(frameLength);
  info.offsetX = offsetX;
  info.offsetY = offsetY;
  regionInfo_[regionName] = info;
}

// Compares character by character, so "a10" sorts before "a2" and frame numbers need leading
// zeros. The casts matter because tolower is undefined for negative char values.
bool TextureAtlasExtended::lessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

// Without an underscore the prefix alone decides, so "walk" matches "walking". Otherwise 0, 5 or 6
// characters must follow it: "walk_0001" matches, "walk_back_0001" with 10 does not. Only their
// number is tested, not that they are digits.
bool TextureAtlasExtended::matchesFramePrefix(const std::string& name, const std::string& prefix) {
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  if (name.find('_') == std::string::npos) return true;
  const size_t rest = name.size() - prefix.size();
  return rest == 0 || rest == 5 || rest == 6;
}

std::vector<std::shared_ptr<platform::Texture>> TextureAtlasExtended::getTextures(const std::string& prefix) const {
  std::vector<std::string> names;
  for (const auto& n : getNames(prefix)) {
    if (matchesFramePrefix(n, prefix)) names.push_back(n);
  }
  std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
  std::vector<std::shared_ptr<platform::Texture>> textures;
  for (const auto& n : names) textures.push_back(getTexture(n));
  return textures;
}

std::vector<RegionInfo> TextureAtlasExtended::getRegionsInfo(const std::string& prefix) const {
  std::vector<RegionInfo> infos;
  for (const auto& [n, info] : regionInfo_) {
    if (matchesFramePrefix(n, prefix)) infos.push_back(info);
  }
  // The filter uses the map key but the order uses info.name, so both should hold the same name.
  std::stable_sort(infos.begin(), infos.end(),
                   [](const RegionInfo& a, const RegionInfo& b) { return lessIgnoringCase(a.name, b.name); });
  return infos;
}

std::optional<RegionInfo> TextureAtlasExtended::getRegionInfo(const std::string& regionName) const {
  auto it = regionInfo_.find(regionName);
  if (it == regionInfo_.end()) return std::nullopt;
  return it->second;
}

void TextureAtlasExtended::setRegionInfo(const std::string& regionName, const RegionInfo& info) {
  // The info is stored as given; its name is not set from regionName.
  regionInfo_[regionName] = info;
}

std::shared_ptr<platform::Image> TextureAtlasExtended::getImage(const std::string& regionName) const {
  auto texture = getTexture(regionName);
  if (!texture) return nullptr;
  auto image = std::make_shared<platform::Image>(texture);
  // A region added without info (a crop) is drawn without an offset.
  if (auto info = getRegionInfo(regionName)) {
    // An offset of (5, 3) becomes a pivot of (-5, -3).
    image->pivotX = float(-info->offsetX);
    image->pivotY = float(-info->offsetY);
  }
  return image;
}

std::vector<std::shared_ptr<platform::Image>> TextureAtlasExtended::getImages(const std::string& prefix) const {
  std::vector<std::string> names;
  for (const auto& [n, info] : regionInfo_) {
    // Looser than getTextures: a plain prefix test, so "walk" also picks up "walk_back_0001".
    // Regions without info are left out.
    if (n.compare(0, prefix.size(), prefix) == 0) names.push_back(n);
  }
  std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
  std::vector<std::shared_ptr<platform::Image>> images;
  for (const auto& n : names) {
    if (auto image = getImage(n)) images.push_back(std::move(image));
  }
  return images;
}

void TextureAtlasExtended::dispose() {
  regionInfo_.clear();
  platform::TextureAtlas::dispose();
}

}  // namespace moravels
