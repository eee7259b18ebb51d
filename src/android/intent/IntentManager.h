#pragma once

#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace platform {
class ExtensionContext;
}

namespace moravels {

// One extra of an intent: its name and its text value.
struct IntentExtra {
  std::string extra;
  std::string value;
};

// A thin wrapper over the native intent extension. Each share makes its own.
// When the native side reports how the started intent went, the wrapper
// passes it on as INTENT_COMPLETE or INTENT_ERROR (data: the reason), so a
// share can end without waiting for the application to lose the foreground.
class IntentManager : public platform::EventDispatcher {
 public:
  static constexpr const char* EXTENSION_ID = "kestrova.ane.android.Intent";
  static constexpr const char* NOT_SUPPORTED = "Intent native extension is not supported on the device.";
  static constexpr const char* INTENT_COMPLETE = "intentComplete";
  static constexpr const char* INTENT_ERROR = "intentError";

  // Throws std::runtime_error(NOT_SUPPORTED) when the device lacks the extension.
  explicit IntentManager(std::any target = {});
  ~IntentManager() override;

  void StartIntent(const std::string& action, const std::string& MIMEType,
                   const std::vector<std::string>& categories = {}, const std::vector<IntentExtra>& extras = {},
                   const std::vector<std::string>& flags = {});

 private:
  std::shared_ptr<platform::ExtensionContext> context_;
  platform::ListenerId statusListener_ = 0;
};

}  // namespace moravels
