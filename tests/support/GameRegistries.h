#pragma once

#include <vector>

#include "LeakListener.h"

namespace testing_support {

// The platform's registries and the game's list of live entities.
std::vector<LeakListener::Registry> gameRegistries();

}  // namespace testing_support
