#include "Vellumdrifter/Edit/HostRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "TestSupport.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"
#include "Vellumdrifter/Edit/MemoryHost.h"

namespace vd {
namespace {

int g_editorRuns = 0;
int g_editorCode = 0;
float g_editorRoll = 0;
int RunEditorStandIn(Show& show) {
  show.track.keys[show.track.keyCount - 1].roll = g_editorRoll;
  ++g_editorRuns;
  show.track.keys[0].centerX = 321.0f;  // the user moved the camera
  return g_editorCode;
}

class HostRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LibraryDetach();
    SetSystemDirectoryOverride(vdtest::ScratchDir());
    std::remove((vdtest::ScratchDir() + "/Vellumdrifter.ini").c_str());
    SetEditorSession(RunEditorStandIn);
    g_editorRuns = 0;
    g_editorCode = 0;
    g_editorRoll = 0;
  }
  void TearDown() override {
    LibraryDetach();
    SetEditorSession(nullptr);
  }

  // A show record in a 4096-byte parameter block.
  uint32_t BlockWithShow(int keys, float duration, float firstX = 100, const std::string& picture = "") {
    Show s;
    s.duration = int32_t(duration);
    s.pictureCount = 1;
    s.track.file.SetPath(picture.c_str());
    s.track.keyCount = keys;
    for (int i = 0; i < keys; ++i) {
      s.track.keys[i] = KeyFrame();
      s.track.keys[i].centerX = firstX + 10 * i;
      s.track.keys[i].centerY = 4;
      s.track.keys[i].width = 6;
      s.track.keys[i].time = i * 10;
    }
    std::vector<uint8_t> bytes(4096, 0);
    WriteShowRecord(s, bytes.data(), bytes.size());
    return host.HandleWith(bytes, 4096);
  }

  MemoryHost host;
};

TEST_F(HostRequestTest, NarrowDestinationDrawsNothingAndStartsNothing) {
  // The arguments are parameter handle, width, height, bytes per row, position in the clip, clip
  // length and frame rate. A width of 39 is one below the smallest that is accepted; 40 is the
  // first that creates a show.
  auto q = host.MakeRequest(0, 39, 10, 39 * 4, 0, 10, 30);
  std::vector<uint8_t> before(host.Address(q.frameBlock, q.frameBytes), host.Address(q.frameBlock, q.frameBytes) + q.frameBytes);
  EXPECT_EQ(HandleEffectRequest(host, 2, q.record), 0);
  EXPECT_EQ(CurrentShow(), nullptr);
  EXPECT_EQ(0, std::memcmp(before.data(), host.Address(q.frameBlock, q.frameBytes), q.frameBytes));
  auto wide = host.MakeRequest(0, 40, 10, 40 * 4, 0, 10, 30);
  EXPECT_EQ(HandleEffectRequest(host, 2, wide.record), 0);
  EXPECT_NE(CurrentShow(), nullptr);
}

TEST_F(HostRequestTest, FrameRateSetsScaleDurationAndFields) {
  struct Case {
    int16_t rate;
    int32_t timeScale, duration;
  } const cases[] = {
      {47, 4700, 101},  // frames: the clip's 101
      {60, 3000, 50},   // fields: half as many frames, at half the rate
      {48, 2400, 50},
  };
  for (const Case& c : cases) {
    auto q = host.MakeRequest(0, 64, 8, 256, 0, 101, c.rate);
    HandleEffectRequest(host, 0, q.record);
    EXPECT_EQ(timeScale, c.timeScale) << c.rate;
    ASSERT_NE(CurrentShow(), nullptr);
    EXPECT_EQ(CurrentShow()->duration, c.duration) << c.rate;
  }
}

TEST_F(HostRequestTest, SetupWithoutParametersAllocatesAndAppliesIntoBlock) {
  // Handle 0 means that the clip has no parameters yet, so the library must ask the host for a
  // block and put its handle into the request.
  auto q = host.MakeRequest(0, 64, 8, 256, 0, 100, 30);
  EXPECT_EQ(HandleEffectRequest(host, 1, q.record), 0);
  EXPECT_EQ(g_editorRuns, 1);
  EXPECT_EQ(host.HandlesMade(), 1);
  uint32_t handle = host.ParameterHandle(q);
  ASSERT_NE(handle, 0u);
  const uint8_t* block = host.Block(handle, 4096);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(LoadLE16(block), 0x1234);
  // Each lock on host memory must be matched by an unlock, also when the block is new.
  EXPECT_EQ(host.Locks(), host.Unlocks());
}

