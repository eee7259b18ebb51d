#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace moravels {

// The level editor's placement marker of an entity: it names the entity's class and writes the
// parameter object that the level file carries. Plain data; the game builds entities from level files.
class EntityPositioner {
 public:
  static constexpr std::string_view PACKAGE_ROOT = "kestrova";

  EntityPositioner() : EntityPositioner("moravels.entities.") {}
  virtual ~EntityPositioner() = default;

  const std::string& frameName() const { return frameName_; }
  // The editor sets the class name here; entity follows with the marker's package.
  void setFrameName(const std::string& name);

  // The class relative to the package root.
  std::string entity;
  std::optional<std::string> id;
  bool facingLeft = false;
  std::optional<std::string> standing;
  // Position on the art clip, in level pixels.
  double x = 0;
  double y = 0;

  // The parameter object as JSON text.
  std::string params() const;
  // Qualified name under which the class registry knows the entity.
  std::string className() const;
  // The nearest cell, halves rounding up.
  int column(unsigned gridModuleSize) const;
  int row(unsigned gridModuleSize) const;

 protected:
  explicit EntityPositioner(std::string packagePrefix) : packagePrefix_(std::move(packagePrefix)) {}
  virtual void writeParams(nlohmann::json& params) const;
  // Text that was never set is written as null.
  static nlohmann::json textOrNull(const std::optional<std::string>& text);

 private:
  std::string packagePrefix_;
  std::string frameName_;
};

}  // namespace moravels
