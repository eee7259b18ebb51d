/*
 * Makes textures from files, encoded bytes, bitmaps or nothing, and rewrites parts of them. Files
 * and encoded bytes share one decoding step that yields packed premultiplied rows for upload,
 * while bitmaps are premultiplied during the upload itself. A root owns the GPU texture; a view
 * keeps its parent and a matrix worked out once at construction, so nested views map straight to
 * the root. Updates check the texture, clip to its size and then upload at the view's place in the
 * root. Decoding needs no renderer, but making or updating a texture uses the current one.
 */
#include "platform/display/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/GpuTexture.h"
#include "platform/display/Pixels.h"
#include "platform/display/Renderer.h"

namespace platform {

Texture::Texture(const Layout& layout, std::optional<Rectangle> frame, bool rotated, bool smoothing)
    : nativeW_(layout.nativeWidth),
      nativeH_(layout.nativeHeight),
      region_(layout.regionInRoot),
      uvToRoot_(layout.uvToRoot),
      frame_(frame),
      rotated_(rotated),
      smoothing_(smoothing) {}

Texture::~Texture() = default;

float Texture::width() const { return frame_ ? frame_->width : nativeW_; }
float Texture::height() const { return frame_ ? frame_->height : nativeH_; }

namespace {

void checkSize(int w, int h, const std::string& what) {
  if (w <= 0 || h <= 0)
    throw TextureError("cannot make a texture of " + std::to_string(w) + "x" + std::to_string(h) + " pixels from " +
                       what);
}

// The pixels may be null, which is how Texture::empty asks for a texture without a source picture.
std::shared_ptr<Texture> fromPixels(int w, int h, const std::uint8_t* premultiplied, bool smoothing,
                                    const std::string& what) {
  checkSize(w, h, what);
  auto gpu = Renderer::current()->createTexture(w, h, premultiplied, false);
  return std::make_shared<ConcreteTexture>(std::move(gpu), smoothing);
}

// Takes ownership of the surface. The pixels are premultiplied in place, in the decoder's own
// buffer: a page costs one picture's memory until it is uploaded, not three.
Texture::Decoded premultipliedSurface(SDL_Surface* loaded, const std::string& what) {
  if (!loaded) throw TextureError("cannot read texture " + what + ": " + IMG_GetError());
  SDL_Surface* rgba = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion returns a new surface and leaves the old one to the caller. Freeing it before
    // the check means a failed conversion does not leak it.
    SDL_FreeSurface(loaded);
    if (!rgba) throw TextureError("cannot convert texture " + what + ": " + SDL_GetError());
  }
  const int w = rgba->w, h = rgba->h;
  const std::size_t rowBytes = std::size_t(w) * 4;
  SDL_LockSurface(rgba);
  auto* bytes = static_cast<std::uint8_t*>(rgba->pixels);
  for (int row = 0; row < h; ++row) {
    // Rows are packed as they go (a row never moves past its own start).
    std::uint8_t* to = bytes + std::size_t(row) * rowBytes;
    // SDL may pad rows. At 3 pixels wide with a pitch of 16, row 1 moves from byte 16 to byte 12;
    // the two ranges overlap, hence memmove. Going from the top down keeps rows that are still to
    // be read from being overwritten.
    const std::uint8_t* from = bytes + std::size_t(row) * std::size_t(rgba->pitch);
    if (to != from) std::memmove(to, from, rowBytes);
    pixels::premultiply(to, to, std::size_t(w));
  }
  SDL_UnlockSurface(rgba);
  Texture::Decoded out;
  out.width = w;
  out.height = h;
  // The pixels belong to the surface, so the deleter frees the surface, and copies of Decoded
  // share it.
  out.pixels = std::shared_ptr<const std::uint8_t>(bytes, [rgba](const std::uint8_t*) { SDL_FreeSurface(rgba); });
  return out;
}

std::shared_ptr<Texture> fromDecoded(const Texture::Decoded& decoded, bool smoothing, const std::string& what) {
  return fromPixels(decoded.width, decoded.height, decoded.pixels.get(), smoothing, what);
}

}  // namespace

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, bool smoothing) {
  std::error_code ec;
  // With the error code, a failing file system query returns false instead of throwing its own
  // exception, so callers get a TextureError.
  if (!std::filesystem::is_regular_file(path, ec)) throw TextureError("texture file '" + path + "' does not exist");
  const std::string what = "file '" + path + "'";
  return fromDecoded(premultipliedSurface(IMG_Load(path.c_str()), what), smoothing, what);
}

