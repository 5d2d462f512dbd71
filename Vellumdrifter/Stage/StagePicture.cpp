#include "Vellumdrifter/Stage/StagePicture.h"

#include <cstdio>
#include <cstring>

#include "Common/CDib/Samplers.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vd {

namespace {
// Sample points per side for telling one prepared picture from another of the same size;
// the first and last rows and columns are among them, so a new border shows too.
constexpr int kProbeSide = 64;
constexpr int kFullQuality = 100;
// The sampler never reads a picture's last column and top row and gives its fill colour
// where its taps reach them: at most the last two columns and top two rows of the copy.
constexpr int kFilledEdge = 2;

// Those edges take the nearest column and row that the sampler filled from the picture.
void RepeatInnerEdges(PixelBuffer& copy) {
  const int w = copy.Width(), h = copy.Height(), inner = w - 1 - kFilledEdge;
  for (int y = 0; y < h; ++y) {
    uint8_t* row = copy.Row(y);
    for (int x = inner + 1; x < w; ++x) std::memcpy(row + 4 * x, row + 4 * inner, 4);
  }
  const int innerRow = h - 1 - kFilledEdge;
  for (int y = innerRow + 1; y < h; ++y) std::memcpy(copy.Row(y), copy.Row(innerRow), copy.RowBytes());
}

uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value;
  return hash * 0x100000001B3ull;
}
}  // namespace

std::string StagePictureCopy::Fingerprint(const Show& show, const PixelBuffer& picture, int width,
                                          int height) const {
  // What the preparation was made from, and a probe of the prepared pixels themselves.
  uint64_t hash = 0xCBF29CE484222325ull;
  const int pw = picture.Width(), ph = picture.Height(), bytes = picture.BytesPerPixel();
  for (int j = 0; j < kProbeSide; ++j) {
    const uint8_t* row = picture.Row(int(int64_t(j) * (ph - 1) / (kProbeSide - 1)));
    for (int i = 0; i < kProbeSide && row; ++i) {
      const uint8_t* p = row + size_t(int64_t(i) * (pw - 1) / (kProbeSide - 1)) * size_t(bytes);
      uint32_t v = 0;
      std::memcpy(&v, p, size_t(bytes < 4 ? bytes : 4));
      hash = Mix(hash, v);
    }
  }
  char head[256];
  std::snprintf(head, sizeof head, "%p %d %d %d %d %d|%d %d %d %d %d %d|%016llx|",
                static_cast<const void*>(picture.Pixels()), pw, ph, picture.BitCount(), width, height,
                int(show.borderSize), int(show.matteColor), int(show.preBlur), int(show.contrastBrightness),
                int(show.videoColors), int(show.lastLoadResult), static_cast<unsigned long long>(hash));
  return std::string(head) + std::string(show.track.file.path, strnlen(show.track.file.path, sizeof show.track.file.path));
}

PixelBuffer& StagePictureCopy::For(const Show& show, PixelBuffer& picture, int width, int height) {
  madeCopy_ = false;
  const int bits = picture.BitCount();
  if (width > PixelBuffer::kMaxSize || height > PixelBuffer::kMaxSize) return picture;
  if (width >= picture.Width() || height >= picture.Height() || width <= kFilledEdge || height <= kFilledEdge)
    return picture;
  if (bits != 24 && bits != 32) return picture;

  std::string fingerprint = Fingerprint(show, picture, width, height);
  if (copy_ && fingerprint == fingerprint_) return *copy_;

  Forget();
  auto copy = std::make_unique<PixelBuffer>(width, height, 32);
  if (copy->Width() != width || copy->Height() != height) return picture;
  SampleArgs args;
  args.w = float(picture.Width());
  args.h = float(picture.Height());
  args.quality = kFullQuality;
  // The stage shows the picture upright whatever the camera does: the axis-aligned sampler,
  // even when rolled moves have switched the picture to the rotating one.
  const bool rotation = picture.useRotation;
  picture.useRotation = false;
  const bool sampled = SampleAxisAligned(*copy, picture, args);
  picture.useRotation = rotation;
  if (!sampled) return picture;
  RepeatInnerEdges(*copy);
  copy_ = std::move(copy);
  fingerprint_ = std::move(fingerprint);
  madeCopy_ = true;
  return *copy_;
}

void StagePictureCopy::Forget() {
  copy_.reset();
  fingerprint_.clear();
}

}  // namespace vd
