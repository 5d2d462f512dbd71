// The editor's main window: construction and teardown, the message dispatch, the background,
// the title, the Edit menu's states, and the setup session that runs it.
#include "Vellumdrifter/Main/EditorWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "Common/CDib/PictureStream.h"
#include "Common/CrossPlatform/Cursors.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Common/CrossPlatform/StandardDialogs.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/Utilities/Numbers.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Main/CommandTable.h"
#include "Vellumdrifter/Main/Keys.h"
#include "Vellumdrifter/Main/MenuBar.h"
#include "Vellumdrifter/Main/MenuCommands.h"
#include "Vellumdrifter/Stage/StagePane.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vd {

namespace {

constexpr uint32_t kCommandMessage = 273;
constexpr uint32_t kDestroyedMessage = 2;
constexpr int kInitialWidth = 640, kInitialHeight = 480;
constexpr int kLoopSleepMs = 10;
constexpr size_t kTitleSize = 300;

// The zoom preset marks: left of x = 40, four bands of 10 pixels from bottom - 82.
constexpr int kZoomPresetRight = 40;
constexpr int kZoomBandsTop = 82;
constexpr int kZoomBandHeight = 10;
constexpr float kZoomBandScales[4] = {1.0f, 0.5f, 0.25f, 0.1f};

EditorWindow* g_editorWindow = nullptr;
// Stays null while the constructor runs, because RunEditorSession sets it only afterwards; events
// sent during construction therefore reach DispatchToSlot without a target.
EditorWindow* g_messageTarget = nullptr;
// The editor whose destructor is running: its window's last events get default handling.
EditorWindow* g_dying = nullptr;

// The editor's side of the document's link: every pane through its slot, checked first.
class MainWindowLink final : public EditorLink {
 public:
  explicit MainWindowLink(EditorWindow& editor) : editor_(editor) {}

  KeyFrame* StageCamera() override {
    StagePane* stage = WindowSlot<StagePane>::Live();
    return stage ? &stage->camera : nullptr;
  }
  // With no pane to ask, the answer is kNoTimeline, which a caller must test for before
  // calculating with it.
  int32_t TimelineFramesPer60() override {
    TimelinePane* timeline = WindowSlot<TimelinePane>::Live();
    return timeline ? timeline->framesPer60 : kNoTimeline;
  }
  void RepaintStage() override {
    if (StagePane* stage = WindowSlot<StagePane>::Live()) stage->Paint();
  }
  void RenderViewerFrame() override {
    if (ViewerPane* viewer = WindowSlot<ViewerPane>::Live()) viewer->Redraw(true);
  }
  void KeepTimelineCursorVisible() override {
    if (TimelinePane* timeline = WindowSlot<TimelinePane>::Live()) timeline->KeepTimeVisible();
  }
  void ShowViewerTime(int32_t time) override {
    if (ViewerPane* viewer = WindowSlot<ViewerPane>::Live()) viewer->ShowTime(time);
  }
  // Null once WindowDestroyed has cleared the handle, although the editor object lives on until
  // the session deletes it.
  WindowBase* MainWindow() override { return editor_.Handle() ? &editor_ : nullptr; }
  WindowBase* StageWindow() override { return WindowSlot<StagePane>::Live(); }
  WindowBase* TimelineWindow() override { return WindowSlot<TimelinePane>::Live(); }
  WindowBase* ViewerWindow() override { return WindowSlot<ViewerPane>::Live(); }
  void DrawStatusPanel(const KeyFrame& camera) override { editor_.DrawStatusPanel(camera); }
  void RefreshEditMenu() override { editor_.RefreshEditMenu(); }
  void RedrawViewer(bool full) override {
    if (ViewerPane* viewer = WindowSlot<ViewerPane>::Live()) viewer->Redraw(full);
  }

 private:
  EditorWindow& editor_;
};

// Queued, so the pane handles the message on a later turn of the loop. CancelDrag calls the pane
// directly and has taken effect when it returns.
template <class Pane>
void PostToPane(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  Pane* pane = WindowSlot<Pane>::Live();
  if (pane && pane->Handle()) PostWindowMessage(pane->Handle(), message, wParam, lParam);
}

template <class Pane>
void CancelDrag() {
  if (Pane* pane = WindowSlot<Pane>::Live()) pane->HandleMessage(msgCancelDrag, 0, 0);
}

}  // namespace

