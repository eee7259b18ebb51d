// Packs one generated set of pictures with the game's shelf packer and with
// stb_rect_pack, page after page of at most 2048 px a side, and prints the
// occupancy and time of each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#define STB_RECT_PACK_IMPLEMENTATION
#include "stb_rect_pack.h"

#include "utils/Packing.h"

namespace {

constexpr int kPictures = 400;
constexpr int kMinSide = 8;
constexpr int kMaxSide = 300;
constexpr int kBorder = 2;  // the game's cell is the picture plus 1 px each side
constexpr int kPage = 2048;
constexpr int kRuns = 50;

struct Size {
  int w, h;
};

struct Result {
  int pages = 0;
  double usedArea = 0;  // cells placed
  double pageArea = 0;  // sum of the pages' final sizes
  double seconds = 0;   // per run
};

std::vector<Size> generate(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> side(kMinSide, kMaxSide);
  std::vector<Size> sizes;
  for (int i = 0; i < kPictures; ++i) sizes.push_back({side(rng) + kBorder, side(rng) + kBorder});
  return sizes;
}

Result packShelf(const std::vector<Size>& sizes) {
  Result r;
  moravels::Packing page;
  r.pages = 1;
  for (const auto& s : sizes) {
    if (!page.getPoint(s.w, s.h)) {
      r.pageArea += page.textureWidth() * page.textureHeight();
      page.reset();
      ++r.pages;
      page.getPoint(s.w, s.h);
    }
    r.usedArea += double(s.w) * s.h;
  }
  r.pageArea += page.textureWidth() * page.textureHeight();
  return r;
}

Result packStb(const std::vector<Size>& sizes) {
  Result r;
  std::vector<stbrp_rect> left(sizes.size());
  for (size_t i = 0; i < sizes.size(); ++i) left[i] = {int(i), sizes[i].w, sizes[i].h, 0, 0, 0};
  std::vector<stbrp_node> nodes(kPage);
  while (!left.empty()) {
    stbrp_context ctx;
    stbrp_init_target(&ctx, kPage, kPage, nodes.data(), int(nodes.size()));
    stbrp_pack_rects(&ctx, left.data(), int(left.size()));
    ++r.pages;
    int right = 0, bottom = 0;
    std::vector<stbrp_rect> rest;
    for (const auto& rect : left) {
      if (!rect.was_packed) {
        rest.push_back(rect);
        continue;
      }
      r.usedArea += double(rect.w) * rect.h;
      right = std::max(right, rect.x + rect.w);
      bottom = std::max(bottom, rect.y + rect.h);
    }
    // Measured on the area it used, as the shelf packer's page shrinks to fit.
    r.pageArea += double(right) * bottom;
    left.swap(rest);
  }
  return r;
}

template <typename Pack>
Result timed(Pack pack, const std::vector<Size>& sizes) {
  Result r = pack(sizes);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRuns; ++i) r = pack(sizes);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
  return r;
}

void print(const char* name, const Result& r) {
  std::printf("%-14s pages %d  occupancy %5.1f %%  time %8.3f ms\n", name, r.pages, 100.0 * r.usedArea / r.pageArea,
              r.seconds * 1000.0);
}

}  // namespace

int main() {
  const auto sizes = generate(20240611u);
  std::printf("%d pictures of %d to %d px (+%d px border), pages up to %d px, mean of %d runs\n", kPictures, kMinSide,
              kMaxSide, kBorder, kPage, kRuns);
  print("shelf packer", timed(packShelf, sizes));
  print("stb_rect_pack", timed(packStb, sizes));
  return 0;
}
