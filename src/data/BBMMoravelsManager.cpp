/*
 * A request goes straight to the messenger when access is already allowed. Otherwise it is parked
 * in waiting_, registration is asked for, and the ACCESS_ALLOWED event runs it again. There is a
 * single parking place, so a later request replaces one that is still waiting. Without a messenger
 * service a request ends at a log line.
 */
#include "data/BBMMoravelsManager.h"

#include "platform/core/Log.h"
#include "platform/device/MessengerService.h"
#include "utils/MultilangString.h"

namespace moravels {

namespace {
std::unique_ptr<BBMMoravelsManager>& slot() {
  static std::unique_ptr<BBMMoravelsManager> manager;
  return manager;
}
}  // namespace

BBMMoravelsManager& BBMMoravelsManager::instance() {
  if (!slot()) slot() = std::make_unique<BBMMoravelsManager>();
  return *slot();
}

void BBMMoravelsManager::resetInstance() { slot().reset(); }

BBMMoravelsManager::BBMMoravelsManager() : bbm_(platform::MessengerService::current()) {}

BBMMoravelsManager::~BBMMoravelsManager() {
  // The ACCESS_ALLOWED listener captures this, and the service is shared and may outlive the
  // manager, so the listeners have to go here.
  if (bbm_)
    for (auto id : listeners_) bbm_->removeEventListener(id);
}

void BBMMoravelsManager::sendBBMDownloadInvitation() {
  if (!bbm_) {
    platform::log::info("messenger: none on this device, no invitation sent");
    return;
  }
  if (bbm_->isAccessAllowed())
    bbm_->sendDownloadInvitation();
  else
    tryToRegisterToBBM([this] { sendBBMDownloadInvitation(); });
}

void BBMMoravelsManager::setBBMPersonalMessage() {
  if (!bbm_) {
    platform::log::info("messenger: none on this device, no personal message set");
    return;
  }
  if (bbm_->isAccessAllowed())
    bbm_->setPersonalMessage(MultilangString::getValueFrom("BBMPersonalMessage"));
  else
    tryToRegisterToBBM([this] { setBBMPersonalMessage(); });
}

void BBMMoravelsManager::tryToRegisterToBBM(std::function<void()> callBack) {
  using platform::MessengerService;
  // One listener per outcome, however often registration is asked for.
  if (listeners_.empty()) {
    listeners_.push_back(
        bbm_->addEventListener(MessengerService::ACCESS_ALLOWED, [this](platform::Event&) { onAccessAllowed(); }));
    for (const char* outcome :
         {MessengerService::ACCESS_PENDING, MessengerService::UNREGISTERED, MessengerService::ACCESS_DENIED}) {
      listeners_.push_back(bbm_->addEventListener(
          outcome, [outcome](platform::Event&) { platform::log::info(std::string("messenger: ") + outcome); }));
    }
  }
  // Stored before registering, so an answer that arrives during the call already finds the
  // request.
  waiting_ = std::move(callBack);
  bbm_->registerApplication(UUID);
}

void BBMMoravelsManager::onAccessAllowed() {
  if (!waiting_) return;
  // Emptied before the call, because the request may find access withdrawn and park itself again;
  // clearing the slot afterwards would lose it.
  auto run = std::move(waiting_);
  waiting_ = nullptr;
  run();
}

}  // namespace moravels
