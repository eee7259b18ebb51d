#pragma once

#include <functional>
#include <string>

namespace platform {

// Easing curves by name: ratio of time (0..1) to ratio of change.
namespace Transitions {
inline constexpr const char* LINEAR = "linear";
inline constexpr const char* EASE_IN = "easeIn";
inline constexpr const char* EASE_OUT = "easeOut";
inline constexpr const char* EASE_IN_OUT = "easeInOut";
inline constexpr const char* EASE_OUT_BOUNCE = "easeOutBounce";
inline constexpr const char* EASE_OUT_ELASTIC = "easeOutElastic";

using Function = std::function<double(double)>;
// The curve of that name; an unknown name gives linear (logged once per name).
Function get(const std::string& name);
bool has(const std::string& name);

double linear(double r);
double easeIn(double r);
double easeOut(double r);
double easeInOut(double r);
double easeOutBounce(double r);
double easeOutElastic(double r);
}  // namespace Transitions

}  // namespace platform
