#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Vertex.h"

namespace platform {

class Image;
class Quad;
class Texture;

// Copies of quads and images frozen as they were when added (position,
// rotation, scale, colour, alpha), drawn together: one GPU draw for every run
// of quads that share a texture and blend mode. Later changes to the added
// objects do not show. The batch holds the textures of its quads.
class QuadBatch : public DisplayObject {
 public:
  // matrix: the object's place in the batch (default: its own transform).
  void addQuad(const Quad& quad, float parentAlpha = 1, const std::optional<Matrix>& matrix = {},
               std::optional<BlendMode> blendMode = {});
  void addImage(const Image& image, float parentAlpha = 1, const std::optional<Matrix>& matrix = {},
                std::optional<BlendMode> blendMode = {});
  void addQuadBatch(const QuadBatch& batch, float parentAlpha = 1, const std::optional<Matrix>& matrix = {},
                    std::optional<BlendMode> blendMode = {});
  // Adds every visible quad below the object, as drawn (used by flatten).
  void addDisplayObject(const DisplayObject& object, float parentAlpha = 1, const std::optional<Matrix>& matrix = {});
  // Forgets every quad.
  void reset();
  int numQuads() const { return int(quads_.size()); }
  // Number of GPU draws the batch needs (runs of one texture and blend mode).
  int numDrawRuns() const;

  Rectangle getBounds(const DisplayObject* targetSpace) const override;
  void render(RenderSupport& support, const RenderState& state) override;
  void dispose() override;

 private:
  struct Entry {
    std::array<Vertex, 4> vertices;  // in batch space, colours premultiplied
    std::shared_ptr<Texture> texture;
    BlendMode blendMode = BlendMode::Auto;
    bool smoothing = true;
  };
  void addEntry(const Quad& quad, std::shared_ptr<Texture> texture, bool smoothing, float alpha, const Matrix& m,
                BlendMode mode);
  void appendBatch(const QuadBatch& batch, const Matrix& m, float alpha, BlendMode mode);
  std::vector<Entry> quads_;
};

}  // namespace platform
