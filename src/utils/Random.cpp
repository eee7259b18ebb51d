/*
 * Draws random numbers from one shared source. uniform gives a value from 0 up to but not
 * including 1, from the generator or a scripted function; GetInt and GetNumber scale it, and the
 * other draws build on these two. The multiple draws first count the values the range can give and
 * throw if there are too few, since drawMany repeats until it has enough.
 */
#include "utils/Random.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>

namespace moravels {

int Random::decimals = 3;

namespace {
std::mt19937_64& generator() {
  // The fixed seed makes each run draw the same sequence until seed or seedFromEntropy is called.
  static std::mt19937_64 gen(1);
  return gen;
}
std::function<double()>& scripted() {
  static std::function<double()> source;
  return source;
}

double roundTo(double value, int places) {
  double scale = std::pow(10.0, places);
  // Halves go upward for negative values too: with 0 places 2.5 gives 3 and -2.5 gives -2.
  return std::floor(value * scale + 0.5) / scale;
}

// How many different values floor(u * n) + min can take, n = max - min + 1.
long long intValueCount(int max, int min) {
  long long n = static_cast<long long>(max) - min + 1;
  // A reversed range counts too: max 1 and min 6 make n -4, and floor(u * -4) runs from -4 to 0,
  // which gives the five values 2 to 6.
  return n > 0 ? n : -n + 1;
}
bool intInRange(int v, int max, int min) {
  long long n = static_cast<long long>(max) - min + 1;
  long long lo = n > 0 ? min : min + n;
  long long hi = n > 0 ? max : min;
  return v >= lo && v <= hi;
}

void requireEnough(long long available, int count, bool repeats, const char* what) {
  // With repeats one usable value is enough, but it must exist: if skip removed the only one,
  // drawMany would never end.
  long long needed = repeats ? 1 : std::max(1, count);
  if (available < needed)
    throw std::invalid_argument(std::string(what) + ": the range holds " + std::to_string(available) +
                                " usable values, " + std::to_string(needed) + " needed");
}

template <typename T, typename Draw>
std::vector<T> drawMany(int count, bool repeats, std::optional<T> skip, Draw draw) {
  std::vector<T> out;
  count = std::max(1, count);
  while (static_cast<int>(out.size()) < count) {
    T v = draw();
    if (skip && v == *skip) continue;
    if (!repeats && std::find(out.begin(), out.end(), v) != out.end()) continue;
    out.push_back(v);
  }
  return out;
}

// Distinct rounded values that GetNumber(max, min) can give (the draw never
// reaches max itself), less skip when it is one of them.
long long numberValueCount(double max, double min, std::optional<double> skip) {
  double scale = std::pow(10.0, Random::decimals);
  if (max == min) return skip && roundTo(min, Random::decimals) == *skip ? 0 : 1;
  double lo = std::min(min, max), hi = std::max(min, max);
  long long first = static_cast<long long>(std::floor(lo * scale + 0.5));
  long long last = static_cast<long long>(std::floor(hi * scale + 0.5));
  long long count = last - first + 1;
  double excluded = max * scale;
  // With 0 decimals, min 0 and max 2.5, last is 3, but draws below 2.5 round to 2 at most, so the
  // count drops from 4 to 3.
  bool excludedOnBoundary = excluded - std::floor(excluded) == 0.5;
  if (excludedOnBoundary) --count;
  if (skip) {
    double k = std::round(*skip * scale);
    // skip costs a value only if it lies on the rounded grid: with 0 decimals a skip of 0.5
    // removes nothing.
    bool onGrid = std::abs(*skip * scale - k) < 1e-6;
    if (onGrid && k >= static_cast<double>(first) && k <= static_cast<double>(last)) --count;
  }
  return count;
}
}  // namespace

double Random::uniform() {
  if (scripted()) {
    double u = scripted()();
    // Keeps a scripted 1 below 1; otherwise GetInt(10, 1) would give 11.
    return std::clamp(u, 0.0, std::nextafter(1.0, 0.0));
  }
  // 53 random bits: the same sequence on every standard library.
  return static_cast<double>(generator()() >> 11) * 0x1.0p-53;
}

void Random::seed(std::uint64_t s) { generator().seed(s); }

std::uint64_t Random::seedFromEntropy() {
  std::random_device entropy;
  const std::uint64_t s = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
  seed(s);
  return s;
}
void Random::setSource(std::function<double()> source) { scripted() = std::move(source); }

void Random::reset() {
  seed(1);
  decimals = 3;
  scripted() = nullptr;
}

int Random::GetInt(int max, int min) {
  // Computed as double, since max - min + 1 can overflow an int.
  double span = static_cast<double>(max) - min + 1;
  return static_cast<int>(std::floor(uniform() * span) + min);
}

bool Random::getBoolean() { return GetInt(10, 1) > 5; }

double Random::GetNumber(double max, double min) { return roundTo(uniform() * (max - min) + min, decimals); }

double Random::randomAngle(double min, double max) {
  if (min < 0) min = 0;
  if (max > 360) max = 360;
  return GetNumber(max, min);
}

std::vector<int> Random::GetMultipleInt(int max, int min, int count, bool repeats, std::optional<int> skip) {
  long long available = intValueCount(max, min) - (skip && intInRange(*skip, max, min) ? 1 : 0);
  // Checked before the first draw, so a refused call leaves the sequence where it was.
  requireEnough(available, count, repeats, "GetMultipleInt");
  return drawMany<int>(count, repeats, skip, [&] { return GetInt(max, min); });
}

std::vector<double> Random::GetMultipleNumber(double max, double min, int count, bool repeats,
                                              std::optional<double> skip) {
  requireEnough(numberValueCount(max, min, skip), count, repeats, "GetMultipleNumber");
  return drawMany<double>(count, repeats, skip, [&] { return GetNumber(max, min); });
}

std::vector<double> Random::getMultipleAngle(int count, double min, double max, bool repeats,
                                             std::optional<double> skip) {
  // Clamped as in randomAngle, so that the count is of the range really drawn from: -90 to 90
  // counts as 0 to 90.
  double lo = std::max(0.0, min), hi = std::min(360.0, max);
  requireEnough(numberValueCount(hi, lo, skip), count, repeats, "getMultipleAngle");
  return drawMany<double>(count, repeats, skip, [&] { return randomAngle(min, max); });
}

}  // namespace moravels
