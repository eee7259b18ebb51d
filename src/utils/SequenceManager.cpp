/*
 * Keeps two registries under the same names, one of multi-page atlases and one of the texture
 * added last, and builds animations from the atlas descriptions. The registering calls all end in
 * addPage, which fills both registries. Sequences and clips share one path: findEntries reads the
 * named element's JSON, textureOf looks up each region, and the frames are then assembled in entry
 * order. The two differ in how they treat an entry without a length. Disposal takes a name out of
 * both registries before it releases the textures.
 */
#include "utils/SequenceManager.h"

#include <nlohmann/json.hpp>

#include "animation/FrameClip.h"
#include "animation/Sequence.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/display/Image.h"
#include "platform/display/Texture.h"
#include "utils/MultiTextureAtlas.h"

namespace moravels {

namespace {
// Built on the first call, so it can be used whatever the order in which static objects are
// initialised.
std::map<std::string, std::shared_ptr<MultiTextureAtlas>>& atlases() {
  static std::map<std::string, std::shared_ptr<MultiTextureAtlas>> registry;
  return registry;
}
std::map<std::string, std::shared_ptr<platform::Texture>>& textures() {
  static std::map<std::string, std::shared_ptr<platform::Texture>> registry;
  return registry;
}

// One frame as described. hasLength keeps a missing length apart from a written 0, which a
// sequence treats differently.
struct Entry {
  std::string region;
  double length = 0;
  bool hasLength = false;
  double x = 0;
  double y = 0;
};

// A value of another type, such as the string "5", gives the fallback just as a missing key does.
double numberOr(const nlohmann::json& object, const char* key, double fallback) {
  auto it = object.find(key);
  return it != object.end() && it->is_number() ? it->get<double>() : fallback;
}

// The entries of the first `sequence` element of that name, pages in order.
std::vector<Entry> findEntries(const MultiTextureAtlas& atlas, const std::string& name) {
  for (const auto& page : atlas.list()) {
    if (!page || !page->atlasXML()) continue;
    auto root = page->atlasXML()->document_element();
    for (auto sequence : root.children("sequence")) {
      // The first match settles the result: if its info turns out unusable, later elements of the
      // same name are not tried.
      if (name != sequence.attribute("name").value()) continue;
      std::vector<Entry> entries;
      const std::string where = (page->source().empty() ? atlas.name : page->source()) + ": sequence \"" + name + "\"";
      auto info = platform::parseBoundedJson<nlohmann::json>(sequence.attribute("info").value());
      if (!info.is_array()) {
        platform::log::error(where + " has an info that is not a JSON array of frames");
        return entries;
      }
      if (info.size() > TextureExtended::MAX_FRAMES) {
        platform::log::error(where + " has " + std::to_string(info.size()) + " frames, more than " +
                             std::to_string(TextureExtended::MAX_FRAMES));
        return entries;
      }
      for (const auto& item : info) {
        // An item that is not an object is dropped alone, while a length out of range below
        // discards the whole sequence.
        if (!item.is_object()) continue;
        Entry e;
        auto region = item.find("name");
        if (region != item.end() && region->is_string()) e.region = region->get<std::string>();
        auto length = item.find("length");
        e.hasLength = length != item.end() && length->is_number();
        e.length = e.hasLength ? length->get<double>() : 0;
        // A missing or non-numeric length was stored as 0 and passes this test, so the error
        // branch can dereference the iterator: it is reached only when a number was found.
        if (e.length < 0 || e.length > TextureExtended::MAX_FRAME_LENGTH) {
          platform::log::error(where + " has a frame length of " + length->dump() + ", not 0 to " +
                               std::to_string(static_cast<int>(TextureExtended::MAX_FRAME_LENGTH)));
          return {};
        }
        e.x = numberOr(item, "x", 0);
        e.y = numberOr(item, "y", 0);
        entries.push_back(e);
      }
      return entries;
    }
  }
  return {};
}

// The region's texture from any page; a region that no page holds is logged.
std::shared_ptr<platform::Texture> textureOf(const MultiTextureAtlas& atlas, const std::string& sequence,
                                             const Entry& e) {
  auto texture = atlas.getTexture(e.region);
  if (!texture)
    platform::log::warning("atlas \"" + atlas.name + "\": sequence \"" + sequence + "\" names region \"" + e.region +
                           "\", which no page holds; frame skipped");
  return texture;
}

// "intro_hero_walk" gives "walk"; a name without "_" is returned whole, and one ending in "_"
// gives an empty string.
std::string shortName(const std::string& name) {
  auto at = name.rfind('_');
  return at == std::string::npos ? name : name.substr(at + 1);
}
}  // namespace

void SequenceManager::addPage(const std::string& name, std::shared_ptr<platform::Texture> texture, AtlasXml description,
                              const std::string& source) {
  // Parse first: a bad description leaves the registry as it was.
  auto page = std::make_shared<TextureAtlasExtended>(texture, std::move(description), source);
  // The lookup inserts a null entry for a new name, which the next line fills. A known name keeps
  // its atlas and gains a page.
  auto& atlas = atlases()[name];
  if (!atlas) atlas = std::make_shared<MultiTextureAtlas>(name);
  atlas->addAtlas(page);
  // Replaces the texture of an earlier page, so after several pages getTexture returns the last
  // one; the earlier ones are reached through the atlas.
  textures()[name] = std::move(texture);
}

void SequenceManager::registerCompressedAtlas(const std::string& name, std::vector<std::uint8_t>& compressedData,
                                              AtlasXml description, const std::string& source) {
  auto texture = platform::Texture::fromEncoded(compressedData.data(), compressedData.size(),
                                                source.empty() ? name : source, true);
  addPage(name, texture, std::move(description), source);
  // Reached only when decoding and registering succeeded; if either throws, the caller still has
  // its bytes. shrink_to_fit asks for the memory back, as clear alone keeps the capacity.
  compressedData.clear();
  compressedData.shrink_to_fit();
}

void SequenceManager::createAtlas(const std::string& name, const platform::Bitmap& bitmap, AtlasXml description) {
  addPage(name, platform::Texture::fromBitmap(bitmap), std::move(description), name);
}

void SequenceManager::registerAtlas(const std::string& name, std::unique_ptr<platform::Bitmap> bitmap,
                                    AtlasXml description) {
  // A null bitmap registers nothing, not even an empty atlas under the name.
  if (!bitmap) return;
  createAtlas(name, *bitmap, std::move(description));
}

std::shared_ptr<MultiTextureAtlas> SequenceManager::getAtlas(const std::string& name) {
  auto it = atlases().find(name);
  return it == atlases().end() ? nullptr : it->second;
}

std::shared_ptr<platform::Texture> SequenceManager::getTexture(const std::string& name) {
  auto it = textures().find(name);
  return it == textures().end() ? nullptr : it->second;
}

std::shared_ptr<Sequence> SequenceManager::getSequenceFromAtlas(const MultiTextureAtlas* atlas,
                                                                const std::string& name) {
  auto sequence = std::make_shared<Sequence>();
  sequence->id = shortName(name);
  if (!atlas) return sequence;
  for (const auto& e : findEntries(*atlas, name)) {
    auto texture = textureOf(*atlas, name, e);
    if (!texture) continue;
    // An entry without a length counts as 1 here, but a written 0 is passed on as 0.
    sequence->addFrame(std::make_shared<TextureExtended>(texture, e.x, e.y, e.hasLength ? e.length : 1));
  }
  return sequence;
}

std::shared_ptr<FrameClip> SequenceManager::getClipFromAtlas(const MultiTextureAtlas* atlas, const std::string& name,
                                                             double fps, bool useIncomingCoordinates) {
  std::vector<FrameClip::Object> positions;
  if (atlas) {
    for (const auto& e : findEntries(*atlas, name)) {
      // A missing length arrives as 0, so such an entry gets no position in a clip, although
      // getSequenceFromAtlas would give it a frame of length 1.
      int length = static_cast<int>(TextureExtended::toInt(e.length));
      if (length <= 0) continue;
      auto texture = textureOf(*atlas, name, e);
      if (!texture) continue;
      auto image = std::make_shared<platform::Image>(texture);
      if (useIncomingCoordinates) {
        image->x = static_cast<float>(e.x);
        image->y = static_cast<float>(e.y);
      }
      // Repeats the pointer, not the image: a length of 3 gives three positions sharing one Image,
      // so a change to that image shows at all three.
      positions.insert(positions.end(), static_cast<std::size_t>(length), image);
    }
  }
  // Without an atlas or a usable entry the list is empty, and the clip is still created and named.
  auto clip = FrameClip::create(positions, fps);
  clip->name = shortName(name);
  return clip;
}

void SequenceManager::disposeAtlas(const std::string& name) {
  // Taken before the erase, so that the texture can still be checked and released at the end, also
  // when no atlas stands under the name.
  auto texture = getTexture(name);
  textures().erase(name);
  if (auto atlas = getAtlas(name)) {
    atlases().erase(name);
    atlas->dispose();  // every page with its texture, the recorded one among them
  }
  // The atlas has usually released this texture with its pages; the test keeps it from being
  // disposed twice.
  if (texture && !texture->isDisposed()) texture->dispose();
}

void SequenceManager::dispose() {
  // The names are copied first because disposeAtlas erases from the very maps walked here. A name
  // found in both is listed twice, and its second turn finds nothing left to do.
  std::vector<std::string> names;
  for (const auto& [name, atlas] : atlases()) names.push_back(name);
  for (const auto& [name, texture] : textures()) names.push_back(name);
  for (const auto& name : names) disposeAtlas(name);
}

std::string SequenceManager::fixStringLength(const std::string& text, std::size_t length, const std::string& filler,
                                             bool atFront) {
  // The size test must come before the subtraction below, which is unsigned and would wrap round
  // for a longer text. With length 3 and filler "0", "7" becomes "007", or "700" when atFront is
  // false. Lengths count bytes.
  if (filler.empty() || text.size() >= length) return text;
  std::string pad(length - text.size(), filler.front());
  return atFront ? pad + text : text + pad;
}

}  // namespace moravels
