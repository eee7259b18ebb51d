/*
 * Builds a panel of two labelled check boxes from the saved audio switches and hands each later
 * toggle to Config. create() constructs the panel and then runs build(), which sets the boxes,
 * adds the children and attaches the handlers last. Each handler reads its own box and tells
 * Config first, so the new state is in force before a sound is asked for.
 */
#include "screens/components/AudioSettings.h"

#include "app/Config.h"
#include "data/MoravelsData.h"
#include "display/ui/Label.h"

namespace moravels {

namespace {

std::shared_ptr<platform::Check> makeCheck(bool selected, float y) {
  auto check = std::make_shared<platform::Check>();
  check->setSelected(selected);
  check->y = y;
  return check;
}

std::shared_ptr<Label> makeLabel(const MultilangString& text, float y) {
  auto label = Label::create();
  label->setFontSize(Label::EXTRA);
  label->setText(text.value());
  label->x = 80;
  label->y = y;
  return label;
}

}  // namespace

std::shared_ptr<AudioSettings> AudioSettings::create(std::string soundToPlay) {
  auto panel = std::make_shared<AudioSettings>(std::move(soundToPlay));
  panel->build();
  return panel;
}

void AudioSettings::build() {
  auto& data = MoravelsData::instance();
  // The saved state goes in before anyone listens, so it is no change.
  chkMusic = makeCheck(data.isMusicActive(), 0);
  chkSfx = makeCheck(data.isFXActive(), 120);
  lblMusic = makeLabel(music, 5);
  lblSfx = makeLabel(fx, 125);
  addChild(chkMusic);
  addChild(lblMusic);
  addChild(chkSfx);
  addChild(lblSfx);
  chkMusic->addEventListener(platform::ControlEvent::CHANGE, [this](platform::Event&) { onMusicChange(); });
  chkSfx->addEventListener(platform::ControlEvent::CHANGE, [this](platform::Event&) { onFXChange(); });
}

void AudioSettings::setWidth(float value) { setScale(value / NOMINAL_WIDTH); }

// Divides by the nominal width as well, so of the two setters the one called last decides the
// scale: 150 gives 0.5 through either.
void AudioSettings::setHeight(float value) { setScale(value / NOMINAL_WIDTH); }

void AudioSettings::onMusicChange() {
  const bool on = chkMusic->isSelected();
  Config::setMusicActive(on);
  if (on)
    if (auto& sounds = Config::links().sounds) sounds->fadeAndPlayTo(soundName, 1, FADE_IN_SECONDS);
  // The click counts as a sound effect, so even for the music box it depends on the effects box.
  if (chkSfx->isSelected()) Config::playFx(CLICK_SOUND);
}

void AudioSettings::onFXChange() {
  const bool on = chkSfx->isSelected();
  Config::setFXActive(on);
  if (on) Config::playFx(CLICK_SOUND);
}

}  // namespace moravels
