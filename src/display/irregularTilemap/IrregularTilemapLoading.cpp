// Loading a level: its file read and checked, its entities made, and its art captured into the
// level's atlas a tick at a time.
#include "display/irregularTilemap/IrregularTilemap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "app/AssetsImporter.h"
#include "display/DynamicQuadBatch.h"
#include "display/irregularTilemap/TilePointManager.h"
#include "display/irregularTilemap/TileTextureName.h"
#include "platform/core/Log.h"
#include "platform/runtime/ApplicationFolder.h"
#include "platform/runtime/Clock.h"
#include "utils/MultiResizableTextureAtlas.h"
#include "utils/Random.h"
#include "utils/TextureManager.h"

namespace moravels {

namespace {

// Name given to the plain-coloured bitmap that startArt() puts into the atlas first. Level
// positions can refer to it like any other texture.
constexpr const char* NIGHT_TEXTURE = "bgNoche";
constexpr std::uint32_t NIGHT_COLOUR = IrregularTilemap::NIGHT_COLOUR;
constexpr const char* MODIFIERS_ATLAS = "modifiers";
constexpr int ATLAS_MIN_PAGE = 2048;
// Noise share out of 256; the captured colour keeps the other 240 parts.
constexpr int GRAIN_WEIGHT = 16;

// Class names are checked against the registered assets, but making an entity throws.
// processItem() turns that into a LOAD_ERROR, so a level with entities needs a real factory set
// first.
IrregularTilemap::EntityFactory defaultFactory() {
  return {[](const std::string& name) { return AssetsImporter::isRegistered(name); },
          [](const LevelEntity& entity, unsigned) {
            throw std::runtime_error("no entity factory is set up to make " + entity.className);
          }};
}

IrregularTilemap::FileReader defaultReader() {
  return [](const std::string& path) { return platform::applicationFolder().readFile(path); };
}

// The level file's reader and the maker of its entities, which the game and tests set.
struct Hooks {
  IrregularTilemap::EntityFactory factory = defaultFactory();
  IrregularTilemap::FileReader reader = defaultReader();
};

// Built at first use, so the hooks can be set before any map exists. They are shared by the whole
// program rather than held by a map.
Hooks& hooks() {
  static Hooks h;
  return h;
}

// Mixes an opaque grey noise of the given seed into the colour channels, 16 parts in 256, alpha kept:
// the noise and the merge in one pass, eight grey levels from each draw.
void addGrain(platform::Bitmap& capture, std::uint32_t seed) {
  // The same seed and size give the same noise, because the state depends on nothing else.
  std::uint64_t state = seed;
  std::uint64_t bits = 0;
  std::uint8_t* p = capture.data();
  const std::size_t count = std::size_t(capture.width()) * std::size_t(capture.height());
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    if ((i & 7) == 0) {
      // splitmix64
      std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      bits = z ^ (z >> 31);
    }
    // One 64-bit draw holds eight bytes, and each pixel takes the lowest one before the shift
    // below brings down the next. All three colours share it, which keeps the noise grey.
    const unsigned grey = unsigned(bits & 0xFF) * GRAIN_WEIGHT;
    bits >>= 8;
    // A channel of 100 becomes 93 with noise 0 and 109 with noise 255: (24000 + 4080) >> 8. The
    // largest sum is 255 * 256, so the result fits a byte.
    for (int c = 0; c < 3; ++c) p[c] = std::uint8_t((unsigned(p[c]) * (256 - GRAIN_WEIGHT) + grey) >> 8);
  }
}

}  // namespace

void IrregularTilemap::setEntityFactory(EntityFactory factory) {
  // Only create decides: without it the whole default factory is put back, and with it isKnown is
  // taken as given.
  hooks().factory = factory.create ? std::move(factory) : defaultFactory();
}

void IrregularTilemap::setFileReader(FileReader reader) {
  hooks().reader = reader ? std::move(reader) : defaultReader();
}

