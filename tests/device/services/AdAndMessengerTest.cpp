/*
 * Drives AdManager against the ad extension it makes, and BBMMoravelsManager against a fake
 * messenger whose access the test grants by hand. A messenger request made without access
 * registers the application and waits; ACCESS_ALLOWED then sends it once. The managers, the ad
 * switch and the current messenger are shared by the whole process, so both fixtures reset the
 * game's statics before and after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessSetup.h"
#include "app/Config.h"
#include "data/AdManager.h"
#include "data/BBMMoravelsManager.h"
#include "platform/core/Log.h"
#include "platform/device/AdExtension.h"
#include "platform/device/MessengerService.h"

namespace {

using moravels::AdManager;
using moravels::BBMMoravelsManager;
using moravels::Config;
using platform::AdExtension;
using platform::MessengerService;

class AdManagerTest : public ::testing::Test {
 protected:
  // The tests set SHOW_AD before they first ask for the instance, so no manager from an earlier
  // test may be left over.
  void SetUp() override { moravels::headless::resetGameStatics(); }
  void TearDown() override { moravels::headless::resetGameStatics(); }
};

TEST_F(AdManagerTest, SwitchOffMakesNothingAndDoesNothing) {
  Config::SHOW_AD = false;
  auto& ads = AdManager::instance();
  // Goes round three times, so that an extension made late, by a repeated show or hide, would be
  // caught as well.
  for (int i = 0; i < 3; ++i) {
    ads.showBanner();
    ads.hideBanner();
    ads.showBanner();
  }
  EXPECT_EQ(ads.extension(), nullptr);
}

TEST_F(AdManagerTest, SwitchOnDrivesTheExtension) {
  Config::SHOW_AD = true;
  auto& ads = AdManager::instance();
  // Ends the test on null, as the lines below dereference the extension.
  ASSERT_NE(ads.extension(), nullptr);
  EXPECT_EQ(ads.extension()->adUnitId(), AdManager::AD_UNIT_ID);
  ads.showBanner();
  EXPECT_TRUE(ads.extension()->bannerVisible());
  EXPECT_EQ(ads.extension()->bannerPosition(), 8);
  EXPECT_EQ(ads.extension()->bannerSize(), AdExtension::BANNER);
  // The pause pop-up's Play, Replay and Levels all end with a hide.
  ads.hideBanner();
  EXPECT_FALSE(ads.extension()->bannerVisible());
}

// A messenger that grants access only when the test says so.
class FakeMessenger : public MessengerService {
 public:
  bool isAccessAllowed() const override { return allowed; }
  void registerApplication(const std::string& uuid) override { registrations.push_back(uuid); }
  void sendDownloadInvitation() override { ++invitations; }
  void setPersonalMessage(const std::string& text) override { messages.push_back(text); }
  // Sets the flag before the event goes out, so a listener that asks isAccessAllowed() during the
  // dispatch already gets true.
  void grant() {
    allowed = true;
    dispatchEventWith(ACCESS_ALLOWED);
  }

  bool allowed = false;
  std::vector<std::string> registrations;
  int invitations = 0;
  std::vector<std::string> messages;
};

class MessengerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::setSink([this](platform::log::Level, const std::string& m) { log.push_back(m); });
    moravels::headless::resetGameStatics();
    // Comes after the reset, so the fake is in place when the test starts, whatever the reset does
    // to the current service.
    MessengerService::setCurrent(messenger);
  }
  void TearDown() override {
    moravels::headless::resetGameStatics();
    // The sink writes into this fixture's log, so it is removed after the reset, while the vector
    // still exists.
    platform::log::setSink({});
  }
  std::shared_ptr<FakeMessenger> messenger = std::make_shared<FakeMessenger>();
  std::vector<std::string> log;
};

TEST_F(MessengerTest, InvitationWaitsForRegistrationAndReplacesAWaitingOne) {
  auto& bbm = BBMMoravelsManager::instance();
  bbm.sendBBMDownloadInvitation();
  bbm.sendBBMDownloadInvitation();
  // Without access both requests register. A UUID in text form has 32 hex digits and 4 hyphens,
  // hence the 36 characters checked next.
  EXPECT_EQ(messenger->registrations.size(), 2u);
  EXPECT_EQ(messenger->registrations[0].size(), 36u);
  EXPECT_EQ(messenger->invitations, 0);

  // Other outcomes only log; the waiting invitation stays.
  messenger->dispatchEventWith(MessengerService::ACCESS_PENDING);
  messenger->dispatchEventWith(MessengerService::ACCESS_DENIED);
  EXPECT_EQ(messenger->invitations, 0);
  // One line for each of the two outcomes, so the registrations before them logged nothing.
  EXPECT_EQ(log.size(), 2u);

  messenger->grant();
  // Two invitations were asked for but one is sent, as the second request took the place of the
  // first.
  EXPECT_EQ(messenger->invitations, 1);
  messenger->dispatchEventWith(MessengerService::ACCESS_ALLOWED);  // nothing waits any more
  EXPECT_EQ(messenger->invitations, 1);

  bbm.sendBBMDownloadInvitation();  // allowed now: sent at once
  EXPECT_EQ(messenger->invitations, 2);
  // With access granted the third request skips registration, so the count stays at two.
  EXPECT_EQ(messenger->registrations.size(), 2u);
}

TEST_F(MessengerTest, PersonalMessageAfterRegistration) {
  BBMMoravelsManager::instance().setBBMPersonalMessage();
  messenger->grant();
  // The waiting request keeps its kind: the grant sends the message and no invitation.
  EXPECT_EQ(messenger->messages.size(), 1u);
  EXPECT_EQ(messenger->invitations, 0);
}

TEST_F(MessengerTest, DesktopWithoutMessengerOnlyLogs) {
  MessengerService::setCurrent(nullptr);
  // The manager is dropped after the service is cleared, so the one made next starts without a
  // messenger.
  BBMMoravelsManager::resetInstance();
  BBMMoravelsManager::instance().sendBBMDownloadInvitation();
  BBMMoravelsManager::instance().setBBMPersonalMessage();
  // One line for each request. The fake is still held by the fixture, which lets the next check
  // show that it was not called.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_TRUE(messenger->registrations.empty());
}

}  // namespace
