#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "texture/TextureAtlasExtended.h"

namespace moravels {

// The pages of one atlas name, asked in page order: the first page that
// answers for a name wins. The atlas owns its pages.
class MultiTextureAtlas {
 public:
  explicit MultiTextureAtlas(std::string atlasName = "") : name(std::move(atlasName)) {}
  virtual ~MultiTextureAtlas() = default;
  MultiTextureAtlas(const MultiTextureAtlas&) = delete;
  MultiTextureAtlas& operator=(const MultiTextureAtlas&) = delete;

  std::string name;

  const std::vector<std::shared_ptr<TextureAtlasExtended>>& list() const { return list_; }
  int length() const { return int(list_.size()); }

  // Appends the page and sets its index to its position.
  virtual void addAtlas(std::shared_ptr<TextureAtlasExtended> page);
  // On the page of that index; an index outside the list is ignored.
  void addRegion(int pageIndex, const std::string& name, const platform::Rectangle& region,
                 std::optional<platform::Rectangle> frame = {});
  void removeRegion(int pageIndex, const std::string& name);
  // Disposes every page and empties the list; the atlas stays usable.
  virtual void dispose();

  platform::Rectangle* getFrame(const std::string& name) const;
  std::optional<RegionInfo> getRegionInfo(const std::string& name) const;
  // On every page that already has a record for the name.
  void setRegionInfo(const std::string& name, const RegionInfo& info);
  std::vector<RegionInfo> getRegionsInfo(const std::string& prefix = "") const;
  std::vector<std::shared_ptr<platform::Image>> getImages(const std::string& prefix = "") const;
  std::vector<std::shared_ptr<platform::Texture>> getTextures(const std::string& prefix = "") const;
  std::shared_ptr<TextureAtlasExtended> getOwnerFrom(const std::string& name) const;
  // The owning page's stored rectangle itself: changing it changes the
  // textures cut for that name afterwards.
  platform::Rectangle* getRegion(const std::string& name) const;
  std::shared_ptr<platform::Texture> getTexture(const std::string& name) const;
  // The texture of the first page with the region; the pivot from the first
  // region-info record of the name on any page.
  std::shared_ptr<platform::Image> getImage(const std::string& name) const;

 protected:
  std::vector<std::shared_ptr<TextureAtlasExtended>> list_;
};

}  // namespace moravels
