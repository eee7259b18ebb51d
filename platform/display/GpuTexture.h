#pragma once

#include <cstdint>

namespace platform {

// One texture held by a render back end. The back end's subclass frees the
// native object in its destructor; every GpuTexture is counted so tests can
// check that each is released exactly once.
class GpuTexture {
 public:
  GpuTexture(int width, int height, bool renderTarget);
  virtual ~GpuTexture();
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool isRenderTarget() const { return renderTarget_; }
  // Unique over the run; 0 is never used.
  std::uint64_t id() const { return id_; }

  // Counts over every back end since start (or the last resetCounters).
  static int liveCount();
  static int createdCount();
  static int releasedCount();
  static void resetCounters();

 private:
  int width_, height_;
  bool renderTarget_;
  std::uint64_t id_;
};

}  // namespace platform
