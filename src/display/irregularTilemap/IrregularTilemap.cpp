// The level's tile map: its layers and camera, the pixels behind its textures and the holes
// cut into its art. Loading a level is in IrregularTilemapLoading.cpp.
#include "display/irregularTilemap/IrregularTilemap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "display/DynamicQuadBatch.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "platform/core/Log.h"
#include "platform/display/Renderer.h"
#include "platform/display/Sprite.h"
#include "platform/display/Transitions.h"
#include "platform/runtime/Clock.h"
#include "texture/DynamicTextureAtlas.h"
#include "utils/MultiResizableTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

// Key by which this map asks TextureManager for the level's atlas. dispose() and reset() drop the
// atlas under the name held at that moment, so the name must not change while an atlas made under
// the old one is still in use.
std::string IrregularTilemap::ATLAS_NAME = "LevelTiles";

namespace {

// A function-local static, so the slot exists from its first use and starts out null. instance()
// therefore returns null until createInstance() has run, and again after destroyInstance().
std::shared_ptr<IrregularTilemap>& sharedMap() {
  static std::shared_ptr<IrregularTilemap> map;
  return map;
}

bool isQuadBatchLayer(unsigned layer) { return layer == 0 || layer == 1 || layer == 4; }

// Moves each side out by the same amount: {10, 20, 72, 69} grown by 2 becomes {8, 18, 76, 73}.
platform::Rectangle grown(const platform::Rectangle& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Clears the destination wherever the eraser is opaque (the erase blend).
void erase(platform::Bitmap& target, const platform::Bitmap& eraser, int atX, int atY) {
  for (int y = 0; y < eraser.height(); ++y) {
    const int ty = y + atY;
    if (ty < 0 || ty >= target.height()) continue;
    for (int x = 0; x < eraser.width(); ++x) {
      const int tx = x + atX;
      if (tx < 0 || tx >= target.width()) continue;
      // The fourth byte of a pixel is its alpha, hence the + 3 here and on the target.
      const unsigned cut = eraser.data()[(std::size_t(y) * std::size_t(eraser.width()) + std::size_t(x)) * 4 + 3];
      std::uint8_t& alpha = target.data()[(std::size_t(ty) * std::size_t(target.width()) + std::size_t(tx)) * 4 + 3];
      // The target's alpha is scaled by what the eraser leaves: cut 255 gives 0, cut 0 changes
      // nothing, and cut 128 turns alpha 200 into 200 * 127 / 255 = 99. The colour bytes stay as
      // they are.
      alpha = std::uint8_t(alpha * (255 - cut) / 255);
    }
  }
}

}  // namespace

// The camera's focus point, tweened by name.
class IrregularTilemap::FocusTarget : public platform::Tweenable {
 public:
  double x = 0, y = 0;
  // The names must match those focusTo() gives to animate(). An unknown name yields no value here
  // and false from setProperty().
  std::optional<double> getProperty(const std::string& name) const override {
    if (name == "x") return x;
    if (name == "y") return y;
    return std::nullopt;
  }
  bool setProperty(const std::string& name, double value) override {
    if (name == "x")
      x = value;
    else if (name == "y")
      y = value;
    else
      return false;
    return true;
  }
};

// A hole image waiting for its pixels. addModifier() collects one for each cut piece and hands out
// the textures after the atlas has drawn them all together. The position is in the coordinates of
// the tile that will own the image.
struct IrregularTilemap::Patch {
  std::shared_ptr<platform::Image> image;
  std::string name;
  platform::Point position;
  std::shared_ptr<IrregularTile> tile;
};

// Returns the existing map when there is one, with its viewport replaced. The layout is not
// recomputed here, so a new viewport takes effect with the next prepare() or
// changeLevelRectangle(). The second argument is ignored.
std::shared_ptr<IrregularTilemap> IrregularTilemap::createInstance(const platform::Rectangle& viewport, double) {
  auto& map = sharedMap();
  if (!map) map = std::make_shared<IrregularTilemap>();
  map->viewportRectangle = viewport;
  return map;
}

std::shared_ptr<IrregularTilemap> IrregularTilemap::instance() { return sharedMap(); }

void IrregularTilemap::destroyInstance() {
  // The map is moved out of the shared slot first, so instance() is already null while destroy()
  // runs.
  if (auto map = std::move(sharedMap())) map->destroy();
  setEntityFactory({});
  setFileReader({});
  ATLAS_NAME = "LevelTiles";
}

IrregularTilemap::IrregularTilemap() : focus_(std::make_shared<FocusTarget>()) {
  // Each timer tick runs one step() of the load. The listener holds a plain pointer to the map,
  // which is sound because the timer is a member and goes with it.
  timer_.addEventListener(platform::Timer::TIMER, [this](platform::Event&) { step(); });
}

IrregularTilemap::~IrregularTilemap() {
  *alive_ = false;
  // The file callback and the camera tween's onUpdate both hold a plain pointer to this map, so
  // they have to be taken off their clocks before it goes.
  if (fileTimer_) platform::appClock().clearTimer(fileTimer_);
  if (cameraTween_) clock().remove(cameraTween_.get());
}

platform::AnimationClock& IrregularTilemap::clock() const {
  return animationClock_ ? *animationClock_ : *platform::AnimationClock::main();
}

// ---------------------------------------------------------------------------
// Teardown

void IrregularTilemap::dispose() {
  // Stopping the load first raises the generation, so a load step still on the call stack sees on
  // return that its data is gone and leaves at once. The layer objects themselves survive
  // dispose() and are used again by the next level.
  stopLoad();
  holeCount = 0;
  TextureManager::disposeAtlas(ATLAS_NAME);
  pages_.clear();
  // A tile can be held elsewhere too, so its images are released and it is taken off its layer
  // explicitly instead of relying on the list being cleared.
  for (auto& placed : positions_) {
    if (!placed.tile) continue;
    placed.tile->releaseImages();
    placed.tile->removeFromParent(true);
  }
  positions_.clear();
  coverMask_->reset(0, 0, 0, {});
  if (TilePointManager* grid = TilePointManager::instance()) {
    grid->removeAllModifications();
    grid->clear();
  }
  levelFile_.reset();
  levelData_.reset();
  drawn_ = false;
}

// Empties the layers and puts them back at the origin, then disposes of the level. A layer is null
// if no level has been prepared yet. layersMade_ stays true, so a later prepare() fills the same
// layer objects.
void IrregularTilemap::destroy() {
  stopLoad();
  for (auto& layer : layers_) {
    if (!layer) continue;
    if (auto batch = std::dynamic_pointer_cast<DynamicQuadBatch>(layer)) {
      batch->reset();
    } else if (auto sprite = std::dynamic_pointer_cast<platform::Sprite>(layer)) {
      sprite->removeChildren(0, -1, true);
    }
    layer->x = 0;
    layer->y = 0;
  }
  dispose();
}

void IrregularTilemap::setExpected(int column, int row, std::string_view standing,
                                   std::span<TilePoint, 4> expected) const {
  // Without a grid the caller's expected points are left untouched.
  if (const TilePointManager* grid = TilePointManager::instance()) grid->setExpected(column, row, standing, expected);
}

// ---------------------------------------------------------------------------
// Pixels behind textures

void IrregularTilemap::rememberPages() {
  // Has to run after each completion of the level atlas, because completing it can bring new page
  // textures. Earlier entries stay listed: pieces on screen may still show textures cut from an
  // older page, and picturePixels() must find that page's pixels by its root texture.
  auto atlas = TextureManager::getAtlas(ATLAS_NAME);
  if (!atlas) return;
  for (const auto& page : atlas->list()) {
    auto dynamic = std::dynamic_pointer_cast<DynamicTextureAtlas>(page);
    if (!dynamic || !dynamic->atlasTexture()) continue;
    auto root = dynamic->atlasTexture()->root();
    const bool known =
        std::any_of(pages_.begin(), pages_.end(), [&](const auto& entry) { return entry.first.lock() == root; });
    if (!known) pages_.emplace_back(root, dynamic);
  }
}

platform::Bitmap IrregularTilemap::picturePixels(const std::shared_ptr<platform::Texture>& texture,
                                                 const platform::Rectangle& rect, const MultiTextureAtlas* otherAtlas) {
  // Sizes are rounded up so a fractional edge is not lost, and a negative size becomes an empty
  // bitmap.
  platform::Bitmap out(std::max(0, int(std::ceil(rect.width))), std::max(0, int(std::ceil(rect.height))));
  if (!texture || out.width() == 0 || out.height() == 0) return out;
  // Only the texture's own picture: what lies beyond it stays transparent.
  const platform::Rectangle inside = rect.intersection({0, 0, texture->width(), texture->height()});
  if (inside.isEmpty()) return out;
  // Textures cut from one page share its root, so the root tells which page holds the pixels.
  auto root = texture->root();
  std::shared_ptr<const DynamicTextureAtlas> page;
  for (const auto& [pageRoot, atlas] : pages_) {
    auto owner = atlas.lock();
    if (owner && pageRoot.lock() == root) page = owner;
  }
  if (!page && otherAtlas) {
    for (const auto& candidate : otherAtlas->list()) {
      auto dynamic = std::dynamic_pointer_cast<DynamicTextureAtlas>(candidate);
      if (dynamic && dynamic->atlasTexture() && dynamic->atlasTexture()->root() == root) page = dynamic;
    }
  }
  // Kept pixels can be copied by a plain offset into the page, which does not hold for a rotated
  // or framed texture. For a rect {-2, -2, 76, 73} on a larger texture, inside is {0, 0, 74, 71}
  // and lands at (2, 2) in the result.
  if (page && !texture->rotated() && !texture->frame()) {
    const platform::Rectangle& region = texture->region();
    if (page->copyKeptPixels(out, {region.x + inside.x, region.y + inside.y, inside.width, inside.height},
                             {inside.x - rect.x, inside.y - rect.y}))
      return out;
  }
  // When the page has no kept pixels for the area, the renderer draws it and the result is read
  // back. With no renderer either, the bitmap comes back blank.
  if (!platform::Renderer::hasCurrent()) return out;
  platform::Image image(std::make_shared<platform::SubTexture>(texture, inside));
  platform::Bitmap drawn = platform::Renderer::current()->drawToBitmap(
      image, int(std::ceil(inside.width)), int(std::ceil(inside.height)), platform::Matrix::identity());
  out.copyPixels(drawn, drawn.rect(), {inside.x - rect.x, inside.y - rect.y});
  return out;
}

// ---------------------------------------------------------------------------
// Holes

void IrregularTilemap::addModifier(const std::string& name, int column, int row) {
  // Shapes come from prepareModifiers(), which runs at the end of the first completed load; before
  // that no name is found.
  const Modifier* shape = modifier(name);
  if (!shape) {
    platform::log::error("addModifier: no hole shape named \"" + name + "\"");
    return;
  }
  const float g = float(gridModuleSize_);
  const platform::Point corner{float(column) * g, float(row) * g};
  // The shape's rectangle is relative to the cell's top left corner. With 20-pixel cells, "Hole"
  // at column 10, row 6 has its corner at (200, 120) and affects {174, 75, 72, 69}.
  const platform::Rectangle affected{shape->rectangle.x + corner.x, shape->rectangle.y + corner.y,
                                     shape->rectangle.width, shape->rectangle.height};
  auto atlas = std::dynamic_pointer_cast<MultiResizableTextureAtlas>(TextureManager::getAtlas(ATLAS_NAME));
  std::vector<Patch> patches;

  // What lies under the terrain shows through the hole.
  coverMask_->open(grown(affected, HOLE_MARGIN));
  for (const TilePosition& placed : positions_) {
    if (!isCutLayer(placed.layer) || !placed.tile) continue;
    if (!placed.rectangle.toRectangle().intersects(affected)) continue;
    // The tile works in its own coordinates, so the piece's position is taken off the level area.
    const platform::Rectangle area{affected.x - float(placed.rectangle.x), affected.y - float(placed.rectangle.y),
                                   affected.width, affected.height};
    std::vector<IrregularTile::HitPart> hits = placed.tile->subdivideAndGetAffectedAreas(area, HOLE_MARGIN);
    const platform::Rectangle work = grown(area, HOLE_MARGIN);
    // From here the hit parts are no longer shown by the tile. They come back as one patch, which
    // needs pixels in the atlas.
    if (hits.empty() || !atlas) continue;

    // The hit parts drawn together, relative to the grown area, then the hole erased.
    platform::Bitmap drawn(int(std::ceil(work.width)), int(std::ceil(work.height)));
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = std::numeric_limits<float>::lowest(),
          maxY = maxX;
    // Besides drawing the parts, this finds their union. A part can be smaller than the grown
    // area, for example at the edge of a piece, and the patch should take no more atlas room than
    // the parts need.
    for (const auto& hit : hits) {
      const float x = hit.rect.x - work.x, y = hit.rect.y - work.y;
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x + hit.rect.width);
      maxY = std::max(maxY, y + hit.rect.height);
      drawn.copyPixels(picturePixels(hit.source, hit.sourceRect), {0, 0, hit.rect.width, hit.rect.height}, {x, y},
                       true);
    }
    // The shape's picture starts at the affected area's corner, which lies one margin inside the
    // grown area.
    erase(drawn, shape->pixels, HOLE_MARGIN, HOLE_MARGIN);
    for (auto& hit : hits) {
      // The first hit's image is reused to show the patch, so it must survive; the others have no
      // further use.
      if (hit.image != hits.front().image) hit.image->dispose();
    }

    const float width = maxX - minX, height = maxY - minY;
    // The counter makes patch names unique within the atlas. It goes back to 0 only where the
    // atlas is disposed of too, so a name is not taken twice.
    ++holeCount;
    const std::string patchName = "modifier_" + std::to_string(holeCount);
    if (!atlas->addNewTextureFromRegion(patchName, {0, 0, width, height})) continue;
    auto page = std::dynamic_pointer_cast<DynamicTextureAtlas>(atlas->getOwnerFrom(patchName));
    platform::Rectangle* region = atlas->getRegion(patchName);
    if (!page || !region) continue;
    // The union of the parts starts at the region's corner.
    auto patchPixels = std::make_shared<platform::Bitmap>(int(std::ceil(width)), int(std::ceil(height)));
    patchPixels->copyPixels(drawn, {minX, minY, width, height}, {0, 0});
    page->addToDrawBundled(region->x, region->y, patchPixels);
    // The patch remembers its name rather than the region, since its texture is fetched later. One
    // margin is added to the position to match the region shrunk below: with work at (8, 18) and a
    // full hit part, minX and minY are 0 and the patch sits at (10, 20).
    patches.push_back(
        {hits.front().image, patchName, {work.x + minX + HOLE_MARGIN, work.y + minY + HOLE_MARGIN}, placed.tile});
    // Must follow addToDrawBundled(), which needs the full corner, and precede getTexture(). The
    // margin pixels stay on the page around the region but are not part of the patch's texture.
    region->x += HOLE_MARGIN;
    region->y += HOLE_MARGIN;
    region->width -= 2 * HOLE_MARGIN;
    region->height -= 2 * HOLE_MARGIN;
  }

