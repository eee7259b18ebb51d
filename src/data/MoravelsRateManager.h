#pragma once

#include <string>

#include "data/RateManager.h"

namespace moravels {

// The game's rate prompt record "Moravels_Rate_Manager".
class MoravelsRateManager : public RateManager {
 public:
  static constexpr const char* DATA_NAME = "Moravels_Rate_Manager";
  static int EVENTS_UNTIL_SHOW;
  static int DAYS_TO_REMEMBER;
  // The application's store identifier (a build setting).
  static constexpr const char* STORE_ID = "org.example.moravels";

  // Made on first use; every access checks the record, so one cleared while
  // the game runs is created again.
  static MoravelsRateManager& instance();
  static void resetInstance();

  // "market://details?id=" + the store identifier + "&reviewId=0".
  static std::string storeReviewLink();

  MoravelsRateManager();
};

}  // namespace moravels
