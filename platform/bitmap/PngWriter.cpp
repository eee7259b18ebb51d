#include "platform/bitmap/PngWriter.h"

// The encoder's implementation is compiled here and nowhere else.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include "stb_image_write.h"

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
