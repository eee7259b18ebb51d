#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/TextureAtlas.h"
#include "texture/AtlasDescription.h"
#include "texture/RegionInfo.h"

namespace moravels {

// One atlas page: a texture cut into the regions its description lists, with
// each region's frame length and draw offset.
class TextureAtlasExtended : public platform::TextureAtlas {
 public:
  // `source` names the description in errors (its file). A bad description
  // raises AtlasDescriptionError.
  TextureAtlasExtended(std::shared_ptr<platform::Texture> texture, AtlasXml description = nullptr,
                       std::string source = "");

  std::string name;
  int index = 0;  // position in its multi-page atlas

  // The description the page was made from, kept whole (never null).
  const AtlasXml& atlasXML() const { return atlasXML_; }
  const std::string& source() const { return source_; }

  std::vector<std::shared_ptr<platform::Texture>> getTextures(const std::string& prefix = "") const override;
  std::vector<RegionInfo> getRegionsInfo(const std::string& prefix = "") const;
  std::optional<RegionInfo> getRegionInfo(const std::string& name) const;
  void setRegionInfo(const std::string& name, const RegionInfo& info);
  // An image of the region whose pivot is minus its draw offset; null for an unknown name.
  std::shared_ptr<platform::Image> getImage(const std::string& name) const;
  std::vector<std::shared_ptr<platform::Image>> getImages(const std::string& prefix = "") const;

  void dispose() override;

  // Whether `name` passes the prefix rule of getTextures and getRegionsInfo:
  // it begins with the prefix and has no "_" or 0, 5 or 6 characters after it.
  static bool matchesFramePrefix(const std::string& name, const std::string& prefix);
  static bool lessIgnoringCase(const std::string& a, const std::string& b);

 protected:
  struct DeferParsing {};
  // For subclasses that read the description by their own rule.
  TextureAtlasExtended(std::shared_ptr<platform::Texture> texture, AtlasXml description, std::string source,
                       DeferParsing);

  virtual void parseAtlasXml(const pugi::xml_document& description);
  void addRegionInfo(const std::string& name, double frameLength, double offsetX, double offsetY);
  void storeRegionInfo(const RegionInfo& info) { regionInfo_[info.name] = info; }
  void forgetRegionInfo() { regionInfo_.clear(); }
  void setAtlasXML(AtlasXml xml) { atlasXML_ = std::move(xml); }

 private:
  AtlasXml atlasXML_;
  std::string source_;
  std::map<std::string, RegionInfo> regionInfo_;
};

}  // namespace moravels
