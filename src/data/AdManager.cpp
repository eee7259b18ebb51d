/*
 * Passes banner requests to the platform's advert extension through one shared, lazily made
 * instance, reading the switch both at construction and on each request.
 */
#include "data/AdManager.h"

#include "app/Config.h"
#include "platform/device/AdExtension.h"

namespace moravels {

namespace {
std::unique_ptr<AdManager>& slot() {
  static std::unique_ptr<AdManager> manager;
  return manager;
}
}  // namespace

AdManager& AdManager::instance() {
  if (!slot()) slot() = std::make_unique<AdManager>();
  return *slot();
}

void AdManager::resetInstance() { slot().reset(); }

AdManager::AdManager() {
  if (!Config::SHOW_AD) return;
  ad_ = platform::AdExtension::instance();
  ad_->setAdUnitId(AD_UNIT_ID);
}

void AdManager::showBanner() {
  // The pointer is empty if the switch was off at construction, even if it is on now.
  if (Config::SHOW_AD && ad_) ad_->showBanner(platform::AdExtension::BANNER, BANNER_POSITION);
}

void AdManager::hideBanner() {
  if (Config::SHOW_AD && ad_) ad_->hideBanner();
}

}  // namespace moravels
