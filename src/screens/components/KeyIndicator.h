#pragma once

#include "screens/components/Indicator.h"

namespace moravels {

// The key slot of the heads-up display.
class KeyIndicator : public Indicator {
 public:
  KeyIndicator() : Indicator("keyUntaken") {}
  void showTaken() { showPicture("keyTaken", 0); }
};

}  // namespace moravels
