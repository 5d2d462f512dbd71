// Every input of the settings-and-render fuzz corpus (seeds and what the fuzzer found)
// rendered again: no crash, no write outside a buffer (the sanitizer build checks), and the
// values the renderer takes from the settings always in their range.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "Common/CrossPlatform/SettingsStore.h"
#include "Vellumdrifter/Doc/Show.h"
#include "fuzz/SettingsRender.h"

namespace vd {
namespace {

TEST(SettingsRenderCorpus, EverySettingsFileRendersSafely) {
  std::filesystem::path dir = std::filesystem::path(VD_SOURCE_DIR) / "fuzz/corpus/fuzz_settings_render";
  SetApplicationName("Vellumdrifter");
  int files = 0;
  {
    const vdfuzz::SettingsRender render;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      render.Run(bytes.data(), bytes.size());
      EXPECT_GE(multiProcOffset, 0) << entry.path();
      EXPECT_LE(multiProcOffset, 1) << entry.path();
      EXPECT_GE(timeScale, kMinTimeScale) << entry.path();
      EXPECT_LE(timeScale, kMaxTimeScale) << entry.path();
      ++files;
    }
  }
  EXPECT_GE(files, 8);
  Settings().SetTextFromBytes("", 0);
  multiProcess = false;
  multiProcOffset = 0;
}

}  // namespace
}  // namespace vd
