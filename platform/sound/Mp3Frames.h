#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

// The length of an MPEG audio file read from its frame headers alone, without decoding it: the frames are
// walked and their samples counted; a leading Xing/Info frame is left out and the encoder's delay and padding
// written by LAME are taken off, as the decoder does. Empty when the bytes hold no run of MPEG frames.
std::optional<double> mp3LengthMs(const std::uint8_t* bytes, std::size_t size);

}  // namespace platform
