/*
 * Configures the general rate prompt for this game and hands out one shared manager, whose record
 * is checked on each instance() call.
 */
#include "data/MoravelsRateManager.h"

#include <memory>

namespace moravels {

// Both values are copied when a manager is constructed, so a later change takes effect only after
// resetInstance().
int MoravelsRateManager::EVENTS_UNTIL_SHOW = 5;
int MoravelsRateManager::DAYS_TO_REMEMBER = 1;

namespace {
std::unique_ptr<MoravelsRateManager>& slot() {
  static std::unique_ptr<MoravelsRateManager> manager;
  return manager;
}
}  // namespace

MoravelsRateManager::MoravelsRateManager() : RateManager(DATA_NAME) {
  eventsUntilShow = EVENTS_UNTIL_SHOW;
  daysToRemember = DAYS_TO_REMEMBER;
}

MoravelsRateManager& MoravelsRateManager::instance() {
  if (!slot()) slot() = std::make_unique<MoravelsRateManager>();
  slot()->checkData();
  return *slot();
}

void MoravelsRateManager::resetInstance() { slot().reset(); }

std::string MoravelsRateManager::storeReviewLink() {
  return std::string("market://details?id=") + STORE_ID + "&reviewId=0";
}

}  // namespace moravels
