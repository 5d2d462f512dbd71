// Every show record of the fuzz corpus (seeds and the inputs the fuzzer found) read again:
// no crash, no read outside the bytes (the sanitizer build checks), and a record either
// refused whole or read with 1 to 64 keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"

namespace vd {
namespace {

TEST(ShowRecordCorpus, EveryRecordReadsSafely) {
  std::filesystem::path dir = std::filesystem::path(VD_SOURCE_DIR) / "fuzz/corpus/fuzz_show_record";
  int files = 0;
  Show show;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > 14) bytes[14] = 0;  // no picture files named by fuzzed bytes
    ShowRecordContents contents;
    bool parsed = ParseShowRecord(bytes.data(), bytes.size(), contents);
    EXPECT_EQ(ReadShowRecord(show, bytes.data(), bytes.size(), false), parsed ? 1 : 0) << entry.path();
    EXPECT_GE(show.track.keyCount, 1) << entry.path();
    EXPECT_LE(show.track.keyCount, kMaxKeys) << entry.path();
    ++files;
  }
  EXPECT_GE(files, 5);
}

}  // namespace
}  // namespace vd