  if (atlas && !patches.empty()) {
    // One completion serves the patches of all pieces. Their textures can be fetched only after
    // it, and the pages are noted at once so that a later hole can read these patches back.
    atlas->completeDrawBundled(true);
    rememberPages();
  }
  for (const Patch& patch : patches) {
    patch.image->setTexture(atlas->getTexture(patch.name));
    // The image still has the size of the part it showed before, so it has to adopt that of its
    // new texture.
    patch.image->readjustSize();
    patch.image->x = patch.position.x;
    patch.image->y = patch.position.y;
    patch.tile->addChild(patch.image);
  }

  if (TilePointManager* grid = TilePointManager::instance()) {
    const bool ignoreOverrides = name == "Cuete";
    for (const TilePoint& cell : shape->tilePoints) {
      const int c = column + cell.x, r = row + cell.y;
      // Digging is independent of the art: cells open even where no piece was hit. For "Hole" at
      // (10, 6) the cells are (10, 6), (10, 5), (10, 4), (11, 5) and (9, 5), each changed only if
      // the grid calls it diggable.
      if (grid->isDiggable(c, r, ignoreOverrides)) grid->addPermanentSolidModification(c, r, false);
    }
  }
}

// ---------------------------------------------------------------------------
// Layers and camera

void IrregularTilemap::makeLayers() {
  layersMade_ = true;
  for (unsigned layer = 0; layer < LAYER_COUNT; ++layer) {
    std::shared_ptr<platform::DisplayObject> made;
    if (layer == 0) {
      auto far = std::make_shared<CoveredQuadBatch>();
      far->setMask(coverMask_);
      made = far;
    } else if (isQuadBatchLayer(layer))
      made = std::make_shared<DynamicQuadBatch>();
    else
      made = std::make_shared<platform::Sprite>();
    // Layer 5 alone takes touches; the others let them through.
    made->touchable = layer == 5;
    layers_[layer] = made;
  }
}

