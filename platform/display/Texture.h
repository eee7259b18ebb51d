#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/Geometry.h"

namespace platform {

class Bitmap;
class GpuTexture;
class Renderer;

// Raised when a texture cannot be made; the message names the file or size.
class TextureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A picture that images draw. A root texture owns one GPU texture; a
// SubTexture is a view of a rectangle of another texture. Textures are made on
// Renderer::current(). dispose() releases the GPU texture at once (views of a
// disposed texture draw nothing); otherwise it is released when the last
// reference goes.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // PNG (or anything SDL_image reads). Throws TextureError naming the file.
  static std::shared_ptr<Texture> fromFile(const std::string& path, bool smoothing = true);
  // From PNG bytes in memory; `what` names the source in errors.
  static std::shared_ptr<Texture> fromEncoded(const void* data, std::size_t size, const std::string& what,
                                              bool smoothing = true);
  static std::shared_ptr<Texture> fromBitmap(const Bitmap& bitmap, bool smoothing = true);

  // PNG bytes decoded into premultiplied rows (width * 4 bytes each) ready to upload. Touches no
  // renderer, so it may run on a worker thread. Throws TextureError naming `what`.
  struct Decoded {
    int width = 0, height = 0;
    std::shared_ptr<const std::uint8_t> pixels;
  };
  static Decoded decode(const void* data, std::size_t size, const std::string& what);
  // A transparent texture (a spacer, or something to update later).
  static std::shared_ptr<Texture> empty(int width, int height);
  // A texture whose pixels are undefined until uploaded (see Renderer::createUnfilledTexture).
  static std::shared_ptr<Texture> unfilled(int width, int height);

  // Size the texture shows: the frame's when it has one, else the region's.
  float width() const;
  float height() const;
  // Size of the picture itself (the region's, turned when rotated), frame aside.
  float nativeWidth() const { return nativeW_; }
  float nativeHeight() const { return nativeH_; }
  // Trim frame: the untrimmed box relative to the region's corner.
  const std::optional<Rectangle>& frame() const { return frame_; }
  // The rectangle of this texture within its root, in root pixels (for a
  // rotated view, as laid in the root).
  const Rectangle& region() const { return region_; }
  bool rotated() const { return rotated_; }
  // The texture that owns the GPU texture (this for a root).
  virtual std::shared_ptr<Texture> root() = 0;
  virtual GpuTexture* gpuTexture() const = 0;
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool s) { smoothing_ = s; }

  // Re-uploads `rect` (in this texture's pixels) from the same rectangle of
  // the bitmap, which must be the size of this texture's region.
  void updateRegion(const Bitmap& bitmap, const Rectangle& rect);
  // Re-uploads the picture's size of this texture's pixels at (x, y) from the picture; what
  // falls outside the texture is left out.
  void uploadPicture(const Bitmap& picture, int x, int y);

  virtual void dispose() = 0;
  virtual bool isDisposed() const = 0;

  // Maps local texture coordinates (0..1 across this texture's picture) to
  // the GPU texture's coordinates.
  Point rootTexCoords(float u, float v) const { return uvToRoot_.transformPoint({u, v}); }
  const Matrix& uvToRoot() const { return uvToRoot_; }

 protected:
  struct Layout {
    float nativeWidth, nativeHeight;
    Rectangle regionInRoot;
    Matrix uvToRoot;
  };
  Texture(const Layout& layout, std::optional<Rectangle> frame, bool rotated, bool smoothing);

 private:
  // The GPU texture to update, after the checks every update makes (`what` names the caller).
  GpuTexture& updatable(const char* what) const;
  // Uploads the w x h pixels at (x, y) of this texture from `source`, starting at its (sourceX, sourceY).
  void uploadFrom(GpuTexture& gpu, const Bitmap& source, int sourceX, int sourceY, int x, int y, int w, int h) const;

  float nativeW_, nativeH_;
  Rectangle region_;
  Matrix uvToRoot_;
  std::optional<Rectangle> frame_;
  bool rotated_;
  bool smoothing_;
};

// A texture that owns a GPU texture.
class ConcreteTexture : public Texture {
 public:
  ConcreteTexture(std::unique_ptr<GpuTexture> gpu, bool smoothing);
  ~ConcreteTexture() override;

  std::shared_ptr<Texture> root() override { return shared_from_this(); }
  GpuTexture* gpuTexture() const override { return gpu_.get(); }
  void dispose() override;
  bool isDisposed() const override { return gpu_ == nullptr; }

 private:
  std::unique_ptr<GpuTexture> gpu_;
};

// A rectangle of a parent texture. `region` is in the parent's pixels;
// `rotated` means the picture lies turned a quarter clockwise in the parent,
// so the view is region.height wide and region.width high.
class SubTexture : public Texture {
 public:
  SubTexture(std::shared_ptr<Texture> parent, const Rectangle& region, std::optional<Rectangle> frame = {},
             bool rotated = false, bool ownsParent = false);

  std::shared_ptr<Texture> parent() const { return parent_; }
  std::shared_ptr<Texture> root() override { return parent_->root(); }
  GpuTexture* gpuTexture() const override { return parent_->gpuTexture(); }
  // Disposes the parent only when the view owns it.
  void dispose() override;
  bool isDisposed() const override { return parent_->isDisposed(); }

 private:
  static Layout layoutOf(const std::shared_ptr<Texture>& parent, const Rectangle& region, bool rotated);
  std::shared_ptr<Texture> parent_;
  bool ownsParent_;
};

}  // namespace platform
