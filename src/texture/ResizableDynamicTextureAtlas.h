#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "texture/DynamicTextureAtlas.h"
#include "utils/Packing.h"

namespace moravels {

// A growable page: a packer reserves room for new regions and the page
// doubles one side at a time up to 2048 px, keeping what is drawn in place.
class ResizableDynamicTextureAtlas : public DynamicTextureAtlas {
 public:
  // Without a packer the page takes a new one reset to 64 by 64.
  explicit ResizableDynamicTextureAtlas(platform::Bitmap pixels, AtlasXml description = nullptr,
                                        std::optional<Packing> packer = {}, std::string source = "");
  // `uploaded` already shows the pixels, so making the page uploads nothing.
  ResizableDynamicTextureAtlas(platform::Bitmap pixels, std::shared_ptr<platform::Texture> uploaded,
                               AtlasXml description, std::optional<Packing> packer, std::string source);
  explicit ResizableDynamicTextureAtlas(const std::shared_ptr<platform::Texture>& texture,
                                        AtlasXml description = nullptr, std::optional<Packing> packer = {},
                                        std::string source = "");

  // A blank page of width by height with a packer of that size.
  static std::shared_ptr<ResizableDynamicTextureAtlas> getCleanAtlas(int width = 64, int height = 64,
                                                                     AtlasXml description = nullptr);

  Packing& packer() { return packer_; }
  const Packing& packer() const { return packer_; }
  void setPacker(Packing packer) { packer_ = std::move(packer); }
  // Raised each time the page texture is replaced by a larger one or a picture is replaced.
  std::int32_t version() const { return version_; }

  // Reserves a cell of ceil(size) + 2 px each way; the region is the cell's
  // size 1 px inside its corner (callers narrow it in place). False when the
  // page has no room even at 2048 by 2048; the packer is then as before.
  bool addNewTextureFromRegion(const std::string& name, const platform::Rectangle& region);
  bool addNewTextureFromDisplayObject(const std::string& name, const std::shared_ptr<platform::DisplayObject>& object,
                                      bool autoDispose);
  bool addNewTexture(const std::string& name, const std::shared_ptr<platform::Texture>& texture, bool autoDispose);
  // autoDispose empties the bitmap.
  bool addNewTextureFromBitmap(const std::string& name, platform::Bitmap& bitmap, bool autoDispose);

  // Gives a region a new picture, moving it to a new cell when it outgrows
  // its own. Throws std::runtime_error when no cell can be had.
  void replaceTextureFromDisplayObject(const std::string& name, const std::shared_ptr<platform::DisplayObject>& object,
                                       bool autoDispose);
  void replaceTexture(const std::string& name, const std::shared_ptr<platform::Texture>& texture, bool autoDispose);
  void replaceTextureFromBitmap(const std::string& name, platform::Bitmap& bitmap, bool autoDispose);

  // An image of the whole page texture.
  std::shared_ptr<platform::Image> completeAtlasImage() const;
  std::shared_ptr<ResizableDynamicTextureAtlas> clone() const;

  void dispose() override;

  // The largest cell side any page can hold.
  static constexpr double MAX_CELL = Packing::LIMIT_SIZE;

 protected:
  void parseAtlasXml(const pugi::xml_document& description) override;

 private:
  struct Cell {
    double x, y, width, height;
  };
  std::optional<Cell> reserveCell(double width, double height);
  void drawObjectAt(platform::DisplayObject& object, float x, float y);
  void replacePicture(const std::string& name, float width, float height, const std::function<bool()>& addAsNew,
                      const std::function<void(float, float)>& draw);

  Packing packer_;
  std::int32_t version_ = 0;
};

}  // namespace moravels
