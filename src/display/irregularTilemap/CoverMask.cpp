#include "display/irregularTilemap/CoverMask.h"

#include <algorithm>
#include <cmath>

#include "platform/display/RenderSupport.h"

namespace moravels {

namespace {
// Beyond the level on every side: far enough that no view reaches it.
constexpr float FAR_AWAY = 1e6f;

struct Band {
  float top, bottom;
  std::vector<std::pair<float, float>> open;  // showing spans, left to right
};
}  // namespace

void CoverMask::reset(int columns, int rows, int cell,
                      std::vector<std::weak_ptr<const platform::DisplayObject>> layers) {
  columns_ = std::max(0, columns), rows_ = std::max(0, rows), cell_ = std::max(0, cell);
  pieces_.assign(std::size_t(columns_) * std::size_t(rows_), -1);
  coveredCells_ = 0;
  layers_ = std::move(layers);
}

void CoverMask::set(int column, int row, int piece) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  int& cell = pieces_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)];
  coveredCells_ += int(piece >= 0) - int(cell >= 0);
  cell = piece;
}

void CoverMask::add(const LevelPosition::Area& cover, int piece) {
  if (cell_ <= 0 || cover.x < 0 || cover.y < 0 || piece < 0) return;
  // Only cells wholly inside the cover.
  const int c0 = (cover.x + cell_ - 1) / cell_, r0 = (cover.y + cell_ - 1) / cell_;
  const int c1 = std::min(columns_, (cover.x + cover.width) / cell_);
  const int r1 = std::min(rows_, (cover.y + cover.height) / cell_);
  for (int r = r0; r < r1; ++r)
    for (int c = c0; c < c1; ++c) set(c, r, piece);
}

void CoverMask::open(const platform::Rectangle& area) {
  if (cell_ <= 0 || area.isEmpty()) return;
  const float g = float(cell_);
  const int c0 = std::max(0, int(std::floor(area.x / g))), r0 = std::max(0, int(std::floor(area.y / g)));
  const int c1 = std::min(columns_ - 1, int(std::floor(area.right() / g)));
  const int r1 = std::min(rows_ - 1, int(std::floor(area.bottom() / g)));
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) set(c, r, -1);
}

int CoverMask::pieceAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return -1;
  return pieces_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)];
}

bool CoverMask::showingAreas(const platform::DisplayObject& drawn, const platform::Matrix& drawnToTarget,
                             std::vector<platform::Rectangle>& out) const {
  out.clear();
  if (layers_.empty() || coveredCells_ == 0) return false;
  auto layer = layers_.front().lock();
  for (const auto& weak : layers_) {
    auto covering = weak.lock();
    if (!covering || !layer || covering->parent() != drawn.parent() || !covering->visible || covering->alpha < 1 ||
        covering->x != layer->x || covering->y != layer->y || covering->scaleX != layer->scaleX ||
        covering->scaleY != layer->scaleY || covering->rotation != layer->rotation)
      return false;
  }
  const platform::Matrix m =
      layer->transformationMatrix().concat(drawn.transformationMatrix().inverted()).concat(drawnToTarget);
  if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0 || !std::isfinite(m.a) || !std::isfinite(m.d) ||
      !std::isfinite(m.tx) || !std::isfinite(m.ty))
    return false;

  // Each row of cells in three bands: its top and bottom edges, hidden where the cell beside them on that
  // side is covered by the same piece, and its middle. Spans between covered runs stay open, by EDGE at each end.
  std::vector<Band> bands;
  bands.push_back({-FAR_AWAY, 0, {{-FAR_AWAY, FAR_AWAY}}});
  const float g = float(cell_);
  // hidden(c): the piece hiding column c in the band, or -1; a run of one piece hides all but its ends.
  auto band = [&](float top, float bottom, auto hidden) {
    Band b{top, bottom, {}};
    float from = -FAR_AWAY;
    for (int c = 0; c < columns_; ++c) {
      const int piece = hidden(c);
      if (piece < 0) continue;
      const int first = c;
      while (c + 1 < columns_ && hidden(c + 1) == piece) ++c;
      b.open.emplace_back(from, float(first) * g + EDGE);
      from = float(c + 1) * g - EDGE;
    }
    b.open.emplace_back(from, FAR_AWAY);
    // A band like the one above it lengthens that one.
    if (bands.back().open == b.open)
      bands.back().bottom = bottom;
    else
      bands.push_back(std::move(b));
  };
  for (int r = 0; r < rows_; ++r) {
    const float top = float(r) * g, bottom = top + g;
    auto joined = [&](int c, int otherRow) { return pieceAt(c, r) == pieceAt(c, otherRow) ? pieceAt(c, r) : -1; };
    band(top, top + EDGE, [&](int c) { return joined(c, r - 1); });
    band(top + EDGE, bottom - EDGE, [&](int c) { return pieceAt(c, r); });
    band(bottom - EDGE, bottom, [&](int c) { return joined(c, r + 1); });
  }
  band(float(rows_) * g, FAR_AWAY, [](int) { return -1; });

  for (const Band& b : bands) {
    float y0 = m.d * b.top + m.ty, y1 = m.d * b.bottom + m.ty;
    if (y0 > y1) std::swap(y0, y1);
    for (const auto& [left, right] : b.open) {
      float x0 = m.a * left + m.tx, x1 = m.a * right + m.tx;
      if (x0 > x1) std::swap(x0, x1);
      if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
  }
  return true;
}

void CoveredQuadBatch::render(platform::RenderSupport& support, const platform::RenderState& state) {
  if (!mask_ || !mask_->showingAreas(*this, state.matrix, areas_)) {
    DynamicQuadBatch::render(support, state);
    return;
  }
  support.setVisibleAreas(&areas_);
  DynamicQuadBatch::render(support, state);
  support.setVisibleAreas(nullptr);
}

}  // namespace moravels
