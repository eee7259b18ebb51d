/*
 * Checks the frame rate measurement: after start, the watcher collects frame times from the stage
 * until they reach two seconds, then sends one average and goes idle.
 */
#include <gtest/gtest.h>

#include "platform/display/Stage.h"
#include "utils/FPSWatcher.h"

using moravels::FPSWatcher;

namespace {
struct Watcher : ::testing::Test {
  std::shared_ptr<platform::Stage> stage = platform::Stage::create(100, 100);
  std::vector<double> reports;
  int framesSeen = 0;
  void SetUp() override {
    // The watcher is a single shared instance, so each test starts from a fresh one and leaves
    // none of its listeners behind.
    FPSWatcher::reset();
    FPSWatcher::instance().setStage(stage);
    FPSWatcher::instance().addEventListener(FPSWatcher::AVERAGE_FPS,
                                            [this](platform::Event& e) { reports.push_back(e.dataAs<double>()); });
  }
  void TearDown() override { FPSWatcher::reset(); }
  // Runs frames until the report; returns how many it took.
  int frames(const std::vector<double>& times) {
    int n = 0;
    for (double t : times) {
      stage->advanceTime(t);
      ++n;
      // Stopping here makes the count the number of the frame that brought the report.
      if (!reports.empty()) break;
    }
    return n;
  }
};
}  // namespace

TEST_F(Watcher, MeasuresTwoSecondsAndReportsOnce) {
  struct Case {
    std::vector<double> times;
    int endsAt;
    double fps;
  };
  std::vector<double> mixed(19, 0.1);
  // Nineteen frames make only 1.9 s, so this slow one completes the two seconds. It is among the
  // six times left out, which leaves 14 frames of 0.1 s.
  mixed.push_back(0.5);
  const Case cases[] = {
      {std::vector<double>(12, 0.25), 8, 4},  // 6 of 8 dropped: 2 / 0.5
      {std::vector<double>(6, 0.5), 4, 2},    // 4 times, none dropped
      {mixed, 20, 10},                        // 14 / 1.4
  };
  for (const auto& c : cases) {
    // An old report would make frames stop after its first step.
    reports.clear();
    FPSWatcher::instance().start();
    EXPECT_EQ(frames(c.times), c.endsAt);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0], c.fps, 1e-9);
    for (int i = 0; i < 20; ++i) stage->advanceTime(0.5);  // idle again
    EXPECT_EQ(reports.size(), 1u);
  }
}

TEST_F(Watcher, StartAgainBeginsAfreshWithOneListener) {
  FPSWatcher::instance().start();
  stage->advanceTime(1.5);
  FPSWatcher::instance().start();
  stage->advanceTime(1.5);
  // Three seconds have passed in all, but just 1.5 since the second start. The next 0.5 completes
  // two seconds with two frames, hence 1 fps.
  EXPECT_TRUE(reports.empty());
  stage->advanceTime(0.5);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NEAR(reports[0], 1, 1e-9);
  FPSWatcher::instance().start();
  FPSWatcher::instance().stop();
  stage->advanceTime(5);
  EXPECT_EQ(reports.size(), 1u);
}
