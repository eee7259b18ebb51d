/*
 * Keeps a static list of raw Portal pointers, joined in the constructor and left in the
 * destructor, leaveKindList or destroyAll.
 */
#include "entities/map_objects/Portal.h"

#include <algorithm>

namespace moravels {

std::vector<Portal*>& Portal::list() {
  static std::vector<Portal*> portals;
  return portals;
}

Portal::Portal(const std::string& newName, int teamNumber) : Entity(newName), portalName(newName) {
  team = teamNumber;
  list().push_back(this);
}

Portal::~Portal() { std::erase(list(), this); }

void Portal::leaveKindList() { std::erase(list(), this); }

void Portal::destroyAll() {
  auto& portals = list();
  while (!portals.empty()) {
    Portal* last = portals.back();
    // Removed before tearDown, so the loop advances whether or not tearDown touches the list.
    portals.pop_back();
    last->tearDown();
  }
}

}  // namespace moravels
