#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Clock;
}

namespace moravels {

// A stopwatch on the platform's millisecond clock. pause() only notes a
// moment; resume() takes the time since that mark off by moving the anchors,
// every time it is called.
class TimeCounter {
 public:
  // Intervals in whole ms, -1 for none. Without a clock, the application
  // clock of the moment is read.
  explicit TimeCounter(int tickInterval = -1, int completeInterval = -1,
                       std::shared_ptr<platform::Clock> clock = nullptr);

  void onTickCallBack(std::function<void()> callback) { onTick_ = std::move(callback); }
  void onCompleteCallBack(std::function<void()> callback) { onComplete_ = std::move(callback); }

  void start();
  void pause();
  void resume();
  // Fires the tick and complete callbacks whose interval has passed.
  void update();
  void updateTimeTo(double seconds);

  double elapsedTime() const;          // seconds
  double tickElapsedTime() const;      // ms
  double completeElapsedTime() const;  // ms
  std::string elapsedTimeString() const;
  double backwardElapsedTime(double limitSeconds) const;
  std::string backwardElapsedTimeString(double limitSeconds) const;

  // "mm:ss", or "hh:mm:ss" from one hour on.
  static std::string formatSeconds(long long seconds);

 private:
  double now() const;

  double mainAnchor_ = 0;
  double tickAnchor_ = 0;
  double completeAnchor_ = 0;
  double pauseMark_ = 0;
  int tickInterval_;
  int completeInterval_;
  std::function<void()> onTick_;
  std::function<void()> onComplete_;
  std::shared_ptr<platform::Clock> clock_;
};

}  // namespace moravels
