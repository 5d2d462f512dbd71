#include "Vellumdrifter/Main/EditorWindow.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "Common/CrossPlatform/Resources.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Common/CrossPlatform/native/HeadlessMenus.h"
#include "Main/EditorFixture.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Main/CommandTable.h"
#include "Vellumdrifter/Main/Keys.h"
#include "Vellumdrifter/Main/StatusPanel.h"
#include "Vellumdrifter/Stage/StagePane.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vdtest {
namespace {

constexpr uint32_t kKeyDown = vd::msg::kKeyDown, kChar = vd::msg::kChar;

TEST(EditorKeys, OneTableOfMessageAndCodeToCommand) {
  struct Case {
    uint32_t message;
    int code;
    int32_t command;
  } cases[] = {
      // Ctrl shortcuts arrive as control characters; the same numbers as key-downs act too.
      {kChar, 26, 9004}, {kChar, 25, 9005}, {kChar, 24, 9001}, {kChar, 22, 9002}, {kChar, 3, 9000},
      {kChar, 5, 1010}, {kChar, 14, 2005}, {kChar, 15, 2004}, {kChar, 19, vd::action::kQuickSave},
      {kKeyDown, 19, vd::action::kQuickSave},  // Pause counts as "s"
      {kKeyDown, 22, 9002},
      // Ctrl+Q and Ctrl+T on character messages only: the Ctrl key itself (17) does nothing.
      {kChar, 17, 2001}, {kKeyDown, 17, 0}, {kChar, 20, 1037}, {kKeyDown, 20, 0},
      // Comma and full stop act without Ctrl; the full-stop character is Delete.
      {kKeyDown, 188, 1044}, {kChar, 188, 1044}, {kKeyDown, 190, 1045}, {kChar, '.', 9003},
      {kChar, 1, 0}, {kChar, 11, 0}, {kKeyDown, 192, 0}, {kKeyDown, 16, 0},
      // F1 is help on its key-down only; a character "p" (112) plays.
      {kKeyDown, 112, 1020}, {kChar, 'p', vd::action::kPlayForward},
      {kKeyDown, 46, 9003}, {kKeyDown, 8, 9003}, {kChar, 8, 9003},
      {kKeyDown, 'P', vd::action::kPlayForward}, {kChar, ' ', vd::action::kPlayForward},
      {kKeyDown, 'R', vd::action::kPlayBackward}, {kKeyDown, 114, vd::action::kPlayBackward},
      {kChar, 'r', vd::action::kPlayBackward}, {kChar, '0', vd::action::kPlayFromStart},
      {kKeyDown, 106, vd::action::kPlayBackward}, {kChar, 'j', vd::action::kPlayBackward},
      {kKeyDown, 'J', vd::action::kPlayBackward}, {kKeyDown, 107, vd::action::kStopPlaying},
      {kChar, 'K', vd::action::kStopPlaying}, {kChar, 'k', vd::action::kStopPlaying},
      {kKeyDown, 108, vd::action::kPlayForward}, {kChar, 'l', vd::action::kPlayForward},
      {kChar, '+', vd::action::kStepForward}, {kKeyDown, 45, vd::action::kStepBack}, {kChar, '-', vd::action::kStepBack},
      {kKeyDown, 36, vd::action::kSeekStart}, {kChar, '$', vd::action::kSeekStart},
      {kKeyDown, 35, vd::action::kSeekEnd}, {kChar, '#', vd::action::kSeekEnd},
      {kKeyDown, 13, vd::action::kSetKey}, {kChar, 13, 0},
      {kKeyDown, 100, vd::action::kTimingTest}, {kChar, 'd', vd::action::kTimingTest},
      {kKeyDown, 123, vd::action::kPicturePath}, {kChar, '{', vd::action::kPicturePath},
      {kChar, 9, vd::action::kNextKey}, {kKeyDown, 9, 0},
      {kChar, 'c', 0}, {kChar, 'q', 0}, {kKeyDown, 'Q', 0}, {vd::msg::kKeyUp, 8, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vd::KeyCommand(c.message, c.code), c.command)
        << (c.message == kKeyDown ? "key-down " : "character ") << c.code;
}

TEST(ZoomPresets, BandsAndTheirBoundaries) {
  const int B = 480;
  struct Case {
    int y;
    float scale;
  } cases[] = {
      {B - 82, 0.37f}, {B - 81, 1.0f}, {B - 73, 1.0f}, {B - 72, 0.37f}, {B - 71, 0.5f}, {B - 62, 0.37f},
      {B - 61, 0.25f}, {B - 52, 0.37f}, {B - 51, 0.1f}, {B - 43, 0.1f}, {B - 42, 0.37f},
  };
  for (const Case& c : cases) EXPECT_EQ(vd::ZoomPresetScale(c.y, B, 0.37f), c.scale) << "y = B - " << B - c.y;
}

using EditorWindowTest = EditorTest;

TEST_F(EditorWindowTest, OpensTitledMaximisedWithTheLinkRegistered) {
  EXPECT_EQ(vd::CurrentEditorWindow(), nullptr);
  Open();
  vd::headless::WindowInfo info;
  ASSERT_TRUE(vd::headless::GetWindowInfo(Window(), info));
  EXPECT_EQ(info.title, "Vellumdrifter");
  EXPECT_TRUE(info.visible);
  EXPECT_TRUE(info.maximised);
  EXPECT_EQ(info.style, vd::FrameStyle(vd::frame::kMainFrame));
  EXPECT_EQ(vd::CurrentEditorWindow(), editor.get());
  vd::EditorLink* link = vd::RegisteredEditorLink();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->MainWindow(), editor.get());
  // Every pane answer comes through the pane's slot: "none" for a pane without a window.
  vd::StagePane* stage = vd::WindowSlot<vd::StagePane>::Live();
  vd::TimelinePane* timeline = vd::WindowSlot<vd::TimelinePane>::Live();
  vd::ViewerPane* viewer = vd::WindowSlot<vd::ViewerPane>::Live();
  EXPECT_EQ(link->StageCamera(), stage ? &stage->camera : nullptr);
  EXPECT_EQ(link->StageWindow(), stage);
  EXPECT_EQ(link->TimelineWindow(), timeline);
  EXPECT_EQ(link->ViewerWindow(), viewer);
  EXPECT_EQ(vd::TimelineFramesPer60(), timeline ? timeline->framesPer60 : vd::kNoTimeline);
  for (vd::WindowBase* pane : {static_cast<vd::WindowBase*>(stage), static_cast<vd::WindowBase*>(timeline),
                               static_cast<vd::WindowBase*>(viewer)})
    if (pane) EXPECT_EQ(pane->Parent(), editor.get());
  // The text prompt opens over the editor while it exists, and over nothing once it is gone.
  vd::headless::ResetStandardDialogs();
  char typed[vd::kPromptTextSize] = "";
  const vd::WindowHandle window = Window();
  ASSERT_NE(window, nullptr);
  vd::PromptText(typed, "Timecode", "Type Timecode", "");
  Close();
  vd::PromptText(typed, "Timecode", "Type Timecode", "");
  ASSERT_EQ(vd::headless::PromptLog().size(), 2u);
  EXPECT_EQ(vd::headless::PromptLog()[0].owner, window);
  EXPECT_EQ(vd::headless::PromptLog()[1].owner, nullptr);
  vd::headless::ResetStandardDialogs();
  EXPECT_EQ(vd::CurrentEditorWindow(), nullptr);
  EXPECT_EQ(vd::RegisteredEditorLink(), nullptr);
}

TEST_F(EditorWindowTest, TitleShowsTheShowFileNameWithoutFolderOrExtension) {
  Open();
  struct Case {
    const char* path;
    const char* title;
  } cases[] = {
      {"C:\\shows\\holiday.v2.vdx", "Vellumdrifter - holiday"},
      {"D:harbour.vdx", "Vellumdrifter - harbour"},
      {"plain", "Vellumdrifter - plain"},
      {nullptr, "Vellumdrifter"},
      {"", "Vellumdrifter"},
  };
  for (const Case& c : cases) {
    editor->ShowFileInTitle(c.path);
    vd::headless::WindowInfo info;
    vd::headless::GetWindowInfo(Window(), info);
    EXPECT_EQ(info.title, c.title);
  }
}

TEST_F(EditorWindowTest, QuitCodes) {
  struct Case {
    const char* how;
    int code;
  } cases[] = {{"apply", 0}, {"quit", 1}, {"close box", 0}, {"ctrl+q", 0}, {"apply button", 0}};
  for (const Case& c : cases) {
    Open();
    std::string how = c.how;
    if (how == "apply") vd::headless::ClickMenuItem(Window(), "File", "Apply Moves and Close\tCtrl+Q");
    if (how == "quit") vd::headless::ClickMenuItem(Window(), "File", "Quit - DON'T Apply changes");
    if (how == "close box") vd::headless::PostEvent(Window(), vd::msg::kClose);
    if (how == "ctrl+q") Char(17);
    if (how == "apply button") {
      // The button sits at (57, B - 70)..(75, B - 52) of the 480-high client area.
      vd::headless::PostMouse(Window(), vd::msg::kLButtonDown, 60, 415);
      vd::headless::PostMouse(Window(), vd::msg::kLButtonUp, 60, 415);
    }
    EXPECT_EQ(Pump(), c.code) << c.how;
    Close();
    vd::headless::ResetWindows();
  }
}

TEST_F(EditorWindowTest, ApplyButtonIsDrawnPressedWhileHeld) {
  Open();
  vd::SurfaceHandle s = vd::headless::ClientSurface(Window());
  vd::ResourceBitmap pressed, normal;
  ASSERT_TRUE(vd::LoadBitmapResource(121, pressed));
  ASSERT_TRUE(vd::LoadBitmapResource(122, normal));
  EXPECT_EQ(pressed.width, 18);
  EXPECT_EQ(normal.height, 18);
  vd::Color up = vd::headless::PixelAt(s, 66, 419);
  vd::headless::PostMouse(Window(), vd::msg::kLButtonDown, 75, 428);  // the bottom-right edge counts
  Pump();
  EXPECT_NE(vd::headless::PixelAt(s, 66, 419), up);
  EXPECT_EQ(editor->applyButton.State(), vd::BitmapButton::kPressed);
  // Released outside: no close, and the button keeps its look until the next paint.
  vd::headless::PostMouse(Window(), vd::msg::kLButtonUp, 200, 200);
  EXPECT_EQ(Pump(), -1);
}

TEST_F(EditorWindowTest, ZoomPresetClickWritesStageScaleEvenOnABoundary) {
  Open();
  vd::StagePane* stage = vd::WindowSlot<vd::StagePane>::Live();
  if (stage) stage->scale = 0.37f;  // as a hand-edited setting leaves it
  vd::headless::PostMouse(Window(), vd::msg::kLButtonUp, 12, 480 - 72);
  Pump();
  // On a boundary the scale stays (without a stage it counts as 1.0) and is written all the same.
  EXPECT_EQ(vd::Settings().GetInt("StageScale", -1), stage ? 37 : 100);
  vd::headless::PostMouse(Window(), vd::msg::kLButtonUp, 12, 480 - 56);
  Pump();
  EXPECT_EQ(vd::Settings().GetInt("StageScale", -1), 25);
  if (stage) EXPECT_EQ(stage->scale, 0.25f);
  vd::headless::PostMouse(Window(), vd::msg::kLButtonUp, 12, 480 - 45);
  Pump();
  EXPECT_EQ(vd::Settings().GetInt("StageScale", -1), 10);
  // Right of the marks nothing is written.
  vd::Settings().SetInt("StageScale", 77);
  vd::headless::PostMouse(Window(), vd::msg::kLButtonUp, 40, 480 - 56);
  Pump();
  EXPECT_EQ(vd::Settings().GetInt("StageScale", -1), 77);
}

TEST_F(EditorWindowTest, KeysReachTheDocumentCommands) {
  Open();
  show->duration = 200;
  Key(35);  // End
  Pump();
  EXPECT_EQ(vd::currentTime, 199);
  Char('$');
  Pump();
  EXPECT_EQ(vd::currentTime, 0);
  vd::currentTime = 50;
  int keys = show->track.keyCount;
  Key(13);  // Enter: its key-down sets a key, the character that follows does not
  Pump();
  EXPECT_EQ(show->track.keyCount, keys + 1);
  EXPECT_EQ(show->track.keys[keys].time, 50);
}

TEST_F(EditorWindowTest, PaintTilesTheTextureAndDrawsThePanel) {
  Open();
  vd::SurfaceHandle s = vd::headless::ClientSurface(Window());
  vd::ResourceBitmap tile;
  ASSERT_TRUE(vd::LoadBitmapResource(113, tile));
  ASSERT_EQ(tile.width, 128);
  ASSERT_EQ(tile.bitsPerPixel, 8);
  vd::headless::FillSurface(s, 0x123456);
  vd::headless::TextLog().clear();
  vd::KeyFrame camera;
  camera.centerX = 12.9f;
  camera.centerY = -3.5f;
  camera.width = 100;
  camera.roll = 7;
  vd::WorkingCamera() = camera;  // no stage: Paint shows the document's own working camera
  editor->Paint();
  // Above the panel's own copy of the tile (its top 128 rows up from the bottom), every pixel
  // is the one a copy of the tile at its 128-pixel corner gives, up to the right edge.
  vd::MemorySurface expected;
  ASSERT_TRUE(expected.Create(640, 352));
  vd::SetCurrentSurface(expected.Handle());
  for (int y = 0; y < 352; y += 128)
    for (int x = 0; x < 640; x += 128) vd::BlitBitmap(vd::MakeRect(x, y, x + 128, y + 128), 113);
  vd::SetCurrentSurface(nullptr);
  int wrong = 0;
  for (int y = 0; y < 352; ++y)
    for (int x = 0; x < 640; ++x) wrong += vd::headless::PixelAt(s, x, y) != vd::headless::PixelAt(expected.Handle(), x, y);
  EXPECT_EQ(wrong, 0);
  EXPECT_NE(vd::headless::PixelAt(s, 639, 0), 0x123456u);
  EXPECT_NE(vd::headless::PixelAt(s, 0, 479), 0x123456u);

  std::map<std::string, vd::headless::TextRecord> texts;
  for (const auto& t : vd::headless::TextLog())
    if (t.surface == s) texts[t.text] = t;
  struct Where {
    const char* text;
    int x, y, align;
  } where[] = {
      {"100%", 23, 397, 0}, {"50%", 23, 407, 0}, {"25%", 23, 417, 0}, {"10%", 23, 427, 0},
      {"Pos   12,-3", 10, 441, 0}, {"Wid  100", 10, 451, 0}, {"Rot   7,0,0", 10, 461, 0},
  };
  for (const Where& w : where) {
    ASSERT_TRUE(texts.count(w.text)) << w.text;
    EXPECT_EQ(texts[w.text].x, w.x) << w.text;
    EXPECT_EQ(texts[w.text].y, w.y) << w.text;
    EXPECT_EQ(texts[w.text].align, w.align) << w.text;
    EXPECT_EQ(texts[w.text].colour, 0u) << w.text;
    EXPECT_FALSE(texts[w.text].opaque) << w.text;
  }
  vd::headless::TextRecord line;
  for (const auto& t : vd::headless::TextLog())
    if (t.text.find(" fps") != std::string::npos) line = t;
  EXPECT_EQ(line.x, 320);
  EXPECT_EQ(line.y, 467);
  EXPECT_EQ(line.align, 6);
  // The selected mark's disc is filled (without a stage, 100%).
  vd::StagePane* stage = vd::WindowSlot<vd::StagePane>::Live();
  int selected = vd::SelectedZoomMark(stage ? stage->scale : 1.0f);
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(vd::headless::PixelAt(s, 14, 402 + 10 * row) == 0u, row == selected) << row;
  vd::Rect apply = editor->applyButton.Bounds();
  EXPECT_EQ(apply.left, 57);
  EXPECT_EQ(apply.top, 410);
  EXPECT_EQ(apply.right, 75);
  EXPECT_EQ(apply.bottom, 428);
}

// The summary line is redrawn on its own after every drag step and option change: a shorter
// line must not leave the ends of the longer one it replaces, and a line drawn again must look
// as it did after a full repaint.
TEST_F(EditorWindowTest, StatusLineRedrawnOverItsOldTextLooksAsAfterAFullPaint) {
  Open();
  vd::SurfaceHandle s = vd::headless::ClientSurface(Window());
  auto band = [&] {
    std::vector<vd::Color> pixels;
    for (int y = 467; y < 480; ++y)
      for (int x = 0; x < 640; ++x) pixels.push_back(vd::headless::PixelAt(s, x, y));
    return pixels;
  };
  show->draftRender = false;
  show->blurFrames = 0;
  editor->Paint();
  const std::vector<vd::Color> shortLine = band();
  show->draftRender = true;
  show->blurFrames = 1;
  editor->DrawStatusPanel(vd::WorkingCamera());
  const std::vector<vd::Color> longLine = band();
  EXPECT_TRUE(longLine != shortLine);
  show->draftRender = false;
  show->blurFrames = 0;
  editor->DrawStatusPanel(vd::WorkingCamera());
  EXPECT_TRUE(band() == shortLine) << "the longer line's ends are left";
  editor->DrawStatusPanel(vd::WorkingCamera());
  EXPECT_TRUE(band() == shortLine) << "the line drawn again over itself";
}

TEST_F(EditorWindowTest, SettingsAreWrittenWhenTheWindowGoes) {
  Open();
  vd::Settings().SetInt("StageScale", 25);
  Close();
  std::ifstream in(SettingsFile());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("StageScale=25"), std::string::npos);
}

