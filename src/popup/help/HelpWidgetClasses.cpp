/*
 * Fills the asset importer with one maker per help widget, keyed by Help::WIDGET_PACKAGE plus a
 * short suffix. The public function walks the list and the template handles each entry; a widget
 * object comes into being only when a stored maker is called.
 */
#include "popup/help/HelpWidgetClasses.h"

#include <functional>
#include <string>

#include "app/AssetsImporter.h"
#include "popup/help/Help.h"
#include "popup/help/HelpKeyboardWidgets.h"
#include "popup/help/HelpSelectTouch.h"
#include "popup/help/HelpTouchWidgets.h"

namespace moravels {

namespace {
using namespace helpwidgets;

template <class T>
void registerWidget(const char* topicAndKind) {
  const std::string name = std::string(Help::WIDGET_PACKAGE) + topicAndKind;
  // A taken name is left alone, so running the whole registration again changes nothing.
  if (AssetsImporter::isRegistered(name)) return;
  // T is fixed in the captureless lambda, so at run time the name alone picks the widget. Only the
  // list below ties a suffix to its class.
  AssetsImporter::registerClass<Help::WidgetMaker>(
      name, std::function<Help::WidgetMaker>([] { return HelpBase::make<T>(); }));
}
}  // namespace

void registerHelpWidgetClasses() {
  registerWidget<HelpMoveTouch>("MoveTouch");
  registerWidget<HelpMoveLeftTouch>("MoveLeftTouch");
  registerWidget<HelpJumpTouch>("JumpTouch");
  registerWidget<HelpClimbTouch>("ClimbTouch");
  registerWidget<HelpDigTouch>("DigTouch");
  registerWidget<HelpSwitchTouch>("SwitchTouch");
  registerWidget<HelpBraidsTouch>("BraidsTouch");
  registerWidget<HelpBridgeTouch>("BridgeTouch");
  registerWidget<HelpPushTouch>("PushTouch");
  registerWidget<HelpScrollTouch>("ScrollTouch");
  registerWidget<HelpSelectTouch>("SelectTouch");
  registerWidget<HelpThumbsTouch>("ThumbsTouch");

  // Each touch topic has a keyboard twin except Thumbs, hence 12 entries above and 11 here.
  registerWidget<HelpMoveKeyboard>("MoveKeyboard");
  registerWidget<HelpMoveLeftKeyboard>("MoveLeftKeyboard");
  registerWidget<HelpJumpKeyboard>("JumpKeyboard");
  registerWidget<HelpClimbKeyboard>("ClimbKeyboard");
  registerWidget<HelpDigKeyboard>("DigKeyboard");
  registerWidget<HelpSwitchKeyboard>("SwitchKeyboard");
  registerWidget<HelpBraidsKeyboard>("BraidsKeyboard");
  registerWidget<HelpBridgeKeyboard>("BridgeKeyboard");
  registerWidget<HelpPushKeyboard>("PushKeyboard");
  registerWidget<HelpSelectKeyboard>("SelectKeyboard");
  registerWidget<HelpScrollKeyboard>("ScrollKeyboard");
}

}  // namespace moravels
