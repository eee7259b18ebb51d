/*
 * Finds room on a growable page for named pictures and draws them there. Additions and moves get a
 * cell from reserveCell, which also enlarges the page when the packer has grown.
 * addNewTextureFromRegion then records the cell as a region, in the description and in the region
 * info, and its callers draw at the region's corner. replacePicture reads that info to choose
 * between the old cell and a new one. version_ tells holders of earlier textures that the page has
 * changed.
 */
#include "texture/ResizableDynamicTextureAtlas.h"

#include <cmath>

#include "platform/display/Image.h"

namespace moravels {
namespace {

std::string noRoomMessage(const std::string& name) {
  return "La texura " + name + " , no se diujara la textura porque supera el tamaño de 2048*2048." +
         " Error At ResizableDynamicTextureAtlas::addNewTextureFromDisplayObject";
}

}  // namespace

ResizableDynamicTextureAtlas::ResizableDynamicTextureAtlas(platform::Bitmap pixels, AtlasXml description,
                                                           std::optional<Packing> packer, std::string source)
    : ResizableDynamicTextureAtlas(std::move(pixels), nullptr, std::move(description), std::move(packer),
                                   std::move(source)) {}

ResizableDynamicTextureAtlas::ResizableDynamicTextureAtlas(platform::Bitmap pixels,
                                                           std::shared_ptr<platform::Texture> uploaded,
                                                           AtlasXml description, std::optional<Packing> packer,
                                                           std::string source)
    : DynamicTextureAtlas(std::move(pixels), std::move(uploaded), std::move(description), std::move(source),
                          DeferParsing{}) {
  // Run here so that this class's override is used, which also records packer cells. The cells are
  // not reserved in the packer, so a description with regions needs a packer that already accounts
  // for them.
  parseAtlasXml(*atlasXML());
  if (packer) packer_ = std::move(*packer);
}

ResizableDynamicTextureAtlas::ResizableDynamicTextureAtlas(const std::shared_ptr<platform::Texture>& texture,
                                                           AtlasXml description, std::optional<Packing> packer,
                                                           std::string source)
    : ResizableDynamicTextureAtlas(pixelsOf(texture), std::move(description), std::move(packer), std::move(source)) {
  if (texture) texture->dispose();
}

std::shared_ptr<ResizableDynamicTextureAtlas> ResizableDynamicTextureAtlas::getCleanAtlas(int width, int height,
                                                                                          AtlasXml description) {
  Packing packer;
  // The packer and the bitmap must start at the same size, as cell positions are used directly as
  // page pixels.
  packer.reset(width, height);
  if (!description) description = AtlasDescription::create("auto");
  return std::make_shared<ResizableDynamicTextureAtlas>(platform::Bitmap(width, height), std::move(description),
                                                        std::move(packer));
}

void ResizableDynamicTextureAtlas::parseAtlasXml(const pugi::xml_document& description) {
  for (const auto& s : AtlasDescription::readSubTextures(description, source())) {
    addRegion(s.name, s.region(), s.frame());
    RegionInfo info;
    info.name = s.name;
    info.frameLength = s.length;
    info.offsetX = s.offsetX;
    info.offsetY = s.offsetY;
    // These stay empty when the description gives no cell; replacePicture then moves the region to
    // a new one.
    info.packerX = s.packerX;
    info.packerY = s.packerY;
    info.packerWidth = s.packerWidth;
    info.packerHeight = s.packerHeight;
    storeRegionInfo(info);
  }
}

// Takes the size rounded up plus 2 px each way: a 30.2 by 10 picture gets a 33 by 12 cell. Returns
// nothing when there is no room, with the packer put back.
std::optional<ResizableDynamicTextureAtlas::Cell> ResizableDynamicTextureAtlas::reserveCell(double width,
                                                                                            double height) {
  const double cw = std::ceil(width) + 2;
  const double ch = std::ceil(height) + 2;
  // No page can hold it: refuse before growing the page for nothing.
  if (!(cw <= MAX_CELL && ch <= MAX_CELL)) return std::nullopt;
  // The flag is cleared before the search, so that finding it set afterwards means this search
  // grew the packer. The copy is taken after that, so a restored packer has it clear too.
  packer_.isResized = false;
  Packing kept = packer_.clone();
  auto p = packer_.getPoint(cw, ch);
  // The page follows the packer before the result is checked. A failed search can therefore leave
  // a larger page beside the restored, smaller packer; growTo takes the larger of both sizes, so
  // later growth still works.
  if (packer_.isResized) {
    growTo(int(packer_.textureWidth()), int(packer_.textureHeight()));
    ++version_;
    packer_.isResized = false;
  }
  if (!p) {
    packer_ = std::move(kept);
    return std::nullopt;
  }
  return Cell{p->x, p->y, cw, ch};
}

// Reserves and records the room but draws nothing. For a 30 by 10 picture in a cell at (0, 0), the
// region is (1, 1, 32, 12), while the description keeps the picture's own 30 by 10.
bool ResizableDynamicTextureAtlas::addNewTextureFromRegion(const std::string& regionName,
                                                           const platform::Rectangle& region) {
  // Comes first, as it may replace the page texture and nothing may be recorded when it fails.
  auto cell = reserveCell(region.width, region.height);
  if (!cell) return false;
  addRegion(regionName, {float(cell->x + 1), float(cell->y + 1), float(cell->width), float(cell->height)});

  SubTextureDescription sub;
  sub.name = regionName;
  sub.x = cell->x + 1;
  sub.y = cell->y + 1;
  sub.width = region.width;
  sub.height = region.height;
  sub.packerX = cell->x;
  sub.packerY = cell->y;
  sub.packerWidth = cell->width;
  sub.packerHeight = cell->height;
  sub.length = 1;
  AtlasDescription::appendSubTexture(*atlasXML(), sub, true);

  RegionInfo info;
  info.name = regionName;
  info.frameLength = 1;
  info.packerX = cell->x;
  info.packerY = cell->y;
  info.packerWidth = cell->width;
  info.packerHeight = cell->height;
  storeRegionInfo(info);
  return true;
}

// The object is left at its page position; its former x and y are not put back.
void ResizableDynamicTextureAtlas::drawObjectAt(platform::DisplayObject& object, float x, float y) {
  object.x = x;
  object.y = y;
  compositeDisplayObject(object);
  upload();
}

bool ResizableDynamicTextureAtlas::addNewTextureFromDisplayObject(
    const std::string& regionName, const std::shared_ptr<platform::DisplayObject>& object, bool autoDispose) {
  // On failure the object is not disposed even with autoDispose, so the caller can still use it.
  if (!object || !addNewTextureFromRegion(regionName, {0, 0, object->width(), object->height()})) return false;
  const platform::Rectangle* region = getRegion(regionName);
  drawObjectAt(*object, region->x, region->y);
  if (autoDispose) object->dispose();
  return true;
}

bool ResizableDynamicTextureAtlas::addNewTexture(const std::string& regionName,
                                                 const std::shared_ptr<platform::Texture>& texture, bool autoDispose) {
  if (!texture) return false;
  // The temporary image is not disposed; the texture is released below instead, whether or not it
  // was added.
  bool added = addNewTextureFromDisplayObject(regionName, std::make_shared<platform::Image>(texture), false);
  if (autoDispose) texture->dispose();
  return added;
}

bool ResizableDynamicTextureAtlas::addNewTextureFromBitmap(const std::string& regionName, platform::Bitmap& bitmap,
                                                           bool autoDispose) {
  // Without room the bitmap keeps its pixels, whatever autoDispose says.
  if (!addNewTextureFromRegion(regionName, bitmap.rect())) return false;
  const platform::Rectangle* region = getRegion(regionName);
  compositeBitmap(bitmap, region->x, region->y);
  upload();
  if (autoDispose) bitmap = platform::Bitmap();
  return true;
}

// Keeps the region in its cell when the new picture fits and moves it otherwise. In a 32 by 12
// cell, 20 by 10 stays and 40 by 10 moves. An unknown name is added through addAsNew, and draw
// receives the page position for the new picture.
void ResizableDynamicTextureAtlas::replacePicture(const std::string& regionName, float w, float h,
                                                  const std::function<bool()>& addAsNew,
                                                  const std::function<void(float, float)>& draw) {
  auto info = getRegionInfo(regionName);
  platform::Rectangle* region = getRegion(regionName);
  if (!info || !region) {
    if (!addAsNew()) throw std::runtime_error(noRoomMessage(regionName));
    ++version_;
    return;
  }
  const bool hasCell = info->packerX && info->packerY && info->packerWidth && info->packerHeight;
  const platform::Rectangle oldCell = hasCell
                                          ? platform::Rectangle{float(*info->packerX), float(*info->packerY),
                                                                float(*info->packerWidth), float(*info->packerHeight)}
                                          : platform::Rectangle{};
  if (hasCell && w <= oldCell.width && h <= oldCell.height) {
    // Nothing of the old picture may show through the new one.
    clearRect(oldCell);
    // Changes the stored region in place. The recorded cell keeps its full size, so a larger
    // picture can use it again later.
    region->width = w;
    region->height = h;
    draw(region->x, region->y);
  } else {
    // reserveCell undoes only its own search, so this earlier copy is needed to take back the
    // returned cell as well.
    Packing before = packer_.clone();
    // The old cell is handed back before the search so that its room can be used for the new one.
    if (hasCell) packer_.unshiftNewRow(oldCell.x, oldCell.y, oldCell.width, oldCell.height);
    auto cell = reserveCell(w, h);
    if (!cell) {
      packer_ = std::move(before);
      throw std::runtime_error(noRoomMessage(regionName));
    }
    // Waits until a cell is found, so a throw leaves the old picture in place, and comes before
    // draw, since the new cell may overlap the old.
    if (hasCell) clearRect(oldCell);
    // 1 px inside the cell, like every other region of the page.
    addRegion(regionName, {float(cell->x + 1), float(cell->y + 1), float(cell->width), float(cell->height)});
    info->packerX = cell->x;
    info->packerY = cell->y;
    info->packerWidth = cell->width;
    info->packerHeight = cell->height;
    // info is a copy and must be stored again; the frame length and offsets carry over from the
    // old picture.
    setRegionInfo(regionName, *info);
    draw(float(cell->x + 1), float(cell->y + 1));
  }
  // If the page also grew, reserveCell has raised it already, so one replacement can add 2.
  // Compare versions for a difference, not for a step of 1.
  ++version_;
}

void ResizableDynamicTextureAtlas::replaceTextureFromDisplayObject(
    const std::string& regionName, const std::shared_ptr<platform::DisplayObject>& object, bool autoDispose) {
  if (!object) return;
  // Passing false leaves disposal to the line below. If replacePicture throws, that line is not
  // reached and the object stays usable.
  replacePicture(
      regionName, object->width(), object->height(),
      [&] { return addNewTextureFromDisplayObject(regionName, object, false); },
      [&](float x, float y) { drawObjectAt(*object, x, y); });
  if (autoDispose) object->dispose();
}

void ResizableDynamicTextureAtlas::replaceTexture(const std::string& regionName,
                                                  const std::shared_ptr<platform::Texture>& texture, bool autoDispose) {
  if (!texture) return;
  replaceTextureFromDisplayObject(regionName, std::make_shared<platform::Image>(texture), false);
  if (autoDispose) texture->dispose();
}

void ResizableDynamicTextureAtlas::replaceTextureFromBitmap(const std::string& regionName, platform::Bitmap& bitmap,
                                                            bool autoDispose) {
  replacePicture(
      regionName, float(bitmap.width()), float(bitmap.height()),
      [&] { return addNewTextureFromBitmap(regionName, bitmap, false); },
      [&](float x, float y) {
        compositeBitmap(bitmap, x, y);
        upload();
      });
  if (autoDispose) bitmap = platform::Bitmap();
}

std::shared_ptr<platform::Image> ResizableDynamicTextureAtlas::completeAtlasImage() const {
  return std::make_shared<platform::Image>(texture());
}

std::shared_ptr<ResizableDynamicTextureAtlas> ResizableDynamicTextureAtlas::clone() const {
  // The description and packer are cloned, so either page can grow without changing the other. The
  // copy's version starts at 0, and queued drawings stay behind.
  auto copy = std::make_shared<ResizableDynamicTextureAtlas>(wholePage(), AtlasDescription::clone(*atlasXML()),
                                                             packer_.clone(), source());
  copy->index = index;
  copy->name = name;
  return copy;
}

void ResizableDynamicTextureAtlas::dispose() {
  setAtlasXML(AtlasDescription::create(""));
  DynamicTextureAtlas::dispose();
}

}  // namespace moravels
