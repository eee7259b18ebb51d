#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/Texture.h"
#include "texture/AtlasDescription.h"
#include "utils/MultiResizableTextureAtlas.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/Packing.h"

namespace moravels {

// Registry of every picture that is not an animation: atlases of one or more
// pages by atlas name, and single textures by name. It owns what it holds and
// releases each texture once.
class TextureManager {
 public:
  static constexpr int FIRST_PAGE_SIZE = 64;
  static constexpr int BORDER = 1;

  // A page from encoded texture bytes (PNG) and its description; the bytes
  // are cleared. `source` names the files in errors. A texture that cannot be
  // decoded raises platform::TextureError, a bad description AtlasDescriptionError.
  static void registerCompressedAtlas(const std::string& name, std::vector<std::uint8_t>& compressedData,
                                      AtlasXml description, const std::string& source = "");
  // A page already uploaded (the loader's texture) and its description.
  static void appendPage(const std::string& name, std::shared_ptr<platform::Texture> texture, AtlasXml description,
                         const std::string& source);
  // The bitmap stays the caller's.
  static void createAtlas(const std::string& name, const platform::Bitmap& bitmap, AtlasXml description,
                          const std::string& source = "");
  static void createTextureFromTexture(const std::string& name, std::shared_ptr<platform::Texture> texture);
  static void createTexture(const std::string& name, const platform::Bitmap& bitmap);
  static void registerTexture(const std::string& name, const platform::Bitmap& picture);
  // Empties the picture afterwards.
  static void registerAtlas(const std::string& name, platform::Bitmap& picture, AtlasXml description);

  // Building an atlas one bitmap at a time.
  static void createAtlasOnebyOne(const std::string& name);
  static bool isAddedToAtlas(const std::string& atlasName, const std::string& textureName);
  // The bitmap stays the caller's. One too large for any page is left out
  // with an error in the log.
  static void addBitmapToAtlas(const std::string& atlasName, const std::string& textureName,
                               const platform::Bitmap& bitmap);
  // Of the bitmaps added to the build from now on, only these names' pixels stay on the CPU (the
  // only ones that may be read back later); the rest go straight to the page texture, so a build
  // never holds a whole page twice. Its pages complete at their full size and keep only those parts
  // (DynamicTextureAtlas::keepPixelsOnlyOf). Without a renderer the build keeps everything as before.
  static void keepPixelsOnlyOf(const std::string& atlasName, std::set<std::string> textureNames);
  static std::shared_ptr<MultiResizableTextureAtlas> completeAtlas(const std::string& atlasName, int minSize = 64,
                                                                   bool disposeTexturesNameReferences = false);

  static std::shared_ptr<MultiTextureAtlas> getAtlas(const std::string& name);
  static std::shared_ptr<platform::Texture> getTexture(const std::string& name);
  static void disposeAtlas(const std::string& name);
  // Every atlas and recorded texture; builds and packed-name sets stay.
  static void dispose();
  static void cleanMoravelsAtlas();
  static std::string fixStringLength(const std::string& target, std::size_t newLength, const std::string& filler,
                                     bool prepend = true);

  // Empties everything, builds and packed-name sets included (tests).
  static void clearAll();

 private:
  struct Build {
    std::optional<platform::Bitmap> bitmap;
    AtlasXml description;
    int width = FIRST_PAGE_SIZE;
    int height = FIRST_PAGE_SIZE;
    std::optional<Packing> packer;
    // The page on the GPU, filled as bitmaps are added, so that finishing the page uploads nothing;
    // once released (dispose), the page is uploaded whole when it is finished.
    std::shared_ptr<platform::Texture> page;
    bool pageReleased = false;
    // Bitmaps that went to the page texture alone, and where the kept ones lie (keepPixelsOnlyOf).
    bool uploadedAlone = false;
    std::vector<platform::Rectangle> kept;
  };

  static std::shared_ptr<MultiResizableTextureAtlas> finishBuild(const std::string& atlasName, Build& build,
                                                                 int minSize);

  static std::map<std::string, std::shared_ptr<MultiTextureAtlas>> atlases_;
  static std::map<std::string, std::shared_ptr<platform::Texture>> textures_;
  static std::map<std::string, Build> builds_;
  static std::map<std::string, std::set<std::string>> packedNames_;
  static std::map<std::string, std::set<std::string>> keptNames_;
};

}  // namespace moravels
