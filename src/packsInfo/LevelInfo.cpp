/*
 * Fills in one pack entry's fixed data; consecutive stays 0 until the pack is numbered.
 */
#include "packsInfo/LevelInfo.h"

namespace moravels {

LevelInfo::LevelInfo(std::string id, unsigned index_, unsigned time_, bool cinematic, std::string packId_)
    : levelId(std::move(id)), index(index_), time(time_), isCinematic(cinematic), packId(std::move(packId_)) {}

}  // namespace moravels
