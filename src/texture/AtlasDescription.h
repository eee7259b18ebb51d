#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/core/Geometry.h"

namespace moravels {

// A description that cannot be used; the message names the file and the element.
class AtlasDescriptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using AtlasXml = std::shared_ptr<pugi::xml_document>;

// One SubTexture element as read, before any scaling.
struct SubTextureDescription {
  std::string name;
  double x = 0, y = 0, width = 0, height = 0;
  double frameX = 0, frameY = 0, frameWidth = 0, frameHeight = 0;
  double length = 0, offsetX = 0, offsetY = 0;
  std::optional<double> packerX, packerY, packerWidth, packerHeight;

  // The trimmed picture's full box exists only with both sides above 0.
  bool hasFrame() const { return frameWidth > 0 && frameHeight > 0; }
  platform::Rectangle region() const { return {float(x), float(y), float(width), float(height)}; }
  std::optional<platform::Rectangle> frame() const {
    if (!hasFrame()) return std::nullopt;
    return platform::Rectangle{float(frameX), float(frameY), float(frameWidth), float(frameHeight)};
  }
};

namespace AtlasDescription {

// Parses description text; a document that does not parse, or whose root is
// not TextureAtlas, raises AtlasDescriptionError naming `source`.
AtlasXml parse(const std::string& text, const std::string& source);
AtlasXml loadFile(const std::string& path);
// An empty root `TextureAtlas` with the given imagePath.
AtlasXml create(const std::string& imagePath);
AtlasXml clone(const pugi::xml_document& doc);

// The SubTexture children in document order. `name`, `x`, `y`, `width` and
// `height` are required; the others default to 0 (packer fields to none). A
// number that does not parse raises AtlasDescriptionError too.
std::vector<SubTextureDescription> readSubTextures(const pugi::xml_document& doc, const std::string& source);

void appendSubTexture(pugi::xml_document& doc, const SubTextureDescription& sub, bool withPackerAndFrame);

}  // namespace AtlasDescription
}  // namespace moravels
