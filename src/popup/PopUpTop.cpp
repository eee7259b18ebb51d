/*
 * Places the frame at y 3 while adverts are on and keeps the distance moved in yDiff.
 */
#include "popup/PopUpTop.h"

#include "app/Config.h"

namespace moravels {

float PopUpTop::frameY(float viewportHeight, float popUpHeight) {
  const float centred = FramedPopUp::frameY(viewportHeight, popUpHeight);
  if (!Config::SHOW_AD) {
    yDiff = 0;
    return centred;
  }
  yDiff = centred - 3;
  return 3;
}

}  // namespace moravels
