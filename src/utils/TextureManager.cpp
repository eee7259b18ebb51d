#include "utils/TextureManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/Renderer.h"

namespace moravels {

std::map<std::string, std::shared_ptr<MultiTextureAtlas>> TextureManager::atlases_;
std::map<std::string, std::shared_ptr<platform::Texture>> TextureManager::textures_;
std::map<std::string, TextureManager::Build> TextureManager::builds_;
std::map<std::string, std::set<std::string>> TextureManager::packedNames_;
std::map<std::string, std::set<std::string>> TextureManager::keptNames_;

void TextureManager::appendPage(const std::string& name, std::shared_ptr<platform::Texture> texture,
                                AtlasXml description, const std::string& source) {
  auto page = std::make_shared<TextureAtlasExtended>(texture, std::move(description), source);
  auto& atlas = atlases_[name];
  if (!atlas) atlas = std::make_shared<MultiTextureAtlas>(name);
  atlas->addAtlas(page);
  textures_[name] = std::move(texture);
}

void TextureManager::registerCompressedAtlas(const std::string& name, std::vector<std::uint8_t>& compressedData,
                                             AtlasXml description, const std::string& source) {
  auto texture =
      platform::Texture::fromEncoded(compressedData.data(), compressedData.size(), source.empty() ? name : source);
  compressedData.clear();
  compressedData.shrink_to_fit();
  appendPage(name, std::move(texture), std::move(description), source);
}

void TextureManager::createAtlas(const std::string& name, const platform::Bitmap& bitmap, AtlasXml description,
                                 const std::string& source) {
  appendPage(name, platform::Texture::fromBitmap(bitmap), std::move(description), source);
}

void TextureManager::createTextureFromTexture(const std::string& name, std::shared_ptr<platform::Texture> texture) {
  // A replaced texture is released when its last user lets go of it.
  textures_[name] = std::move(texture);
}

void TextureManager::createTexture(const std::string& name, const platform::Bitmap& bitmap) {
  createTextureFromTexture(name, platform::Texture::fromBitmap(bitmap));
}

void TextureManager::registerTexture(const std::string& name, const platform::Bitmap& picture) {
  createTexture(name, picture);
}

void TextureManager::registerAtlas(const std::string& name, platform::Bitmap& picture, AtlasXml description) {
  createAtlas(name, picture, std::move(description));
  picture = platform::Bitmap();
}

void TextureManager::createAtlasOnebyOne(const std::string& name) {
  builds_[name] = Build{};
  packedNames_[name] = {};
  keptNames_.erase(name);
}

void TextureManager::keepPixelsOnlyOf(const std::string& atlasName, std::set<std::string> textureNames) {
  keptNames_[atlasName] = std::move(textureNames);
}

bool TextureManager::isAddedToAtlas(const std::string& atlasName, const std::string& textureName) {
  auto it = packedNames_.find(atlasName);
  return it != packedNames_.end() && it->second.count(textureName) != 0;
}

void TextureManager::addBitmapToAtlas(const std::string& atlasName, const std::string& textureName,
                                      const platform::Bitmap& bitmap) {
  const int w = bitmap.width(), h = bitmap.height();
  const int cw = w + 2 * BORDER, ch = h + 2 * BORDER;
  // Checked first: such a cell fits no page, and a new page would not help.
  if (cw > Packing::LIMIT_SIZE || ch > Packing::LIMIT_SIZE) {
    platform::log::error("atlas " + atlasName + ": texture " + textureName + " (" + std::to_string(w) + " x " +
                         std::to_string(h) + ") cannot fit a page of 2048 x 2048; it is left out");
    return;
  }
  auto it = builds_.find(atlasName);
  if (it == builds_.end()) {
    platform::log::error("atlas " + atlasName + ": texture " + textureName + " added before the build was started");
    return;
  }
  for (;;) {
    Build& build = builds_[atlasName];
    if (!build.bitmap) {
      // Room for the largest page from the start, so growing the packer moves
      // no pixels; the memory is zeroed lazily and only touched where drawn.
      build.bitmap.emplace(int(Packing::LIMIT_SIZE), int(Packing::LIMIT_SIZE));
      build.packer.emplace();
      build.packer->reset(build.width, build.height);
      build.description = AtlasDescription::create(atlasName);
    }
    auto cell = build.packer->getPoint(cw, ch);
    if (!cell) {
      // The page is full at 2048 x 2048: it joins the atlas, and a fresh page takes the bitmap.
      finishBuild(atlasName, build, int(Packing::LIMIT_SIZE));
      builds_[atlasName] = Build{};
      continue;
    }
    packedNames_[atlasName].insert(textureName);
    SubTextureDescription sub;
    sub.name = textureName;
    sub.x = cell->x + BORDER;
    sub.y = cell->y + BORDER;
    sub.width = w;
    sub.height = h;
    sub.length = 1;
    AtlasDescription::appendSubTexture(*build.description, sub, false);
    // Premultiplied and uploaded now, a cell (the bitmap and its clear border) at a time, rather
    // than the whole page at the end: the page's texture holds only what its cells show.
    if (!build.page && !build.pageReleased && platform::Renderer::hasCurrent()) {
      build.page = platform::Texture::unfilled(build.bitmap->width(), build.bitmap->height());
    }
    const auto kept = keptNames_.find(atlasName);
    if (build.page && kept != keptNames_.end()) {
      build.uploadedAlone = true;
      platform::Bitmap framed(cw, ch);
      framed.copyPixels(bitmap, bitmap.rect(), {float(BORDER), float(BORDER)});
      build.page->uploadPicture(framed, cell->x, cell->y);
      if (!kept->second.count(textureName)) return;
      build.kept.push_back({float(sub.x), float(sub.y), float(w), float(h)});
    }
    build.bitmap->copyPixels(bitmap, bitmap.rect(), {float(sub.x), float(sub.y)});
    if (build.page && !build.uploadedAlone)
      build.page->updateRegion(*build.bitmap, {float(cell->x), float(cell->y), float(cw), float(ch)});
    return;
  }
}

std::shared_ptr<MultiResizableTextureAtlas> TextureManager::finishBuild(const std::string& atlasName, Build& build,
                                                                        int minSize) {
  auto& slot = atlases_[atlasName];
  if (!slot) slot = std::make_shared<MultiResizableTextureAtlas>(atlasName);
  auto atlas = std::dynamic_pointer_cast<MultiResizableTextureAtlas>(slot);
  if (!atlas) {
    platform::log::error("atlas " + atlasName + ": already registered from a file; the built page is dropped");
    return nullptr;
  }
  if (!build.bitmap) {
    // Nothing was packed: an empty page of the minimum size.
    build.bitmap.emplace(minSize, minSize);
    build.packer.emplace();
    build.packer->reset(minSize, minSize);
    build.description = AtlasDescription::create(atlasName);
  }
  // Square, its side the packer's longer side (the width: the packer widens first). A page whose
  // bitmaps went to its texture alone keeps the texture's size: only the texture holds them.
  const int pw = int(build.packer->textureWidth()), ph = int(build.packer->textureHeight());
  const int side = build.uploadedAlone ? build.bitmap->width() : std::max(pw, minSize);
  platform::Bitmap pixels;
  std::shared_ptr<platform::Texture> uploaded;
  if (build.bitmap->width() == side && build.bitmap->height() == side) {
    pixels = std::move(*build.bitmap);
    // The page already shows the pixels when it is of their size.
    if (build.page && build.page->nativeWidth() == float(side) && build.page->nativeHeight() == float(side))
      uploaded = std::move(build.page);
  } else {
    pixels = platform::Bitmap(side, side);
    pixels.copyPixels(*build.bitmap, {0, 0, float(pw), float(ph)}, {0, 0});
  }
  if (build.page) build.page->dispose();
  Packing packer = build.packer->clone();
  if (packer.textureWidth() < minSize || packer.textureHeight() < minSize) {
    packer.resize(std::max<double>(packer.textureWidth(), minSize), std::max<double>(packer.textureHeight(), minSize));
  }
  auto page = std::make_shared<ResizableDynamicTextureAtlas>(std::move(pixels), std::move(uploaded), build.description,
                                                             std::move(packer), atlasName);
  // A page whose texture was lost (the display was rebuilt) while its bitmaps went to it alone is
  // missing them; such a build belongs to a load the rebuild abandoned.
  if (build.uploadedAlone && !build.pageReleased) page->keepPixelsOnlyOf(build.kept);
  atlas->addAtlas(page);
  build = Build{};
  return atlas;
}

std::shared_ptr<MultiResizableTextureAtlas> TextureManager::completeAtlas(const std::string& atlasName, int minSize,
                                                                          bool disposeTexturesNameReferences) {
  auto it = builds_.find(atlasName);
  if (it == builds_.end()) {
    platform::log::error("atlas " + atlasName + ": completed without a build");
    return std::dynamic_pointer_cast<MultiResizableTextureAtlas>(getAtlas(atlasName));
  }
  auto atlas = finishBuild(atlasName, it->second, minSize);
  builds_.erase(atlasName);
  if (disposeTexturesNameReferences) packedNames_.erase(atlasName);
  keptNames_.erase(atlasName);
  return atlas;
}

std::shared_ptr<MultiTextureAtlas> TextureManager::getAtlas(const std::string& name) {
  auto it = atlases_.find(name);
  return it == atlases_.end() ? nullptr : it->second;
}

std::shared_ptr<platform::Texture> TextureManager::getTexture(const std::string& name) {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

void TextureManager::disposeAtlas(const std::string& name) {
  // The recorded texture may be the last page's own; disposing twice releases once.
  if (auto it = textures_.find(name); it != textures_.end()) {
    auto texture = std::move(it->second);
    textures_.erase(it);
    if (texture) texture->dispose();
  }
  if (auto it = atlases_.find(name); it != atlases_.end()) {
    auto atlas = std::move(it->second);
    atlases_.erase(it);
    if (atlas) atlas->dispose();
  }
}

void TextureManager::dispose() {
  auto atlases = std::move(atlases_);
  auto textures = std::move(textures_);
  atlases_.clear();
  textures_.clear();
  for (auto& [name, atlas] : atlases) {
    if (atlas) atlas->dispose();
  }
  for (auto& [name, texture] : textures) {
    if (texture) texture->dispose();
  }
  for (auto& [name, build] : builds_) {
    if (!build.page) continue;
    build.page->dispose();
    build.page.reset();
    build.pageReleased = true;
  }
}

void TextureManager::cleanMoravelsAtlas() {
  std::vector<std::string> names;
  for (const auto& [name, atlas] : atlases_) {
    for (const char* creature : {"Yelba", "Gurdok", "Brixo", "Tolbo"}) {
      if (name.find(creature) != std::string::npos) {
        names.push_back(name);
        break;
      }
    }
  }
  for (const auto& name : names) disposeAtlas(name);
}

std::string TextureManager::fixStringLength(const std::string& target, std::size_t newLength, const std::string& filler,
                                            bool prepend) {
  // With nothing to pad with the text cannot grow.
  if (filler.empty() || target.size() >= newLength) return target;
  std::string padding(newLength - target.size(), filler[0]);
  return prepend ? padding + target : target + padding;
}

void TextureManager::clearAll() {
  dispose();
  builds_.clear();
  packedNames_.clear();
  keptNames_.clear();
}

}  // namespace moravels
