/*
 * Frees what a load produced; the item's name, path, status, error and callback stay.
 */
#include "platform/loader/LoadItem.h"

#include <pugixml.hpp>

#include "platform/bitmap/Bitmap.h"
#include "platform/display/Texture.h"

namespace platform {

void LoadItem::release() {
  bytes.clear();
  bytes.shrink_to_fit();
  xml.reset();
  texture.reset();
  bitmap.reset();
}

}  // namespace platform
