/*
 * Keeps one shared advert object, made on the first instance() call, and records the banner
 * requests in it.
 */
#include "platform/device/AdExtension.h"

namespace platform {

namespace {
std::shared_ptr<AdExtension>& slot() {
  static std::shared_ptr<AdExtension> extension;
  return extension;
}
}  // namespace

std::shared_ptr<AdExtension> AdExtension::instance() {
  if (!slot()) slot() = std::make_shared<AdExtension>();
  return slot();
}

// Holders of the old pointer keep that object; the next instance() makes a new one with default
// fields.
void AdExtension::resetInstance() { slot().reset(); }

void AdExtension::showBanner(const std::string& size, int position) {
  size_ = size;
  position_ = position;
  bannerVisible_ = true;
}

}  // namespace platform
