// Picture files into pixel buffers: opening the file (retrying in the user's alternative
// image folder), choosing the reader by the file's first bytes, the messages for files that
// cannot be read, and the placeholder picture when the show asks for silence. Also the
// Targa writer used for still frames.
#include "Common/CDib/PictureLoading.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "Common/CDib/PictureStream.h"
#include "Common/CDib/Readers.h"
#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/Dialogs.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/Resources.h"

namespace vd {

namespace {

constexpr size_t kSignatureBytes = 14;

PictureReader g_jpegReader = nullptr;

int ReadJpegPicture(PixelBuffer& buffer, PictureStream& stream) {
  return g_jpegReader ? g_jpegReader(buffer, stream) : kPictureDamaged;
}

// The Targa header as the writer fills it: no identification field, no colour map.
constexpr size_t kTargaHeaderBytes = 18;
constexpr size_t kTargaImageTypeAt = 2;
constexpr size_t kTargaWidthAt = 12;
constexpr size_t kTargaHeightAt = 14;
constexpr size_t kTargaDepthAt = 16;
constexpr size_t kTargaDescriptorAt = 17;
constexpr uint8_t kTargaTrueColour = 2;  // uncompressed

std::string_view PathOf(const FileSpec& file) {
  return std::string_view(file.path, strnlen(file.path, FileSpec::kPathSize));
}

// The file of the same name in the alternative folder, whose path already ends in its
// separator or not. False when the combined path would not fit: a cut name would be another file.
bool AlternativeFile(const FileSpec& folder, const FileSpec& file, FileSpec& out) {
  char name[FileSpec::kPathSize];
  std::memcpy(name, file.path, sizeof name);
  name[sizeof name - 1] = 0;
  FileNameOf(name);
  std::string_view dir = PathOf(folder);
  size_t nameLength = std::strlen(name);
  // A folder typed without its final separator still names the folder.
  char last = dir.empty() ? 0 : dir.back();
  bool separate = last != '/' && last != '\\' && last != ':';
  if (dir.size() + (separate ? 1 : 0) + nameLength > FileSpec::kPathSize - 1) return false;
  out = folder;
  std::memset(out.path, 0, FileSpec::kPathSize);
  std::memcpy(out.path, dir.data(), dir.size());
  size_t at = dir.size();
  if (separate) out.path[at++] = PathSeparator();
  std::memcpy(out.path + at, name, nameLength);
  return true;
}

int LoadPlaceholder(PixelBuffer& buffer) {
  return LoadResourceBitmap(buffer, kPlaceholderBitmap) ? kLoadedPlaceholder : kLoadFailed;
}

void ReportReadFailure(int code) {
  char text[80];
  switch (code) {
    case kPictureUnsupportedCompression: ShowMessage("Can't read compressed images"); break;
    case kPictureTooFewBits: ShowMessage("Images must have 256 colors or more"); break;
    case kPictureTooLarge:
      std::snprintf(text, sizeof text, "Images must be smaller than %d pixels", PixelBuffer::kMaxSize);
      ShowMessage(text);
      break;
    case kPictureNoMemory: ShowMessage("Not enough memory to load image"); break;
    default: ShowMessage("Can't read image file", code); break;
  }
}

}  // namespace

PictureReader SetJpegReader(PictureReader reader) {
  PictureReader previous = g_jpegReader;
  g_jpegReader = reader;
  return previous;
}

int PixelBuffer::LoadFile(const FileSpec& file, const FileSpec* alternativeFolder, bool reportErrors) {
  if (!HasHeader()) return kLoadFailed;
  PictureStream stream;
  bool opened = stream.Open(file, PictureStream::kRead);
  FileSpec retry;
  if (!opened && alternativeFolder && alternativeFolder->HasPath() &&
      AlternativeFile(*alternativeFolder, file, retry)) {
    opened = stream.Open(retry, PictureStream::kRead);
  }
  if (!opened) {
    if (!reportErrors) return LoadPlaceholder(*this);
    ShowMessage("Can't open graphics file");
    return kLoadFailed;
  }
  int code = ReadStream(stream);
  stream.Close();
  if (code == kPictureOk) return kLoadedPicture;
  if (!reportErrors) return LoadPlaceholder(*this);
  ReportReadFailure(code);
  return kLoadFailed;
}

int PixelBuffer::ReadStream(PictureStream& stream) {
  // A file shorter than the signature only matches what its bytes actually hold.
  uint8_t signature[kSignatureBytes] = {};
  long got = stream.Read(signature, long(kSignatureBytes));
  size_t have = got > 0 ? size_t(got) : 0;
  auto holds = [&](size_t at, std::string_view text) {
    return have >= at + text.size() && std::memcmp(signature + at, text.data(), text.size()) == 0;
  };
  std::string_view path = PathOf(stream.File());
  bool jpegName = path.find(".jp") != std::string_view::npos || path.find(".JP") != std::string_view::npos;

  if (holds(0, "8BPS") || holds(0, "SPB8")) return ReadPhotoshop(*this, stream);
  if (holds(0, "II") || holds(0, "MM")) {
    // What the built-in reader reads stays with it, pixel for pixel; libtiff takes the rest.
    const int code = ReadTiff(*this, stream);
    return code == kPictureUnsupportedCompression ? ReadTiffLibrary(*this, stream) : code;
  }
  if (holds(0, "BM") || holds(0, "MB")) return ReadBmp(*this, stream);
  if (IsPngSignature(signature, have)) return ReadPng(*this, stream);
  if (holds(6, "JFIF") || jpegName) return ReadJpegPicture(*this, stream);
  return ReadTarga(*this, stream);
}

bool PixelBuffer::SaveFile(const FileSpec& file, int format) {
  if (!HasHeader()) return false;
  std::string_view path = PathOf(file);
  if (path.find(".TGA") != std::string_view::npos || path.find(".tga") != std::string_view::npos)
    format = kFormatTarga;
  PictureStream stream;
  if (!stream.Open(file, PictureStream::kWrite)) {
    ShowMessage("Error opening graphics file");
    return false;
  }
  bool written = WriteStream(stream, format);
  stream.Close();
  // A full disk must not pass for a saved still.
  if (!written) {
    ShowMessage("Error writing graphics file");
    return false;
  }
  return true;
}

bool PixelBuffer::WriteStream(PictureStream& stream, int format) {
  if (format != kFormatTarga) return true;
  if (!HasHeader()) return false;
  const int bits = BitCount();
  uint8_t header[kTargaHeaderBytes] = {};
  header[kTargaImageTypeAt] = kTargaTrueColour;
  StoreLE16(header + kTargaWidthAt, uint16_t(Width()));
  StoreLE16(header + kTargaHeightAt, uint16_t(Height()));
  header[kTargaDepthAt] = uint8_t(bits);
  header[kTargaDescriptorAt] = uint8_t(bits % 8 + std::max(bits - 24, 0));  // alpha bits
  bool ok = stream.Write(header, long(sizeof header)) == long(sizeof header);
  // Targa's bottom-left origin is the buffer's own row order; rows go out without padding.
  const long rowLength = long(Width()) * (bits / 8);
  for (int i = 0; ok && i < Height(); ++i) ok = stream.Write(Row(i), rowLength) == rowLength;
  return ok;
}

bool LoadResourceBitmap(PixelBuffer& buffer, int resourceId) {
  ResourceBitmap bitmap;
  if (!LoadBitmapResource(resourceId, bitmap)) return false;
  if (!buffer.Create(bitmap.width, bitmap.height, 24)) return false;
  const int width = bitmap.width;
  const size_t stride = bitmap.stride > 0 ? size_t(bitmap.stride) : 0;
  // Whole bytes of bits only: the last width mod 8 pixels of a row stay black.
  const size_t wholeBytes = std::min(size_t(width) / 8, stride);
  for (int i = 0; i < bitmap.height; ++i) {
    uint8_t* row = buffer.Row(i);
    std::memset(row, 0, size_t(width) * 3);
    const size_t start = size_t(i) * stride;
    if (start >= bitmap.bits.size()) continue;
    const size_t count = std::min(wholeBytes, bitmap.bits.size() - start);
    for (size_t b = 0; b < count; ++b) {
      const uint8_t byte = bitmap.bits[start + b];
      for (int bit = 0; bit < 8; ++bit) {
        if (byte & (0x80 >> bit)) std::memset(row + (b * 8 + size_t(bit)) * 3, 255, 3);
      }
    }
  }
  return true;
}

}  // namespace vd
