/*
 * Follows a picture through a share: it moves onto a card, the card is saved as a PNG, the file
 * link goes to the system and the picture returns to its holder. The link handler runs inside
 * tryToShare while the picture is still on the card, so it copies the layout into seen; what holds
 * afterwards is checked on the live objects. The panel is a singleton that closes when the intent
 * ends, fails or throws, or when the application is deactivated. Its size is set before
 * createInstance, and it is put on the stage before tryToShare.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "android/intent/IntentManager.h"
#include "app/Config.h"
#include "app/Moravels.h"
#include "data/ShareManager.h"
#include "packsInfo/PacksInfo.h"
#include "platform/device/DesktopIntentExtension.h"
#include "platform/device/ExtensionContext.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/DocumentsFolder.h"
#include "platform/runtime/OpenURL.h"
#include "tests/data/TempDataFolder.h"
#include "tests/popup/PopUpFixture.h"
#include "utils/MultilangString.h"

namespace {

using moravels::ShareManager;
namespace fs = std::filesystem;

// Holds just the texts that a caption is built from, in two languages, so that a change of LANG
// can be checked.
const char* kTexts = R"(<content>
  <level><en>Level</en><es>Nivel</es></level>
  <finishLevel><en>Completed!</en><es>¡Completado!</es></finishLevel>
  <Pack0><en>Forest</en><es>Bosque</es></Pack0>
</content>)";

// What the picture looked like when the share was handed to the system.
struct Seen {
  std::string link;
  float width = 0, height = 0, x = 0, y = 0;
  bool onCard = false;
  std::string caption;
};

class ShareManagerTest : public testing_popup::PopUpFixture {
 protected:
  void SetUp() override {
    PopUpFixture::SetUp();
    platform::setDocumentsFolder(temp.path / "documents");
    moravels::MultilangString::CONTENT = moravels::MultilangString::parse(kTexts, "test texts");
    moravels::MultilangString::LANG = "en";
    // The third playable entry of the first pack, entered without its map being laid out.
    moravels::Moravels::currentPackInfo = moravels::PacksInfo::pack0();
    // Index 3 is the entry that the caption calls "Level 3".
    moravels::Moravels::currentLevelInfo = moravels::PacksInfo::pack0()->levelsInfo[3];
    // Neither side is 480, so the PNG size checked later cannot come from the panel.
    ShareManager::instanceWidth = 600;
    ShareManager::instanceHeight = 400;
    platform::setOpenURLHandler([this](const std::string& url) {
      // The values are copied here because position and scale are put back before share() returns.
      // The picture field is read at call time, so a test may replace the picture first.
      seen.push_back({url, picture->width(), picture->height(), picture->x, picture->y,
                      ShareManager::instance() && ShareManager::instance()->card() &&
                          picture->parent() == ShareManager::instance()->card(),
                      ShareManager::instance()->captionLine()->text()});
      return openSucceeds;
    });
    // The picture starts between two other children, at index 1, so a return to the end of the
    // holder can be told from a return to its old place.
    holder->addChild(std::make_shared<platform::Quad>(1, 1));
    holder->addChild(picture);
    holder->addChild(std::make_shared<platform::Quad>(1, 1));
    picture->x = 5;
    picture->y = 7;
    // The two scales differ on purpose: expectPictureGivenBack checks that scaleY comes back as
    // 0.5, equal to scaleX, and not as 0.25.
    picture->scaleX = 0.5f;
    picture->scaleY = 0.25f;
    stage->addChild(holder);
  }
  void TearDown() override {
    // The card goes before the stage it stands on.
    ShareManager::disposeInstance();
    PopUpFixture::TearDown();
  }

  void share() {
    ShareManager::createInstance();
    stage->addChild(ShareManager::instance());
    ShareManager::instance()->tryToShare("", picture);
  }

  // Holds for each way of closing that the tests try. The picture is back in its holder as the
  // last child, at its old position, with scaleY equal to scaleX, and it must not have been
  // disposed of with the card.
  void expectPictureGivenBack() {
    EXPECT_EQ(picture->parent(), holder);
    EXPECT_EQ(holder->getChildIndex(picture.get()), holder->numChildren() - 1);
    EXPECT_EQ(picture->scaleX, 0.5f);
    EXPECT_EQ(picture->scaleY, 0.5f);
    EXPECT_EQ(picture->x, 5);
    EXPECT_EQ(picture->y, 7);
    EXPECT_FALSE(picture->isDisposed());
  }

  fs::path shotFile() const { return temp.path / "documents" / "Moravels" / "moravelsScreenshot.png"; }

  testing_data::TempDataFolder temp;
  std::shared_ptr<platform::Sprite> holder = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Quad> picture = std::make_shared<platform::Quad>(800, 400);
  std::vector<Seen> seen;
  bool openSucceeds = true;
};

TEST_F(ShareManagerTest, CardIsSavedAsPngAndOpened) {
  share();
  ASSERT_TRUE(fs::exists(shotFile()));
  const std::string png = temp.read("documents/Moravels/moravelsScreenshot.png");
  // The two sizes read below take up bytes 16 to 23.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // PNG stores its numbers with the high byte first. The mask undoes the sign extension of a
  // signed char: the low byte of 480 is 0xE0, which would otherwise become 0xFFFFFFE0. With it,
  // 0x01 << 8 | 0xE0 gives 256 + 224 = 480.
  auto be32 = [&](std::size_t at) {
    return (unsigned(png[at]) & 0xFF) << 24 | (unsigned(png[at + 1]) & 0xFF) << 16 |
           (unsigned(png[at + 2]) & 0xFF) << 8 | (unsigned(png[at + 3]) & 0xFF);
  };
  // The signature takes 8 bytes and the length and type of the first chunk 8 more, so the width
  // starts at byte 16 and the height at 20.
  EXPECT_EQ(be32(16), 480u);  // a 480 x 480 card, whatever the window
  EXPECT_EQ(be32(20), 480u);

  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].link, "file://" + fs::absolute(shotFile()).lexically_normal().string());
  // A wide picture: 432 wide, height along, centred on the card.
  EXPECT_TRUE(seen[0].onCard);
  // The picture is 800 x 400, so a width of 432 gives a height of 216. Centred on the 480 card, x
  // is (480 - 432) / 2 = 24 and y is (480 - 216) / 2 = 132.
  EXPECT_NEAR(seen[0].width, 432, 1e-3);
  EXPECT_NEAR(seen[0].height, 216, 1e-3);
  EXPECT_EQ(seen[0].x, 24);
  EXPECT_EQ(seen[0].y, 132);
  EXPECT_EQ(seen[0].caption, "Level 3 - Forest: Completed!");
}

TEST_F(ShareManagerTest, TallPictureIsCappedAt280High) {
  picture = std::make_shared<platform::Quad>(300, 600);
  holder->addChild(picture);
  picture->x = 5, picture->y = 7, picture->scaleX = 0.5f;
  share();
  ASSERT_EQ(seen.size(), 1u);
  // At 432 wide a 300 x 600 picture would be 864 high, so the height limit decides: 280 high and
  // 140 wide. Centred, x is (480 - 140) / 2 = 170 and y is (480 - 280) / 2 = 100.
  EXPECT_NEAR(seen[0].height, 280, 1e-3);
  EXPECT_NEAR(seen[0].width, 140, 1e-3);
  EXPECT_EQ(seen[0].x, 170);
  EXPECT_EQ(seen[0].y, 100);
}

TEST_F(ShareManagerTest, PanelClosesWhenTheShareEndsOrFails) {
  // Both rounds use the same picture, so the second also shows that a picture given back can be
  // shared again.
  for (bool succeeds : {true, false}) {
    SCOPED_TRACE(succeeds);
    openSucceeds = succeeds;
    share();
    auto panel = ShareManager::instance();
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(panel->card(), nullptr);
    EXPECT_EQ(panel->busy()->parent(), nullptr);
    expectPictureGivenBack();
  }
}

TEST_F(ShareManagerTest, PanelClosesWhenTheApplicationLosesTheForeground) {
  // A native side that starts the intent and reports nothing.
  class Silent : public platform::ExtensionContext {
    std::any call(const std::string&, const Args&) override { return true; }
  };
  platform::ExtensionContext::registerExtension(moravels::IntentManager::EXTENSION_ID,
                                                [](const std::string&) { return std::make_shared<Silent>(); });
  // Neither complete nor error arrives from Silent, so the panel stays open with the busy sign as
  // its top child until the deactivation below.
  share();
  auto panel = ShareManager::instance();
  EXPECT_EQ(panel->parent(), stage);
  ASSERT_NE(panel->card(), nullptr);
  EXPECT_EQ(panel->getChildAt(panel->numChildren() - 1), panel->busy());
  // Taken before the panel closes, so that the card can still be asked whether it was disposed of.
  auto card = panel->card();
  platform::Application::instance().dispatchEventWith(platform::Application::DEACTIVATE);
  EXPECT_EQ(panel->parent(), nullptr);
  EXPECT_TRUE(card->isDisposed());
  expectPictureGivenBack();
}

TEST_F(ShareManagerTest, MissingExtensionClosesThePanelAndReachesTheCapture) {
  platform::ExtensionContext::registerExtension(moravels::IntentManager::EXTENSION_ID, {});
  ShareManager::createInstance();
  stage->addChild(ShareManager::instance());
  // The throw comes after the PNG is written, and the panel has closed and given the picture back
  // by the time the exception gets here.
  EXPECT_THROW(ShareManager::instance()->tryToShare("", picture), std::runtime_error);
  EXPECT_TRUE(fs::exists(shotFile()));
  EXPECT_EQ(ShareManager::instance()->parent(), nullptr);
  expectPictureGivenBack();
}

TEST_F(ShareManagerTest, SecondShareReplacesThePanelAndTheFile) {
  share();
  auto first = ShareManager::instance();
  // Removed so that the file found below can only come from the second share.
  fs::remove(shotFile());
  share();
  EXPECT_TRUE(first->isDisposed());
  EXPECT_NE(ShareManager::instance(), first);
  EXPECT_TRUE(fs::exists(shotFile()));
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ShareManagerTest, MessageAndInvitation) {
  EXPECT_EQ(ShareManager::shareMessage(3, "Pack0"), "Level 3 - Forest: Completed!");
  moravels::MultilangString::LANG = "es";
  EXPECT_EQ(ShareManager::shareMessage(1, "Pack0"), "Nivel 1 - Bosque: ¡Completado!");

  std::string clipboard;
  platform::DesktopIntentExtension::setClipboardWriter([&](const std::string& text) {
    clipboard = text;
    return true;
  });
  ShareManager::sendDownloadInvitation();
  EXPECT_EQ(clipboard, moravels::Config::GET_URL);

  // No clipboard: the invitation is logged instead.
  platform::DesktopIntentExtension::setClipboardWriter({});
  ShareManager::sendDownloadInvitation();
  bool logged = false;
  // One matching line among the warnings is enough, whatever else was logged.
  for (const auto& line : temp.warnings) logged |= line.find(moravels::Config::GET_URL) != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
