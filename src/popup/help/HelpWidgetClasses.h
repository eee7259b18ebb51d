#pragma once

namespace moravels {

// Registers a maker under its full class name for each of the 23 help
// demonstrations; a name that already has a maker keeps it.
void registerHelpWidgetClasses();

}  // namespace moravels
