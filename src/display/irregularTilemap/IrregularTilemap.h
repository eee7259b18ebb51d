#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/irregularTilemap/CoverMask.h"
#include "display/irregularTilemap/LayerBox.h"
#include "display/irregularTilemap/LevelDescription.h"
#include "display/irregularTilemap/Modifier.h"
#include "display/irregularTilemap/TilePoint.h"
#include "display/irregularTilemap/TilePosition.h"
#include "packsInfo/LevelInfo.h"
#include "platform/core/EventDispatcher.h"
#include "platform/display/AnimationClock.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Tween.h"
#include "platform/movie/ArtPiece.h"
#include "platform/runtime/Timer.h"

namespace moravels {

class DynamicTextureAtlas;
class DynamicQuadBatch;
class MultiTextureAtlas;

// The level map: loads one level at a time (its file, its entities, its art
// drawn into a level atlas), shows it in seven layers, cuts holes and moves
// the camera. One map for the whole run.
class IrregularTilemap : public platform::EventDispatcher {
 public:
  static constexpr const char* PROGRESS = "PROGRESS";
  static constexpr const char* COMPLETE = "COMPLETE";
  static constexpr const char* COMPLETE_RESET = "COMPLETE_RESET";
  // A level that cannot be loaded; data: the message (std::string) naming the file. The load has stopped.
  static constexpr const char* LOAD_ERROR = "LOAD_ERROR";
  static constexpr unsigned LAYER_COUNT = 7;
  static constexpr int CAPTURE_LIMIT = 1024;
  // A tick does about half of what two whole art groups once took in 50 ms, so it comes twice as
  // often: a level loads in about the same time, and no tick holds up a frame.
  static constexpr int LOAD_TICK_MS = 25;
  // The art a load tick reads and captures, in pixels: decoding a picture costs its area, capturing
  // and uploading a piece half of it, each plus a fixed share for small pieces. A tick does at least
  // one of them, so none runs long.
  static constexpr long ART_PIXELS_PER_TICK = 200'000;
  static constexpr long ART_PIXELS_PER_PIECE = 4'000;
  static constexpr int HOLE_MARGIN = 2;

  // Name of the level atlas: "LevelTiles" until a level is prepared, then its id.
  static std::string ATLAS_NAME;

  // How entities come to life: isKnown checks a class name before the load
  // starts, create makes the entity and places it.
  struct EntityFactory {
    std::function<bool(const std::string&)> isKnown;
    std::function<void(const LevelEntity&, unsigned gridModuleSize)> create;
  };
  static void setEntityFactory(EntityFactory factory);
  // Reads a file of the application folder; throws (any std::exception) when it cannot.
  using FileReader = std::function<std::string(const std::string& path)>;
  static void setFileReader(FileReader reader);

  static std::shared_ptr<IrregularTilemap> createInstance(const platform::Rectangle& viewport, double scale = 1);
  static std::shared_ptr<IrregularTilemap> instance();
  // Drops the map and the hooks (tests).
  static void destroyInstance();

  IrregularTilemap();
  ~IrregularTilemap() override;

  // Loading.
  void prepare(const LevelInfo& info, std::shared_ptr<const platform::ArtClip> data, bool loaded = false);
  void reset(std::shared_ptr<const platform::ArtClip> assets = nullptr, bool loaded = false);
  void cancelPrepare();
  void dispose();
  void destroy();
  bool isLoading() const { return loading_; }

  // The cell grid.
  unsigned gridModuleSize() const { return gridModuleSize_; }
  void setExpected(int column, int row, std::string_view standing, std::span<TilePoint, 4> expected) const;

  // Holes.
  void addModifier(const std::string& name, int column, int row);
  bool modifiersPrepared = false;
  unsigned holeCount = 0;

  // Layers and camera.
  void draw();
  const std::array<std::shared_ptr<platform::DisplayObject>, LAYER_COUNT>& tileLayers() const { return layers_; }
  // The cells the tile layers above the far layer hide completely (the far layer is drawn only where it shows).
  std::shared_ptr<const CoverMask> coverMask() const { return coverMask_; }
  // The colour of every pixel of the night sky's texture.
  static constexpr std::uint32_t NIGHT_COLOUR = 0xA8000033;
  void changeLevelRectangle(float newWidth, float newHeight);
  // Whole level pixels; time in seconds (0: at once).
  void focusTo(double x, double y, double time = 0);
  void onScrollActive(bool active);
  void onScrollMove(platform::Point m);
  platform::Point focusPoint() const;
  bool isUserScrolling = false;
  // The clock camera tweens run on (the display engine's by default).
  void setAnimationClock(std::shared_ptr<platform::AnimationClock> clock) { animationClock_ = std::move(clock); }

