/*
 * Maps extension ids to factories and makes contexts through them. The map starts with the
 * built-in intent extension, and registering or removing one changes it for the whole process. A
 * context answers its caller through dispatchStatus, which wraps the code and detail in a status
 * event.
 */
#include "platform/device/ExtensionContext.h"

#include <map>

#include "platform/device/DesktopIntentExtension.h"

namespace platform {

namespace {
std::map<std::string, ExtensionContext::Factory> builtIn() {
  return {{DesktopIntentExtension::EXTENSION_ID,
           [](const std::string&) { return std::make_shared<DesktopIntentExtension>(); }}};
}

std::map<std::string, ExtensionContext::Factory>& registry() {
  static std::map<std::string, ExtensionContext::Factory> factories = builtIn();
  return factories;
}
}  // namespace

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(const std::string& extensionId,
                                                                           const std::string& contextType) {
  auto it = registry().find(extensionId);
  if (it == registry().end()) return nullptr;
  return it->second(contextType);
}

// An id that is already there gets the new factory, built-in ones included; contexts made earlier
// are not touched.
void ExtensionContext::registerExtension(const std::string& extensionId, Factory factory) {
  if (factory)
    registry()[extensionId] = std::move(factory);
  else
    registry().erase(extensionId);
}

// Replaces the whole map, so added extensions go and a removed built-in one comes back.
void ExtensionContext::resetExtensions() { registry() = builtIn(); }

void ExtensionContext::dispatchStatus(const std::string& code, const std::string& level) {
  dispatchEventWith(STATUS, Status{code, level});
}

}  // namespace platform
