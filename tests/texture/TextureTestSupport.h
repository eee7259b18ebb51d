// Shared set-up of the texture suites: a null renderer as the current one,
// and the registry emptied around every test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HeadlessSetup.h"
#include "platform/bitmap/Bitmap.h"
#include "platform/core/Log.h"
#include "platform/display/NullRenderer.h"
#include "platform/display/Renderer.h"
#include "texture/AtlasDescription.h"
#include "utils/TextureManager.h"

namespace moravels::testing {

class NullRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::resetGameStatics();
    renderer = platform::NullRenderer::create(800, 600);
    platform::Renderer::setCurrent(renderer);
    platform::log::setSink([this](platform::log::Level level, const std::string& message) {
      if (level == platform::log::Level::Error) errors.push_back(message);
    });
  }
  void TearDown() override {
    platform::log::setSink({});
    headless::resetGameStatics();
  }

  std::shared_ptr<platform::NullRenderer> renderer;
  std::vector<std::string> errors;
};

// A bitmap filled with one colour (0xAARRGGBB).
inline platform::Bitmap filled(int w, int h, std::uint32_t argb) {
  platform::Bitmap b(w, h);
  b.fillRect(b.rect(), argb);
  return b;
}

inline AtlasXml description(const std::string& text) { return AtlasDescription::parse(text, "test.xml"); }

}  // namespace moravels::testing
