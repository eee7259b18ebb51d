/*
 * Action strings in the form IntentManager::StartIntent takes as its first argument. Android
 * compares actions as exact, case-sensitive text, so a changed letter makes a different action
 * that matches nothing.
 */
#pragma once

namespace moravels {

// Android's published intent action names.
struct IntentAction {
  static constexpr const char* MAIN = "android.intent.action.MAIN";
  static constexpr const char* VIEW = "android.intent.action.VIEW";
  static constexpr const char* ATTACH_DATA = "android.intent.action.ATTACH_DATA";
  static constexpr const char* EDIT = "android.intent.action.EDIT";
  static constexpr const char* PICK = "android.intent.action.PICK";
  // Wraps another intent, which travels in the INTENT extra, and lets the user pick the
  // application for it.
  static constexpr const char* CHOOSER = "android.intent.action.CHOOSER";
  static constexpr const char* GET_CONTENT = "android.intent.action.GET_CONTENT";
  // Opens the dialler with the number filled in and leaves the call to the user, while CALL places
  // it at once and needs the phone call permission.
  static constexpr const char* DIAL = "android.intent.action.DIAL";
  static constexpr const char* CALL = "android.intent.action.CALL";
  // Receivers are matched by MIME type, so the type given to StartIntent decides which
  // applications are offered.
  static constexpr const char* SEND = "android.intent.action.SEND";
  static constexpr const char* SENDTO = "android.intent.action.SENDTO";
  static constexpr const char* SEND_MULTIPLE = "android.intent.action.SEND_MULTIPLE";
  static constexpr const char* ANSWER = "android.intent.action.ANSWER";
  static constexpr const char* INSERT = "android.intent.action.INSERT";
  static constexpr const char* DELETE = "android.intent.action.DELETE";
  static constexpr const char* RUN = "android.intent.action.RUN";
  static constexpr const char* SYNC = "android.intent.action.SYNC";
  static constexpr const char* PICK_ACTIVITY = "android.intent.action.PICK_ACTIVITY";
  static constexpr const char* SEARCH = "android.intent.action.SEARCH";
  static constexpr const char* WEB_SEARCH = "android.intent.action.WEB_SEARCH";
  static constexpr const char* FACTORY_TEST = "android.intent.action.FACTORY_TEST";
};

}  // namespace moravels
