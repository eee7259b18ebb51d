/*
 * Times frames through a stage listener and sends one event with their average rate. start clears
 * the sums and listens; onFrame gathers frame times until the interval is full, then stops and
 * reports.
 */
#include "utils/FPSWatcher.h"

#include <algorithm>
#include <numeric>

#include "platform/display/Stage.h"

namespace moravels {

namespace {
std::unique_ptr<FPSWatcher>& slot() {
  static std::unique_ptr<FPSWatcher> watcher;
  return watcher;
}
}  // namespace

FPSWatcher& FPSWatcher::instance() {
  if (!slot()) slot().reset(new FPSWatcher());
  return *slot();
}

void FPSWatcher::reset() {
  // The listener holds a bare pointer to the watcher, so it must be off the stage before the
  // watcher is destroyed.
  if (slot()) slot()->stop();
  slot().reset();
}

void FPSWatcher::start() {
  stop();
  times_.clear();
  total_ = 0;
  auto stage = stage_.lock();
  if (!stage) return;
  listened_ = stage;
  listener_ = stage->addEventListener(platform::DisplayEvent::ENTER_FRAME,
                                      [this](platform::Event& e) { onFrame(e.dataAs<double>()); });
}

void FPSWatcher::stop() {
  if (listener_ == 0) return;
  // Uses the stage the listener was added to, as setStage may have changed stage_ since.
  if (auto stage = listened_.lock()) stage->removeEventListener(listener_);
  listener_ = 0;
}

void FPSWatcher::onFrame(double seconds) {
  total_ += seconds;
  times_.push_back(seconds);
  if (total_ < updateIntervalInSeconds) return;
  std::vector<double> kept = times_;
  // Drops the three shortest and three longest frames: of 10, 4 count. Six or fewer are all kept,
  // as trimming would leave none.
  if (kept.size() > 6) {
    std::sort(kept.begin(), kept.end());
    kept = std::vector<double>(kept.begin() + 3, kept.end() - 3);
  }
  total_ = std::accumulate(kept.begin(), kept.end(), 0.0);
  // Idle before the report, so that a listener may start a new measurement.
  stop();
  dispatchEventWith(AVERAGE_FPS, static_cast<double>(kept.size()) / total_);
}

}  // namespace moravels