// Runs in two passes. The first stores its arguments and asks for the file; the file callback then
// calls again with loaded true to build grid, boxes and layers. The previous level is not cleared
// here: its pieces would stay in positions_, and the atlas name that dispose() needs changes.
// Dispose of it before preparing another.
void IrregularTilemap::prepare(const LevelInfo& info, std::shared_ptr<const platform::ArtClip> data, bool loaded) {
  if (!loaded) {
    // Comes before the new values are stored, so that a load still running cannot go on with a mix
    // of old and new data.
    stopLoad();
    ATLAS_NAME = info.levelId;
    drawn_ = false;
    levelInfo = info;
    levelData_ = std::move(data);
    requestFile(false);
    return;
  }
  // Reached when a caller passes loaded true without the file having been read.
  if (!levelFile_) {
    fail(LevelDescription::pathFor(ATLAS_NAME) + ": the level file was not read");
    return;
  }
  const LevelDescription& file = *levelFile_;
  gridModuleSize_ = file.gridModuleSize;
  layerBoxes.assign(1, LayerBox(float(file.box0.width), float(file.box0.height), file.box0.scale));
  // Boxes 1 to 4 share one size; box 0 is the far layer, with its own size and scale.
  for (int i = 1; i <= 4; ++i) layerBoxes.emplace_back(float(file.box1234.width), float(file.box1234.height));
  levelRectangle = {0, 0, float(file.box1234.width), float(file.box1234.height)};

  // The grid outlives levels, so an existing one is resized. The loop below then sets the values
  // of each cell for the new level.
  TilePointManager* grid = TilePointManager::instance();
  if (!grid)
    grid = &TilePointManager::initialize(file.columns, file.rows);
  else
    grid->changeSize(file.columns, file.rows);
  for (int row = 0; row < file.rows; ++row) {
    for (int column = 0; column < file.columns; ++column) {
      const LevelTile& t = file.tileAt(column, row);
      grid->setValues(column, row, t.isSolid, t.isKiller, t.isDiggable, t.isScalable);
    }
  }

  // Keeps the size from the file, since changeLevelRectangle() may change levelRectangle during
  // play.
  initialLevelRectangle = levelRectangle;
  if (!layersMade_) makeLayers();
  computeLayout();
  // The bar's scale: 10 here, 10 to 50 for entities, 50 to 90 for art and 100 at the end. A
  // listener may cancel the load at any of these events, and then nothing after it may touch the
  // level's data.
  if (!dispatchProgress(10)) return;
  startLoading();
}

// Restarts the loaded level in two passes like prepare(). The tiles in positions_ are kept and
// only receive new images, so the objects that hold them stay valid. Entities are made again
// through the factory.
void IrregularTilemap::reset(std::shared_ptr<const platform::ArtClip> assets, bool loaded) {
  if (!loaded) {
    stopLoad();
    levelData_ = std::move(assets);
    requestFile(true);
    return;
  }
  // Set in the second pass because stopLoad() in the first one clears it. It makes artStep()
  // finish with endPrepareReset().
  isReset_ = true;
  holeCount = 0;
  // The new atlas gets the same name, so the old one has to go before startLoading() creates it.
  TextureManager::disposeAtlas(ATLAS_NAME);
  pages_.clear();
  if (TilePointManager* grid = TilePointManager::instance()) grid->removeAllModifications();
  startLoading();
}

void IrregularTilemap::requestFile(bool restart) {
  loading_ = true;
  // A copy of the current generation lets the callback tell whether its load was stopped in the
  // meantime.
  const unsigned generation = generation_;
  // The file arrives on a later turn of the loop, as a loaded file would.
  fileTimer_ = platform::appClock().setTimeout(
      [this, generation, restart] {
        // The timer has fired, so its id must not be cleared later by stopLoad() or the
        // destructor.
        fileTimer_ = 0;
        if (generation != generation_) return;
        const std::string path = LevelDescription::pathFor(ATLAS_NAME);
        std::string text;
        try {
          text = hooks().reader(path);
        } catch (const std::exception& e) {
          fail(LevelFileError(path, std::string("cannot be read (") + e.what() + ")").what());
          return;
        }
        if (!fileArrived(text, restart)) return;
        if (restart)
          reset(levelData_, true);
        else
          prepare(*levelInfo, levelData_, true);
      },
      0);
}