// The order matters: the window must exist before the menu bar attaches to it and before the panes
// take it as owner. The link is registered before the panes are built, so that a pane needing it
// during its own construction finds it; the link looks panes up by slot and copes with those not
// built yet. The show is held by reference and must outlive the editor.
EditorWindow::EditorWindow(vd::Show& s, WindowBase* owner) : show(s) {
  if (g_dying == this) g_dying = nullptr;  // a new editor where an old one was destroyed
  parent_ = owner;
  Create(owner, frame::kMainFrame, MainWindowEvents);
  // The text prompt opens over the editor, which stays disabled until it is answered.
  SetPromptOwner(this);
  MoveTo(MakeRect(0, 0, kInitialWidth, kInitialHeight), true);
  ShowFileInTitle(nullptr);
  MenuBar& menus = EditorMenuBar();
  menus.AttachMenuBar(*this);
  AddEditorMenus(menus, Settings());
  applyButton.Init(editor_bitmap::kApplyNormal, editor_bitmap::kApplyPressed, 0, 0, BitmapButton::kNormal);
  Show(2);
  g_editorWindow = this;
  link_ = std::make_unique<MainWindowLink>(*this);
  RegisterEditorLink(link_.get());
  stage_ = std::make_unique<StagePane>(show, this);
  timeline_ = std::make_unique<TimelinePane>(show, this);
  viewer_ = std::make_unique<ViewerPane>(show, this);
}

// Left to themselves the members would go in reverse order of declaration, link_ first, while the
// panes could still call it. Resetting the panes by hand keeps the link registered until the last
// one is gone. g_dying is set before anything else, because destroying windows can send events to
// a half-destroyed object.
EditorWindow::~EditorWindow() {
  g_dying = this;
  Settings().Save();
  stage_.reset();
  timeline_.reset();
  viewer_.reset();
  UnregisterEditorLink(link_.get());
  if (g_editorWindow == this) {
    g_editorWindow = nullptr;
    SetPromptOwner(nullptr);
  }
  EditorMenuBar().Release();
  // The window itself (when the close request has not already destroyed it) and its class
  // go with the WindowBase part.
}

void EditorWindow::WindowDestroyed() {
  // The platform destroyed the window (the close request's default handling): the bar went
  // with it, and nothing may reach the old window any more.
  EditorMenuBar().Release();
  if (g_editorWindow == this) SetPromptOwner(nullptr);
  window_ = nullptr;
}

// For the destroy message the default handling runs first, while the handle is still known, and
// only then does the target forget its window. The handle is compared so that the end of another
// window cannot clear this one's. A target under destruction counts as none.
intptr_t MainWindowEvents(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  EditorWindow* target = g_messageTarget;
  if (target == g_dying) target = nullptr;
  if (target && message == kDestroyedMessage && window == target->Handle()) {
    intptr_t result = DefaultWindowHandling(window, message, wParam, lParam);
    target->WindowDestroyed();
    return result;
  }
  return DispatchToSlot(target, window, message, wParam, lParam);
}

intptr_t EditorWindow::HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case msg::kClose:
      CloseRequest();
      break;
    case msg::kPaint:
      Paint();
      break;
    case msg::kSize:
    case msg::kMove:
      PostToPane<StagePane>(message, wParam, lParam);
      PostToPane<TimelinePane>(message, wParam, lParam);
      break;
    case msg::kMouseMove:
      SetCursorShape(kCursorArrow);
      break;
    // Pressing only shows the button down; the action waits for the release, so letting go
    // elsewhere does not apply.
    case msg::kLButtonDown: {
      ScopedSurface surface(*this);
      applyButton.HitTest(MouseX(lParam), MouseY(lParam), BitmapButton::kPressed);
      break;
    }
    case msg::kLButtonUp:
      LeftButtonUp(MouseX(lParam), MouseY(lParam));
      break;
    // Menu choices, keys and RunCommand all meet here. The two commands that leave the editor are
    // picked out before the table is asked, and a number the table lacks is ignored.
    case kCommandMessage: {
      int32_t command = int32_t(uint32_t(wParam));
      if (command == menu_command::kApplyAndClose) {
        CloseRequest();
      } else if (command == menu_command::kQuitWithoutApplying) {
        PostQuit(kDiscardEditing);
      } else if (const CommandEntry* entry = FindCommand(command)) {
        entry->run(*this);
      }
      break;
    }
    case msg::kKeyDown:
    case msg::kChar:
      Keys(message, int(wParam));
      break;
    default:
      break;
  }
  return 1;
}

// KeyCommand's 0 means that nothing is to run, so no command can be numbered 0.
void EditorWindow::Keys(uint32_t message, int code) {
  if (int32_t command = KeyCommand(message, code)) RunCommand(command);
}

// A direct call, so the command has run when this returns. The cast through uint32_t keeps a
// negative number from filling the upper half of a 64-bit wParam; HandleMessage narrows it again.
void EditorWindow::RunCommand(int32_t command) { HandleMessage(kCommandMessage, uintptr_t(uint32_t(command)), 0); }

// Only queues the verdict: RunEditorLoop returns the code when it meets the quit message, and
// RunEditorSession then destroys the editor.
void EditorWindow::CloseRequest() { PostQuit(kApplyEditing); }

// Both comparisons are strict, so a y on an edge belongs to no band. With bottom 480 the first
// band starts at 480 - 82 = 398: y from 399 to 407 gives 1.0, 409 to 417 gives 0.5, and 408
// between them returns `current`.
float ZoomPresetScale(int y, int bottom, float current) {
  for (int band = 0; band < 4; ++band) {
    int top = bottom - kZoomBandsTop + band * kZoomBandHeight;
    if (top < y && y < top + kZoomBandHeight) return kZoomBandScales[band];
  }
  return current;
}

