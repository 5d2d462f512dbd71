// A show saved by the editor renders, through the command-line tool, exactly as the host
// renders it after the editor applied the same show to the clip.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CDib/PictureFiles.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Vellumdrifter/Doc/Editing.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Edit/HostRequest.h"
#include "Vellumdrifter/Edit/MemoryHost.h"
#include "Vellumdrifter/Main/EditorWindow.h"
#include "Vellumdrifter/Main/FileCommands.h"

namespace {

// The host requests and the tool's command line both take their size and frame count from here or
// from the saved show, and must agree for the bytes to match.
constexpr int kWidth = 64, kHeight = 48, kFrames = 12;

// The session function is handed only the show, so the paths reach it through these globals, which
// must be set before the setup request.
std::string g_picture, g_showFile;

// The user's editing: a picture through the open dialog, two more keys, the show saved
// through the save dialog, then "Apply Moves and Close".
int EditAndSave(vd::Show& show) {
  vd::EditorWindow editor(show);
  // Answers are used in order: the first serves the open dialog, the second the save dialog.
  vd::headless::FileAnswers() = {{true, g_picture}, {true, g_showFile}};
  vd::LoadPictureCommand(editor);
  for (int32_t t : {5, 11}) {
    // The key is stored at the current time, so the seek comes before the camera is written. At
    // time 5 the camera gets centre 25 and width 25, and at 11, the last frame, centre 31 and
    // width 19.
    vd::Seek(show, t, false);
    vd::KeyFrame& camera = vd::WorkingCamera();
    camera.centerX = 20.0f + float(t);
    camera.centerY = 18.0f;
    camera.width = 30.0f - float(t);
    vd::SetKeyAtCurrentTime(show);
  }
  vd::SaveShowCommand(editor);
  return 0;
}

TEST(ShowFileRender, TheToolRendersASavedShowAsTheHostRendersTheAppliedOne) {
  std::string dir = vdtest::ScratchDir();
  vd::LibraryDetach();
  // The settings go to the scratch folder, and the tool gets the same folder through --settings,
  // so both sides work from the same settings file.
  vd::SetSystemDirectoryOverride(dir);
  vd::headless::ResetStandardDialogs();
  std::string pixels;
  // Two channels rise with x and y, up to 252 and 235, and the third is a checkerboard of 8-pixel
  // squares, so a shifted or scaled view changes the bytes.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels += std::string{char(x * 4), char(y * 5), char((x / 8 + y / 8) % 2 * 200)};
  g_picture = vdtest::WritePicture("render-pic.tga", vdtest::TargaFile(kWidth, kHeight, 24, pixels)).path;
  g_showFile = dir + "/render-show.vdx";

  vd::MemoryHost host;
  vd::SetEditorSession(EditAndSave);
  // The zero handle means the clip has no parameters yet. The setup request runs the editing
  // session, and the block it leaves is passed to every render request below.
  auto setup = host.MakeRequest(0, kWidth, kHeight, kWidth * 4, 0, kFrames, 30);
  ASSERT_EQ(vd::HandleEffectRequest(host, 1, setup.record), 0);
  vd::SetEditorSession(nullptr);
  uint32_t block = host.ParameterHandle(setup);
  ASSERT_NE(block, 0u);

  std::string command = std::string(VD_BINARY_DIR) + "/Tools/vellumdrifter/vellumdrifter render " + g_showFile +
                        " -o - --rate 30 --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
                        " --settings " + dir + " 2>/dev/null";
  FILE* tool = popen(command.c_str(), "r");
  ASSERT_NE(tool, nullptr);
  std::vector<uint8_t> rendered;
  uint8_t chunk[4096];
  // The pipe is read to its end before pclose, so the tool can finish writing and exit with 0.
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, tool)) > 0;) rendered.insert(rendered.end(), chunk, chunk + n);
  ASSERT_EQ(pclose(tool), 0);
  const size_t frameBytes = size_t(kWidth) * kHeight * 4;
  ASSERT_EQ(rendered.size(), frameBytes * kFrames);
  // If the camera stood still, every frame would be alike and the comparison below could not
  // notice frames in the wrong order.
  ASSERT_NE(0, std::memcmp(rendered.data(), rendered.data() + (kFrames - 1) * frameBytes, frameBytes));  // it moves

  for (int part = 0; part < kFrames; ++part) {
    auto q = host.MakeRequest(block, kWidth, kHeight, kWidth * 4, part, kFrames, 30);
    ASSERT_EQ(vd::HandleEffectRequest(host, 2, q.record), 0);
    const uint8_t* hostFrame = host.Address(q.destination, frameBytes);
    ASSERT_NE(hostFrame, nullptr);
    // The host's rows run bottom-up; the tool writes the top row first.
    const uint8_t* toolFrame = rendered.data() + part * frameBytes;
    for (int y = 0; y < kHeight; ++y) {
      ASSERT_EQ(0, std::memcmp(hostFrame + y * kWidth * 4, toolFrame + (kHeight - 1 - y) * kWidth * 4, kWidth * 4))
          << "frame " << part << " row " << y;
    }
  }
  vd::LibraryDetach();
  vd::SetSystemDirectoryOverride("");
  vd::headless::ResetStandardDialogs();
  std::remove(g_picture.c_str());
  std::remove(g_showFile.c_str());
  std::remove((dir + "/Vellumdrifter.ini").c_str());
}

}  // namespace
