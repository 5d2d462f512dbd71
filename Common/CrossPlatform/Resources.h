// Bitmap resources of the module (the placeholder picture, button and texture bitmaps).
// In the plug-in they are the DLL's resources; natively the same generated files are
// compiled in.
#pragma once

#include <cstdint>
#include <vector>

namespace vd {

// A resource bitmap read as a device-independent bitmap: rows bottom-up, `stride` bytes each.
struct ResourceBitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int stride = 0;
  std::vector<uint8_t> bits;
};

// False when the module has no bitmap of that id.
bool LoadBitmapResource(int resourceId, ResourceBitmap& out);

}  // namespace vd
