/*
 * Category strings for the list that IntentManager::StartIntent adds one by one. Each category on
 * an intent narrows the match: an activity must declare them all to receive it.
 */
#pragma once

namespace moravels {

// Android's published intent category names.
struct IntentCategories {
  // Android adds this one itself when it resolves an implicit activity start.
  static constexpr const char* DEFAULT = "android.intent.category.DEFAULT";
  static constexpr const char* BROWSABLE = "android.intent.category.BROWSABLE";
  static constexpr const char* TAB = "android.intent.category.TAB";
  static constexpr const char* ALTERNATIVE = "android.intent.category.ALTERNATIVE";
  static constexpr const char* SELECTED_ALTERNATIVE = "android.intent.category.SELECTED_ALTERNATIVE";
  // Goes together with the MAIN action to mark an entry in the launcher.
  static constexpr const char* LAUNCHER = "android.intent.category.LAUNCHER";
  static constexpr const char* INFO = "android.intent.category.INFO";
  static constexpr const char* HOME = "android.intent.category.HOME";
  static constexpr const char* PREFERENCE = "android.intent.category.PREFERENCE";
  static constexpr const char* TEST = "android.intent.category.TEST";
  static constexpr const char* MONKEY = "android.intent.category.MONKEY";
};

}  // namespace moravels
