#include "Common/JpegDll/JpegReader.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Common/CDib/ReaderSupport.h"
#include "Common/CDib/Readers.h"
#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/MemoryFile.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/JpegDll/JpegAvailable.h"
#include "Common/JpegDll/JpegProperties.h"

namespace vd {

namespace {

namespace rec = jpegrecord;

// The library's entry points, C calling convention.
using JpegInitEntry = int (*)(void* properties);
using JpegReadEntry = int (*)(void* properties, int mode);
using JpegFreeEntry = int (*)(void* properties);

// The loaded library; null whenever no picture is being read.
void* g_jpegLibrary = nullptr;

// Entry must match the exported function's real signature, since the cast checks nothing.
template <class Entry>
Entry LookUp(const char* name) {
  return reinterpret_cast<Entry>(LibrarySymbol(g_jpegLibrary, name));
}

void Unload() {
  CloseLibrary(g_jpegLibrary);
  g_jpegLibrary = nullptr;
}

// The free entry lives inside the library, so it has to run before the unload.
void Release(std::vector<uint8_t>& record) {
  if (auto freeEntry = LookUp<JpegFreeEntry>("ijlFree")) freeEntry(record.data());
  Unload();
}

// ijlRead, looked up anew on every call; a missing entry unloads the library and fails.
bool CallRead(std::vector<uint8_t>& record, int mode) {
  auto readEntry = LookUp<JpegReadEntry>("ijlRead");
  if (!readEntry) {
    Unload();
    return false;
  }
  // The library reports success as 0.
  return readEntry(record.data(), mode) == 0;
}

// The address 0x12345678 goes into both fields. 0x100000010 doesn't fit in 32 bits, so the narrow
// field gets 0 and the wide one gets 0x10 followed by 1.
void StoreAddress(std::vector<uint8_t>& record, size_t narrow, size_t wide, const void* address) {
  uint64_t value = uint64_t(reinterpret_cast<uintptr_t>(address));
  StoreLE32(record.data() + narrow, value <= UINT32_MAX ? uint32_t(value) : 0);
  StoreLE32(record.data() + wide, uint32_t(value));
  StoreLE32(record.data() + wide + 4, uint32_t(value >> 32));
}

int32_t Field(const std::vector<uint8_t>& record, size_t offset) { return int32_t(LoadLE32(record.data() + offset)); }
void SetField(std::vector<uint8_t>& record, size_t offset, int32_t value) {
  StoreLE32(record.data() + offset, uint32_t(value));
}

}  // namespace

int ReadJpeg(PixelBuffer& buffer, PictureStream& stream) {
  if (!JpegAvailable()) return kPictureDamaged;
  std::vector<uint8_t> record(rec::kSize, 0);

  g_jpegLibrary = OpenLibrary(JpegLibraryFile());
  auto initEntry = LookUp<JpegInitEntry>("ijlInit");
  if (!initEntry) Unload();
  if (!initEntry || initEntry(record.data()) != 0) {
    Release(record);
    return kPictureUnsupportedCompression;
  }

  // The library opens the file itself, by the name it has here; the record keeps the address.
  const std::string fileName = LocalPath(stream.File().path);
  StoreAddress(record, rec::kFileName, rec::kFileNameWide, fileName.c_str());
  if (!CallRead(record, rec::kReadParameters)) {
    Release(record);
    return kPictureDamaged;
  }
  const int32_t width = Field(record, rec::kPictureWidth);
  const int32_t height = Field(record, rec::kPictureHeight);
  const int32_t channels = Field(record, rec::kPictureChannels);
  if (width > PixelBuffer::kMaxSize || height > PixelBuffer::kMaxSize) {
    Release(record);
    return kPictureTooLarge;
  }
  if (!buffer.Create(width, height, 24)) {
    Release(record);
    return kPictureNoMemory;
  }

  StoreAddress(record, rec::kOutputRows, rec::kOutputRowsWide, buffer.Row(0));
  SetField(record, rec::kOutputWidth, width);
  SetField(record, rec::kOutputHeight, height);
  SetField(record, rec::kOutputPadding, int32_t(buffer.RowBytes()) - 3 * width);
  SetField(record, rec::kOutputChannels, 3);
  SetField(record, rec::kOutputOrder, rec::kOrderBgr);
  SetField(record, rec::kFileColor, channels == 1 ? rec::kFileGrey : rec::kFileYCbCr);
  // A file that fails half-way keeps the rows decoded so far; the rest stay as Create left them.
  // Either way, or when the file ends early, the picture is cut short.
  if (!CallRead(record, rec::kReadImage) || Field(record, rec::kImageEndedEarly) != 0) buffer.cutShort = true;

  Release(record);
  // The library writes the picture's top row into buffer row 0.
  FlipRows(buffer);
  return kPictureOk;
}

void InstallJpegReader() { SetJpegReader(ReadJpeg); }

}  // namespace vd
