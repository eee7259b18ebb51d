#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text as it may go into a message on a terminal: control bytes and
// bytes that are not UTF-8 become \xNN (a backslash doubles), so bad input
// read from a file can neither hide in nor garble a message.
std::string printable(std::string_view text);

}  // namespace platform
