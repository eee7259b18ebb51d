#pragma once

namespace moravels {

// Registers the makers of the enemies, traps, help markers, switches and the firecracker.
void registerLevelObjectClasses();

}  // namespace moravels
