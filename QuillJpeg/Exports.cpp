// The library's three entry points over the properties record. They keep nothing between
// calls: every read opens the file named in the record anew, so ijlFree has nothing to free.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/JpegDll/JpegProperties.h"
#include "QuillJpeg/Decoder.h"

namespace {

namespace rec = vd::jpegrecord;

int32_t Field(const uint8_t* record, size_t offset) { return int32_t(vd::LoadLE32(record + offset)); }

// The wide field when set, the 32-bit field otherwise (see JpegProperties.h). A wide
// address that does not fit this process's pointers is no address.
uintptr_t AddressField(const uint8_t* record, size_t narrow, size_t wide) {
  uint64_t address = uint64_t(vd::LoadLE32(record + wide)) | (uint64_t(vd::LoadLE32(record + wide + 4)) << 32);
  if (address == 0) return uintptr_t(vd::LoadLE32(record + narrow));
  if (address > UINTPTR_MAX) return 0;
  return uintptr_t(address);
}

void StoreInfo(uint8_t* record, const quill::PictureInfo& info) {
  vd::StoreLE32(record + rec::kPictureWidth, uint32_t(info.width));
  vd::StoreLE32(record + rec::kPictureHeight, uint32_t(info.height));
  vd::StoreLE32(record + rec::kPictureChannels, uint32_t(info.channels));
}

// The output rows the record describes, or false when they cannot be written as asked.
bool OutputOf(const uint8_t* record, quill::OutputRows& out) {
  uintptr_t first = AddressField(record, rec::kOutputRows, rec::kOutputRowsWide);
  int32_t width = Field(record, rec::kOutputWidth);
  int32_t height = Field(record, rec::kOutputHeight);
  int32_t padding = Field(record, rec::kOutputPadding);
  if (first == 0 || width < 1 || height < 1 || padding < 0) return false;
  if (Field(record, rec::kOutputChannels) != 3 || Field(record, rec::kOutputOrder) != rec::kOrderBgr) return false;
  uint64_t stride = uint64_t(width) * 3 + uint64_t(padding);
  // The last row must end inside this process's address space.
  uint64_t span = stride * uint64_t(height - 1) + uint64_t(width) * 3;
  if (span > uint64_t(UINTPTR_MAX - first)) return false;
  out.first = reinterpret_cast<uint8_t*>(first);
  out.width = width;
  out.height = height;
  out.stride = size_t(stride);
  return true;
}

}  // namespace

extern "C" {

int ijlInit(void* properties) {
  if (!properties) return quill::kBadRecord;
  std::memset(properties, 0, rec::kSize);
  return quill::kOk;
}

int ijlRead(void* properties, int mode) {
  if (!properties) return quill::kBadRecord;
  auto* record = static_cast<uint8_t*>(properties);
  if (mode != rec::kReadParameters && mode != rec::kReadImage) return quill::kBadMode;
  const char* fileName = reinterpret_cast<const char*>(AddressField(record, rec::kFileName, rec::kFileNameWide));
  quill::OutputRows out;
  if (mode == rec::kReadImage && !OutputOf(record, out)) return quill::kBadOutput;
  quill::PictureInfo info;
  quill::Status status = quill::Decode(fileName, mode == rec::kReadImage ? &out : nullptr, info);
  if (info.width > 0) StoreInfo(record, info);
  if (mode == rec::kReadImage) vd::StoreLE32(record + rec::kImageEndedEarly, info.endedEarly ? 1 : 0);
  return status;
}

int ijlFree(void* properties) { return properties ? quill::kOk : quill::kBadRecord; }

}  // extern "C"
