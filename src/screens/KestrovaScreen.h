#pragma once

#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/ui/Screen.h"

namespace moravels {

// The maker's splash: 5 s after its transition completes it hands over to
// the navigator root's afterKest.
class KestrovaScreen : public platform::Screen {
 public:
  static constexpr std::int64_t DELAY_MS = 5000;

  // The splash with its backdrop as first child.
  static std::shared_ptr<KestrovaScreen> create();
  KestrovaScreen();
  ~KestrovaScreen() override;
  void onScreenTransitionComplete() override;
  void dispose() override;

 protected:
  void initialize() override;

 private:
  void stopTimer();
  platform::TimerId timer_ = 0;
};

}  // namespace moravels
