/*
 * Shares a level result as a picture. tryToShare borrows the caller's screenshot and puts it on a
 * card with logo and caption; startShare draws the card, writes it as a PNG and offers it to other
 * apps through a SEND intent. The first of deactivation, intent completion or intent error ends
 * the share in finishShare, and closing gives the screenshot back to its former parent. The
 * current panel is held in one static slot, which createInstance empties before filling it again.
 */
#include "data/ShareManager.h"

#include <algorithm>
#include <exception>

#include "android/intent/IntentAction.h"
#include "android/intent/IntentExtraData.h"
#include "android/intent/IntentManager.h"
#include "app/Config.h"
#include "app/Moravels.h"
#include "display/ui/Label.h"
#include "packsInfo/PackInfo.h"
#include "platform/display/Renderer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/DocumentsFolder.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/MultilangString.h"
#include "utils/TextureManager.h"

namespace moravels {

float ShareManager::instanceWidth = 100;
float ShareManager::instanceHeight = 100;

namespace {

std::shared_ptr<ShareManager>& current() {
  static std::shared_ptr<ShareManager> panel;
  return panel;
}

std::shared_ptr<Label> cardLine(const std::string& text, std::uint32_t color, float y) {
  auto line = Label::create();
  line->setWrapWidth(ShareManager::CARD_SIZE);
  line->setAlign(Label::CENTER);
  line->setFontSize(40.0);
  line->setColor(color);
  line->setText(text);
  line->y = y;
  line->draw();
  return line;
}

}  // namespace

// Needs no panel: it sends the configured URL as plain text, and both arguments are ignored.
void ShareManager::sendDownloadInvitation(bool, bool) {
  IntentManager intent;
  intent.StartIntent(IntentAction::SEND, "text/plain", {}, {{IntentExtraData::TEXT, Config::GET_URL}});
}

void ShareManager::createInstance() {
  // Disposing of the old panel first returns its screenshot and removes its application listener
  // before a new panel takes the slot.
  disposeInstance();
  current() = PopUpBase::make<ShareManager>(instanceWidth, instanceHeight, false);
}

const std::shared_ptr<ShareManager>& ShareManager::instance() { return current(); }

void ShareManager::disposeInstance() {
  // The move empties the slot, so instance() is already null while the panel is being taken down;
  // the local pointer keeps it alive until then.
  if (auto panel = std::move(current())) {
    panel->removeFromParent();
    panel->dispose();
  }
}

std::pair<unsigned, std::string> ShareManager::currentEntry() {
  const auto& pack = Moravels::currentPackInfo;
  const auto& level = Moravels::currentLevelInfo;
  // Without both a pack and a level there is nothing to name, and the caller gets number 0 with an
  // empty id.
  if (!pack || !level) return {0, ""};
  // The level map numbers the pack's levels; a level reached another way is numbered here.
  if (level->consecutive == 0 && !level->isCinematic) pack->updateConsecutive();
  return {level->consecutive, pack->packId};
}

// For number 3 and "Pack0" the result is the "level" text, " 3 - ", the text stored for Pack0, ":
// " and the "finishLevel" text.
std::string ShareManager::shareMessage(unsigned consecutive, const std::string& packId) {
  return MultilangString::getValueFrom("level") + " " + std::to_string(consecutive) + " - " +
         MultilangString::getValueFrom(packId) + ": " + MultilangString::getValueFrom("finishLevel");
}

ShareManager::ShareManager(float w, float h, bool isClosable)
    : PopUp("", isClosable, unsigned(w), unsigned(h), false) {}

// The listener sits on the application, not on the panel, so it must be removed even if dispose()
// was not called.
ShareManager::~ShareManager() { stopListening(); }

void ShareManager::build() {
  PopUp::build();
  work = PopUpBase::make<WorkingPopUp>();
  work->touchable = false;
}

void ShareManager::popUpReady() { addChild(container); }

void ShareManager::buildCard() {
  baseGraphic = std::make_shared<platform::Sprite>();
  // Has to stay the first child, because tryToShare inserts the screenshot at index 1, directly
  // above this background and below logo and texts.
  baseGraphic->addChild(std::make_shared<platform::Quad>(CARD_SIZE, CARD_SIZE, 0xFFFFFF));
  auto screens = TextureManager::getAtlas("screens");
  logo_ = screens ? screens->getImage("logo") : nullptr;
  if (logo_) {
    // With the pivot at the middle of the top edge, scaling leaves the logo's top centre at the
    // position set below. Sizes under 1 are taken as 1 in the divisions, so an empty image cannot
    // divide by zero.
    logo_->pivotX = float(intHalf(logo_->quadWidth()));
    logo_->pivotY = 0;
    // A large logo is shrunk to stay whole inside the card, above the picture.
    logo_->setScale(std::min({LOGO_SCALE, LOGO_MAX_WIDTH / std::max(1.f, logo_->quadWidth()),
                              LOGO_MAX_HEIGHT / std::max(1.f, logo_->quadHeight())}));
    logo_->x = 240;
    logo_->y = 16;
    baseGraphic->addChild(logo_);
  }
  baseGraphic->addChild(cardLine(WEB_HOST, 0xFFCC00, 430));
  const auto [number, packId] = currentEntry();
  caption_ = cardLine(shareMessage(number, packId), 0x333333, 380);
  baseGraphic->addChild(caption_);
  baseGraphic->pivotX = baseGraphic->pivotY = CARD_SIZE / 2;
  const auto vp = viewport();
  baseGraphic->x = float(intHalf(vp.width));
  baseGraphic->y = float(intHalf(vp.height));
}

void ShareManager::tryToShare(const std::string&, const std::shared_ptr<platform::DisplayObject>& screenShot, bool,
                              bool) {
  screenShotReference = screenShot;
  buildCard();
  addChild(baseGraphic);

  // Recorded before the picture is moved and scaled, since givePictureBack restores it from these
  // fields. One scale serves for both axes.
  screenShotParent = screenShot->parent();
  screenShotX = screenShot->x;
  screenShotY = screenShot->y;
  screenShotScale = screenShot->scaleX;
  // Fits the picture into 432 by 280 with its proportions kept: width first, then height if it is
  // still too tall. A picture of 800 by 600 becomes 432 by 324 and then about 373 by 280.
  screenShot->setWidth(432);
  screenShot->scaleY = screenShot->scaleX;
  if (screenShot->height() > 280) {
    screenShot->setHeight(280);
    screenShot->scaleX = screenShot->scaleY;
  }
  // Centres the picture on 240, 240. At about 373 by 280 this gives x = 54 and y = 100.
  screenShot->x = float(240 - int(screenShot->width() / 2));
  screenShot->y = float(240 - int(screenShot->height() / 2));
  baseGraphic->addChildAt(screenShot, 1);
  stageBounds = baseGraphic->getBounds(nullptr);

  // Any failure from here closes the panel, then goes on to the last-resort capture.
  try {
    startShare();
  } catch (...) {
    finishShare();
    throw;
  }
}

void ShareManager::startShare() {
  // The card is drawn on its own, so a window smaller than it cannot clip it.
  platform::Bitmap picture = platform::Renderer::current()->drawToBitmap(*baseGraphic, int(CARD_SIZE), int(CARD_SIZE),
                                                                         platform::Matrix::identity());
  addChild(work);
  const auto bytes = picture.encodePngToMemory();
  // Releases the pixels once the PNG bytes exist, so both are not held in memory while the file is
  // written.
  picture = platform::Bitmap();
  const auto file = platform::documentsFolder().writeFile(
      FILE_PATH, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // The link needs an absolute path, as the receiving app does not share this program's working
  // directory.
  const std::string link = "file://" + std::filesystem::absolute(file).lexically_normal().string();

  intent_ = std::make_unique<IntentManager>();
  // Three events share this handler and more than one may arrive; finishShare ignores those after
  // the first. All listeners are attached before StartIntent, so an event raised during that call
  // is not missed.
  auto finish = whileAlive([this] { finishShare(); });
  deactivateListener_ = platform::Application::instance().addEventListener(platform::Application::DEACTIVATE,
                                                                           [finish](platform::Event&) { finish(); });
  intent_->addEventListener(IntentManager::INTENT_COMPLETE, [finish](platform::Event&) { finish(); });
  intent_->addEventListener(IntentManager::INTENT_ERROR, [finish](platform::Event&) { finish(); });
  intent_->StartIntent(IntentAction::SEND, "image/png", {}, {{IntentExtraData::STREAM, link}});
}

void ShareManager::stopListening() {
  // 0 means no listener is registered, so repeated calls do nothing.
  if (deactivateListener_) platform::Application::instance().removeEventListener(deactivateListener_);
  deactivateListener_ = 0;
}

void ShareManager::finishShare() {
  if (!baseGraphic) return;  // already closed
  stopListening();
  // The borrowed screenshot leaves the card before the card is taken down; onClose then returns it
  // to its parent.
  if (screenShotReference) baseGraphic->removeChild(screenShotReference);
  baseGraphic->removeFromParent(true);
  // An empty baseGraphic marks the share as finished, so it is cleared before onClose() can lead
  // to another call.
  baseGraphic.reset();
  caption_.reset();
  logo_.reset();
  onClose();
}

void ShareManager::onClose() {
  // Holds the panel until the method ends, in case PopUp::onClose drops the last other reference
  // to it.
  auto keep = shared_from_this();
  PopUp::onClose();
  if (work) work->removeFromParent();
  givePictureBack();
}

void ShareManager::givePictureBack() {
  // Moving the reference out makes a second call return early, so both onClose and dispose may
  // call this.
  auto picture = std::move(screenShotReference);
  if (!picture) return;
  picture->scaleX = picture->scaleY = screenShotScale;
  picture->x = screenShotX;
  picture->y = screenShotY;
  // If the former parent no longer exists, the picture is restored in size and position but stays
  // without a parent.
  if (auto parent = screenShotParent.lock()) parent->addChild(picture);
  screenShotParent.reset();
}

void ShareManager::dispose() {
  stopListening();
  // The panel may be disposed of while a share is still under way, with the screenshot on the
  // card; it has to come off before it is given back.
  if (baseGraphic && screenShotReference) baseGraphic->removeChild(screenShotReference);
  givePictureBack();
  // The intent may be in the middle of reporting; let it finish with us.
  if (intent_) intent_->removeAllEventListeners();
  if (work) work->dispose();
  PopUp::dispose();
}

}  // namespace moravels
