#pragma once

#include <string>

#include "platform/ui/Screen.h"

namespace moravels {

// Stands in for a screen that is not built yet: shows its id and offers a
// way back (and on, where the road goes on), so navigation can be exercised.
class PlaceholderScreen : public platform::Screen {
 public:
  // An empty target leaves that button out.
  PlaceholderScreen(std::string id, std::string backTo, std::string nextTo = "", std::string nextLabel = "Play");

  const std::string& id() const { return id_; }
  const std::string& backTo() const { return backTo_; }
  const std::string& nextTo() const { return nextTo_; }

 protected:
  void initialize() override;

 private:
  void addButton(const std::string& name, const std::string& target, float x, float y, float side);
  std::string id_, backTo_, nextTo_, nextLabel_;
};

}  // namespace moravels
