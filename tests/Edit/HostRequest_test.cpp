#include "Vellumdrifter/Edit/HostRequest.h"

#include <gtest/gtest.h>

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
  uint32_t BlockWithShow(int keys, float duration, float firstX = 100) {
    Show s;
    s.duration = int32_t(duration);
    s.pictureCount = 1;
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
  auto q = host.MakeRequest(0, 64, 8, 256, 0, 101, 47);
  HandleEffectRequest(host, 0, q.record);
  EXPECT_EQ(timeScale, 4700);
  EXPECT_EQ(CurrentShow()->duration, 101);
  auto f = host.MakeRequest(0, 64, 8, 256, 0, 101, 60);
  HandleEffectRequest(host, 0, f.record);
  EXPECT_EQ(timeScale, 3000);
  EXPECT_EQ(CurrentShow()->duration, 50);
  auto at48 = host.MakeRequest(0, 64, 8, 256, 0, 101, 48);
  HandleEffectRequest(host, 0, at48.record);
  EXPECT_EQ(timeScale, 2400);
  EXPECT_EQ(CurrentShow()->duration, 50);
}

TEST_F(HostRequestTest, SetupWithoutParametersAllocatesAndAppliesIntoBlock) {
  auto q = host.MakeRequest(0, 64, 8, 256, 0, 100, 30);
  EXPECT_EQ(HandleEffectRequest(host, 1, q.record), 0);
  EXPECT_EQ(g_editorRuns, 1);
  EXPECT_EQ(host.HandlesMade(), 1);
  uint32_t handle = host.ParameterHandle(q);
  ASSERT_NE(handle, 0u);
  const uint8_t* block = host.Block(handle, 4096);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(LoadLE16(block), 0x1234);
  EXPECT_EQ(host.Locks(), host.Unlocks());
}

TEST_F(HostRequestTest, QuitWithoutApplyingWritesNothing) {
  uint32_t handle = BlockWithShow(3, 100);
  std::vector<uint8_t> before(host.Block(handle, 4096), host.Block(handle, 4096) + 4096);
  g_editorCode = 1;
  auto q = host.MakeRequest(handle, 64, 8, 256, 0, 100, 30);
  EXPECT_EQ(HandleEffectRequest(host, 1, q.record), 1);
  EXPECT_EQ(0, std::memcmp(before.data(), host.Block(handle, 4096), 4096));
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
  std::vector<uint8_t> junk(4096, 0x5A);
  uint32_t handle = host.HandleWith(junk, 4096);
  HandleEffectRequest(host, 0, host.MakeRequest(BlockWithShow(2, 50, 900), 64, 8, 256, 0, 50, 30).record);
  HandleEffectRequest(host, 0, host.MakeRequest(handle, 64, 8, 256, 0, 50, 30).record);
  EXPECT_EQ(CurrentShow()->track.keys[0].centerX, 900.0f);
}

TEST_F(HostRequestTest, RowsLandAtRowBytesWhateverItsSign) {
  for (int32_t rowBytes : {64 * 4, 64 * 4 + 12, -(64 * 4 + 4)}) {
    auto q = host.MakeRequest(BlockWithShow(2, 50), 64, 8, rowBytes, 0, 50, 30);
    uint8_t* frame = host.Address(q.frameBlock, q.frameBytes);
    std::memset(frame, 0xCD, q.frameBytes);
    HandleEffectRequest(host, 0, q.record);
    int64_t stride = rowBytes < 0 ? -rowBytes : rowBytes;
    for (int64_t off = 0; off < int64_t(q.frameBytes); ++off) {
      int64_t rowStart = rowBytes < 0 ? (off / stride) : (off / stride);
      int64_t inRow = off % stride;
      bool written = inRow < 64 * 4 && rowStart < 8;
      if (!written) ASSERT_EQ(frame[off], 0xCD) << rowBytes << " at " << off;
    }
    // Row 0 of the frame is at the base address; its alpha bytes were written.
    const uint8_t* first = host.Address(q.destination, 256);
    EXPECT_EQ(first[3], 255);
  }
}

TEST(HostFrameTime, ClipPositionOntoShowInHalfFrames) {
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
  char buf[2048] = {0};
  std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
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
