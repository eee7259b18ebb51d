/*
 * Turns one StartIntent call into a series of calls on a native extension context, and turns the
 * status events that come back into events of its own.
 */
#include "android/intent/IntentManager.h"

#include "platform/device/DesktopIntentExtension.h"
#include "platform/device/ExtensionContext.h"

namespace moravels {

IntentManager::IntentManager(std::any) {
  context_ = platform::ExtensionContext::createExtensionContext(EXTENSION_ID, "");
  // No listener has been added yet at this point, so the throw leaves nothing to undo.
  if (!context_) throw std::runtime_error(NOT_SUPPORTED);
  statusListener_ = context_->addEventListener(platform::ExtensionContext::STATUS, [this](platform::Event& e) {
    auto status = e.dataAs<platform::ExtensionContext::Status>();
    // Status codes other than these two are dropped without an event.
    if (status.code == platform::DesktopIntentExtension::INTENT_COMPLETE)
      dispatchEventWith(INTENT_COMPLETE);
    else if (status.code == platform::DesktopIntentExtension::INTENT_ERROR)
      dispatchEventWith(INTENT_ERROR, status.level);
  });
}

IntentManager::~IntentManager() {
  // The listener holds a bare pointer to this object and the context may outlive it, so it has to
  // come off here.
  if (context_) context_->removeEventListener(statusListener_);
}

void IntentManager::StartIntent(const std::string& action, const std::string& MIMEType,
                                const std::vector<std::string>& categories, const std::vector<IntentExtra>& extras,
                                const std::vector<std::string>& flags) {
  // A status listener may free this wrapper while the last call runs.
  auto context = context_;
  // The order matters: the intent is created first, the add calls fill it in, and startIntent
  // sends it off last. The lists may be empty.
  context->call("createIntent", {action, MIMEType});
  for (const auto& category : categories) context->call("addCategory", {category});
  for (const auto& extra : extras) context->call("addExtra", {extra.extra, extra.value});
  for (const auto& flag : flags) context->call("addFlag", {flag});
  context->call("startIntent", {});
}

}  // namespace moravels