TEST_F(EditorWindowTest, CloseBoxDestroysTheWindowBeforeTheEditorGoes) {
  Open();
  vd::WindowHandle window = Window();
  vd::headless::PostEvent(window, vd::msg::kClose);
  EXPECT_EQ(Pump(), 0);
  vd::headless::WindowInfo info;
  ASSERT_TRUE(vd::headless::GetWindowInfo(window, info));
  EXPECT_TRUE(info.destroyed);
  EXPECT_EQ(vd::headless::LiveMenus(), 0u);
  // Drawing on a window that is gone does nothing; destroying the editor is safe.
  editor->Paint();
  editor->RefreshEditMenu();
  Close();
  EXPECT_EQ(vd::CurrentEditorWindow(), nullptr);
  // A second editor in the same process gets its own window and menus.
  Open();
  EXPECT_NE(Window(), nullptr);
  EXPECT_EQ(vd::headless::MenuPopups(Window()).size(), 6u);
  EXPECT_EQ(vd::CurrentEditorWindow(), editor.get());
  vd::headless::ClickMenuItem(Window(), "File", "Quit - DON'T Apply changes");
  EXPECT_EQ(Pump(), 1);
}

// A window stand-in that takes a class name the editor's window will want.
class NameTaker : public vd::WindowBase {
 public:
  NameTaker() { Create(nullptr, 0, vd::WindowSlot<NameTaker>::Events); }
};

TEST_F(EditorWindowTest, SessionWithoutAWindowLeavesAtOnceWithoutApplying) {
  // The editor's class name comes from the pseudo-random generator: take it first.
  std::srand(4242);
  NameTaker taker;
  ASSERT_NE(taker.Handle(), nullptr);
  std::srand(4242);
  vd::Show s;
  vd::PostQuit(0);  // a quit the loop would take as "apply" if it ran
  EXPECT_EQ(vd::RunEditorSession(s), 1);
  EXPECT_EQ(vd::CurrentEditorWindow(), nullptr);
  EXPECT_EQ(vd::MessageTarget(), nullptr);
}

}  // namespace
}  // namespace vdtest
