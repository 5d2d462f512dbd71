#include "Common/CDib/PictureStream.h"
#include "Common/CDib/PixelBuffer.h"

// Picture files arrive with the readers; until then every load reports a damaged file so
// that callers keep the picture they have.
namespace vd {

int PixelBuffer::LoadFile(const FileSpec& file, const FileSpec* alternativeFolder, bool reportErrors) { return 0; }
int PixelBuffer::ReadStream(PictureStream& stream) { return kPictureDamaged; }
bool PixelBuffer::SaveFile(const FileSpec& file, int format) { return false; }
bool PixelBuffer::WriteStream(PictureStream& stream, int format) { return false; }

}  // namespace vd
