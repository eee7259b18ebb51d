#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/ExtensionContext.h"

namespace platform {

// The desktop's native side of the Android intent extension, so the game's
// own intent code runs unchanged. A send intent of "text/plain" puts its
// text on the clipboard (logged when there is none, as under the offscreen
// driver); one of "image/png" opens its stream ("file://" link) through the
// runtime's open call. Each tells the player what it did (notifyPlayer).
// startIntent ends with the status INTENT_COMPLETE, or INTENT_ERROR with the
// reason.
class DesktopIntentExtension : public ExtensionContext {
 public:
  static constexpr const char* EXTENSION_ID = "kestrova.ane.android.Intent";
  static constexpr const char* INTENT_COMPLETE = "INTENT_COMPLETE";
  static constexpr const char* INTENT_ERROR = "INTENT_ERROR";
  static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
  static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";
  static constexpr const char* EXTRA_STREAM = "android.intent.extra.STREAM";

  // Writes text to the clipboard; false when there is none.
  using ClipboardWriter = std::function<bool(const std::string& text)>;
  // An empty writer restores SDL's clipboard.
  static void setClipboardWriter(ClipboardWriter writer);

  std::any call(const std::string& functionName, const Args& args) override;

 private:
  void start();
  std::string extra(const std::string& name) const;

  std::string action_;
  std::string mimeType_;
  std::vector<std::string> categories_;
  std::vector<std::pair<std::string, std::string>> extras_;
  std::vector<std::string> flags_;
};

}  // namespace platform
