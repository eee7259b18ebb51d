/*
 * Follows an intent from IntentManager through the extension registered under EXTENSION_ID to the
 * place where its text or picture ends up. Two tests put their own factory under that id, one to
 * record the native calls and one to have no extension at all. The others run the desktop
 * extension and swap the clipboard, link opener, notices and log for callbacks that fill the
 * fixture's fields. Those hooks are global, so SetUp installs them and TearDown takes them out
 * again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "android/intent/IntentManager.h"
#include "platform/core/Log.h"
#include "platform/device/DesktopIntentExtension.h"
#include "platform/device/DesktopNotification.h"
#include "platform/device/ExtensionContext.h"
#include "platform/runtime/OpenURL.h"

namespace {

using moravels::IntentManager;
using platform::DesktopIntentExtension;
using platform::ExtensionContext;

// Records every native call it gets.
class RecordingContext : public ExtensionContext {
 public:
  // Flattens a call into one line, the name and then its arguments parted by spaces, so a test can
  // compare a whole sequence at once: addExtra with e1 and v1 is kept as "addExtra e1 v1".
  std::any call(const std::string& name, const Args& args) override {
    std::string line = name;
    for (const auto& a : args) line += " " + a;
    calls.push_back(line);
    return true;
  }
  std::vector<std::string> calls;
};

class IntentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handlers capture this fixture, so they must not outlive it. TearDown replaces them with
    // empty functions for that reason.
    platform::log::setSink([this](platform::log::Level, const std::string& m) { log.push_back(m); });
    platform::setOpenURLHandler([this](const std::string& url) {
      opened.push_back(url);
      return openSucceeds;
    });
    platform::setNotificationHandler([this](const std::string& summary, const std::string& body) {
      EXPECT_EQ(summary, "Moravels");
      notices.push_back(body);
    });
  }
  void TearDown() override {
    // Undoes the factories that tests register. The desktop tests register none and depend on
    // this.
    ExtensionContext::resetExtensions();
    DesktopIntentExtension::setClipboardWriter({});
    platform::setOpenURLHandler({});
    platform::setNotificationHandler({});
    platform::log::setSink({});
  }

  // Starts an intent on the desktop extension and returns the event it ended with.
  std::string startOnDesktop(const std::string& mime, const std::vector<moravels::IntentExtra>& extras) {
    // The outcome is read as soon as StartIntent returns, so this helper relies on the desktop
    // extension ending the intent within that call. If neither event came, the result would be an
    // empty string, which matches none of the expected outcomes.
    IntentManager intent;
    std::string outcome;
    intent.addEventListener(IntentManager::INTENT_COMPLETE, [&](platform::Event&) { outcome = "complete"; });
    intent.addEventListener(IntentManager::INTENT_ERROR,
                            [&](platform::Event& e) { outcome = "error: " + e.dataAs<std::string>(); });
    intent.StartIntent("android.intent.action.SEND", mime, {}, extras);
    return outcome;
  }

  std::vector<std::string> log;
  std::vector<std::string> opened;
  std::vector<std::string> notices;
  // Read by the link handler at the moment of the call, so a test can flip it between two intents.
  bool openSucceeds = true;
};

TEST_F(IntentTest, CallsTheExtensionInOrder) {
  auto recording = std::make_shared<RecordingContext>();
  // The factory hands out the same recorder for both managers below, which is why the calls are
  // cleared in between.
  ExtensionContext::registerExtension(IntentManager::EXTENSION_ID, [&](const std::string&) { return recording; });

  IntentManager bare;
  bare.StartIntent("android.intent.action.SEND", "text/plain");
  // With no categories, extras or flags given, nothing is called between createIntent and
  // startIntent.
  EXPECT_EQ(recording->calls,
            (std::vector<std::string>{"createIntent android.intent.action.SEND text/plain", "startIntent"}));

  recording->calls.clear();
  IntentManager full;
  // Gives two categories, two extras and a flag to fix the order: categories, extras, flags, and
  // startIntent last, when the intent is complete.
  full.StartIntent("A", "M", {"c1", "c2"}, {{"e1", "v1"}, {"e2", "v2"}}, {"f1"});
  EXPECT_EQ(recording->calls,
            (std::vector<std::string>{"createIntent A M", "addCategory c1", "addCategory c2", "addExtra e1 v1",
                                      "addExtra e2 v2", "addFlag f1", "startIntent"}));
}

TEST_F(IntentTest, MissingExtensionRaisesTheDeviceError) {
  // An empty factory stands for a device without the extension. The error comes from the
  // constructor, before there is an intent to start.
  ExtensionContext::registerExtension(IntentManager::EXTENSION_ID, {});
  try {
    IntentManager intent;
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Intent native extension is not supported on the device.");
  }
}

TEST_F(IntentTest, TextGoesToTheClipboardOrTheLog) {
  std::string clipboard;
  // Returning true reports the text as copied, and the notice to the player depends on that
  // answer.
  DesktopIntentExtension::setClipboardWriter([&](const std::string& text) {
    clipboard = text;
    return true;
  });
  EXPECT_EQ(startOnDesktop("text/plain", {{"android.intent.extra.TEXT", "https://moravels.example.org/"}}), "complete");
  EXPECT_EQ(clipboard, "https://moravels.example.org/");
  EXPECT_EQ(notices, (std::vector<std::string>{"Invitation copied to the clipboard"}));
  EXPECT_EQ(log, (std::vector<std::string>{"notice: Invitation copied to the clipboard"}));

  // Without a clipboard (the offscreen driver, no video at all) the text is
  // logged, and nothing claims it was copied.
  log.clear(), notices.clear();
  DesktopIntentExtension::setClipboardWriter({});
  EXPECT_EQ(startOnDesktop("text/plain", {{"android.intent.extra.TEXT", "get Moravels"}}), "complete");
  // Stops the test here if the log is empty, since log[0] is read next.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("get Moravels"), std::string::npos);
  EXPECT_TRUE(notices.empty());
}

TEST_F(IntentTest, PictureLinkIsOpenedAndItsFailureReported) {
  EXPECT_EQ(startOnDesktop("image/png", {{"android.intent.extra.STREAM", "file:///tmp/x/Moravels/shot.png"}}),
            "complete");
  EXPECT_EQ(opened, (std::vector<std::string>{"file:///tmp/x/Moravels/shot.png"}));

  // With no viewer the picture is saved all the same, and the player is told where.
  openSucceeds = false;
  EXPECT_EQ(startOnDesktop("image/png", {{"android.intent.extra.STREAM", "file:///a.png"}}),
            "error: cannot open file:///a.png");
  EXPECT_EQ(notices,
            (std::vector<std::string>{"Picture saved to /tmp/x/Moravels/shot.png", "Picture saved to /a.png"}));
  // Only file links are opened: a stream of any other kind is refused.
  EXPECT_EQ(startOnDesktop("image/png", {{"android.intent.extra.STREAM", "http://x/a.png"}}).substr(0, 5), "error");
  // Still two, both from the file links above: the refused stream reached neither the opener nor
  // the player.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_EQ(startOnDesktop("video/mp4", {}), "error: cannot send video/mp4");
}

TEST_F(IntentTest, ListenerMayDropTheWrapperWhenTheIntentEnds) {
  auto intent = std::make_unique<IntentManager>();
  // The listener destroys the manager while its StartIntent is still running, so the code that
  // returns from the dispatch must not touch the manager again.
  intent->addEventListener(IntentManager::INTENT_COMPLETE, [&](platform::Event&) { intent.reset(); });
  DesktopIntentExtension::setClipboardWriter([](const std::string&) { return true; });
  intent->StartIntent("android.intent.action.SEND", "text/plain", {}, {{"android.intent.extra.TEXT", "t"}});
  EXPECT_EQ(intent, nullptr);
}

}  // namespace
