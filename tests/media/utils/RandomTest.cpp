/*
 * Checks the random helpers in two ways: with scripted values between 0 and 1, where the exact
 * result is known, and with the real generator, where bounds, distinctness and replay are checked.
 * The source, the seed and the decimals are static state, so the fixture resets before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "utils/Random.h"

using moravels::Random;

namespace {
struct RandomFixture : ::testing::Test {
  void SetUp() override { Random::reset(); }
  void TearDown() override { Random::reset(); }
  // Scripts u so the extremes of the range are hit exactly.
  void script(std::vector<double> values) {
    // The position is shared, so copies of the callable continue one sequence, which wraps around
    // at its end. The list must not be empty.
    auto at = std::make_shared<std::size_t>(0);
    Random::setSource([values, at] { return values[(*at)++ % values.size()]; });
  }
};
}  // namespace

TEST_F(RandomFixture, GetIntIncludesBothBounds) {
  struct Case {
    int max, min, lo, hi;
  } cases[] = {{2, 0, 0, 2}, {15, -15, -15, 15}, {100, 1, 1, 100}, {5, 5, 5, 5}};
  for (auto c : cases) {
    script({0.0, 0.9999999999});
    EXPECT_EQ(Random::GetInt(c.max, c.min), c.lo);
    EXPECT_EQ(Random::GetInt(c.max, c.min), c.hi);
    // A null source brings back the built-in generator for the 4000 free draws.
    Random::setSource(nullptr);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
      int v = Random::GetInt(c.max, c.min);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      seen.insert(v);
    }
    // Small ranges must show every value, such as all 31 from -15 to 15; for 1 to 100 the bounds
    // alone are checked.
    if (c.hi - c.lo < 40) {
      EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1);
    }
  }
}

TEST_F(RandomFixture, BooleanSplitsTheTenValuesInHalves) {
  script({0.49, 0.5});
  EXPECT_FALSE(Random::getBoolean());  // GetInt(10, 1) == 5
  EXPECT_TRUE(Random::getBoolean());   // 6
}

TEST_F(RandomFixture, NumbersAreRoundedAndAnglesClamped) {
  script({0.123456});
  EXPECT_DOUBLE_EQ(Random::GetNumber(10), 1.235);
  // The bounds are clamped to 0 and 360, so the middle is 180; unclamped it would be 315.
  script({0.5});
  EXPECT_DOUBLE_EQ(Random::randomAngle(-90, 720), 180);
}

TEST_F(RandomFixture, SameSeedSameDraws) {
  Random::seed(42);
  std::vector<int> a, b;
  for (int i = 0; i < 20; ++i) a.push_back(Random::GetInt(1000));
  Random::seed(42);
  for (int i = 0; i < 20; ++i) b.push_back(Random::GetInt(1000));
  EXPECT_EQ(a, b);
}

TEST_F(RandomFixture, EachLaunchSeedsAfreshAndItsSeedReplaysIt) {
  const std::uint64_t first = Random::seedFromEntropy();
  std::vector<double> drawn(8);
  for (double& u : drawn) u = Random::uniform();
  // This call reseeds the generator as well, so the replay has to set the first seed again.
  EXPECT_NE(Random::seedFromEntropy(), first);
  Random::seed(first);
  for (double u : drawn) EXPECT_EQ(Random::uniform(), u);
}

TEST_F(RandomFixture, MultipleDrawsSkipAndAvoidRepeats) {
  // Four different values from 0 to 4 without 2 use up the whole range, so the sorted result is
  // certain.
  auto values = Random::GetMultipleInt(4, 0, 4, false, 2);
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<int>{0, 1, 3, 4}));
  EXPECT_EQ(Random::GetMultipleInt(3, 3, 3, true).size(), 3u);
  // A count of 0 still draws one value.
  EXPECT_EQ(Random::GetMultipleInt(3, 3, 0).size(), 1u);
  Random::decimals = 0;
  auto reals = Random::GetMultipleNumber(1, 0, 2);
  std::sort(reals.begin(), reals.end());
  EXPECT_EQ(reals, (std::vector<double>{0, 1}));
}

// Distinct draws need enough candidates: 1 to 3 without 2 leaves two, so three are refused and two
// are fine. Repeats don't help when the one candidate, 5, is skipped.
TEST_F(RandomFixture, MultipleDrawsThatCannotEndAreRefused) {
  EXPECT_THROW(Random::GetMultipleInt(3, 1, 4), std::invalid_argument);
  EXPECT_THROW(Random::GetMultipleInt(3, 1, 3, false, 2), std::invalid_argument);
  EXPECT_THROW(Random::GetMultipleInt(5, 5, 2, true, 5), std::invalid_argument);
  EXPECT_NO_THROW(Random::GetMultipleInt(3, 1, 2, false, 2));
  Random::decimals = 0;
  EXPECT_THROW(Random::GetMultipleNumber(2, 0, 4), std::invalid_argument);
  EXPECT_THROW(Random::getMultipleAngle(2, 10, 10), std::invalid_argument);
}

TEST_F(RandomFixture, ShuffleKeepsTheElements) {
  EXPECT_TRUE(Random::shuffleArray(std::vector<int>{}).empty());
  std::vector<int> list(30);
  std::iota(list.begin(), list.end(), 0);
  auto shuffled = Random::shuffleArray(list);
  EXPECT_NE(shuffled, list);
  // Comparing with the original list also shows that the shuffle worked on a copy.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, list);
}
