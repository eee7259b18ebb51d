/*
 * Draws pictures into an atlas page and keeps its texture in step with a CPU copy of the pixels.
 * Objects and textures are first turned into bitmaps, which compositeBitmap puts on the page.
 * While the copy is whole, it changes pixels_ and widens dirty_, and a later upload() sends that
 * rectangle. After keepPixelsOnlyOf the copy is a list of parts in kept_, and a drawing goes to
 * the texture at once. Growing the page, or placing a bitmap at a fractional position, reads the
 * picture back and returns to the whole copy.
 */
#include "texture/DynamicTextureAtlas.h"

#include <cmath>

#include "platform/display/Image.h"
#include "platform/display/RenderTexture.h"
#include "platform/display/Renderer.h"

namespace moravels {
namespace {

// Whole-pixel rectangle covering r, cut to the page.
platform::Rectangle coverOnPage(const platform::Rectangle& r, const platform::Rectangle& page) {
  // Edges are rounded outward so that a partly covered pixel counts: x 1.5 with width 2 spans 1.5
  // to 3.5 and becomes 1 to 4, width 3.
  float l = std::floor(r.x), t = std::floor(r.y);
  platform::Rectangle whole{l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
  return whole.intersection(page);
}

}  // namespace

// A virtual call made while this constructor runs cannot reach a subclass's parseAtlasXml. A
// subclass with its own override passes DeferParsing and parses in its own constructor.
DynamicTextureAtlas::DynamicTextureAtlas(platform::Bitmap pixels, AtlasXml description, std::string source)
    : DynamicTextureAtlas(std::move(pixels), std::move(description), std::move(source), DeferParsing{}) {
  parseAtlasXml(*atlasXML());
}

DynamicTextureAtlas::DynamicTextureAtlas(const std::shared_ptr<platform::Texture>& texture, AtlasXml description,
                                         std::string source)
    : DynamicTextureAtlas(pixelsOf(texture), std::move(description), std::move(source)) {
  if (texture) texture->dispose();
}

DynamicTextureAtlas::DynamicTextureAtlas(platform::Bitmap pixels, AtlasXml description, std::string source,
                                         DeferParsing tag)
    : DynamicTextureAtlas(std::move(pixels), nullptr, std::move(description), std::move(source), tag) {}

// The base is built before pixels_, so the upload reads the bitmap before it is moved from.
DynamicTextureAtlas::DynamicTextureAtlas(platform::Bitmap pixels, std::shared_ptr<platform::Texture> uploaded,
                                         AtlasXml description, std::string source, DeferParsing tag)
    : TextureAtlasExtended(uploaded ? std::move(uploaded) : platform::Texture::fromBitmap(pixels),
                           std::move(description), std::move(source), tag),
      pixels_(std::move(pixels)) {}

// A null texture gives a 1 by 1 bitmap. A render texture is read directly; another kind is drawn
// by the current renderer at its size rounded up, so a width of 30.2 gives 31.
platform::Bitmap DynamicTextureAtlas::pixelsOf(const std::shared_ptr<platform::Texture>& texture) {
  if (!texture) return platform::Bitmap(1, 1);
  int w = std::max(1, int(std::ceil(texture->width())));
  int h = std::max(1, int(std::ceil(texture->height())));
  if (auto rt = std::dynamic_pointer_cast<platform::RenderTexture>(texture)) return rt->readPixels();
  platform::Image image(texture);
  return platform::Renderer::current()->drawToBitmap(image, w, h, platform::Matrix::identity());
}

// Changes merge into one bounding rectangle: 10 by 10 squares at (0, 0) and (50, 50) upload as 60
// by 60.
void DynamicTextureAtlas::markDirty(const platform::Rectangle& rect) { dirty_ = dirty_.unionWith(rect); }

platform::Rectangle DynamicTextureAtlas::pageRect() const {
  // pixels_ is empty once parts are kept, so the page size must then come from the texture.
  if (!kept_ || !texture()) return pixels_.rect();
  return {0, 0, texture()->nativeWidth(), texture()->nativeHeight()};
}

platform::Bitmap DynamicTextureAtlas::wholePage() const {
  if (!kept_) return pixels_;
  platform::Bitmap page = pixelsOf(texture());
  // The kept parts are exact; the rest comes back through the renderer.
  for (const KeptPart& part : *kept_) page.copyPixels(part.pixels, part.pixels.rect(), {part.rect.x, part.rect.y});
  return page;
}

void DynamicTextureAtlas::restoreWholePage() {
  if (!kept_) return;
  // wholePage() looks at kept_, so it must run before the reset. Nothing becomes dirty, as the
  // texture already shows these pixels.
  pixels_ = wholePage();
  kept_.reset();
}

void DynamicTextureAtlas::keepPixelsOnlyOf(const std::vector<platform::Rectangle>& rects) {
  if (kept_) return;
  // Pending changes must reach the texture now, because pixels_ is dropped below.
  upload();
  std::vector<KeptPart> parts;
  for (const platform::Rectangle& rect : rects) {
    const platform::Rectangle area = coverOnPage(rect, pixels_.rect());
    if (area.isEmpty()) continue;
    platform::Bitmap part(int(area.width), int(area.height));
    part.copyPixels(pixels_, area, {0, 0});
    parts.push_back({area, std::move(part)});
  }
  // Even an empty list switches the mode: the page then has no readable pixels, and a second call
  // changes nothing.
  kept_ = std::move(parts);
  pixels_ = platform::Bitmap();
}

bool DynamicTextureAtlas::copyKeptPixels(platform::Bitmap& out, const platform::Rectangle& from,
                                         platform::Point to) const {
  if (!kept_) {
    out.copyPixels(pixels_, from, to);
    return true;
  }
  // The latest part drawn there holds what the page shows.
  for (auto part = kept_->rbegin(); part != kept_->rend(); ++part) {
    // The rectangle must lie wholly inside a single part; one that spans two neighbouring parts is
    // not served.
    if (from.x < part->rect.x || from.y < part->rect.y || from.right() > part->rect.right() ||
        from.bottom() > part->rect.bottom())
      continue;
    // Page coordinates become part coordinates: for a part at (10, 20), a rectangle at (12, 25) is
    // read from (2, 5).
    out.copyPixels(part->pixels, {from.x - part->rect.x, from.y - part->rect.y, from.width, from.height}, to);
    return true;
  }
  return false;
}

void DynamicTextureAtlas::compositeBitmap(const platform::Bitmap& bitmap, float x, float y) {
  platform::Rectangle target = coverOnPage({x, y, float(bitmap.width()), float(bitmap.height())}, pageRect());
  if (target.isEmpty()) return;
  // From here a fractional position takes the whole-copy path below, since kept_ is now empty.
  if (kept_ && (x != std::floor(x) || y != std::floor(y))) restoreWholePage();
  if (kept_) {
    // Drawn onto a clear part of the page, as every picture after the load is: what the page then
    // shows there is the picture laid over nothing, uploaded and kept on its own.
    platform::Bitmap part(int(target.width), int(target.height));
    // The shift is not zero when the picture starts off the page: at x -3 the target starts at 0,
    // so the first three columns fall outside.
    part.copyPixels(bitmap, bitmap.rect(), {x - target.x, y - target.y}, true);
    if (texture()) texture()->uploadPicture(part, int(target.x), int(target.y));
    kept_->push_back({target, std::move(part)});
    return;
  }
  // This path only changes the CPU copy; the texture follows when the caller runs upload().
  pixels_.copyPixels(bitmap, bitmap.rect(), {x, y}, true);
  markDirty(target);
}

void DynamicTextureAtlas::compositeDisplayObject(platform::DisplayObject& object) {
  platform::Rectangle area = coverOnPage(object.bounds(), pageRect());
  if (area.isEmpty()) return;
  // Render just the object's own area, then lay it over the page.
  auto matrix = object.transformationMatrix().translated(-area.x, -area.y);
  platform::Bitmap drawn =
      platform::Renderer::current()->drawToBitmap(object, int(area.width), int(area.height), matrix);
  // The area's corner is in whole pixels, so an object at a fractional position does not force the
  // whole page back.
  compositeBitmap(drawn, area.x, area.y);
}

void DynamicTextureAtlas::compositeTexture(const std::shared_ptr<platform::Texture>& texture, float x, float y) {
  if (!texture) return;
  if (auto rt = std::dynamic_pointer_cast<platform::RenderTexture>(texture)) {
    compositeBitmap(rt->readPixels(), x, y);
    return;
  }
  platform::Image image(texture);
  image.x = x;
  image.y = y;
  compositeDisplayObject(image);
}

void DynamicTextureAtlas::clearRect(const platform::Rectangle& rect) {
  platform::Rectangle area = coverOnPage(rect, pageRect());
  if (area.isEmpty()) return;
  if (kept_) {
    if (texture())
      texture()->uploadPicture(platform::Bitmap(int(area.width), int(area.height)), int(area.x), int(area.y));
    // Each overlapping part is cleared too, or copyKeptPixels and wholePage would bring the old
    // picture back.
    for (KeptPart& part : *kept_) {
      const platform::Rectangle cleared = part.rect.intersection(area);
      if (!cleared.isEmpty())
        part.pixels.fillRect({cleared.x - part.rect.x, cleared.y - part.rect.y, cleared.width, cleared.height},
                             0x00000000);
    }
    return;
  }
  pixels_.fillRect(area, 0x00000000);
  markDirty(area);
}

void DynamicTextureAtlas::upload() {
  if (dirty_.isEmpty()) return;
  if (texture()) texture()->updateRegion(pixels_, dirty_);
  dirty_ = {};
}

void DynamicTextureAtlas::growTo(int width, int height) {
  // The sizes below are compared with pixels_, which must hold the page again. A page never
  // shrinks: 128 by 64 asked for 64 by 128 becomes 128 by 128.
  restoreWholePage();
  width = std::max(width, pixels_.width());
  height = std::max(height, pixels_.height());
  if (width == pixels_.width() && height == pixels_.height()) return;
  // Views of the old texture go on showing it, so it gets the pending changes before it is
  // replaced.
  upload();
  platform::Bitmap grown(width, height);
  grown.copyPixels(pixels_, pixels_.rect(), {0, 0});
  pixels_ = std::move(grown);
  setTexture(platform::Texture::fromBitmap(pixels_));
  dirty_ = {};
}

void DynamicTextureAtlas::drawDisplayObjectOnTexture(float x, float y,
                                                     const std::shared_ptr<platform::DisplayObject>& object,
                                                     bool autoDispose) {
  if (!object) return;
  object->x = x;
  object->y = y;
  compositeDisplayObject(*object);
  upload();
  if (autoDispose) object->dispose();
}

void DynamicTextureAtlas::drawOnTexture(float x, float y, const platform::Bitmap& bitmap) {
  compositeBitmap(bitmap, x, y);
  upload();
}

void DynamicTextureAtlas::drawTextureOnTexture(float x, float y, const std::shared_ptr<platform::Texture>& texture,
                                               bool autoDispose) {
  compositeTexture(texture, x, y);
  upload();
  if (autoDispose && texture) texture->dispose();
}

// Nothing is drawn yet: the target is shared, and its contents are read when completeDrawBundled
// runs.
void DynamicTextureAtlas::addToDrawBundled(float x, float y, DrawTarget target) {
  queue_.push_back({x, y, std::move(target)});
}

void DynamicTextureAtlas::completeDrawBundled(bool autoDisposeTargets) {
  // The queue is taken out first, so the loop works on a list of its own and queue_ is already
  // empty.
  auto queue = std::move(queue_);
  queue_.clear();
  for (auto& entry : queue) {
    if (auto* bitmap = std::get_if<std::shared_ptr<platform::Bitmap>>(&entry.target); bitmap && *bitmap) {
      compositeBitmap(**bitmap, entry.x, entry.y);
      // A target is released right after its turn, so with autoDisposeTargets the same one should
      // not be queued twice.
      if (autoDisposeTargets) **bitmap = platform::Bitmap();
    } else if (auto* tex = std::get_if<std::shared_ptr<platform::Texture>>(&entry.target); tex && *tex) {
      compositeTexture(*tex, entry.x, entry.y);
      if (autoDisposeTargets) (*tex)->dispose();
    } else if (auto* obj = std::get_if<std::shared_ptr<platform::DisplayObject>>(&entry.target); obj && *obj) {
      (*obj)->x = entry.x;
      (*obj)->y = entry.y;
      compositeDisplayObject(**obj);
      if (autoDisposeTargets) (*obj)->dispose();
    }
  }
  upload();
}

void DynamicTextureAtlas::dispose() {
  queue_.clear();
  dirty_ = {};
  pixels_ = platform::Bitmap();
  kept_.reset();
  TextureAtlasExtended::dispose();
}

}  // namespace moravels
