#include "platform/bitmap/PngWriter.h"

// The encoder's implementation is compiled here, private to this file, so that a program linking the
// platform may carry its own copy (the asset tools do).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace platform::png {

namespace {
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> encodeRgba(const std::uint8_t* rgba, int width, int height) {
  std::vector<std::uint8_t> out;
  if (width <= 0 || height <= 0 || rgba == nullptr) return out;
  if (!stbi_write_png_to_func(appendBytes, &out, width, height, 4, rgba, width * 4)) out.clear();
  return out;
}

}  // namespace platform::png
