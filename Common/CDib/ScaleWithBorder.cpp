/*
 * Resolves the source depth and then the target depth to one template instance, so the pixel loop
 * makes no depth decisions. Each pixel passes through a Colour: Fetch widens it from the source,
 * Store packs it for the target, and border pixels enter as the matte at the same point. Rows are
 * built in a scratch row and handed over whole. When there is nothing to scale, convert or frame,
 * the buffer is copied instead.
 */
#include "Common/CDib/ScaleWithBorder.h"

#include <vector>

#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/Utilities/Numbers.h"

namespace vd {

namespace {

// Channels stand in the byte order of 24- and 32-bit pixels. Only a 32-bit source supplies an
// alpha; otherwise it is 0.
struct Colour {
  uint8_t blue, green, red, alpha;
};

// Source pixels by depth. 16-bit words are widened as (w × 8, w ÷ 4, w ÷ 128) mod 256, the
// working picture's long-standing reading of 5-5-5 pixels.
template <int Bits>
Colour Fetch(const uint8_t* row, int x, const uint8_t* table) {
  if constexpr (Bits == 8) {
    const uint8_t* e = table + size_t(row[x]) * 4;
    return {e[0], e[1], e[2], 0};
  } else if constexpr (Bits == 16) {
    unsigned w = LoadLE16(row + size_t(x) * 2);
    // The low three bits of green and red carry bits of the neighbouring channel: 0x7FFF gives
    // 248, 255, 255. Store's division by 8 drops them, so 5-5-5 values survive a 16-to-16-bit
    // pass.
    return {uint8_t(w * 8), uint8_t(w / 4), uint8_t(w / 128), 0};
  } else if constexpr (Bits == 24) {
    const uint8_t* p = row + size_t(x) * 3;
    return {p[0], p[1], p[2], 0};
  } else {
    const uint8_t* p = row + size_t(x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
}

template <int Bits>
void Store(uint8_t* row, int x, Colour c) {
  if constexpr (Bits == 16) {
    StoreLE16(row + size_t(x) * 2, uint16_t(c.blue / 8 + (c.green / 8) * 32 + (c.red / 8) * 1024));
  } else if constexpr (Bits == 24) {
    uint8_t* p = row + size_t(x) * 3;
    p[0] = c.blue; p[1] = c.green; p[2] = c.red;
  } else {
    uint8_t* p = row + size_t(x) * 4;
    p[0] = c.blue; p[1] = c.green; p[2] = c.red; p[3] = c.alpha;
  }
}

// Nearest-pixel scale of the source into the inside of the target, one source row read and
// one target row written per target row. The columns' source indexes depend only on the
// geometry, so they are worked out once.
template <int SourceBits, int TargetBits>
void ScaleRows(const PixelBuffer& source, PixelBuffer& target, Colour matte, int border) {
  const int tw = target.Width(), th = target.Height();
  const int sw = source.Width(), sh = source.Height();
  const int innerW = tw - 2 * border, innerH = th - 2 * border;
  // A border that uses up the whole width or height leaves no inside pixels; the zero scale just
  // avoids the division.
  const double hScale = innerW > 0 ? double(sw) / double(innerW) : 0.0;
  const double vScale = innerH > 0 ? double(sh) / double(innerH) : 0.0;
  auto clamp = [](int32_t v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; };

  std::vector<int> column(size_t(tw), -1);  // -1: border
  // With 100 source columns, an inner width of 50 and a border of 5, target column 5 reads source
  // column 0 and column 54 reads 98.
  for (int j = border; j < tw - border; ++j) column[size_t(j)] = clamp(TruncToInt32(hScale * (j - border)), sw - 1);

  // Reused for every row without clearing, since each pass stores all tw pixels; any bytes after
  // the last pixel stay zero.
  std::vector<uint8_t> out(target.RowBytes(), 0);
  const uint8_t* table = source.ColorTable();
  for (int i = 0; i < th; ++i) {
    const bool inside = i >= border && i < th - border;
    const uint8_t* in = inside ? source.Row(clamp(TruncToInt32(vScale * (i - border)), sh - 1)) : nullptr;
    for (int j = 0; j < tw; ++j) {
      const int x = column[size_t(j)];
      // The inside test must come first, because in is null on border rows.
      Store<TargetBits>(out.data(), j, inside && x >= 0 ? Fetch<SourceBits>(in, x, table) : matte);
    }
    target.PutRow(i, out.data());
  }
}

template <int SourceBits>
bool ScaleFrom(const PixelBuffer& source, PixelBuffer& target, Colour matte, int border) {
  switch (target.BitCount()) {
    case 16: ScaleRows<SourceBits, 16>(source, target, matte, border); return true;
    case 24: ScaleRows<SourceBits, 24>(source, target, matte, border); return true;
    case 32: ScaleRows<SourceBits, 32>(source, target, matte, border); return true;
    default: return false;  // an 8-bit target cannot hold the colours
  }
}

}  // namespace

bool ScaleWithBorder(const PixelBuffer& source, PixelBuffer* target, int32_t colour, int border) {
  if (!target || !source.HasHeader() || !target->HasHeader()) return false;
  if (border < 0) border = 0;
  // This is the only path on which an 8-bit target can succeed, as ScaleFrom refuses that depth.
  if (border == 0 && source.BitCount() == target->BitCount() && source.Width() == target->Width() &&
      source.Height() == target->Height())
    return source.CopyTo(target, false);

  // The colour has red lowest, the reverse of Colour's order: 0x204060 gives blue 0x20, green
  // 0x40, red 0x60.
  const Colour matte{uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), 0};
  switch (source.BitCount()) {
    case 8: return ScaleFrom<8>(source, *target, matte, border);
    case 16: return ScaleFrom<16>(source, *target, matte, border);
    case 24: return ScaleFrom<24>(source, *target, matte, border);
    case 32: return ScaleFrom<32>(source, *target, matte, border);
    default: return false;
  }
}

}  // namespace vd
