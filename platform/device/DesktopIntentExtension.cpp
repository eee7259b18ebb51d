/*
 * Builds up one intent in member fields, call by call, and carries it out on startIntent.
 * createIntent has to come first: it sets the action and type and clears what an earlier intent
 * left behind. start() then chooses by action and MIME type between the clipboard, the open call
 * and an error, and each of its paths ends in one status. The clipboard writer is shared by all
 * instances.
 */
#include "platform/device/DesktopIntentExtension.h"

#include <SDL.h>

#include <cstring>

#include "platform/core/Log.h"
#include "platform/device/DesktopNotification.h"
#include "platform/runtime/OpenURL.h"

namespace platform {

namespace {

DesktopIntentExtension::ClipboardWriter& writerSlot() {
  static DesktopIntentExtension::ClipboardWriter writer;
  return writer;
}

bool sdlClipboard(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  // The offscreen and dummy drivers keep no clipboard another program could read.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

// Lets a call with too few arguments read as empty text: createIntent with only an action leaves
// mimeType_ empty, which start() later answers with INTENT_ERROR.
std::string argOr(const ExtensionContext::Args& args, std::size_t index) {
  return index < args.size() ? args[index] : std::string();
}

}  // namespace

void DesktopIntentExtension::setClipboardWriter(ClipboardWriter writer) { writerSlot() = std::move(writer); }

std::any DesktopIntentExtension::call(const std::string& functionName, const Args& args) {
  if (functionName == "createIntent") {
    action_ = argOr(args, 0);
    mimeType_ = argOr(args, 1);
    categories_.clear();
    extras_.clear();
    flags_.clear();
  } else if (functionName == "addCategory") {
    categories_.push_back(argOr(args, 0));
  } else if (functionName == "addExtra") {
    extras_.emplace_back(argOr(args, 0), argOr(args, 1));
  } else if (functionName == "addFlag") {
    flags_.push_back(argOr(args, 0));
  } else if (functionName == "startIntent") {
    start();
  } else {
    log::warning(std::string(EXTENSION_ID) + ": no function " + functionName);
    return false;
  }
  // True means only that the function name is known. startIntent returns it even when the intent
  // failed; the outcome is in the status event.
  return true;
}

std::string DesktopIntentExtension::extra(const std::string& name) const {
  // The first match wins, so adding a name twice leaves the earlier value in effect.
  for (const auto& [key, value] : extras_)
    if (key == name) return value;
  return "";
}

void DesktopIntentExtension::start() {
  if (action_ != ACTION_SEND) {
    dispatchStatus(INTENT_ERROR, "this desktop handles only " + std::string(ACTION_SEND));
    return;
  }
  if (mimeType_ == "text/plain") {
    const std::string text = extra(EXTRA_TEXT);
    auto& writer = writerSlot();
    // A set writer takes SDL's place, and its false is not followed by a try with SDL. Either way
    // the intent completes, since the text has at least reached the log.
    if (writer ? writer(text) : sdlClipboard(text))
      notifyPlayer("Invitation copied to the clipboard");
    else
      log::info("share text (no clipboard): " + text);
    dispatchStatus(INTENT_COMPLETE);
  } else if (mimeType_ == "image/png") {
    const std::string link = extra(EXTRA_STREAM);
    if (link.rfind("file://", 0) != 0) {
      dispatchStatus(INTENT_ERROR, "the picture is no file link: " + link);
      return;
    }
    // The file is written before the intent starts: say where, whether or not a viewer opens it.
    notifyPlayer("Picture saved to " + link.substr(std::strlen("file://")));
    if (openURL(link))
      dispatchStatus(INTENT_COMPLETE);
    else
      dispatchStatus(INTENT_ERROR, "cannot open " + link);
  } else {
    dispatchStatus(INTENT_ERROR, "cannot send " + mimeType_);
  }
}

}  // namespace platform
