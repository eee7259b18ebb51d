#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap/Bitmap.h"
#include "platform/core/Geometry.h"

namespace platform {

// Per-channel multiply then add, applied to straight colour values 0..255.
struct ColorTransform {
  float redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  float redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
  bool operator==(const ColorTransform&) const = default;
};

// One child of an art group: a picture drawn in the level editor ("art"), or
// a placement marker that carries no picture.
class ArtPiece {
 public:
  // Class name without the package.
  std::string className;
  bool isArt = true;
  float scaleX = 1, scaleY = 1;
  // Degrees.
  float rotation = 0;
  // In the group's coordinates.
  Rectangle bounds;
  // From the picture's pixels to the group's coordinates.
  Matrix transform;
  ColorTransform colorTransform;
  // Relative to the level's art folder; empty for a marker.
  std::string imageFile;
  // The decoded picture; null for a marker, and until read when it is left for later.
  std::shared_ptr<const Bitmap> picture;
  // The picture is left to be read on first use (see ArtClip::piece).
  bool picturePending = false;

  // Composites the picture over `target` ("source over"), mapped by the
  // piece's transform and then by `matrix`, with its colour transform.
  void drawInto(Bitmap& target, const Matrix& matrix = Matrix::identity()) const;
  // Where the picture's corner lands when the piece, mapped by `matrix`, is a
  // whole-pixel shift with no colour change (drawing it is a plain copy); else none.
  std::optional<Point> plainOffset(const Matrix& matrix = Matrix::identity()) const;
};

// An ordered list of pieces, addressed by index.
struct ArtGroup {
  std::string name;
  std::vector<ArtPiece> pieces;
};

// The art of one level: its groups in order.
struct ArtClip {
  std::string levelId;
  std::vector<ArtGroup> groups;
  // Reads the picture of a pending piece; throws when it cannot be read.
  std::function<void(ArtPiece&)> readPicture;

  // The piece with its picture read, reading it now if it was left for later, so that a level's
  // pictures are decoded as its load reaches them rather than all at once.
  const ArtPiece& piece(std::size_t group, std::size_t index) const;
  // The group with all its pictures read.
  const ArtGroup& group(std::size_t index) const;
  // Lets go of every decoded picture that can be read again (once a load has drawn them): each is
  // decoded anew on its next use.
  void releasePictures() const;
  // The same for one piece.
  void releasePicture(std::size_t group, std::size_t index) const;
};

}  // namespace platform
