#pragma once

#include <functional>
#include <string>

namespace platform::log {

enum class Level { Info, Warning, Error };

void info(const std::string& message);
void warning(const std::string& message);
void error(const std::string& message);

// Tests capture the log; an empty sink restores stderr.
using Sink = std::function<void(Level, const std::string&)>;
void setSink(Sink sink);

}  // namespace platform::log
