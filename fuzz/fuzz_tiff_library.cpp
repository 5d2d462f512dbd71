// The libtiff path alone, so that every input reaches it, not only those the built-in reader
// refuses.
#include "Common/CDib/Readers.h"
#include "FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return vdfuzz::RunReader(vd::ReadTiffLibrary, data, size);
}
