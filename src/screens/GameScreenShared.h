// What the game screen's files share: the animation clock and the level being played.
#pragma once

#include <string>

#include "app/Moravels.h"
#include "packsInfo/LevelInfo.h"
#include "platform/display/AnimationClock.h"

namespace moravels::gamescreen {

inline platform::AnimationClock& animation() { return *platform::AnimationClock::main(); }

inline std::string levelId() { return Moravels::currentLevelInfo ? Moravels::currentLevelInfo->levelId : ""; }

inline double levelTimeLimit() {
  return Moravels::currentLevelInfo && Moravels::currentLevelInfo->time > 0 ? Moravels::currentLevelInfo->time : 60;
}

}  // namespace moravels::gamescreen