void IrregularTilemap::resetCovers() {
  std::vector<std::weak_ptr<const platform::DisplayObject>> covering;
  // The far layer is left out because it is the one being covered.
  for (unsigned layer = 1; layer < LAYER_COUNT; ++layer) covering.push_back(layers_[layer]);
  // The level compiler gives covers in squares of half a cell.
  const int g = int(gridModuleSize_) / 2;
  // A zero cell size gives an empty mask instead of a division by zero. With 20-pixel cells, g is
  // 10 and a level 1605 wide needs 161 squares.
  const auto cells = [g](float side) { return g > 0 ? int(std::ceil(side / float(g))) : 0; };
  coverMask_->reset(cells(levelRectangle.width), cells(levelRectangle.height), g, std::move(covering));
}

// Fills the cover mask and the layers from positions_, in list order. The piece number rises for
// skipped entries as well, so it stays equal to the index in positions_.
void IrregularTilemap::putPiecesIntoLayers() {
  resetCovers();
  int piece = 0;
  for (const TilePosition& placed : positions_) {
    for (const auto& cover : placed.covers) coverMask_->add(cover, piece);
    ++piece;
    if (!placed.tile || placed.layer >= LAYER_COUNT) continue;
    placed.tile->x = float(placed.rectangle.x);
    placed.tile->y = float(placed.rectangle.y);
    placed.tile->touchable = false;
    if (auto batch = std::dynamic_pointer_cast<DynamicQuadBatch>(layers_[placed.layer])) {
      batch->addSprite(placed.tile);
    } else if (auto sprite = std::dynamic_pointer_cast<platform::Sprite>(layers_[placed.layer])) {
      sprite->addChild(placed.tile);
    }
  }
}