  std::optional<LevelInfo> levelInfo;
  platform::Rectangle viewportRectangle;
  platform::Rectangle levelRectangle;
  platform::Rectangle initialLevelRectangle;
  std::vector<LayerBox> layerBoxes;
  int offsetX() const { return offsetX_; }
  int offsetY() const { return offsetY_; }
  const platform::Rectangle& scrollBounds() const { return scrollBounds_; }
  const std::vector<TilePosition>& positions() const { return positions_; }
  const Modifier* modifier(const std::string& name) const;

 private:
  enum class Phase { Entities, Art };
  class FocusTarget;
  struct Patch;

  void requestFile(bool restart);
  bool fileArrived(const std::string& text, bool restart);
  void fail(const std::string& message);
  void stopLoad();
  std::size_t listLength() const;
  void startLoading();
  void processItem();
  void step();
  // One tick of the art: pictures decoded and pieces captured up to the tick's share, then the atlas
  // completed once every group is done.
  void artStep();
  void startArt();
  // Whether the piece's picture goes into the level atlas.
  static bool isCaptured(const platform::ArtPiece& piece);
  // The layers holes are cut from: the only pieces whose pixels are read back after the load.
  static bool isCutLayer(unsigned layer) { return layer == 2 || layer == 3; }
  void createEntity(const LevelEntity& entity);
  static platform::Bitmap capturePiece(const platform::ArtPiece& piece);
  void endPrepare();
  void endPrepareReset();
  void finishLoad(const char* event);
  void prepareModifiers();
  void putPiecesIntoLayers();
  void makeLayers();
  void computeLayout();
  void scrolled();
  void dropCameraTween();
  platform::AnimationClock& clock() const;
  // False when a listener stopped the load or dropped the map.
  bool dispatchProgress(double value);
  void rememberPages();
  // The texture's pixels in rect (texture coordinates); transparent beyond the texture.
  platform::Bitmap picturePixels(const std::shared_ptr<platform::Texture>& texture, const platform::Rectangle& rect,
                                 const MultiTextureAtlas* otherAtlas = nullptr);

  std::shared_ptr<const platform::ArtClip> levelData_;
  std::optional<LevelDescription> levelFile_;
  unsigned gridModuleSize_ = 0;
  std::array<std::shared_ptr<platform::DisplayObject>, LAYER_COUNT> layers_{};
  bool layersMade_ = false;
  std::vector<TilePosition> positions_;
  std::shared_ptr<CoverMask> coverMask_ = std::make_shared<CoverMask>();
  void resetCovers();
  std::map<std::string, Modifier, std::less<>> modifiers_;

  Phase phase_ = Phase::Entities;
  std::size_t index_ = 0;
  // The next piece of the art group at index_, and whether the bar has shown that group begun.
  std::size_t piece_ = 0;
  bool groupOpen_ = false;
  int count_ = 0;
  bool isReset_ = false;
  bool drawn_ = false;
  bool loading_ = false;
  // Raised by every teardown: work begun before it stops.
  unsigned generation_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  platform::Timer timer_{LOAD_TICK_MS};
  platform::TimerId fileTimer_ = 0;

  int offsetX_ = 0, offsetY_ = 0;
  platform::Rectangle scrollBounds_;
  std::shared_ptr<FocusTarget> focus_;
  std::shared_ptr<platform::Tween> cameraTween_;
  std::shared_ptr<platform::Tween> retiredTween_;
  std::shared_ptr<platform::AnimationClock> animationClock_;

  // Page textures of the level atlas (old ones too, kept alive by views cut from them) and their CPU pixels.
  std::vector<std::pair<std::weak_ptr<platform::Texture>, std::weak_ptr<DynamicTextureAtlas>>> pages_;
};

}  // namespace moravels