// Checks the file against the art before anything is built from it. On a restart this comes before
// the old atlas is dropped, though a failure still disposes of the level through fail().
bool IrregularTilemap::fileArrived(const std::string& text, bool restart) {
  const std::string path = LevelDescription::pathFor(ATLAS_NAME);
  try {
    levelFile_ = LevelDescription::fromText(text, path, hooks().factory.isKnown);
    const std::string art = "the art of level " + ATLAS_NAME;
    if (!levelData_) throw LevelFileError(path, art + " is missing");
    for (std::size_t i = 0; i < levelFile_->texturesToProcess.size(); ++i) {
      const int child = levelFile_->texturesToProcess[i];
      // Groups count from 0: with 12 groups, 11 is the last valid number and 12 is refused. The
      // message counts textures from 1.
      if (child >= int(levelData_->groups.size())) {
        throw LevelFileError(path, "texture " + std::to_string(i + 1) + " names art group " + std::to_string(child) +
                                       ", but " + art + " has " + std::to_string(levelData_->groups.size()));
      }
    }
    // endPrepareReset() pairs tiles with positions by index, so a different number of positions
    // would give tiles the wrong art.
    if (restart && levelFile_->cachedPositions.size() != positions_.size()) {
      throw LevelFileError(path, "changed since the level was loaded (" +
                                     std::to_string(levelFile_->cachedPositions.size()) + " positions, " +
                                     std::to_string(positions_.size()) + " placed)");
    }
  } catch (const LevelFileError& e) {
    fail(e.what());
    return false;
  }
  return true;
}

// Tears down the load before telling the listeners, so a LOAD_ERROR handler sees isLoading() false
// and can start another load. The level's file and art are gone afterwards, so callers must return
// right away.
void IrregularTilemap::fail(const std::string& message) {
  platform::log::error(message);
  cancelPrepare();
  dispatchEventWith(LOAD_ERROR, message);
}

bool IrregularTilemap::dispatchProgress(double value) {
  const unsigned generation = generation_;
  // A listener may destroy the map. This copy of the shared flag outlives it, and it is tested
  // first because generation_ can no longer be read then.
  auto alive = alive_;
  dispatchEventWith(PROGRESS, value);
  return *alive && generation == generation_;
}

std::size_t IrregularTilemap::listLength() const {
  if (!levelFile_) return 0;
  return phase_ == Phase::Entities ? levelFile_->entities.size() : levelFile_->texturesToProcess.size();
}

void IrregularTilemap::startLoading() {
  loading_ = true;
  TextureManager::createAtlasOnebyOne(ATLAS_NAME);
  // Only holes read a page back, and they cut only the pieces on the cut layers: the page keeps on
  // the CPU just those.
  if (levelFile_) {
    std::set<std::string> cut;
    for (const LevelPosition& position : levelFile_->cachedPositions)
      if (isCutLayer(position.layer)) cut.insert(position.name);
    // Has to be set before the first bitmap is added, so that it covers all the art.
    TextureManager::keepPixelsOnlyOf(ATLAS_NAME, std::move(cut));
  }
  phase_ = Phase::Entities;
  index_ = 0;
  piece_ = 0;
  count_ = 0;
  timer_.reset();
  // The timer carries the load on after this call returns; the first work is done right here.
  timer_.start();
  // A level without entities goes straight to its art.
  if (listLength() == 0) {
    startArt();
    step();
  } else {
    processItem();
  }
}

void IrregularTilemap::startArt() {
  phase_ = Phase::Art;
  index_ = 0;
  piece_ = 0;
  groupOpen_ = false;
  // The first bitmap opens the atlas page, whose texture is costly to make: a tick of its own,
  // after the entities.
  TextureManager::addBitmapToAtlas(ATLAS_NAME, NIGHT_TEXTURE, platform::Bitmap(16, 16, true, NIGHT_COLOUR));
}