std::shared_ptr<Texture> Texture::fromEncoded(const void* data, std::size_t size, const std::string& what,
                                              bool smoothing) {
  return fromDecoded(decode(data, size, what), smoothing, what);
}

Texture::Decoded Texture::decode(const void* data, std::size_t size, const std::string& what) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (!rw) throw TextureError("cannot read texture " + what + ": " + SDL_GetError());
  // The 1 makes SDL_image close the stream, on failure too. The stream reads the caller's bytes
  // without copying them, so they must stay alive during this call.
  return premultipliedSurface(IMG_Load_RW(rw, 1), what);
}

std::shared_ptr<Texture> Texture::fromBitmap(const Bitmap& bitmap, bool smoothing) {
  const int w = bitmap.width(), h = bitmap.height();
  checkSize(w, h, "a bitmap");
  // Premultiplied a band of rows at a time: an atlas page needs no copy of its own size.
  const std::size_t rowBytes = std::size_t(w) * 4;
  auto gpu = Renderer::current()->createTextureFromRows(w, h, [&](int y, int rows, std::uint8_t* out) {
    pixels::premultiply(bitmap.data() + std::size_t(y) * rowBytes, out, std::size_t(rows) * std::size_t(w));
  });
  return std::make_shared<ConcreteTexture>(std::move(gpu), smoothing);
}

std::shared_ptr<Texture> Texture::empty(int width, int height) {
  return fromPixels(width, height, nullptr, true, "nothing");
}

std::shared_ptr<Texture> Texture::unfilled(int width, int height) {
  // This path does not go through fromPixels, so it has to check the size itself.
  checkSize(width, height, "nothing");
  return std::make_shared<ConcreteTexture>(Renderer::current()->createUnfilledTexture(width, height), true);
}

// Uploads copy upright rectangles, which would land turned in a rotated view, so those are
// refused. A null GPU texture means that the root was disposed, directly or through a view that
// owns its parent.
GpuTexture& Texture::updatable(const char* what) const {
  if (rotated_) throw TextureError(std::string(what) + ": a rotated texture cannot be updated");
  GpuTexture* gpu = gpuTexture();
  if (!gpu) throw TextureError(std::string(what) + ": the texture was disposed");
  return *gpu;
}

void Texture::uploadFrom(GpuTexture& gpu, const Bitmap& source, int sourceX, int sourceY, int x, int y, int w,
                         int h) const {
  auto data = pixels::premultipliedRect(source.data(), source.width(), sourceX, sourceY, w, h);
  // Adding the region's corner turns view pixels into root pixels: x = 5 in a view at 64 is
  // written at root x 69.
  Renderer::current()->uploadRegion(gpu, int(region_.x) + x, int(region_.y) + y, w, h, data.data());
}

void Texture::updateRegion(const Bitmap& bitmap, const Rectangle& rect) {
  GpuTexture& gpu = updatable("updateRegion");
  int w = int(std::lround(nativeW_)), h = int(std::lround(nativeH_));
  if (bitmap.width() != w || bitmap.height() != h)
    throw TextureError("updateRegion: bitmap of " + std::to_string(bitmap.width()) + "x" +
                       std::to_string(bitmap.height()) + " for a texture of " + std::to_string(w) + "x" +
                       std::to_string(h));
  // Rounds outward so that partly covered pixels are included, then clips: a rectangle from x 2.3
  // to 5.1 uploads columns 2 to 5. An empty or fully outside rectangle uploads nothing.
  int x0 = std::max(0, int(std::floor(rect.x))), y0 = std::max(0, int(std::floor(rect.y)));
  int x1 = std::min(w, int(std::ceil(rect.right()))), y1 = std::min(h, int(std::ceil(rect.bottom())));
  if (x1 <= x0 || y1 <= y0) return;
  uploadFrom(gpu, bitmap, x0, y0, x0, y0, x1 - x0, y1 - y0);
}

