#pragma once

#include <memory>
#include <string>
#include <utility>

#include "display/ui/Label.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "popup/PopUp.h"
#include "popup/WorkingPopUp.h"

namespace moravels {

class IntentManager;

// The share service: the download invitation (a text intent) and the share
// panel, which frames a won level's picture into a 480 x 480 card, saves it
// as a PNG file in the documents folder and shares that file. The panel
// closes when the share ends or fails, or when the application loses the
// foreground, and gives the picture back as it found it.
class ShareManager : public PopUp {
 public:
  static constexpr const char* FILE_PATH = "Moravels/moravelsScreenshot.png";
  // The web host shown on the card (a build setting).
  static constexpr const char* WEB_HOST = "moravels.example.org";
  static constexpr float CARD_SIZE = 480;

  // The logo's scale on the card, unless it would then leave the band above
  // the tallest picture (y 16 to 100) or come closer than 16 to a side.
  static constexpr float LOGO_SCALE = 0.6f;
  static constexpr float LOGO_MAX_WIDTH = CARD_SIZE - 32;
  static constexpr float LOGO_MAX_HEIGHT = 84;

  static float instanceWidth;
  static float instanceHeight;

  static void sendDownloadInvitation(bool forceTwitter = true, bool forceFacebook = true);
  static void createInstance();
  static const std::shared_ptr<ShareManager>& instance();
  // Disposes the current panel (tests, teardown).
  static void disposeInstance();

  // "Level 3 - <pack name>: Completed!" from the text file.
  static std::string shareMessage(unsigned consecutive, const std::string& packId);
  // The running number of the level being played and the id of its pack:
  // the navigator root's current level and pack.
  static std::pair<unsigned, std::string> currentEntry();

  ShareManager(float w, float h, bool closable = true);
  ~ShareManager() override;

  void tryToShare(const std::string& message, const std::shared_ptr<platform::DisplayObject>& screenShot,
                  bool forceTwitter = true, bool forceFacebook = true);
  void onClose() override;
  void dispose() override;

  const std::shared_ptr<platform::Sprite>& card() const { return baseGraphic; }
  const std::shared_ptr<Label>& captionLine() const { return caption_; }
  const std::shared_ptr<platform::Image>& logoImage() const { return logo_; }
  const std::shared_ptr<WorkingPopUp>& busy() const { return work; }

 protected:
  void build() override;
  void popUpReady() override;

 private:
  void buildCard();
  void startShare();
  void finishShare();
  void stopListening();
  void givePictureBack();

  std::shared_ptr<WorkingPopUp> work;
  std::shared_ptr<platform::Sprite> baseGraphic;
  std::shared_ptr<Label> caption_;
  std::shared_ptr<platform::Image> logo_;
  std::shared_ptr<platform::DisplayObject> screenShotReference;
  std::weak_ptr<platform::DisplayObjectContainer> screenShotParent;
  float screenShotX = 0, screenShotY = 0, screenShotScale = 1;
  platform::Rectangle stageBounds;
  std::unique_ptr<IntentManager> intent_;
  platform::ListenerId deactivateListener_ = 0;
};

}  // namespace moravels
