#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// No file the game writes or ships nests arrays and objects more than a few
// levels; a parsed value is copied, compared and written out recursively, so a
// file nested thousands deep would run off the end of the stack.
inline constexpr int kJsonMaxDepth = 64;

// Parses like Json::parse(text, nullptr, false): a text that is not JSON, or
// that nests deeper than maxDepth, gives a discarded value; tooDeep tells the
// two apart. The parser itself is iterative and nothing below the limit is
// built, so a deep text costs no stack.
template <class Json>
Json parseBoundedJson(std::string_view text, bool* tooDeep = nullptr, int maxDepth = kJsonMaxDepth) {
  bool deep = false;
  auto limit = [&deep, maxDepth](int depth, typename Json::parse_event_t event, Json&) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= maxDepth) deep = true;
    return !deep;
  };
  Json parsed = Json::parse(text.begin(), text.end(), limit, false);
  if (tooDeep) *tooDeep = deep;
  if (deep) return Json(Json::value_t::discarded);
  return parsed;
}

}  // namespace platform