void Texture::uploadPicture(const Bitmap& picture, int x, int y) {
  GpuTexture& gpu = updatable("uploadPicture");
  const int w = int(std::lround(nativeW_)), h = int(std::lround(nativeH_));
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(w, x + picture.width()), y1 = std::min(h, y + picture.height());
  if (x1 <= x0 || y1 <= y0) return;
  // The part cut off at the left or top is skipped in the source too: a picture 30 wide at x = -10
  // uploads 20 columns, starting at its column 10.
  uploadFrom(gpu, picture, x0 - x, y0 - y, x0, y0, x1 - x0, y1 - y0);
}

// The base is built before gpu_, so the size is read while the pointer parameter still holds the
// texture.
ConcreteTexture::ConcreteTexture(std::unique_ptr<GpuTexture> gpu, bool smoothing)
    : Texture(Layout{float(gpu->width()), float(gpu->height()), {0, 0, float(gpu->width()), float(gpu->height())}, {}},
              std::nullopt, false, smoothing),
      gpu_(std::move(gpu)) {}

// Defined here because deleting through the unique_ptr needs the full GpuTexture type, which the
// header only declares.
ConcreteTexture::~ConcreteTexture() = default;

// The null pointer left behind is the disposed mark that views also see through their parent.
void ConcreteTexture::dispose() { gpu_.reset(); }

// Static because it runs before the base is built. In a 100 by 100 parent, the rotated region (10,
// 20, 30, 40) puts the view's top left at (0.4, 0.2) and its top right at (0.4, 0.6), and the view
// is 40 wide and 30 high.
Texture::Layout SubTexture::layoutOf(const std::shared_ptr<Texture>& parent, const Rectangle& r, bool rotated) {
  if (!parent) throw TextureError("SubTexture: null parent texture");
  float pw = parent->nativeWidth(), ph = parent->nativeHeight();
  if (pw <= 0 || ph <= 0) throw TextureError("SubTexture: parent texture has no size");
  Matrix local;
  if (!rotated)
    local = {r.width / pw, 0, 0, r.height / ph, r.x / pw, r.y / ph};
  else  // the view's top edge lies along the region's right edge
    local = {0, r.height / ph, -r.width / pw, 0, (r.x + r.width) / pw, r.y / ph};
  // The local matrix leads into the parent's unit square and the parent's matrix leads on to the
  // root, so the order matters.
  Matrix uv = local.concat(parent->uvToRoot());
  auto root = parent->root();
  // The box around the mapped unit square gives the region as it lies in the root, also when the
  // view is turned.
  Rectangle unit = uv.transformRect({0, 0, 1, 1});
  float rw = root->nativeWidth(), rh = root->nativeHeight();
  return {rotated ? r.height : r.width,
          rotated ? r.width : r.height,
          {unit.x * rw, unit.y * rh, unit.width * rw, unit.height * rh},
          uv};
}

// The arguments may be evaluated in either order, so the null test on parent is needed even though
// layoutOf throws for null. Smoothing is copied here; a later change on the parent does not reach
// the view.
SubTexture::SubTexture(std::shared_ptr<Texture> parent, const Rectangle& region, std::optional<Rectangle> frame,
                       bool rotated, bool ownsParent)
    : Texture(layoutOf(parent, region, rotated), frame, rotated, parent && parent->smoothing()),
      parent_(std::move(parent)),
      ownsParent_(ownsParent) {}

void SubTexture::dispose() {
  if (ownsParent_) parent_->dispose();
}

}  // namespace platform
