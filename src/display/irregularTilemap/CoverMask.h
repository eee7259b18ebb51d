#pragma once

#include <memory>
#include <vector>

#include "display/DynamicQuadBatch.h"
#include "display/irregularTilemap/LevelDescription.h"
#include "platform/core/Geometry.h"
#include "platform/display/DisplayObject.h"

namespace moravels {

// The cells of the level that the tile layers hide completely. What is drawn under every tile layer
// (the far layer, the night sky) is drawn only where it can show.
class CoverMask {
 public:
  // Below this distance (level pixels) from an open cell a cover's edge may be blended, so it hides nothing.
  static constexpr float EDGE = 1;

  // An empty mask of the level's cells for the covers of `layers` (tile layers that move together with the
  // camera; the mask is in the coordinates of the first).
  void reset(int columns, int rows, int cell, std::vector<std::weak_ptr<const platform::DisplayObject>> layers);
  // A cover of the piece `piece` (0 or more) marks the cells that lie wholly inside it. Where cells of two
  // pieces meet, the pieces' edges may be blended: that seam hides nothing.
  void add(const LevelPosition::Area& cover, int piece);
  // The cells the rectangle (level pixels) meets are covered no more until the next reset (a hole was cut).
  void open(const platform::Rectangle& area);
  bool covered(int column, int row) const { return pieceAt(column, row) >= 0; }

  // The parts of the target where what `drawn` draws can show, as rectangles of target pixels that do not
  // overlap; `drawnToTarget` is the matrix `drawn` is drawn with, and `drawn` and the mask's layer share a
  // parent. False when the mask cannot tell (no cover; a covering layer gone, moved apart, hidden or
  // translucent; a turned or skewed view): draw everything.
  bool showingAreas(const platform::DisplayObject& drawn, const platform::Matrix& drawnToTarget,
                    std::vector<platform::Rectangle>& out) const;

 private:
  // The piece covering the cell, or -1.
  int pieceAt(int column, int row) const;
  void set(int column, int row, int piece);
  int columns_ = 0, rows_ = 0, cell_ = 0, coveredCells_ = 0;
  std::vector<int> pieces_;
  std::vector<std::weak_ptr<const platform::DisplayObject>> layers_;
};

// A tile layer drawn only where the mask leaves it showing.
class CoveredQuadBatch : public DynamicQuadBatch {
 public:
  void setMask(std::shared_ptr<const CoverMask> mask) { mask_ = std::move(mask); }
  void render(platform::RenderSupport& support, const platform::RenderState& state) override;

 private:
  std::shared_ptr<const CoverMask> mask_;
  std::vector<platform::Rectangle> areas_;
};

}  // namespace moravels
