/*
 * Reports what a finished test leaves alive and clears it before the next one. The listener asks
 * each registry for its live items, adds one failure listing them, then calls that registry's
 * clear function. The platform's two registries read the main animation clock and the application
 * clock, and runTests installs the listener before the tests start.
 */
#include "LeakListener.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/display/AnimationClock.h"
#include "platform/display/Tween.h"
#include "platform/runtime/Clock.h"

namespace testing_support {

void LeakListener::OnTestEnd(const ::testing::TestInfo& test) {
  for (const Registry& registry : registries_) {
    const std::vector<std::string> left = registry.live();
    if (left.empty()) continue;
    std::string list;
    // The separator goes before every item but the first, giving "a, b".
    for (const std::string& item : left) list += (list.empty() ? "" : ", ") + item;
    ADD_FAILURE() << test.test_suite_name() << "." << test.name() << " left " << left.size() << " " << registry.what
                  << " behind: " << list;
    registry.clear();
  }
}

// The demangled name is allocated with malloc, hence std::free as the deleter. If demangling
// fails, the raw type name is returned.
std::string typeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}

std::vector<LeakListener::Registry> platformRegistries() {
  auto animations = [] {
    std::vector<std::string> live;
    for (const auto& object : platform::AnimationClock::main()->objects()) {
      // A finished object (a tween whose target is gone, too) is dropped at the next advance unheard.
      if (object->isFinished()) continue;
      std::string item = typeName(typeid(*object));
      if (const auto* tween = dynamic_cast<const platform::Tween*>(object.get()))
        if (const auto target = tween->target()) item += " of a " + typeName(typeid(*target));
      live.push_back(item);
    }
    return live;
  };
  auto timers = [] {
    const platform::Clock& clock = platform::appClock();
    // The description uses only a count and the earliest due time, so timers due at 50 and 80 read
    // "the first due at 50 ms, a timer". The due time is read only when a timer exists.
    std::vector<std::string> live(clock.timerCount(), "a timer");
    if (!live.empty()) live.front() = "the first due at " + std::to_string(*clock.nextDueTime()) + " ms";
    return live;
  };
  return {{"objects on the main animation clock", animations, [] { platform::AnimationClock::main()->purge(); }},
          {"timers on the application clock", timers, [] { platform::setAppClock(nullptr); }}};
}

int runTests(int argc, char** argv, std::vector<LeakListener::Registry> registries) {
  ::testing::InitGoogleTest(&argc, argv);
  // Appended after the printer: a failure it adds at a test's end is still that test's.
  ::testing::UnitTest::GetInstance()->listeners().Append(new LeakListener(std::move(registries)));
  return RUN_ALL_TESTS();
}

}  // namespace testing_support
