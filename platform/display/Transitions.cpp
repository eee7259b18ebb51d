/*
 * Holds the easing curves and a name table that get() and has() search. A curve gives 0 at 0 and 1
 * at 1, so a tween begins and ends on its exact values.
 */
#include "platform/display/Transitions.h"

#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "platform/core/Log.h"

namespace platform::Transitions {

double linear(double r) { return r; }
double easeIn(double r) { return r * r * r; }
double easeOut(double r) {
  double inv = r - 1;
  return inv * inv * inv + 1;
}
// Two half-size cubics meet at 0.5: 0.25 gives 0.5 * 0.125 = 0.0625, and 0.75 gives 0.5 * 0.875 +
// 0.5 = 0.9375.
double easeInOut(double r) { return r < 0.5 ? 0.5 * easeIn(r * 2) : 0.5 * easeOut(r * 2 - 1) + 0.5; }

double easeOutBounce(double r) {
  constexpr double s = 7.5625, p = 2.75;
  if (r < 1 / p) return s * r * r;
  // Each later arc is shifted to dip at its middle and touch 1 at both ends; this one falls to
  // 0.75 at r = 1.5 / 2.75.
  if (r < 2 / p) {
    r -= 1.5 / p;
    return s * r * r + 0.75;
  }
  if (r < 2.5 / p) {
    r -= 2.25 / p;
    return s * r * r + 0.9375;
  }
  r -= 2.625 / p;
  return s * r * r + 0.984375;
}

double easeOutElastic(double r) {
  // At 1 the formula would give about 1.0005, so the ends are returned as they are.
  if (r == 0 || r == 1) return r;
  constexpr double period = 0.3, shift = period / 4;
  return std::pow(2.0, -10 * r) * std::sin((r - shift) * (2 * std::numbers::pi) / period) + 1;
}

namespace {
const std::map<std::string, double (*)(double)>& table() {
  static const std::map<std::string, double (*)(double)> t = {
      {LINEAR, linear},
      {EASE_IN, easeIn},
      {EASE_OUT, easeOut},
      {EASE_IN_OUT, easeInOut},
      {EASE_OUT_BOUNCE, easeOutBounce},
      {EASE_OUT_ELASTIC, easeOutElastic},
  };
  return t;
}
}  // namespace

bool has(const std::string& name) { return table().count(name) != 0; }

Function get(const std::string& name) {
  auto it = table().find(name);
  if (it != table().end()) return it->second;
  static std::set<std::string> reported;
  if (reported.insert(name).second) log::warning("unknown easing '" + name + "', using linear");
  return linear;
}

}  // namespace platform::Transitions