void IrregularTilemap::draw() {
  // Runs once for each loaded level; prepare() and dispose() arm it again. It needs the layers
  // made and is meant for after COMPLETE, since a first load does not place its pieces itself.
  if (drawn_ || !layersMade_) return;
  drawn_ = true;
  putPiecesIntoLayers();
}

// Does not move the camera: the new bounds apply to the focus at the next scrolled().
void IrregularTilemap::changeLevelRectangle(float newWidth, float newHeight) {
  levelRectangle.width = newWidth;
  levelRectangle.height = newHeight;
  computeLayout();
}

void IrregularTilemap::computeLayout() {
  const float viewW = viewportRectangle.width, viewH = viewportRectangle.height;
  const float levelW = levelRectangle.width, levelH = levelRectangle.height;
  // A level smaller than the view is centred: 800 in a view of 960 gives an offset of 80.
  offsetX_ = levelW < viewW ? int(viewW - levelW) >> 1 : 0;
  offsetY_ = levelH < viewH ? int(viewH - levelH) >> 1 : 0;
  if (!layerBoxes.empty()) {
    // A level exactly as wide as the view never scrolls on that axis: no parallax there.
    LayerBox& far = layerBoxes[0];
    // The multiplier makes both layers reach their far edges together. With a view of 960, a level
    // of 1600 and a far layer of 1280 it is 320 / 640 = 0.5, so the level's full shift of -640
    // moves the far layer by -320.
    far.multiplierX = levelW == viewW ? 0 : (far.width - viewW) / (levelW - viewW);
    far.multiplierY = levelH == viewH ? 0 : (far.height - viewH) / (levelH - viewH);
  }
  const float left = float(int(viewW) >> 1), top = float(int(viewH) >> 1);
  // These are bounds for the focus, the point at the view's centre. A view of 960 on a level of
  // 1600 allows 480 to 1120; on a smaller level both ends are 480, which pins that axis.
  const float right = offsetX_ > 0 ? left : left + (levelW - viewW);
  const float bottom = offsetY_ > 0 ? top : top + (levelH - viewH);
  scrollBounds_ = {left, top, right - left, bottom - top};
}

