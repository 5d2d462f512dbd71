/*
 * Copies a bitmap resource's pixel rows, size and stride out of a temporary GDI image into the
 * caller's record, which then needs no GDI handle.
 */
#include "Common/CrossPlatform/Resources.h"

#include <windows.h>

#include <cstring>

#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/win32/ScopedGdi.h"

namespace vd {

bool LoadBitmapResource(int resourceId, ResourceBitmap& out) {
  ScopedGdiObject<HANDLE> image(LoadImageA(static_cast<HINSTANCE>(ModuleHandle()), MAKEINTRESOURCEA(resourceId),
                                            IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!image) return false;
  BITMAP bm{};
  // Pixels are reachable through bmBits only in a DIB section; on any failed check out stays
  // untouched.
  bool ok = GetObjectA(image.Get(), sizeof bm, &bm) == sizeof bm && bm.bmBits && bm.bmWidth > 0 && bm.bmHeight > 0 &&
            bm.bmWidthBytes > 0;
  if (ok) {
    out.width = int(bm.bmWidth);
    out.height = int(bm.bmHeight);
    out.bitsPerPixel = int(bm.bmBitsPixel);
    out.stride = int(bm.bmWidthBytes);
    // A DIB section's rows lie bottom-up, as the description promises.
    const auto* bits = static_cast<const uint8_t*>(bm.bmBits);
    // Copied now because the image is deleted on return; stride 32 and height 4 copy 128 bytes.
    out.bits.assign(bits, bits + size_t(out.stride) * size_t(out.height));
  }
  return ok;
}

}  // namespace vd
