/*
 * Keeps the current messenger service in one shared slot, which is null until setCurrent() fills
 * it.
 */
#include "platform/device/MessengerService.h"

namespace platform {

namespace {
std::shared_ptr<MessengerService>& slot() {
  static std::shared_ptr<MessengerService> service;
  return service;
}
}  // namespace

std::shared_ptr<MessengerService> MessengerService::current() { return slot(); }

void MessengerService::setCurrent(std::shared_ptr<MessengerService> service) { slot() = std::move(service); }

}  // namespace platform
