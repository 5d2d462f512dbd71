// The axis-aligned sampler's fast form: nearest pixel in draft quality, the two area passes
// otherwise, templated on the source's bytes per pixel so that the format switch sits
// outside the row loop. Everything per column and per row comes from tables built once per
// call; the only memory a call takes is its own tables and scratch row, so two calls on
// disjoint rows run side by side.
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "Common/CDib/AreaSamplerPasses.h"
#include "Common/CDib/SamplerGeometry.h"
#include "Common/CDib/Samplers.h"

namespace vd {

namespace {

template <int u>
void NearestRows(PixelBuffer& output, const PixelBuffer& source, const AxisGeometry& g, int first, int last) {
  const uint32_t fill = FillPixel(u);
  // Byte offset of each output column's source pixel within a row, or −1 for the fill.
  std::vector<int32_t> offsets(size_t(g.N));
  for (int i = 0; i < g.N; ++i) {
    double xs = g.colX[size_t(i)];
    offsets[size_t(i)] = (xs >= 0 && xs < g.O) ? int32_t(xs) * u : -1;
  }
  for (int r = first; r <= last; ++r) {
    uint8_t* out = output.Row(r);
    const RowWeights& rw = g.rows[size_t(r)];
    if (!rw.usable) {
      FillRow(out, g.N, fill);
      continue;
    }
    // A usable row lies below the top row, so reading four bytes of a 24-bit pixel never
    // leaves the picture's memory.
    const uint8_t* src = source.Row(rw.first);
    for (int i = 0; i < g.N; ++i) {
      int32_t offset = offsets[size_t(i)];
      uint32_t v = fill;
      if (offset >= 0) {
        std::memcpy(&v, src + offset, 4);
        if (u == 3) v |= 0xFF000000u;
      }
      std::memcpy(out + 4 * size_t(i), &v, 4);
    }
  }
}

bool SameRowWeights(const RowWeights& a, const RowWeights& b) {
  return a.first == b.first && a.count == b.count && a.a == b.a && a.b == b.b && a.recip == b.recip;
}

template <int u>
bool AreaRows(PixelBuffer& output, const PixelBuffer& source, const AxisGeometry& g, int first, int last) {
  const uint32_t fill = FillPixel(u);
  std::unique_ptr<uint8_t[]> scratch(new (std::nothrow) uint8_t[ScratchBytes(g.O, u)]);
  if (!scratch) return false;
  FillScratchMargin(scratch.get(), g.O, u);
  HorizontalTable table;
  BuildHorizontalTable(g, table);

  const size_t begin = size_t(g.columnBegin) * u, end = size_t(g.columnEnd) * u;
  const size_t rowBytes = source.RowBytes();
  const RowWeights* done = nullptr;  // the weights the scratch row was last filled with
  for (int r = first; r <= last; ++r) {
    uint8_t* out = output.Row(r);
    const RowWeights& rw = g.rows[size_t(r)];
    if (!rw.usable) {
      FillRow(out, g.N, fill);
      continue;
    }
    if (!done || !SameRowWeights(*done, rw)) {
      AreaVerticalPass(source.Row(rw.first), rowBytes, rw, begin, end, scratch.get());
      done = &rw;
    }
    if (table.fit) AreaHorizontalPass<u>(scratch.get(), table, g.N, out);
    else AreaHorizontalPassExact(scratch.get(), g, out);
  }
  return true;
}

template <int u>
bool SampleRows(PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args) {
  const bool area = args.quality > 50;
  AxisGeometry g;
  BuildAxisGeometry(output, source, args, area, g);
  int first, last;
  PartRows(args.part, g.T, args.rowOffset, first, last);
  if (!area) {
    NearestRows<u>(output, source, g, first, last);
    return true;
  }
  return AreaRows<u>(output, source, g, first, last);
}

}  // namespace

bool SampleAxisAlignedFast(PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args) {
  return source.BytesPerPixel() == 4 ? SampleRows<4>(output, source, args) : SampleRows<3>(output, source, args);
}

}  // namespace vd
