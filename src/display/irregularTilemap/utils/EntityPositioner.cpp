/*
 * Turns a placement marker into the class name, cell and JSON parameters of an entity. The method
 * params creates the object and hands it to the virtual writeParams, so a derived marker adds its
 * keys before the text is dumped.
 */
#include "display/irregularTilemap/utils/EntityPositioner.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace moravels {

namespace {
int nearestCell(double position, unsigned gridModuleSize) {
  // Floor after adding a half rounds negative halves up too: with a module of 40, -20 gives 0 and
  // 20 gives 1. The module size must not be 0.
  return static_cast<int>(std::floor(position / gridModuleSize + 0.5));
}
}  // namespace

nlohmann::json EntityPositioner::textOrNull(const std::optional<std::string>& text) {
  return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

void EntityPositioner::setFrameName(const std::string& name) {
  frameName_ = name;
  entity = packagePrefix_ + name;
}

void EntityPositioner::writeParams(nlohmann::json& params) const {
  params["standing"] = textOrNull(standing);
  params["facing"] = facingLeft ? "Left" : "Right";
  params["id"] = textOrNull(id);
}

std::string EntityPositioner::params() const {
  nlohmann::json params = nlohmann::json::object();
  writeParams(params);
  return params.dump();
}

std::string EntityPositioner::className() const { return std::string(PACKAGE_ROOT) + "." + entity; }

int EntityPositioner::column(unsigned gridModuleSize) const { return nearestCell(x, gridModuleSize); }

int EntityPositioner::row(unsigned gridModuleSize) const { return nearestCell(y, gridModuleSize); }

}  // namespace moravels
