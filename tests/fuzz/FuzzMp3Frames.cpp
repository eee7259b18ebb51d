// The length of a song read from its mp3 frame headers, before anything decodes it.
#include <cmath>
#include <cstdlib>

#include "platform/sound/Mp3Frames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto length = platform::mp3LengthMs(data, size);
  // A length is finite and never negative.
  if (length && (!std::isfinite(*length) || *length < 0)) std::abort();
  return 0;
}
