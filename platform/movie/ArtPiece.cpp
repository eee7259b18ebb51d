/*
 * Composites transformed pictures onto a bitmap, and loads or drops those pictures on demand.
 * Drawing first tries a whole-pixel copy; otherwise it walks the target pixels the picture covers,
 * maps each centre back into the picture, samples there, applies the colour transform and blends.
 * A clip reads a pending picture through its readPicture callback when the piece is asked for, and
 * releasing it marks it pending again. drawInto loads nothing and draws nothing without a picture,
 * so fetch the piece through the clip first.
 */
#include "platform/movie/ArtPiece.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {

// Premultiplied RGBA of a source pixel; outside the picture is transparent.
std::array<float, 4> premultipliedAt(const Bitmap& picture, int x, int y) {
  if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) return {0, 0, 0, 0};
  const std::uint8_t* p = picture.data() + (std::size_t(y) * std::size_t(picture.width()) + std::size_t(x)) * 4;
  // Weighting colour by alpha keeps the hidden colour of transparent pixels out of the mix in
  // sample().
  const float a = p[3] / 255.0f;
  return {p[0] * a, p[1] * a, p[2] * a, float(p[3])};
}

// Bilinear sample at a point in pixel units (pixel centres at +0.5).
std::array<float, 4> sample(const Bitmap& picture, float u, float v) {
  // Moves pixel centres onto whole numbers: u = 3.75 becomes 3.25, so x0 is 3 and fx is 0.25,
  // giving column 3 a weight of 0.75 and column 4 a weight of 0.25.
  u -= 0.5f;
  v -= 0.5f;
  const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
  const float fx = u - float(x0), fy = v - float(y0);
  std::array<float, 4> out{};
  const std::array<std::array<float, 4>, 4> corners = {
      premultipliedAt(picture, x0, y0), premultipliedAt(picture, x0 + 1, y0), premultipliedAt(picture, x0, y0 + 1),
      premultipliedAt(picture, x0 + 1, y0 + 1)};
  const std::array<float, 4> weights = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 4; ++c)
      out[std::size_t(c)] += corners[std::size_t(k)][std::size_t(c)] * weights[std::size_t(k)];
  return out;
}

float clampByte(float value) { return std::clamp(value, 0.0f, 255.0f); }

}  // namespace

std::optional<Point> ArtPiece::plainOffset(const Matrix& matrix) const {
  const Matrix m = transform.concat(matrix);
  if (m.a != 1 || m.d != 1 || m.b != 0 || m.c != 0 || colorTransform != ColorTransform{}) return std::nullopt;
  // An offset of 12 passes but 12.5 does not, since a half-pixel shift has to mix neighbouring
  // pixels.
  if (m.tx != std::floor(m.tx) || m.ty != std::floor(m.ty)) return std::nullopt;
  return Point{m.tx, m.ty};
}

void ArtPiece::drawInto(Bitmap& target, const Matrix& matrix) const {
  if (!picture || picture->width() == 0 || picture->height() == 0 || target.width() == 0) return;
  const Matrix toTarget = transform.concat(matrix);
  const float det = toTarget.a * toTarget.d - toTarget.b * toTarget.c;
  // A matrix that flattens the picture has no inverse to map target pixels back with.
  if (det == 0 || !std::isfinite(det)) return;
  if (auto at = plainOffset(matrix)) {
    target.copyPixels(*picture, picture->rect(), *at, true);
    return;
  }
  const Matrix toPicture = toTarget.inverted();

  const Rectangle covered = toTarget.transformRect(picture->rect()).intersection(target.rect());
  if (covered.isEmpty()) return;
  // Rounds outward so that partly covered edge pixels are visited: a span from 2.3 to 5.1 gives
  // columns 2 to 5.
  const int left = int(std::floor(covered.x)), top = int(std::floor(covered.y));
  const int right = std::min(target.width(), int(std::ceil(covered.right())));
  const int bottom = std::min(target.height(), int(std::ceil(covered.bottom())));
  const ColorTransform& ct = colorTransform;

  for (int y = std::max(0, top); y < bottom; ++y) {
    for (int x = std::max(0, left); x < right; ++x) {
      const Point at = toPicture.transformPoint({float(x) + 0.5f, float(y) + 0.5f});
      std::array<float, 4> s = sample(*picture, at.x, at.y);
      // Also keeps the divisions below away from a zero alpha.
      if (s[3] <= 0) continue;
      // Back to straight colour for the colour transform.
      float r = s[0] * 255.0f / s[3], g = s[1] * 255.0f / s[3], b = s[2] * 255.0f / s[3];
      r = clampByte(r * ct.redMultiplier + ct.redOffset);
      g = clampByte(g * ct.greenMultiplier + ct.greenOffset);
      b = clampByte(b * ct.blueMultiplier + ct.blueOffset);
      const float a = clampByte(s[3] * ct.alphaMultiplier + ct.alphaOffset) / 255.0f;
      if (a <= 0) continue;

      std::uint8_t* d = target.data() + (std::size_t(y) * std::size_t(target.width()) + std::size_t(x)) * 4;
      const float da = d[3] / 255.0f;
      // With a = 0.5 over an opaque pixel, outA is 1, and a channel of 200 over 100 becomes 200 *
      // 0.5 + 100 * 0.5 = 150.
      const float outA = a + da * (1 - a);
      auto over = [&](float src, std::uint8_t dst) {
        return std::uint8_t(std::lround(clampByte((src * a + dst * da * (1 - a)) / outA)));
      };
      d[0] = over(r, d[0]);
      d[1] = over(g, d[1]);
      d[2] = over(b, d[2]);
      d[3] = std::uint8_t(std::lround(clampByte(outA * 255.0f)));
    }
  }
}

const ArtPiece& ArtClip::piece(std::size_t group, std::size_t index) const {
  const ArtPiece& found = groups.at(group).pieces.at(index);
  if (found.picturePending && readPicture) {
    // Clips are made writable and shared as const: only a pending picture changes, once.
    auto& writable = const_cast<ArtPiece&>(found);
    readPicture(writable);
    // Cleared only after the read returns, so a read that throws is tried again on the next call.
    writable.picturePending = false;
  }
  return found;
}

void ArtClip::releasePictures() const {
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (std::size_t i = 0; i < groups[g].pieces.size(); ++i) releasePicture(g, i);
}

void ArtClip::releasePicture(std::size_t group, std::size_t index) const {
  const ArtPiece& piece = groups.at(group).pieces.at(index);
  // Without a reader the picture could not be decoded again, so it stays.
  if (!readPicture || !piece.isArt || !piece.picture) return;
  // As in piece(): only the picture of a clip shared as const changes.
  auto& writable = const_cast<ArtPiece&>(piece);
  // Gives up this piece's share only; a bitmap also held elsewhere lives on.
  writable.picture.reset();
  writable.picturePending = true;
}

const ArtGroup& ArtClip::group(std::size_t index) const {
  const ArtGroup& found = groups.at(index);
  for (std::size_t i = 0; i < found.pieces.size(); ++i) piece(index, i);
  return found;
}

}  // namespace platform
