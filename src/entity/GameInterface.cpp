/*
 * Defines the shared scale factor, which is 1 until it is set.
 */
#include "entity/GameInterface.h"

namespace moravels {

double GameInterface::gameScale = 1;

}  // namespace moravels
