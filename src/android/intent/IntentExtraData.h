/*
 * Keys for the name half of an IntentExtra, whose other half is a text value. The receiving
 * application looks an extra up by its exact key, so a misspelt one is carried along but not
 * found.
 */
#pragma once

namespace moravels {

// Android's published intent extra names.
struct IntentExtraData {
  static constexpr const char* TEXT = "android.intent.extra.TEXT";
  // Goes along with TEXT, which holds the plain version for receivers that do not read HTML.
  static constexpr const char* HTML_TEXT = "android.intent.extra.HTML_TEXT";
  static constexpr const char* STREAM = "android.intent.extra.STREAM";
  static constexpr const char* EMAIL = "android.intent.extra.EMAIL";
  static constexpr const char* CC = "android.intent.extra.CC";
  static constexpr const char* BCC = "android.intent.extra.BCC";
  static constexpr const char* SUBJECT = "android.intent.extra.SUBJECT";
  // For a chooser this is the heading of its dialog, whereas SUBJECT is the subject line of the
  // message being sent.
  static constexpr const char* TITLE = "android.intent.extra.TITLE";
  // Holds the wrapped intent of a CHOOSER action.
  static constexpr const char* INTENT = "android.intent.extra.INTENT";
  static constexpr const char* INITIAL_INTENTS = "android.intent.extra.INITIAL_INTENTS";
  static constexpr const char* TEMPLATE = "android.intent.extra.TEMPLATE";
  static constexpr const char* PHONE_NUMBER = "android.intent.extra.PHONE_NUMBER";
  // The four shortcut keys have an extra "shortcut" part in their text, so they cannot be built
  // from the prefix the others share.
  static constexpr const char* SHORTCUT_INTENT = "android.intent.extra.shortcut.INTENT";
  static constexpr const char* SHORTCUT_NAME = "android.intent.extra.shortcut.NAME";
  static constexpr const char* SHORTCUT_ICON = "android.intent.extra.shortcut.ICON";
  static constexpr const char* SHORTCUT_ICON_RESOURCE = "android.intent.extra.shortcut.ICON_RESOURCE";
  static constexpr const char* UID = "android.intent.extra.UID";
  // Comes with the broadcast about a removed package, as does REPLACING, which tells an update
  // from a real removal.
  static constexpr const char* DATA_REMOVED = "android.intent.extra.DATA_REMOVED";
  static constexpr const char* REPLACING = "android.intent.extra.REPLACING";
  static constexpr const char* ALARM_COUNT = "android.intent.extra.ALARM_COUNT";
  static constexpr const char* KEY_EVENT = "android.intent.extra.KEY_EVENT";
  static constexpr const char* DONT_KILL_APP = "android.intent.extra.DONT_KILL_APP";
  static constexpr const char* BUG_REPORT = "android.intent.extra.BUG_REPORT";
  static constexpr const char* REFERRER = "android.intent.extra.REFERRER";
  static constexpr const char* LOCAL_ONLY = "android.intent.extra.LOCAL_ONLY";
};

}  // namespace moravels