platform::Point IrregularTilemap::focusPoint() const { return {float(focus_->x), float(focus_->y)}; }

// Brings the focus to whole pixels within the bounds, then derives the layer positions from it.
// Whoever changes focus_ must call this for the change to show.
void IrregularTilemap::scrolled() {
  double fx = std::trunc(focus_->x), fy = std::trunc(focus_->y);
  bool clampedX = false, clampedY = false;
  const platform::Rectangle& b = scrollBounds_;
  if (fx < b.left()) fx = std::trunc(b.left()), clampedX = true;
  if (fy < b.top()) fy = std::trunc(b.top()), clampedY = true;
  if (fx > b.right()) fx = std::trunc(b.right()), clampedX = true;
  if (fy > b.bottom()) fy = std::trunc(b.bottom()), clampedY = true;

  if (layersMade_) {
    // Puts the focus at the view's centre: focus 480 in a view of 960 gives x 0, and focus 1120
    // gives -640.
    const float x = float(-fx + double(int(viewportRectangle.width) >> 1) + offsetX_);
    const float y = float(-fy + double(int(viewportRectangle.height) >> 1) + offsetY_);
    for (unsigned layer = 1; layer < LAYER_COUNT; ++layer) {
      layers_[layer]->x = x;
      layers_[layer]->y = y;
    }
    const double mx = layerBoxes.empty() ? 0 : layerBoxes[0].multiplierX;
    const double my = layerBoxes.empty() ? 0 : layerBoxes[0].multiplierY;
    layers_[0]->x = float(x * mx);
    layers_[0]->y = float(y * my);
  }
  // Clamped on both axes, the tween has nowhere left to go. Clamped on one, it keeps running for
  // the other.
  if (cameraTween_ && clampedX && clampedY) dropCameraTween();
  // Written back so that the next drag starts from the visible position and not from a point
  // beyond the edge.
  focus_->x = fx;
  focus_->y = fy;
}

