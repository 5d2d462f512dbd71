// Renders many frames with the samplers over the geometries of SamplerCases.h, holds the
// fast samplers to their references, and prints a hash of every frame. The plug-in
// build (under Wine) and the native build must print the same line.
//
//   samplercheck [cases]    prints "cases N mismatches M axis H1 rotated H2"; exit 1 on a mismatch
// (every case runs with and without the AVX2 forms, through both samplers; the line starts
// with the vectors the processor allowed)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Common/CDib/AreaSamplerPasses.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/CDib/Samplers.h"
#include "Tools/samplercheck/SamplerCases.h"

namespace {

std::string Hex(uint64_t v) {
  static const char digits[] = "0123456789abcdef";
  std::string s(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) s[size_t(i)] = digits[v & 15];
  return s;
}

uint64_t HashFrame(uint64_t hash, const vd::PixelBuffer& b) {
  return vdcheck::HashBytes(hash, b.Pixels(), b.RowBytes() * size_t(b.Height()));
}

}  // namespace

int main(int argc, char** argv) {
  const int cases = argc > 1 ? std::atoi(argv[1]) : 3000;
  static vd::PixelBuffer* sources[vdcheck::kSourceShapeCount];
  for (int s = 0; s < vdcheck::kSourceShapeCount; ++s) {
    sources[s] = new vd::PixelBuffer(16, 16, 8);
    if (!vdcheck::FillSource(*sources[s], vdcheck::kSourceShapes[s], uint64_t(s) + 101)) {
      std::fputs("cannot make the source pictures\n", stderr);
      return 2;
    }
  }
  vdcheck::CaseRandom rnd(7);
  uint64_t axisHash = 14695981039346656037ull, rotatedHash = axisHash;
  int mismatches = 0;
  vd::PixelBuffer fast(16, 16, 8), reference(16, 16, 8);
  for (int n = 0; n < cases; ++n) {
    vdcheck::SamplerCase c = vdcheck::MakeCase(rnd);
    vd::PixelBuffer& src = *sources[c.shape];
    if (!fast.Create(c.width, c.height, 32) || !reference.Create(c.width, c.height, 32)) return 2;
    size_t bytes = fast.RowBytes() * size_t(c.height);
    std::memset(fast.Pixels(), 0x5A, bytes);
    std::memset(reference.Pixels(), 0x5A, bytes);
    src.useRotation = false;
    bool referenceDone = vd::SampleAxisAlignedReference(reference, src, c.args);
    // The SSE2 form alone, then with the AVX2 passes where the processor has them.
    for (bool wide : {false, true}) {
      vd::AllowWideVectors(wide);
      std::memset(fast.Pixels(), 0x5A, bytes);
      bool fastDone = vd::SampleAxisAligned(fast, src, c.args);
      if (fastDone != referenceDone || std::memcmp(fast.Pixels(), reference.Pixels(), bytes) != 0) {
        if (++mismatches <= 5) std::fprintf(stderr, "mismatch in case %d (%s)\n", n, wide ? "wide" : "sse2");
      }
    }
    axisHash = HashFrame(axisHash, fast);
    // The rotating sampler's vector rows, SSE2 and AVX2, against its scalar form.
    src.useRotation = true;
    std::memset(reference.Pixels(), 0x5A, bytes);
    referenceDone = vd::SampleRotatedReference(reference, src, c.args);
    for (bool wide : {false, true}) {
      vd::AllowWideVectors(wide);
      std::memset(fast.Pixels(), 0x5A, bytes);
      bool fastDone = vd::SampleAxisAligned(fast, src, c.args);
      if (fastDone != referenceDone || std::memcmp(fast.Pixels(), reference.Pixels(), bytes) != 0) {
        if (++mismatches <= 5) std::fprintf(stderr, "rotated mismatch in case %d (%s)\n", n, wide ? "wide" : "sse2");
      }
    }
    rotatedHash = HashFrame(rotatedHash, fast);
    src.useRotation = false;
  }
  std::string line = std::string(vd::WideVectorsInUse() ? "avx2: " : "sse2: ") + "cases " + std::to_string(cases) +
                     " mismatches " + std::to_string(mismatches) + " axis " + Hex(axisHash) + " rotated " +
                     Hex(rotatedHash) + "\n";
  std::fputs(line.c_str(), stdout);
  return mismatches == 0 ? 0 : 1;
}
