#pragma once

#include <memory>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace platform {
class Stage;
}

namespace moravels {

// Measures the average frame rate over 2 s of frame time and reports it
// once, as "average_fps" with the frames per second (a double).
class FPSWatcher : public platform::EventDispatcher {
 public:
  static constexpr const char* AVERAGE_FPS = "average_fps";
  static constexpr double updateIntervalInSeconds = 2;

  static FPSWatcher& instance();
  // Drops the one watcher (tests start clean).
  static void reset();

  // The stage whose frames are measured (set by whoever starts the engine).
  void setStage(std::weak_ptr<platform::Stage> stage) { stage_ = std::move(stage); }
  // Begins a measurement afresh.
  void start();
  void stop();

 private:
  FPSWatcher() = default;
  void onFrame(double seconds);

  std::weak_ptr<platform::Stage> stage_;
  std::weak_ptr<platform::Stage> listened_;
  platform::ListenerId listener_ = 0;
  std::vector<double> times_;
  double total_ = 0;
};

}  // namespace moravels
