#pragma once

#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "utils/ExtendedRectangle.h"

namespace moravels {

// The player's marks under a menu: completed, key taken and on time, each an
// icon of "interfaz" and a "big" label "07/45", centred along the bottom of
// the padded box.
class TotalsRow : public platform::Sprite {
 public:
  struct Totals {
    int completed = 0, keyTaken = 0, onTime = 0, playable = 0;
  };
  // Over one pack, or over every pack for "".
  static Totals totalsOf(const std::string& packId);
  // Two digits at least: 7 -> "07", 123 -> "123".
  static std::string twoDigits(int value);

  static std::shared_ptr<TotalsRow> create(const ExtendedRectangle& padded, const Totals& totals);
  explicit TotalsRow(const ExtendedRectangle& padded);

  // The side of an icon: an eighth of the padded height.
  int indicatorSize() const { return size_; }

 private:
  void build(const ExtendedRectangle& padded, const Totals& totals);
  int size_;
};

}  // namespace moravels
