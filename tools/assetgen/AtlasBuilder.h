// Packs named pictures into atlas pages and writes each page as a PNG with
// its XML description (regions, draw offsets, frame lengths and, for
// animation atlases, the sequence lists).
#pragma once

#include "artkit/Canvas.h"

#include <map>
#include <string>
#include <vector>

namespace assetgen {

struct FrameEntry {
  std::string region;
  int length = 1;
  int x = 0, y = 0;
};

class AtlasBuilder {
 public:
  AtlasBuilder(std::string atlasName, bool isSequence, int maxPageSize = 2048);

  // Adds a region; a second picture under the same name is an error.
  void add(const std::string& name, const artkit::Canvas& picture, double offsetX = 0, double offsetY = 0,
           int length = 1);
  // Adds an animation frame picture and returns the region that holds it:
  // identical pictures share one region.
  std::string addFrame(const std::string& name, const artkit::Canvas& picture);
  void addSequence(const std::string& name, std::vector<FrameEntry> frames);

  bool hasRegion(const std::string& name) const { return index_.count(name) != 0; }
  bool hasSequence(const std::string& name) const { return sequences_.count(name) != 0; }
  size_t regionCount() const { return pictures_.size(); }

  // Writes <atlas>_<n>.png and <atlas>_<n>.xml into dir; returns the page files written.
  std::vector<std::string> write(const std::string& dir) const;

 private:
  struct Picture {
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    double offsetX = 0, offsetY = 0;
    int length = 1;
  };
  struct Placement {
    size_t picture;
    int x, y;
  };
  struct Page {
    int width = 0, height = 0;
    std::vector<Placement> placements;
  };

  // The pages of smaller area of the two ways of filling shelves.
  std::vector<Page> pack() const;
  std::vector<Page> pack(bool firstFit) const;
  static bool packInto(const std::vector<size_t>& order, const std::vector<Picture>& pics, int w, int h, bool firstFit,
                       Page& page, std::vector<size_t>& rest);

  std::string atlasName_;
  bool isSequence_;
  int maxPage_;
  std::vector<Picture> pictures_;
  std::map<std::string, size_t> index_;
  std::map<std::string, std::string> frameByContent_;
  std::map<std::string, std::vector<FrameEntry>> sequences_;
};

}  // namespace assetgen
