#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "texture/AtlasDescription.h"

namespace platform {
class Bitmap;
class Texture;
}  // namespace platform

namespace moravels {

class FrameClip;
class MultiTextureAtlas;
class Sequence;

// The registry of animation atlases ("entities", one per cutscene) and the
// builder of the sequences and clips listed in their descriptions.
class SequenceManager {
 public:
  // Appends a page made from the texture file's bytes (PNG here) to the atlas
  // of that name, records its texture under the name and empties the bytes.
  // A picture that cannot be decoded raises platform::TextureError.
  static void registerCompressedAtlas(const std::string& name, std::vector<std::uint8_t>& compressedData,
                                      AtlasXml description, const std::string& source = "");
  // A page already uploaded (the loader's texture) and its description.
  static void addPage(const std::string& name, std::shared_ptr<platform::Texture> texture, AtlasXml description,
                      const std::string& source);
  static void createAtlas(const std::string& name, const platform::Bitmap& bitmap, AtlasXml description);
  // createAtlas, then the bitmap is released.
  static void registerAtlas(const std::string& name, std::unique_ptr<platform::Bitmap> bitmap, AtlasXml description);

  static std::shared_ptr<MultiTextureAtlas> getAtlas(const std::string& name);
  static std::shared_ptr<platform::Texture> getTexture(const std::string& name);

  // A new sequence of new frame records; its id is the name after its last
  // "_". No match, or no atlas, gives an empty sequence with that id.
  static std::shared_ptr<Sequence> getSequenceFromAtlas(const MultiTextureAtlas* atlas, const std::string& name);
  // One image per entry, standing at `length` positions, at `fps` positions a
  // second; placed at the entry's x and y when useIncomingCoordinates.
  static std::shared_ptr<FrameClip> getClipFromAtlas(const MultiTextureAtlas* atlas, const std::string& name,
                                                     double fps = 24, bool useIncomingCoordinates = true);

  // Releases and forgets the atlas and the texture recorded under the name.
  static void disposeAtlas(const std::string& name);
  // The same for every name: the registry is empty afterwards.
  static void dispose();

  // The text lengthened with the filler's first character until it is at
  // least `length` long; an empty filler leaves it as it is.
  static std::string fixStringLength(const std::string& text, std::size_t length, const std::string& filler,
                                     bool atFront = true);
};

}  // namespace moravels