// Makes the entity at index_. Expects index_ to be within the list, which step() and
// startLoading() check.
void IrregularTilemap::processItem() {
  ++count_;
  const unsigned generation = generation_;
  auto alive = alive_;
  try {
    // The factory runs code that can stop the load or drop the map, hence the checks after it, on
    // failure as well as on success.
    createEntity(levelFile_->entities[index_]);
  } catch (const std::exception& e) {
    if (!*alive || generation != generation_) return;
    fail(LevelFileError(LevelDescription::pathFor(ATLAS_NAME),
                        "entity " + std::to_string(index_ + 1) + " cannot be made (" + e.what() + ")")
             .what());
    return;
  }
  if (!*alive || generation != generation_) return;
  ++index_;
  // Two entities are made in a row, then the rest waits for the next tick: step() calls back here
  // while count_ is 1, and the second call sets it to 0. Five entities take turns of 2, 2 and 1.
  if (count_ < 2)
    step();
  else
    count_ = 0;
}

void IrregularTilemap::step() {
  // Guards against a tick that comes when no level is being loaded.
  if (!loading_ || !levelFile_) return;
  if (phase_ == Phase::Art) {
    artStep();
    return;
  }
  const std::size_t length = listLength();
  if (index_ >= length) {
    startArt();
    return;
  }
  // With 4 entities, the one at index 1 is announced at 10 + 40 / 4 = 20.
  if (!dispatchProgress(10 + 40.0 * double(index_) / double(length))) return;
  processItem();
}

bool IrregularTilemap::isCaptured(const platform::ArtPiece& piece) {
  // Nothing to capture in an empty piece; the editor leaves such pieces behind.
  return piece.isArt && !isCellMarkerClass(piece.className) && piece.bounds.width >= 1 && piece.bounds.height >= 1;
}

// Works through the groups piece by piece and keeps its place in index_, piece_ and groupOpen_
// between ticks. Skipped pieces cost nothing. A 300 by 200 piece costs 64000 to decode and 34000
// to capture, so two leave 4000 of the budget; a third is still decoded, then captured on the next
// tick.
void IrregularTilemap::artStep() {
  const std::size_t length = listLength();
  long budget = ART_PIXELS_PER_TICK;
  bool worked = false;
  // A group carried over from the last tick moves the bar on by the part done.
  if (index_ < length && groupOpen_) {
    const auto& pieces = levelData_->groups[std::size_t(levelFile_->texturesToProcess[index_])].pieces;
    const double done = double(piece_) / double(std::max<std::size_t>(1, pieces.size()));
    // In the second of 4 groups, half done, this gives 50 + 40 * 1.5 / 4 = 65.
    if (!dispatchProgress(50 + 40.0 * (double(index_) + done) / double(length))) return;
  }
  while (index_ < length && (!worked || budget > 0)) {
    const std::size_t groupIndex = std::size_t(levelFile_->texturesToProcess[index_]);
    const platform::ArtGroup& group = levelData_->groups[groupIndex];
    // Marks the group as announced, so its opening progress is sent once even when it takes
    // several ticks.
    if (!groupOpen_) {
      groupOpen_ = true;
      if (!dispatchProgress(50 + 40.0 * double(index_) / double(length))) return;
    }
    if (piece_ >= group.pieces.size()) {
      ++index_;
      piece_ = 0;
      groupOpen_ = false;
      continue;
    }
    const platform::ArtPiece& piece = group.pieces[piece_];
    // Scale and rotation are part of the name: the same art at another size or angle gets its own
    // texture, while an identical repeat is found in the atlas and skipped.
    const std::string name = tileTextureName(piece.className, piece.scaleX, piece.scaleY, piece.rotation);
    if (!isCaptured(piece) || TextureManager::isAddedToAtlas(ATLAS_NAME, name)) {
      ++piece_;
      continue;
    }
    // Counts what the capture will hold, so each side is capped at CAPTURE_LIMIT, as in
    // capturePiece().
    const long area = long(std::min(std::ceil(piece.bounds.width), float(CAPTURE_LIMIT))) *
                      long(std::min(std::ceil(piece.bounds.height), float(CAPTURE_LIMIT)));
    worked = true;
    if (piece.picturePending) {
      // The picture is decoded as the load reaches it; its capture may wait for the next tick.
      try {
        levelData_->piece(groupIndex, piece_);
      } catch (const std::exception& e) {
        // fail() releases the level data that group and piece refer to, so nothing may be read
        // from them after it.
        fail(e.what());
        return;
      }
      budget -= area + ART_PIXELS_PER_PIECE;
      // Its capture waits for the next tick when the decode used this one up.
      if (budget <= 0) break;
    }
    TextureManager::addBitmapToAtlas(ATLAS_NAME, name, capturePiece(piece));
    // Captured, the picture is needed no more this load: the level's pictures are not all held at once.
    levelData_->releasePicture(groupIndex, piece_);
    budget -= area / 2 + ART_PIXELS_PER_PIECE;
    ++piece_;
  }
  // A tick that captured or decoded something stops here even if it was the last piece. Completing
  // the atlas thus gets a tick to itself.
  if (index_ < length || worked) return;
  // Stops the ticks before the load is finished, so no further step is due.
  timer_.reset();
  TextureManager::completeAtlas(ATLAS_NAME, ATLAS_MIN_PAGE, true);
  if (isReset_)
    endPrepareReset();
  else
    endPrepare();
}

