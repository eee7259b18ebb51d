// How a level's art pieces are split into art groups. The game draws at most
// two groups on one load tick, so a group is kept small enough to capture
// within a few milliseconds.
#pragma once

#include <cstddef>
#include <vector>

namespace levelc {

// Most pixels one group may hold: eight terrain chunks of 200 x 200.
constexpr long ART_GROUP_PIXELS = 8L * 200 * 200;
// Side of the pieces the far layer is cut into, so one piece fits a group.
constexpr int FAR_PIECE_SIDE = 512;

// Splits pieces of the given areas, in order, into runs whose areas add up to
// at most `budget`; a piece larger than the budget makes a run of its own.
// Returns the length of each run.
std::vector<std::size_t> artGroupSizes(const std::vector<long>& areas, long budget = ART_GROUP_PIXELS);

// The pieces themselves split by that rule; `areaOf(piece)` gives a piece's pixels.
template <typename Piece, typename AreaOf>
std::vector<std::vector<Piece>> splitIntoArtGroups(const std::vector<Piece>& pieces, AreaOf areaOf) {
  std::vector<long> areas;
  for (const Piece& piece : pieces) areas.push_back(areaOf(piece));
  std::vector<std::vector<Piece>> groups;
  auto next = pieces.begin();
  for (std::size_t size : artGroupSizes(areas)) {
    groups.emplace_back(next, next + long(size));
    next += long(size);
  }
  return groups;
}

}  // namespace levelc