void EditorWindow::LeftButtonUp(int x, int y) {
  // Drags end before any early return, so no pane goes on dragging after a release that lands in
  // this window.
  CancelDrag<TimelinePane>();
  CancelDrag<StagePane>();
  Rect client;
  if (!ClientRect(client)) return;
  bool apply;
  {
    ScopedSurface surface(*this);
    apply = applyButton.HitTest(x, y, BitmapButton::kNormal);
  }
  if (apply) {
    CloseRequest();
    return;
  }
  int bottom = client.bottom;
  if (x < kZoomPresetRight && bottom - kZoomBandsTop < y && y < bottom - kZoomBandsTop + 4 * kZoomBandHeight)
    ZoomPresetClick(y, bottom);
}

void EditorWindow::ZoomPresetClick(int y, int bottom) {
  StagePane* stage = WindowSlot<StagePane>::Live();
  float scale = ZoomPresetScale(y, bottom, stage ? stage->scale : 1.0f);
  if (stage) stage->scale = scale;
  // Kept as a whole percentage: a scale of 0.25 is stored as 25.
  Settings().SetInt("StageScale", TruncToInt32(scale * 100.0f));
  if (stage) stage->Paint();
}

void EditorWindow::Paint() {
  Rect client;
  if (!ClientRect(client)) return;
  {
    // The tiles cover the whole client area, so the status panel has to be drawn after them.
    ScopedSurface surface(*this);
    TileBackground(client);
  }
  DrawStatusPanel(WorkingCamera());
}

void EditorWindow::TileBackground(const Rect& area) { background_.Draw(area); }

void EditorWindow::ShowFileInTitle(const char* path) {
  char title[kTitleSize];
  if (path && path[0]) {
    char name[FileSpec::kPathSize + 1];
    std::snprintf(name, sizeof name, "%s", path);
    FileNameOf(name);
    // Cuts at the first dot, not the last: "pan.v2.vdx" appears as "pan".
    if (char* dot = std::strchr(name, '.')) *dot = 0;
    std::snprintf(title, sizeof title, "%s - %s", kDisplayName, name);
  } else {
    std::snprintf(title, sizeof title, "%s", kDisplayName);
  }
  SetTitle(title);
}

void EditorWindow::RefreshEditMenu() {
  using namespace menu_command;
  constexpr uint32_t kEnabled = 0, kGreyed = 2;
  MenuBar& menus = EditorMenuBar();
  for (int32_t item : {kCut, kCopy, kPaste, kDelete}) menus.SetItemState(item, kGreyed);
  // Key 0 can be copied but not cut or deleted, in step with RemoveSelectedKey, which refuses it.
  // With -1, no selection, all three stay greyed.
  if (show.selectedKey > 0) {
    for (int32_t item : {kDelete, kCut, kCopy}) menus.SetItemState(item, kEnabled);
  } else if (show.selectedKey == 0) {
    menus.SetItemState(kCopy, kEnabled);
  }
  if (show.clipboardKey.time != kEmptyClipboardTime) menus.SetItemState(kPaste, kEnabled);
  menus.SetItemState(kUndo, show.undoCount == 0 ? kGreyed : kEnabled);
  menus.SetItemState(kRedo, show.redoCount == 0 ? kGreyed : kEnabled);
}

EditorWindow* CurrentEditorWindow() { return g_editorWindow; }
EditorWindow* MessageTarget() { return g_messageTarget; }
// Clearing the target also forgets g_dying, whose address no longer belongs to a live editor and
// could be reused by the next one.
void SetMessageTarget(EditorWindow* editor) {
  g_messageTarget = editor;
  if (!editor) g_dying = nullptr;
}

int RunEditorLoop() {
  for (;;) {
    SleepMs(kLoopSleepMs);
    Message m;
    // A false result covers both the quit message and a failed wait. They must be told apart, so
    // that a failure is not taken for kApplyEditing.
    if (!WaitMessage(m)) return LastWaitSawQuit() ? QuitCode() : kDiscardEditing;
    DispatchMessageTo(m);
  }
}

int RunEditorSession(vd::Show& show) {
  std::unique_ptr<EditorWindow> editor(new (std::nothrow) EditorWindow(show));
  if (!editor) return kDiscardEditing;
  SetMessageTarget(editor.get());
  // Without a window nothing could ever post the quit message: the loop would wait for
  // ever inside the host's call. Leave at once, without applying.
  int code = editor->Handle() ? RunEditorLoop() : kDiscardEditing;
  // The target is cleared only after the editor is gone; until then g_dying keeps events away from
  // the object being destroyed.
  editor.reset();
  SetMessageTarget(nullptr);
  return code;
}

}  // namespace vd
