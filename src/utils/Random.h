#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace moravels {

// Every random draw of the game comes from here: one seedable source.
class Random {
 public:
  // Decimal places of real draws.
  static int decimals;

  // A whole number from min to max, both included; the upper bound first.
  static int GetInt(int max, int min = 0);
  static bool getBoolean();
  // A real from min to max, rounded to `decimals` places.
  static double GetNumber(double max, double min = 0);
  // The bounds are kept within 0..360.
  static double randomAngle(double min = 0, double max = 360);

  // `count` draws (at least 1); a value equal to skip, or one already drawn
  // unless repeats is true, is drawn again. A call whose range cannot give
  // that many values throws std::invalid_argument instead of spinning.
  static std::vector<int> GetMultipleInt(int max, int min, int count, bool repeats = false,
                                         std::optional<int> skip = std::nullopt);
  static std::vector<double> GetMultipleNumber(double max, double min, int count, bool repeats = false,
                                               std::optional<double> skip = std::nullopt);
  static std::vector<double> getMultipleAngle(int count, double min = 0, double max = 360, bool repeats = false,
                                              std::optional<double> skip = std::nullopt);

  // A new list with the same elements in random order.
  template <typename T>
  static std::vector<T> shuffleArray(const std::vector<T>& list) {
    std::vector<T> left = list;
    std::vector<T> out;
    out.reserve(list.size());
    while (!left.empty()) {
      auto at = left.begin() + GetInt(static_cast<int>(left.size()) - 1);
      out.push_back(std::move(*at));
      left.erase(at);
    }
    return out;
  }

  // A uniform real from 0 included to 1 excluded.
  static double uniform();
  static void seed(std::uint64_t seed);
  // Seeds from the system's entropy, so each launch plays differently, and
  // returns the seed so that a run can be told apart and replayed.
  static std::uint64_t seedFromEntropy();
  // Tests may script the draws; an empty function restores the generator.
  static void setSource(std::function<double()> source);
  // Seed 1, 3 decimals, no scripted source.
  static void reset();
};

}  // namespace moravels
