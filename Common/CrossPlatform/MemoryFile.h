// A read-only stdio stream over bytes in memory, so that code written against files (the
// picture readers) can be driven from a buffer: the fuzz targets and the tests.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace vd {

// Returns a stream positioned at the first byte, or null. Close it with fclose. Natively the
// stream reads the caller's bytes in place, so they must outlive it; the Windows backend
// copies them into a temporary file.
FILE* OpenMemoryFile(const void* data, size_t size);

// Opens a file for reading ("rb") only when it is a regular file: a FIFO or a device given as
// a picture would block the reader for ever. Null otherwise, or when it cannot be opened.
FILE* OpenRegularFileForReading(const char* path);
// Opens a file for writing from its start ("wb"), made when missing, only when it is or
// becomes a regular file: a FIFO nobody reads would block the writer for ever. Null otherwise.
FILE* OpenRegularFileForWriting(const char* path);

// The name under which a file that a show names is opened here. Natively, a path on Wine's
// drive Z: (the Unix root, "Z:\home\me\harbour.jpg"), as the editor under Wine writes it,
// that does not exist as written stands for the Unix path after the drive; any other path,
// and every path on Windows, is its own name.
std::string LocalPath(const char* path);

}  // namespace vd