void IrregularTilemap::dropCameraTween() {
  if (!cameraTween_) return;
  clock().remove(cameraTween_.get());
  // Kept alive until the next tween: this may run inside the tween's own update.
  retiredTween_ = std::move(cameraTween_);
  cameraTween_.reset();
}

void IrregularTilemap::focusTo(double x, double y, double time) {
  // A time of 0 places the camera without a tween and ends the one that is running, so it cannot
  // pull the view away again.
  if (time == 0) {
    focus_->x = x;
    focus_->y = y;
    scrolled();
    dropCameraTween();
    return;
  }
  auto tween = std::make_shared<platform::Tween>(focus_, time, platform::Transitions::EASE_IN_OUT);
  tween->animate("x", x);
  tween->animate("y", y);
  tween->onUpdate = [this] { scrolled(); };
  clock().add(tween);
  retiredTween_.reset();
  cameraTween_ = std::move(tween);
}

void IrregularTilemap::onScrollActive(bool active) {
  // Only raises the flag; a call with false leaves it as it was.
  if (active) isUserScrolling = true;
}

// Dragging moves the art with the pointer, so the focus goes the other way: 15 to the right lowers
// focus x by 15.
void IrregularTilemap::onScrollMove(platform::Point m) { focusTo(focus_->x - m.x, focus_->y - m.y, 0); }

}  // namespace moravels
