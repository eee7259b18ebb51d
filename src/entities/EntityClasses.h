#pragma once

namespace moravels {

// Registers a maker for every entity class this build can create from a level file. The application
// calls it at start; the game screen calls it on demand where no application ran (tests, tools).
void registerEntityClasses();

}  // namespace moravels
