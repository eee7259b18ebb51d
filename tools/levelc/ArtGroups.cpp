/*
 * Packs areas greedily in order: with a budget of 10, areas 6, 3, 4 and 12 give runs of 2, 1 and
 * 1.
 */
#include "ArtGroups.h"

namespace levelc {

std::vector<std::size_t> artGroupSizes(const std::vector<long>& areas, long budget) {
  std::vector<std::size_t> sizes;
  long filled = 0;
  for (long area : areas) {
    if (sizes.empty() || (filled + area > budget && filled > 0)) {
      sizes.push_back(0);
      filled = 0;
    }
    ++sizes.back();
    filled += area;
  }
  return sizes;
}

}  // namespace levelc
