#pragma once

#include <memory>
#include <string>

#include "platform/ui/ProgressBar.h"
#include "popup/WorkingPopUp.h"

namespace moravels {

// The game screen's loading bar: the turning gear with a 0-100 bar under it,
// twice the gear's width, over a dark overlay that blocks touches. Every
// showing starts at 0. Create with make<WorkingProgressBar>(…).
class WorkingProgressBar : public WorkingPopUp {
 public:
  static constexpr float OVERLAY_ALPHA = 0.75f;

  explicit WorkingProgressBar(std::string message = "") : WorkingPopUp(std::move(message)) {}

  float progress() const { return progressBar->value(); }
  void setProgress(float value) { progressBar->setValue(value); }
  const std::shared_ptr<platform::ProgressBar>& bar() const { return progressBar; }

 protected:
  void build() override;

  std::shared_ptr<platform::ProgressBar> progressBar;
};

}  // namespace moravels
