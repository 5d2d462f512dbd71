#include "Common/CDib/Samplers.h"

namespace vd {

bool SampleAxisAligned(PixelBuffer& output, const PixelBuffer& source, const SampleArgs& args) {
  return SampleAxisAlignedReference(output, source, args);
}

}  // namespace vd
