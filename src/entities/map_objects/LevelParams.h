#pragma once

#include <nlohmann/json.hpp>

namespace moravels {

// A level parameter of the expected type; absent, null or of another type gives the fallback.
template <class T>
T levelParam(const nlohmann::json& object, const char* key, T fallback) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  if constexpr (std::is_same_v<T, bool>)
    return it->is_boolean() ? it->get<bool>() : fallback;
  else
    return it->is_number() ? it->get<T>() : fallback;
}

}  // namespace moravels