void IrregularTilemap::createEntity(const LevelEntity& entity) { hooks().factory.create(entity, gridModuleSize_); }

platform::Bitmap IrregularTilemap::capturePiece(const platform::ArtPiece& piece) {
  // Rounded up to whole pixels. A side beyond CAPTURE_LIMIT is cut off, not scaled down.
  const int width = std::min(int(std::ceil(piece.bounds.width)), CAPTURE_LIMIT);
  const int height = std::min(int(std::ceil(piece.bounds.height)), CAPTURE_LIMIT);
  platform::Bitmap capture(width, height);
  // Moves the corner of the bounds to the bitmap's origin: bounds starting at x -12 are shifted by
  // 12.
  const platform::Matrix shift = platform::Matrix::identity().translated(-piece.bounds.x, -piece.bounds.y);
  // Over a blank capture, source-over of an untransformed piece is a plain copy.
  if (auto at = piece.plainOffset(shift); at && piece.picture) {
    capture.copyPixels(*piece.picture, piece.picture->rect(), *at);
  } else {
    piece.drawInto(capture, shift);
  }
  // A fresh seed for each capture, so pieces do not share one noise pattern.
  addGrain(capture, std::uint32_t(Random::GetInt(std::numeric_limits<std::int32_t>::max() - 1)));
  return capture;
}

// Turns the file's positions into tiles and appends them to positions_. They are not on the layers
// yet; draw() puts them there.
void IrregularTilemap::endPrepare() {
  auto atlas = TextureManager::getAtlas(ATLAS_NAME);
  rememberPages();
  const std::string path = LevelDescription::pathFor(ATLAS_NAME);
  int index = 0;
  for (const LevelPosition& position : levelFile_->cachedPositions) {
    ++index;
    auto texture = atlas ? atlas->getTexture(position.name) : nullptr;
    if (!texture) {
      // Left empty, but it keeps its slot: a restart matches pieces to positions by index.
      platform::log::error(path + ": position " + std::to_string(index) + " shows texture " + position.name +
                           ", which the level's art does not draw; the piece is left out");
    }
    auto tile = std::make_shared<IrregularTile>(position.name);
    TilePosition placed;
    for (const auto& part : position.parts)
      placed.parts.push_back(
          {float(part.x - position.x), float(part.y - position.y), float(part.width), float(part.height)});
    tile->setImageParts(texture, placed.parts);
    // The size comes from the texture, not the file. A missing texture gives an empty rectangle.
    placed.rectangle = {position.x, position.y, texture ? int(texture->width()) : 0,
                        texture ? int(texture->height()) : 0};
    placed.layer = position.layer;
    placed.tile = tile;
    // The far layer hides nothing that is drawn.
    if (texture && position.layer > 0) placed.covers = position.covers;
    positions_.push_back(std::move(placed));
  }
  // The hole shapes do not depend on the level, so they are read once and kept by the map through
  // later loads.
  if (!modifiersPrepared) prepareModifiers();
  finishLoad(COMPLETE);
}

