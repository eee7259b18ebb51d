/*
 * Counts textures as they are constructed and destroyed, and numbers them from 1.
 */
#include "platform/display/GpuTexture.h"

namespace platform {

namespace {
int gLive = 0, gCreated = 0, gReleased = 0;
std::uint64_t gNextId = 0;
}  // namespace

GpuTexture::GpuTexture(int width, int height, bool renderTarget)
    : width_(width), height_(height), renderTarget_(renderTarget), id_(++gNextId) {
  ++gLive, ++gCreated;
}

GpuTexture::~GpuTexture() { --gLive, ++gReleased; }

int GpuTexture::liveCount() { return gLive; }
int GpuTexture::createdCount() { return gCreated; }
int GpuTexture::releasedCount() { return gReleased; }
// The live count and the ids carry on, so textures still held stay counted.
void GpuTexture::resetCounters() { gCreated = gReleased = 0; }

}  // namespace platform
