#include <cstdint>
#include <cstring>
#include <vector>

#include "Common/CrossPlatform/Platform.h"
#include "Common/JpegDll/JpegAvailable.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"

// Show records as the host's parameter block or a show file hands them over. The picture
// path is cleared so that the fuzzer exercises the record and not whatever files its bytes
// happen to name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The show probes the JPEG library, which the fuzz build instruments too: a reference
  // held here keeps it (and its coverage counters) mapped.
  static void* jpeg = vd::OpenLibrary(vd::kJpegLibraryFile);
  static vd::Show* show = new vd::Show();
  (void)jpeg;
  std::vector<uint8_t> bytes(data, data + size);
  if (bytes.size() > 14) bytes[14] = 0;
  vd::ShowRecordContents contents;
  vd::ParseShowRecord(bytes.data(), bytes.size(), contents);
  vd::ReadShowRecord(*show, bytes.data(), bytes.size(), false);
  std::vector<uint8_t> out(8192);
  vd::WriteShowRecord(*show, out.data(), out.size());
  return 0;
}
