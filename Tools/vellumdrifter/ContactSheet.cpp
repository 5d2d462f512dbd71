/*
 * Builds one BGRA image in memory: a grid of thumbnails on a dark grey ground, each with a line of
 * text beneath. The constructor fixes the layout and picks a frame for each cell. Add then fills
 * the cells of the frame it is given, in whatever order frames come, since a cell's place follows
 * from its index in frames_. A cell whose frame is never added stays blank.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "Common/CrossPlatform/native/Glyphs.h"

namespace vdtool {

namespace {
constexpr uint8_t kBackground = 40, kInk = 230;
}

ContactSheet::ContactSheet(int frameWidth, int frameHeight, int first, int count)
    : frameWidth_(frameWidth), frameHeight_(frameHeight) {
  thumbHeight_ = std::max(1, kThumbWidth * frameHeight / frameWidth);
  width_ = kColumns * (kThumbWidth + kGutter) + kGutter;
  height_ = kRows * (thumbHeight_ + kLabelHeight + kGutter) + kGutter;
  pixels_.assign(size_t(width_) * size_t(height_) * 4, kBackground);
  for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
  // The last cell lands on the last frame: with first 0 and count 100 the picks run 0, 9, 18 up to
  // 99. A count below 12 repeats frames (5 gives 0, 0, 0, 1, 1, 1 and so on), so Add goes on after
  // a match.
  for (int k = 0; k < kColumns * kRows; ++k) frames_.push_back(first + int(int64_t(k) * (count - 1) / 11));
}

bool ContactSheet::Wants(int frame) const { return std::find(frames_.begin(), frames_.end(), frame) != frames_.end(); }

void ContactSheet::Add(int frame, const uint8_t* frameBgra, const std::string& label) {
  for (size_t k = 0; k < frames_.size(); ++k) {
    if (frames_[k] != frame) continue;
    int left = kGutter + int(k % kColumns) * (kThumbWidth + kGutter);
    int top = kGutter + int(k / kColumns) * (thumbHeight_ + kLabelHeight + kGutter);
    for (int y = 0; y < thumbHeight_; ++y)
      for (int x = 0; x < kThumbWidth; ++x) {
        // Box average of the frame pixels under the thumbnail pixel.
        int x0 = x * frameWidth_ / kThumbWidth, x1 = std::max(x0 + 1, (x + 1) * frameWidth_ / kThumbWidth);
        // For a frame smaller than its thumbnail both bounds can be equal; the + 1 keeps n above
        // zero for the division.
        int y0 = y * frameHeight_ / thumbHeight_, y1 = std::max(y0 + 1, (y + 1) * frameHeight_ / thumbHeight_);
        unsigned sum[3] = {0, 0, 0}, n = 0;
        for (int yy = y0; yy < y1; ++yy)
          for (int xx = x0; xx < x1; ++xx, ++n)
            for (int c = 0; c < 3; ++c) sum[c] += frameBgra[(size_t(yy) * frameWidth_ + xx) * 4 + c];
        uint8_t* d = &pixels_[(size_t(top + y) * width_ + left + x) * 4];
        for (int c = 0; c < 3; ++c) d[c] = uint8_t(sum[c] / n);
      }
    DrawText(left, top + thumbHeight_ + 3, label);
  }
}

void ContactSheet::DrawText(int x, int y, const std::string& text) {
  using vd::headless::kGlyphHeight;
  using vd::headless::kGlyphWidth;
  for (unsigned char c : text) {
    const uint8_t* rows = vd::headless::GlyphRows(c);
    for (int r = 0; r < kGlyphHeight; ++r)
      for (int b = 0; b < kGlyphWidth; ++b) {
        // Bit 4 is the leftmost column of a glyph row.
        if (!(rows[r] & (0x10 >> b))) continue;
        int px = x + b, py = y + r;
        if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
        uint8_t* d = &pixels_[(size_t(py) * width_ + px) * 4];
        d[0] = d[1] = d[2] = kInk;
      }
    x += kGlyphWidth + 1;
  }
}

}  // namespace vdtool