TEST_F(HostRequestTest, QuitWithoutApplyingWritesNothing) {
  uint32_t handle = BlockWithShow(3, 100);
  std::vector<uint8_t> before(host.Block(handle, 4096), host.Block(handle, 4096) + 4096);
  g_editorCode = 1;
  auto q = host.MakeRequest(handle, 64, 8, 256, 0, 100, 30);
  EXPECT_EQ(HandleEffectRequest(host, 1, q.record), 1);
  EXPECT_EQ(0, std::memcmp(before.data(), host.Block(handle, 4096), 4096));
  // The clip's frames come from its record again, not from the camera the user moved; a
  // clip that held no show goes on rendering a new one.
  HandleEffectRequest(host, 0, host.MakeRequest(handle, 64, 8, 256, 0, 100, 30).record);
  EXPECT_EQ(CurrentShow()->track.keys[0].centerX, 100.0f);
  auto fresh = host.MakeRequest(0, 64, 8, 256, 0, 100, 30);
  EXPECT_EQ(HandleEffectRequest(host, 1, fresh.record), 1);
  HandleEffectRequest(host, 0, host.MakeRequest(host.ParameterHandle(fresh), 64, 8, 256, 0, 100, 30).record);
  EXPECT_EQ(CurrentShow()->track.keys[0].centerX, 200.0f);
  // The editor window itself, whose loop ends without a quit message here, applies nothing.
  SetEditorSession(nullptr);
  EXPECT_EQ(HandleEffectRequest(host, 0x10001, q.record), 1);
  EXPECT_EQ(0, std::memcmp(before.data(), host.Block(handle, 4096), 4096));
}

TEST_F(HostRequestTest, SecondSetupStartsFromItsOwnClip) {
  uint32_t a = BlockWithShow(3, 100, 1000);
  uint32_t b = BlockWithShow(2, 100, 2000);
  g_editorCode = 1;
  HandleEffectRequest(host, 1, host.MakeRequest(a, 64, 8, 256, 0, 100, 30).record);
  // The check runs inside the editor, because what matters is the show that the user is given.
  // Left over from clip a it would have three keys and a first centre of 321.
  SetEditorSession([](Show& s) {
    EXPECT_EQ(s.track.keyCount, 2);
    EXPECT_EQ(s.track.keys[0].centerX, 2000.0f);
    return 1;
  });
  HandleEffectRequest(host, 1, host.MakeRequest(b, 64, 8, 256, 0, 100, 30).record);
}

TEST_F(HostRequestTest, UnchangedBlockIsNotReadAgain) {
  uint32_t handle = BlockWithShow(3, 100, 500);
  auto q = host.MakeRequest(handle, 64, 8, 256, 10, 100, 30);
  HandleEffectRequest(host, 0, q.record);
  Show* show = CurrentShow();
  ASSERT_EQ(show->track.keys[0].centerX, 500.0f);
  show->track.keys[0].centerX = 7;  // only a new read would undo this
  HandleEffectRequest(host, 0, q.record);
  EXPECT_EQ(show->track.keys[0].centerX, 7.0f);
  // The same tag with another stored duration: read again, and once only, though the
  // stored duration is still not the clip's.
  uint8_t* stored = host.Block(handle, 4096) + 8 + 266 + 44;
  StoreLE32(stored, FloatToBits(130.0f));
  HandleEffectRequest(host, 0, q.record);
  EXPECT_EQ(show->track.keys[0].centerX, 500.0f);
  show->track.keys[0].centerX = 7;
  HandleEffectRequest(host, 0, q.record);
  EXPECT_EQ(show->track.keys[0].centerX, 7.0f);
  StoreLE32(stored, FloatToBits(100.0f));
  HandleEffectRequest(host, 0, q.record);
  EXPECT_EQ(show->track.keys[0].centerX, 7.0f);  // stored and clip durations agree again
  // Another clip length: the stored duration differs and the block is read again.
  HandleEffectRequest(host, 0, host.MakeRequest(handle, 64, 8, 256, 10, 120, 30).record);
  EXPECT_EQ(show->track.keys[0].centerX, 500.0f);
  // A new change tag: read again.
  show->track.keys[0].centerX = 7;
  uint8_t* block = host.Block(handle, 4096);
  StoreLE16(block + 2, uint16_t(LoadLE16(block + 2) ^ 1));
  HandleEffectRequest(host, 0, host.MakeRequest(handle, 64, 8, 256, 10, 120, 30).record);
  EXPECT_EQ(show->track.keys[0].centerX, 500.0f);
}

TEST_F(HostRequestTest, InvalidBlockKeepsCurrentShow) {
  // Two bytes of 0x5A do not make 0x1234 in either byte order, so the block is refused.
  std::vector<uint8_t> junk(4096, 0x5A);
  uint32_t handle = host.HandleWith(junk, 4096);
  HandleEffectRequest(host, 0, host.MakeRequest(BlockWithShow(2, 50, 900), 64, 8, 256, 0, 50, 30).record);
  HandleEffectRequest(host, 0, host.MakeRequest(handle, 64, 8, 256, 0, 50, 30).record);
  EXPECT_EQ(CurrentShow()->track.keys[0].centerX, 900.0f);
}

