// Refusals that the source alone can tell: a level that cannot be won, or that
// leaves its outcome to chance, whatever the player does.
#pragma once

#include <string_view>

#include "LevelSource.h"

namespace levelc {

// The help topics a sign may raise.
bool isHelpTopic(std::string_view topic);

// Throws SourceError "<file>:<line>: <problem>" for the first rule the level breaks:
// more than one key or one creature of a kind, a param left to its default where the
// default is rarely meant, a random enemy, a sign without a known topic, something
// fixed that would hold a floor button down for good, a scalable wall one cell high.
void checkPlayability(const LevelSource& level);

}  // namespace levelc