void IrregularTilemap::endPrepareReset() {
  auto atlas = TextureManager::getAtlas(ATLAS_NAME);
  rememberPages();
  const auto& cached = levelFile_->cachedPositions;
  for (std::size_t i = 0; i < positions_.size() && i < cached.size(); ++i) {
    auto texture = atlas ? atlas->getTexture(cached[i].name) : nullptr;
    // Replaces all images of the tile, including the pieces and patches left by holes, so the art
    // is whole again.
    positions_[i].tile->setImageParts(texture, positions_[i].parts);
  }
  for (unsigned layer = 0; layer < LAYER_COUNT; ++layer) {
    // putPiecesIntoLayers() adds each tile again, and a batch still holding the earlier ones would
    // have them twice.
    if (auto batch = std::dynamic_pointer_cast<DynamicQuadBatch>(layers_[layer])) batch->reset();
  }
  putPiecesIntoLayers();
  // The pieces are already in place, so a draw() from a COMPLETE_RESET listener must not add them
  // again.
  drawn_ = true;
  finishLoad(COMPLETE_RESET);
}

// Clears the load's state before any event goes out, so listeners find the map idle and may start
// another load. If one does so at progress 100, the final event is not sent for this load.
void IrregularTilemap::finishLoad(const char* event) {
  levelFile_.reset();
  // The pictures now live on the atlas page; a restart decodes them again.
  if (levelData_) levelData_->releasePictures();
  levelData_.reset();
  loading_ = false;
  isReset_ = false;
  if (!dispatchProgress(100)) return;
  dispatchEventWith(event);
}

void IrregularTilemap::prepareModifiers() {
  modifiersPrepared = true;
  auto atlas = TextureManager::getAtlas(MODIFIERS_ATLAS);
  auto make = [&](const char* image) {
    Modifier shape;
    shape.image = atlas ? atlas->getTexture(image) : nullptr;
    if (!shape.image) {
      platform::log::error(std::string("the hole picture \"") + image + "\" of the atlas \"" + MODIFIERS_ATLAS +
                           "\" is missing; holes cut no art");
    } else {
      // The modifiers atlas is passed along because pages_ lists pages of the level atlas only. If
      // the picture is missing, pixels stays empty and erases nothing, while the shape's cells can
      // still be dug.
      shape.pixels = picturePixels(shape.image, {0, 0, shape.image->width(), shape.image->height()}, atlas.get());
    }
    return shape;
  };
  Modifier hole = make("hole");
  hole.rectangle = {-26, -45, 72, 69};
  // Cells are offsets from the column and row given to addModifier(); negative rows lie above it.
  hole.tilePoints = {{0, 0}, {0, -1}, {0, -2}, {1, -1}, {-1, -1}};
  Modifier cuete = make("cuete");
  cuete.rectangle = {-28, -167, 74, 190};
  // A shaft of nine cells, rows 0 to -8, widened by one cell on each side in the top three rows:
  // 15 cells in all.
  for (int r = 0; r >= -8; --r) cuete.tilePoints.emplace_back(0, r);
  for (int r = -6; r >= -8; --r) {
    cuete.tilePoints.emplace_back(-1, r);
    cuete.tilePoints.emplace_back(1, r);
  }
  modifiers_["Hole"] = std::move(hole);
  modifiers_["Cuete"] = std::move(cuete);
}

// The pointer leads into the map's own table, so it must not be kept beyond the life of the map.
const Modifier* IrregularTilemap::modifier(const std::string& name) const {
  auto it = modifiers_.find(name);
  return it == modifiers_.end() ? nullptr : &it->second;
}

void IrregularTilemap::stopLoad() {
  // Work in progress compares its copied generation with this one after each call that can run
  // outside code, and gives up when they differ.
  ++generation_;
  timer_.reset();
  if (fileTimer_) platform::appClock().clearTimer(fileTimer_);
  fileTimer_ = 0;
  loading_ = false;
  isReset_ = false;
}

// Also discards what had been built, including the level that was up when a restart is cancelled.
void IrregularTilemap::cancelPrepare() {
  stopLoad();
  dispose();
}

}  // namespace moravels
