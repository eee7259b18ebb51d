#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "texture/ResizableDynamicTextureAtlas.h"
#include "utils/MultiTextureAtlas.h"

namespace moravels {

// An atlas of growable pages: a new region goes to the first page with room,
// else to a new page.
class MultiResizableTextureAtlas : public MultiTextureAtlas {
 public:
  using MultiTextureAtlas::MultiTextureAtlas;

  std::int32_t minimumSizeForNewAtlas = 512;

  // Only growable pages are taken.
  void addAtlas(std::shared_ptr<TextureAtlasExtended> page) override;
  std::shared_ptr<ResizableDynamicTextureAtlas> page(int index) const;

  // False, with an error in the log, for a picture whose cell cannot fit any page.
  bool addNewTextureFromRegion(const std::string& name, const platform::Rectangle& region);
  bool addNewTextureFromDisplayObject(const std::string& name, const std::shared_ptr<platform::DisplayObject>& object,
                                      bool autoDispose);
  bool addNewTexture(const std::string& name, const std::shared_ptr<platform::Texture>& texture, bool autoDispose);
  bool addNewTextureFromBitmap(const std::string& name, platform::Bitmap& bitmap, bool autoDispose);

  void completeDrawBundled(bool autoDisposeTargets);

  // Every page that holds the name replaces its picture.
  void replaceTextureFromDisplayObject(const std::string& name, const std::shared_ptr<platform::DisplayObject>& object,
                                       bool autoDispose);
  void replaceTexture(const std::string& name, const std::shared_ptr<platform::Texture>& texture, bool autoDispose);
  void replaceTextureFromBitmap(const std::string& name, platform::Bitmap& bitmap, bool autoDispose);

 private:
  bool place(const std::string& name, double width, double height,
             const std::function<bool(ResizableDynamicTextureAtlas&)>& reserve);
  void forEachHolder(const std::string& name, const std::function<void(ResizableDynamicTextureAtlas&)>& fn);
};

}  // namespace moravels
