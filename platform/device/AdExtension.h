#pragma once

#include <memory>
#include <string>

namespace platform {

// The advert extension's single object. The desktop has no advert network:
// it keeps the requests (tests read them back) and draws nothing.
class AdExtension {
 public:
  static constexpr const char* BANNER = "BANNER";  // the standard banner size

  static std::shared_ptr<AdExtension> instance();
  static void resetInstance();

  void setAdUnitId(const std::string& id) { adUnitId_ = id; }
  const std::string& adUnitId() const { return adUnitId_; }
  void showBanner(const std::string& size, int position);
  void hideBanner() { bannerVisible_ = false; }

  bool bannerVisible() const { return bannerVisible_; }
  int bannerPosition() const { return position_; }
  const std::string& bannerSize() const { return size_; }

 private:
  std::string adUnitId_;
  std::string size_;
  int position_ = 0;
  bool bannerVisible_ = false;
};

}  // namespace platform
