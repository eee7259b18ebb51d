#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/movie/ArtPiece.h"
#include "platform/runtime/ApplicationFolder.h"

namespace platform {

// A level's art that cannot be used; the message starts with the file.
class ArtLibraryError : public std::runtime_error {
 public:
  ArtLibraryError(std::string file, const std::string& problem)
      : std::runtime_error(file + ": " + problem), file_(std::move(file)) {}
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// The level art library: one folder per level under `root` of the
// application folder, each holding "art.json" and the PNG files it names.
// art.json: {"groups": [{"name": "...", "pieces": [{"className", "kind": "art"|"marker",
//   "scaleX", "scaleY", "rotation", "bounds": [x, y, w, h], "transform": [a, b, c, d, tx, ty],
//   "colorTransform": [rm, gm, bm, am, ro, go, bo, ao] (optional), "image": "file.png"}]}]}
// The index (the level folders) is read on first need, once; a level's art is
// read on its first use and kept until another level's is read, so a restart
// reads no file and a long session does not hold every level's pictures.
class ArtLibrary {
 public:
  static constexpr const char* ART_FILE = "art.json";
  // Larger pictures are refused rather than decoded.
  static constexpr int MAX_PICTURE_SIDE = 4096;
  // Every number of art.json (coordinates, scales, colour factors) lies within
  // this much either way: beyond any level's art, and exact as a float and
  // as a whole pixel.
  static constexpr double MAX_ART_VALUE = 1 << 20;

  explicit ArtLibrary(ApplicationFolder folder, std::string root = "levels/LevelsAssets");

  // Level ids that have an art folder, sorted.
  const std::vector<std::string>& levelIds();
  bool hasLevel(const std::string& levelId);
  // When a clip's pictures are decoded: all at once, or each on its first use (ArtClip::piece),
  // which then throws the ArtLibraryError.
  enum class Pictures { Now, OnUse };
  // Throws ArtLibraryError naming the file at fault.
  std::shared_ptr<const ArtClip> clip(const std::string& levelId, Pictures pictures = Pictures::Now);
  // Like clip, but the error goes to the log and the answer is null.
  std::shared_ptr<const ArtClip> tryClip(const std::string& levelId);

  // Files read so far (the index counts as one).
  int filesRead() const { return *filesRead_; }
  // "root/levelId/art.json".
  std::string artFilePath(const std::string& levelId) const;

 private:
  std::shared_ptr<ArtClip> read(const std::string& levelId);

  ApplicationFolder folder_;
  std::string root_;
  std::optional<std::vector<std::string>> index_;
  std::map<std::string, std::shared_ptr<const ArtClip>> clips_;
  // Shared with the clips, which read their pictures later.
  std::shared_ptr<int> filesRead_ = std::make_shared<int>(0);
};

}  // namespace platform
