#pragma once

#include <memory>
#include <vector>

#include "packsInfo/PackInfo.h"

namespace moravels {

// The fixed catalogue of packs. Only `packs` exist for the player; pack2 and
// pack3 are defined but not listed.
class PacksInfo {
 public:
  static const std::shared_ptr<PackInfo>& pack0();
  static const std::shared_ptr<PackInfo>& pack1();
  static const std::shared_ptr<PackInfo>& pack2();
  static const std::shared_ptr<PackInfo>& pack3();
  static const std::vector<std::shared_ptr<PackInfo>>& packs();

  // The listed pack of that id, or null.
  static std::shared_ptr<PackInfo> findPack(const std::string& packId);

  // Puts every `consecutive` back to 0, as at start (tests).
  static void resetConsecutive();
};

}  // namespace moravels
