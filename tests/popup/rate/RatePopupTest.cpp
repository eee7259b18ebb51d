/*
 * Runs the rate prompt on a fake stage and checks its texts, its timing and what each answer
 * leaves behind. The fixture puts its own texts in place, sends analytics to a temporary folder
 * and catches opened links in a list, so a test reads results from the event file, the record
 * store and that list. A test shows the prompt, advances time until it is ready, triggers a button
 * and then compares those three places.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/MoravelsRateManager.h"
#include "display/ui/Label.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/runtime/OpenURL.h"
#include "platform/runtime/records/RecordStore.h"
#include "popup/RatePopup.h"
#include "tests/data/TempDataFolder.h"
#include "tests/popup/PopUpFixture.h"
#include "utils/MultilangString.h"

namespace {

using moravels::MoravelsRateManager;
using moravels::PopUpBase;
using moravels::RatePopup;
namespace fs = std::filesystem;

// The message holds the placeholder twice and the last entry not at all, so the tests can tell
// replacing the first occurrence from replacing all of them.
const char* kTexts = R"(<content>
  <rateTitle><en>Rate {applicationName}</en></rateTitle>
  <rateMessage><en>If you enjoy {applicationName}, rate {applicationName}!</en></rateMessage>
  <rateRate><en>Rate It Now</en></rateRate>
  <rateRemind><en>Remind Me Later</en></rateRemind>
  <rateCancel><en>No, Thanks</en></rateCancel>
  <plain><en>No placeholder</en></plain>
</content>)";

class RatePopupTest : public testing_popup::PopUpFixture {
 protected:
  void SetUp() override {
    PopUpFixture::SetUp();
    moravels::MultilangString::CONTENT = moravels::MultilangString::parse(kTexts, "test texts");
    moravels::MultilangString::LANG = "en";
    platform::AnalyticsClient::instance().setFolder(temp.path);
    platform::AnalyticsClient::instance().start({}, "test");
    platform::setOpenURLHandler([this](const std::string& url) {
      opened.push_back(url);
      return false;  // a failed open still closes the prompt
    });
  }
  void TearDown() override { PopUpFixture::TearDown(); }
  // Reads the ids back in file order, one JSON object per line. A missing file gives an empty
  // list, because the stream fails to open and the loop never runs.
  std::vector<std::string> events() {
    std::vector<std::string> ids;
    std::ifstream in(temp.path / platform::AnalyticsClient::FILE_NAME);
    for (std::string line; std::getline(in, line);) ids.push_back(nlohmann::json::parse(line)["event_id"]);
    return ids;
  }
  // 0.4 s is past the point where the prompt becomes ready, which lies between 0.29 and 0.31 s, so
  // the buttons can be used on return.
  std::shared_ptr<RatePopup> showPrompt() {
    auto popUp = PopUpBase::make<RatePopup>();
    popUp->showAndRemove(popUp, true, stage);
    advance(0.4);
    return popUp;
  }
  // A key that was never written reads as false, the same as one stored as false.
  bool record(const char* key) {
    return platform::RecordStore::open(MoravelsRateManager::DATA_NAME)->data().value(key, false);
  }

  testing_data::TempDataFolder temp;
  std::vector<std::string> opened;
};

TEST_F(RatePopupTest, TextsNameTheGame) {
  EXPECT_EQ(RatePopup::withApplicationName("rateTitle"), "Rate Moravels");
  EXPECT_EQ(RatePopup::withApplicationName("rateMessage"), "If you enjoy Moravels, rate {applicationName}!");
  EXPECT_EQ(RatePopup::withApplicationName("plain"), "No placeholder");
  auto popUp = showPrompt();
  EXPECT_EQ(popUp->message->text(), "If you enjoy Moravels, rate {applicationName}!");
  EXPECT_EQ(popUp->frameRectangle().width, int(0.85 * H));
  EXPECT_EQ(events(), (std::vector<std::string>{"Rate:show"}));
}

TEST_F(RatePopupTest, EachAnswerIsReportedStoredAndCloses) {
  struct Case {
    const char* button;
    const char* event;
    const char* key;
    bool opensStore;
  };
  for (const Case& c :
       {Case{"rate", "Rate:rate", "notShowAgain", true}, Case{"remind", "Rate:remind", "remindLater", false},
        Case{"cancel", "Rate:cancel", "notShowAgain", false}}) {
    SCOPED_TRACE(c.button);
    // Rate and cancel expect the same key, so a flag left by the first case could make the third
    // pass; the links and the event file are emptied for the same reason.
    MoravelsRateManager::instance().reset();
    opened.clear();
    fs::remove(temp.path / platform::AnalyticsClient::FILE_NAME);
    auto popUp = showPrompt();
    ASSERT_TRUE(popUp->isReady());
    int closes = 0;
    popUp->addEventListener(RatePopup::CLOSE, [&](platform::Event&) { ++closes; });
    // Held as a std::string so that == compares the letters and not two pointers.
    const std::string pressed = c.button;
    auto button = pressed == "rate" ? popUp->btnRate : pressed == "remind" ? popUp->btnRemind : popUp->btnCancel;
    button->dispatchEventWith(platform::ControlEvent::TRIGGERED);

    EXPECT_EQ(events(), (std::vector<std::string>{"Rate:show", c.event}));
    EXPECT_TRUE(record(c.key));
    // Even the rate answer is stored under notShowAgain, not under this key.
    EXPECT_FALSE(record("alreadyRate"));
    EXPECT_EQ(opened.size(), c.opensStore ? 1u : 0u);
    if (c.opensStore) {
      EXPECT_EQ(opened[0], MoravelsRateManager::storeReviewLink());
    }
    EXPECT_EQ(closes, 1);
    // The test still holds the prompt, so it can check that closing both detached it and emptied
    // it.
    EXPECT_EQ(popUp->parent(), nullptr);
    EXPECT_EQ(popUp->numChildren(), 0);
    advance(0.1);  // the pressed button is let go on the next frame
  }
}

TEST_F(RatePopupTest, ContentShowsOnlyOnceReady) {
  auto popUp = PopUpBase::make<RatePopup>();
  stage->addChild(popUp);
  // 0.29 s and then 0.02 s more bracket the moment of readiness. The button exists before it but
  // has no stage yet.
  advance(0.29);
  EXPECT_FALSE(popUp->isReady());
  EXPECT_EQ(popUp->btnRate->stage(), nullptr);
  advance(0.02);
  EXPECT_TRUE(popUp->isReady());
  EXPECT_NE(popUp->btnRate->stage(), nullptr);
}

}  // namespace