// A 128 x 16 BMP whose rows darken from top to bottom, so that every frame row differs.
std::string RowGradientPicture() {
  std::string b = "BM";
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
  };
  for (uint32_t v : {54u + 128 * 3 * 16, 0u, 54u, 40u, 128u, 16u}) u32(v);
  b += std::string("\x01\x00\x18\x00", 4);  // one plane, 24 bits
  for (uint32_t v : {0u, 0u, 2835u, 2835u, 0u, 0u}) u32(v);
  for (int row = 0; row < 16; ++row) b += std::string(128 * 3, char(row * 16));  // bottom row first
  return vdtest::WriteScratchFile("rows.bmp", b);
}

TEST_F(HostRequestTest, RowsLandAtRowBytesWhateverItsSign) {
  // Row i of the frame goes to the base address + i × rowBytes, upwards in memory when rowBytes
  // is negative; nothing between or around the rows is touched.
  const uint32_t block = BlockWithShow(2, 50, 100, RowGradientPicture());
  auto reference = host.MakeRequest(block, 64, 8, 64 * 4, 0, 50, 30);
  HandleEffectRequest(host, 0, reference.record);
  const uint8_t* rows = host.Address(reference.frameBlock, reference.frameBytes);
  const std::vector<uint8_t> frame(rows, rows + 64 * 4 * 8);
  EXPECT_EQ(frame[3], 255);  // the alpha bytes are written
  ASSERT_NE(0, std::memcmp(frame.data(), frame.data() + 7 * 64 * 4, 64 * 4)) << "rows to tell apart";
  for (int32_t rowBytes : {64 * 4 + 12, -(64 * 4 + 4)}) {
    auto q = host.MakeRequest(block, 64, 8, rowBytes, 0, 50, 30);
    uint8_t* memory = host.Address(q.frameBlock, q.frameBytes);
    std::memset(memory, 0xCD, q.frameBytes);
    HandleEffectRequest(host, 0, q.record);
    std::vector<bool> written(q.frameBytes, false);
    for (int i = 0; i < 8; ++i) {
      const int64_t at = int64_t(q.destination - q.frameBlock) + int64_t(i) * rowBytes;
      ASSERT_GE(at, 0);
      EXPECT_EQ(0, std::memcmp(memory + at, frame.data() + i * 64 * 4, 64 * 4)) << rowBytes << " row " << i;
      std::fill(written.begin() + at, written.begin() + at + 64 * 4, true);
    }
    for (size_t off = 0; off < q.frameBytes; ++off)
      if (!written[off]) ASSERT_EQ(memory[off], 0xCD) << rowBytes << " at " << off;
  }
}

TEST(HostFrameTime, ClipPositionOntoShowInHalfFrames) {
  // The result is part / total of the show's length in half frames, so 1 of 3 over 100 frames is
  // 66.7 and gives 67. For -5 of 10 the exact value is -100, and -99 is what adding a half and
  // cutting toward zero gives. A total of 0 gives 0 and is not divided by.
  struct Case { int32_t part, total; float d; int32_t t2; } cases[] = {
      {0, 250, 100, 0}, {100, 100, 100, 200}, {1, 3, 100, 67}, {7, 0, 100, 0}, {-5, 10, 100, -99}, {2, 7, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(HostFrameTime(c.part, c.total, c.d), c.t2) << c.part << "/" << c.total;
}

TEST_F(HostRequestTest, SettingsWrittenAtUnload) {
  auto q = host.MakeRequest(0, 64, 8, 256, 0, 10, 30);
  HandleEffectRequest(host, 0, q.record);
  Settings().SetInt("EaseType", 3);
  LibraryDetach();
  FILE* f = std::fopen((vdtest::ScratchDir() + "/Vellumdrifter.ini").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // Zero-filled and read one byte short of its size, so the text ends in a zero for the string
  // comparison.
  char buf[2048] = {0};
  std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  // Only the setting that was changed is in the file; options still at their defaults are not
  // written out.
  EXPECT_STREQ(buf, "[Vellumdrifter]\r\nEaseType=3\r\n");
}

}  // namespace
TEST_F(HostRequestTest, AppliedShowRendersWithTheSamplerItsAnglesCall) {
  // A roll typed in by the user (not dragged) still makes the host's next frames rolled, and
  // angles taken back to 0 make them straight again, as a fresh reading of the record would.
  uint32_t block = BlockWithShow(2, 100);
  auto request = host.MakeRequest(block, 64, 48, 256, 0, 100, 30);
  g_editorRoll = 5;
  ASSERT_EQ(HandleEffectRequest(host, 1, request.record), 0);
  ASSERT_NE(CurrentShow(), nullptr);
  EXPECT_TRUE(CurrentShow()->preparedPicture.useRotation);
  g_editorRoll = 0;
  ASSERT_EQ(HandleEffectRequest(host, 1, request.record), 0);
  EXPECT_FALSE(CurrentShow()->preparedPicture.useRotation);
}

}  // namespace vd
