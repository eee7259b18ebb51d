#pragma once

#include <string>

#include "screens/components/Indicator.h"

namespace moravels {

// One prize slot of the heads-up display; shows the delivered prize by its entity id.
class PushableIndicator : public Indicator {
 public:
  static constexpr double SHOW_DELAY = 0.2;
  PushableIndicator() : Indicator("placeholder") {}
  void showTaken(const std::string& wich) {
    shownName = wich;
    showPicture(wich, SHOW_DELAY);
  }
  std::string shownName;
};

}  // namespace moravels
