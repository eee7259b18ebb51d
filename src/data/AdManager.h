#pragma once

#include <memory>

namespace platform {
class AdExtension;
}

namespace moravels {

// The advert banner. While the advert switch SHOW_AD of Config is off it
// creates nothing and both requests do nothing.
class AdManager {
 public:
  static constexpr const char* AD_UNIT_ID = "moravels-banner-0001";
  static constexpr int BANNER_POSITION = 8;

  static AdManager& instance();
  // Forgets the instance (tests).
  static void resetInstance();

  void showBanner();
  void hideBanner();
  // The advert extension's object, held only when made with the switch on.
  const std::shared_ptr<platform::AdExtension>& extension() const { return ad_; }

  AdManager();

 private:
  std::shared_ptr<platform::AdExtension> ad_;
};

}  // namespace moravels
