/*
 * Lays out three pairs of icon and count from left to right, measured in icon sides. totalsOf()
 * collects the counts from the player's data, and create() constructs the row and builds it from
 * them. The labels are written once, so changed marks need a new row.
 */
#include "screens/menus/TotalsRow.h"

#include "data/MoravelsData.h"
#include "display/ui/Label.h"
#include "platform/display/Image.h"
#include "utils/MultiTextureAtlas.h"
#include "utils/TextureManager.h"

namespace moravels {

TotalsRow::Totals TotalsRow::totalsOf(const std::string& packId) {
  auto& data = MoravelsData::instance();
  return {data.getCompleteLevelsCount(packId), data.getKeyTakenLevelsCount(packId),
          data.getCompleteOnTimeLevelsCount(packId), data.getLvlCount(packId, false)};
}

// A negative value gets no leading zero: -3 gives "-3".
std::string TotalsRow::twoDigits(int value) { return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value); }

std::shared_ptr<TotalsRow> TotalsRow::create(const ExtendedRectangle& padded, const Totals& totals) {
  auto row = std::make_shared<TotalsRow>(padded);
  row->build(padded, totals);
  return row;
}

TotalsRow::TotalsRow(const ExtendedRectangle& padded) : size_(int(padded.height / 8)) { touchable = false; }

void TotalsRow::build(const ExtendedRectangle& P, const Totals& totals) {
  const float i = float(size_);
  // The icon's top lies a third of its side above the padded box's bottom edge, so the rest
  // reaches below the box.
  const float iconY = P.bottom() - 0.33f * i;
  const std::pair<const char*, int> pairs[] = {
      {"completedYes", totals.completed}, {"keyYes", totals.keyTaken}, {"timeYes", totals.onTime}};
  auto atlas = TextureManager::getAtlas("interfaz");
  // Centres the row as if it were 8 icon sides wide: with a width of 1000 and a side of 80 it
  // starts 180 from the left.
  float iconX = P.left() + (P.width - 8 * i) / 2;
  for (const auto& [icon, count] : pairs) {
    // A missing icon leaves its space empty, and the count beside it is still placed.
    if (auto texture = atlas ? atlas->getTexture(icon) : nullptr) {
      auto image = std::make_shared<platform::Image>(texture);
      image->setWidth(i);
      image->setHeight(i);
      image->x = iconX;
      image->y = iconY;
      addChild(image);
    }
    auto label = Label::create();
    label->setFontSize(Label::BIG);
    label->setText(twoDigits(count) + "/" + twoDigits(totals.playable));
    label->x = iconX + i;
    label->y = iconY + float(size_ / 4);
    addChild(label);
    // Each pair takes 2.75 sides, 1 for the icon and 1.75 for the label, so icons of 80 stand 220
    // apart.
    iconX = label->x + 1.75f * i;
  }
}

}  // namespace moravels
