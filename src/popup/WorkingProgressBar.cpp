#include "popup/WorkingProgressBar.h"

#include <cmath>

#include "platform/display/DisplayObject.h"

namespace moravels {

void WorkingProgressBar::build() {
  WorkingPopUp::build();
  overlay->alpha = OVERLAY_ALPHA;
  progressBar = std::make_shared<platform::ProgressBar>();
  progressBar->setMinimum(0);
  progressBar->setMaximum(100);
  progressBar->setValue(0);
  // The gear's drawn width: 96, or its message when that is wider.
  progressBar->setWidth(2 * std::floor(std::max(SIZE, -2 * working->pivotX)));
  container->addChild(progressBar);
  addEventListener(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) { progressBar->setValue(0); });
}

}  // namespace moravels
