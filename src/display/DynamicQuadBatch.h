#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Sprite.h"

namespace moravels {

// A quad batch that remembers what was added so it can be rebuilt. The
// engine batch cannot drop single quads, so a removal rebuilds it: every
// remaining image, then every remaining batch.
class DynamicQuadBatch : public platform::QuadBatch {
 public:
  void addImage(const std::shared_ptr<platform::Image>& image, float parentAlpha = 1,
                const std::optional<platform::Matrix>& matrix = {}, std::optional<platform::BlendMode> blendMode = {});
  // Each child (an image) takes the sprite's scale and position into its own, then is added.
  void addSprite(const std::shared_ptr<platform::Sprite>& sprite);
  // The batch is remembered, not owned: reset does not release it.
  void addQuadBatch(const std::shared_ptr<platform::QuadBatch>& batch, float parentAlpha = 1,
                    const std::optional<platform::Matrix>& matrix = {},
                    std::optional<platform::BlendMode> blendMode = {});
  void refreshAllChildren();
  // An index past the end is ignored; the image is forgotten, not released.
  void removeImageAt(unsigned index);
  void removeQuadBatchAt(unsigned index);
  // Clears the batch and releases every remembered image.
  void reset();

  const std::vector<std::shared_ptr<platform::Image>>& images() const { return images_; }
  const std::vector<std::shared_ptr<platform::QuadBatch>>& quadBatches() const { return batches_; }

 private:
  std::vector<std::shared_ptr<platform::Image>> images_;
  std::vector<std::shared_ptr<platform::QuadBatch>> batches_;
};

}  // namespace moravels
