#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/AssetsImporter.h"
#include "entity/Entity.h"

namespace moravels {

// The maker every level entity is registered with.
using EntityMaker = std::shared_ptr<Entity>();

template <class T>
void registerEntityClass(const std::string& fullName) {
  AssetsImporter::registerClass<EntityMaker>(fullName, std::function<EntityMaker>([] { return makeEntity<T>(); }));
}

}  // namespace moravels
