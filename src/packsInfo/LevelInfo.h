#pragma once

#include <string>

namespace moravels {

// One entry of a pack: a playable level or a cutscene.
class LevelInfo {
 public:
  LevelInfo(std::string id, unsigned index, unsigned time = 60, bool cinematic = false, std::string packId = "");

  std::string levelId;
  unsigned index;
  unsigned time;  // time limit in seconds for the on-time mark
  bool isCinematic;
  std::string packId;
  // Running number of the playable entry within its pack; written when the
  // level map lays the pack out.
  unsigned consecutive = 0;
};

}  // namespace moravels
