/*
 * Checks that both buffers have headers and suitable depths, then passes the call to the rotating
 * or the fast axis-aligned sampler by the source's useRotation flag.
 */
#include "Common/CDib/Samplers.h"

#include "Common/CDib/AreaSamplerPasses.h"

namespace vd {

bool SampleAxisAligned(PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args) {
  if (!source.HasHeader() || !output.HasHeader()) return false;
  if (output.BitCount() != 32 || (source.BitCount() != 24 && source.BitCount() != 32)) return false;
  if (source.useRotation) return SampleRotated(output, source, args);
  return SampleAxisAlignedFast(output, source, args);
}

}  // namespace vd
