#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventDispatcher.h"

namespace platform {

// The native side of a device extension, reached by name. The game calls
// its functions with text arguments; the extension answers asynchronously
// with "status" events.
class ExtensionContext : public EventDispatcher {
 public:
  static constexpr const char* STATUS = "status";
  // The data of a "status" event.
  struct Status {
    std::string code;
    std::string level;  // a detail, such as the reason of a failure
  };
  using Args = std::vector<std::string>;
  using Factory = std::function<std::shared_ptr<ExtensionContext>(const std::string& contextType)>;

  // A new context of the extension, or none when the device lacks it.
  static std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& extensionId,
                                                                  const std::string& contextType);
  // An empty factory removes the extension (a device without it).
  static void registerExtension(const std::string& extensionId, Factory factory);
  // Back to the extensions this desktop build supplies.
  static void resetExtensions();

  virtual std::any call(const std::string& functionName, const Args& args) = 0;

 protected:
  void dispatchStatus(const std::string& code, const std::string& level = "");
};

}  // namespace platform
