#pragma once

#include <optional>
#include <string>

namespace moravels {

// What a page knows of a region beyond its rectangle. Growable pages also
// record the packer cell that holds the region.
struct RegionInfo {
  std::string name;
  double frameLength = 0;
  double offsetX = 0;
  double offsetY = 0;
  std::optional<double> packerX, packerY, packerWidth, packerHeight;

  bool operator==(const RegionInfo&) const = default;
};

}  // namespace moravels
