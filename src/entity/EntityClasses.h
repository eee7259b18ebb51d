#pragma once

namespace moravels {

// Registers a maker for every entity class this build can create from a level file.
void registerEntityClasses();

}  // namespace moravels
