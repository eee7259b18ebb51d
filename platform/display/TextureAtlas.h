#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/display/Texture.h"

namespace platform {

// One texture cut into named regions. Regions live at stable addresses:
// getRegion returns the stored rectangle itself, so a caller may narrow it in
// place and every texture cut afterwards follows (earlier ones keep theirs).
class TextureAtlas {
 public:
  explicit TextureAtlas(std::shared_ptr<Texture> texture);
  virtual ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  // Swaps in another texture to cut from (a page that grew); the old one is
  // not disposed.
  void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

  // Adds, or replaces in place, the region of that name.
  void addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame = {},
                 bool rotated = false);
  void removeRegion(const std::string& name);
  bool hasRegion(const std::string& name) const { return regions_.count(name) != 0; }
  // Null for a name without a region.
  Rectangle* getRegion(const std::string& name);
  Rectangle* getFrame(const std::string& name);
  bool getRotation(const std::string& name) const;

  // A new view of the texture cut to the region; null for an unknown name.
  std::shared_ptr<Texture> getTexture(const std::string& name) const;
  // Every region whose name begins with prefix, sorted by name.
  virtual std::vector<std::shared_ptr<Texture>> getTextures(const std::string& prefix = "") const;
  std::vector<std::string> getNames(const std::string& prefix = "") const;

  // Forgets the regions and disposes the texture.
  virtual void dispose();

 private:
  struct Region {
    Rectangle rect;
    std::optional<Rectangle> frame;
    bool rotated = false;
  };
  std::shared_ptr<Texture> texture_;
  std::map<std::string, std::unique_ptr<Region>> regions_;
};

}  // namespace platform
