#pragma once

#include <memory>
#include <string>
#include <vector>

#include "packsInfo/LevelInfo.h"
#include "utils/MultilangString.h"

namespace moravels {

class PackInfo {
 public:
  PackInfo(int index, std::string id, std::vector<std::shared_ptr<LevelInfo>> entries);

  int packIndex;
  std::string packId;
  // The text of id packId, looked up at every read in the current language.
  MultilangString packName;
  std::vector<std::shared_ptr<LevelInfo>> levelsInfo;

  // Numbers the playable entries from 1; a cutscene carries the number of the
  // playable entries before it. The level map calls it when it lays the
  // pack out.
  void updateConsecutive();
};

}  // namespace moravels
