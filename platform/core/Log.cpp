/*
 * Routes each message to the installed sink, or to stderr when there is none.
 */
#include "platform/core/Log.h"

#include <cstdio>

#include "platform/core/Printable.h"

namespace platform::log {

namespace {
// A function-local static is built on first use, so logging works even during static
// initialisation.
Sink& sink() {
  static Sink s;
  return s;
}

void write(Level level, const std::string& message) {
  // The sink gets the raw text and level; the tag and printable() apply to stderr only.
  if (sink()) {
    sink()(level, message);
    return;
  }
  const char* tag = level == Level::Error ? "error: " : level == Level::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%s\n", tag, printable(message).c_str());
}
}  // namespace

void info(const std::string& message) { write(Level::Info, message); }
void warning(const std::string& message) { write(Level::Warning, message); }
void error(const std::string& message) { write(Level::Error, message); }
void setSink(Sink s) { sink() = std::move(s); }

}  // namespace platform::log
