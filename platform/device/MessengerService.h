#pragma once

#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"

namespace platform {

// A messenger service that applications register with before they may send
// invitations or set the player's personal message. It reports the outcome
// of a registration with one of the four events below. The desktop has no
// messenger: current() is none unless a test (or another build) sets one.
class MessengerService : public EventDispatcher {
 public:
  static constexpr const char* ACCESS_ALLOWED = "accessAllowed";
  static constexpr const char* ACCESS_PENDING = "accessPending";
  static constexpr const char* UNREGISTERED = "unregistered";
  static constexpr const char* ACCESS_DENIED = "accessDenied";

  static std::shared_ptr<MessengerService> current();
  static void setCurrent(std::shared_ptr<MessengerService> service);

  virtual bool isAccessAllowed() const = 0;
  virtual void registerApplication(const std::string& uuid) = 0;
  virtual void sendDownloadInvitation() = 0;
  virtual void setPersonalMessage(const std::string& text) = 0;
};

}  // namespace platform
