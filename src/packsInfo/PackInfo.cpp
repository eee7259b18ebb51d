/*
 * Stores a pack's entries and numbers them: cutscene, level, level, cutscene become 0, 1, 2, 2.
 */
#include "packsInfo/PackInfo.h"

namespace moravels {

// packName reads the member packId, as id is already moved from; packId must stay declared first.
PackInfo::PackInfo(int index, std::string id, std::vector<std::shared_ptr<LevelInfo>> entries)
    : packIndex(index), packId(std::move(id)), packName(packId), levelsInfo(std::move(entries)) {}

void PackInfo::updateConsecutive() {
  unsigned playable = 0;
  for (const auto& entry : levelsInfo) {
    if (!entry->isCinematic) ++playable;
    entry->consecutive = playable;
  }
}

}  // namespace moravels
