#pragma once

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/DisplayObject.h"
#include "texture/TextureAtlasExtended.h"

namespace moravels {

// A page whose picture can be drawn into after it was made. The page keeps a
// CPU copy of its pixels: drawing composites onto the copy and re-uploads only
// the changed rectangle, and holes can later be cut from the copy.
class DynamicTextureAtlas : public TextureAtlasExtended {
 public:
  // What can be queued for drawing; an empty target is skipped.
  using DrawTarget = std::variant<std::monostate, std::shared_ptr<platform::Bitmap>, std::shared_ptr<platform::Texture>,
                                  std::shared_ptr<platform::DisplayObject>>;

  // The pixels become the page's picture.
  explicit DynamicTextureAtlas(platform::Bitmap pixels, AtlasXml description = nullptr, std::string source = "");
  // Copies the texture's picture into the page, then releases the texture.
  explicit DynamicTextureAtlas(const std::shared_ptr<platform::Texture>& texture, AtlasXml description = nullptr,
                               std::string source = "");

  const std::shared_ptr<platform::Texture>& atlasTexture() const { return texture(); }
  // Empty once only parts of the page are kept (keepPixelsOnlyOf).
  const platform::Bitmap& pixels() const { return pixels_; }

  // Moves the object to (x, y) and draws it with its own transform.
  void drawDisplayObjectOnTexture(float x, float y, const std::shared_ptr<platform::DisplayObject>& object,
                                  bool autoDispose = true);
  // The bitmap stays the caller's.
  void drawOnTexture(float x, float y, const platform::Bitmap& bitmap);
  void drawTextureOnTexture(float x, float y, const std::shared_ptr<platform::Texture>& texture,
                            bool autoDispose = true);

  // Lets go of the page's CPU copy but for the given rectangles (in page pixels): the only pixels
  // that may be read back later. Pictures drawn from then on go to a clear part of the page and are
  // kept too; growing the page or cloning it reads its picture back from the texture.
  void keepPixelsOnlyOf(const std::vector<platform::Rectangle>& rects);
  bool keepsWholePage() const { return !kept_; }
  // Copies the page's pixels of `from` to `to` in `out`; false when they are not kept.
  bool copyKeptPixels(platform::Bitmap& out, const platform::Rectangle& from, platform::Point to) const;

  void addToDrawBundled(float x, float y, DrawTarget target);
  // Draws every queued target in order with one upload, then empties the queue.
  void completeDrawBundled(bool autoDisposeTargets);
  size_t queuedDrawings() const { return queue_.size(); }

  void dispose() override;

 protected:
  DynamicTextureAtlas(platform::Bitmap pixels, AtlasXml description, std::string source, DeferParsing);
  // `uploaded` already shows the pixels (null: they are uploaded here).
  DynamicTextureAtlas(platform::Bitmap pixels, std::shared_ptr<platform::Texture> uploaded, AtlasXml description,
                      std::string source, DeferParsing);

  // Enlarges the picture keeping what is drawn, and cuts from a new page
  // texture from then on. The old texture is not released: views made from it
  // keep it alive and keep showing it.
  void growTo(int width, int height);
  // Makes the rectangle transparent (a cell whose picture is replaced).
  void clearRect(const platform::Rectangle& rect);
  void compositeBitmap(const platform::Bitmap& bitmap, float x, float y);
  void compositeDisplayObject(platform::DisplayObject& object);
  void compositeTexture(const std::shared_ptr<platform::Texture>& texture, float x, float y);
  // Uploads what changed since the last upload.
  void upload();

  // The picture of a texture, read back through the current renderer.
  static platform::Bitmap pixelsOf(const std::shared_ptr<platform::Texture>& texture);
  // The whole page's CPU copy, read back when only parts of it are kept.
  platform::Bitmap wholePage() const;

 private:
  struct Queued {
    float x, y;
    DrawTarget target;
  };
  void markDirty(const platform::Rectangle& rect);
  platform::Rectangle pageRect() const;
  void restoreWholePage();

  struct KeptPart {
    platform::Rectangle rect;
    platform::Bitmap pixels;
  };
  platform::Bitmap pixels_;
  // Set once only parts of the CPU copy are kept (pixels_ is then empty).
  std::optional<std::vector<KeptPart>> kept_;
  std::vector<Queued> queue_;
  platform::Rectangle dirty_;
};

}  // namespace moravels
