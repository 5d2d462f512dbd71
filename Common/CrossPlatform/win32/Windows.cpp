// WindowBase over Win32: one generated class per window, whose platform window procedure
// hands every event to the event function registered with that class.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/Runtime.h"
#include "Common/CrossPlatform/Window.h"

namespace vd {

namespace {
// The event function of each registered class, found by the class's atom.
struct ClassEntry {
  ATOM atom = 0;
  EventFunction fn = nullptr;
  char name[WindowBase::kClassNameSize] = {0};
};
constexpr int kMaxClasses = 64;
// An atom of 0 marks a free slot, which works because a successful registration never yields 0.
// The table size limits how many windows can exist at once.
ClassEntry g_classes[kMaxClasses];

// Looks the function up by class and not by window, so it already works for the messages sent
// while a window is being created.
EventFunction FunctionFor(HWND hwnd) {
  ATOM atom = ATOM(GetClassWord(hwnd, GCW_ATOM));
  for (const ClassEntry& e : g_classes)
    if (e.atom && e.atom == atom) return e.fn;
  return nullptr;
}

// When the window manager sizes or moves a window for the user (Wine hands such drags to it),
// a window that corrects its own rectangle while the drag reports it (the viewer keeps its
// height to its width) has that correction kept only on the window's side: the screen keeps
// the dragged shape. Once the drag is over the window's rectangle is given to the screen again.
void SettleAfterUserDrag(HWND hwnd) {
  RECT rc;
  if (!GetWindowRect(hwnd, &rc)) return;
  SetWindowPos(hwnd, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The window whose menu bar the keyboard opens from hwnd: hwnd itself or the nearest owner
// with a menu bar; null when none has one.
HWND MenuOwner(HWND hwnd) {
  for (HWND w = hwnd; w; w = GetWindow(w, GW_OWNER))
    if (GetMenu(w)) return w;
  return nullptr;
}

LRESULT CALLBACK ClassProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Alt, Alt with a letter and F10 in a pane (the stage, the timeline, the viewer, which the
  // user is mostly in) open the menu bar of the window that owns it, as they do there.
  if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU && !GetMenu(hwnd)) {
    // Not while the owner waits on a prompt: its menus stay shut until that is answered.
    HWND owner = MenuOwner(hwnd);
    if (owner && IsWindowEnabled(owner)) {
      SetActiveWindow(owner);
      return SendMessageA(owner, message, wParam, lParam);
    }
  }
  if (EventFunction fn = FunctionFor(hwnd)) {
    LRESULT result = LRESULT(fn(hwnd, message, wParam, lParam));
    if (message == WM_EXITSIZEMOVE) SettleAfterUserDrag(hwnd);
    return result;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

HINSTANCE Module() {
  HINSTANCE m = static_cast<HINSTANCE>(ModuleHandle());
  // Without a module handle of its own, the code falls back to the executable's.
  return m ? m : GetModuleHandleA(nullptr);
}

HWND H(WindowHandle w) { return static_cast<HWND>(w); }
}  // namespace

// The order matters: a class can't be unregistered while one of its windows exists, and the table
// entry must last until the teardown messages have been delivered.
WindowBase::~WindowBase() {
  // By now the derived parts are gone: events of the teardown reach the base's handler.
  if (window_) DestroyWindow(H(window_));
  window_ = nullptr;
  // A class that still has windows stays registered (this object's own registration may have
  // failed on a name another window holds), and so does its event function.
  if (className_[0] && UnregisterClassA(className_, Module())) {
    // Clearing the entry frees its slot for a later Create.
    for (ClassEntry& e : g_classes)
      if (e.atom && std::strcmp(e.name, className_) == 0) e = ClassEntry();
  }
  className_[0] = 0;
}

// Meant for one call per object, since a second would overwrite the name and handle the destructor
// needs. It fails when the table is full, the class can't be registered or the window can't be
// created; after the last of these the class stays registered until the destructor runs.
bool WindowBase::Create(WindowBase* parent, uint32_t flags, EventFunction eventFunction) {
  // A rand() result of 41 gives "Win41". If the name is already registered in this module,
  // RegisterClassA fails and so does Create.
  std::snprintf(className_, sizeof className_, "Win%ld", long(std::rand()));
  ClassEntry* slot = nullptr;
  for (ClassEntry& e : g_classes)
    if (!e.atom) {
      slot = &e;
      break;
    }
  if (!slot) return false;
  WNDCLASSA wc;
  std::memset(&wc, 0, sizeof wc);
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = ClassProcedure;
  wc.hInstance = Module();
  wc.hIcon = LoadIconA(Module(), MAKEINTRESOURCEA(ApplicationIcon()));
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // With no background brush the system doesn't erase the window, so painting must cover the whole
  // area.
  wc.hbrBackground = nullptr;
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = className_;
  ATOM atom = RegisterClassA(&wc);
  if (!atom) return false;
  // The entry must be complete before CreateWindowExA, which sends the first messages from inside
  // the call. The event function therefore runs while window_ is still null.
  slot->atom = atom;
  slot->fn = eventFunction;
  std::memcpy(slot->name, className_, sizeof slot->name);
  HWND owner = parent ? H(parent->Handle()) : nullptr;
  // The window starts with no size; MoveTo gives it its place.
  window_ = CreateWindowExA(0, className_, "", FrameStyle(flags), 0, 0, 0, 0, owner, nullptr, Module(), nullptr);
  return window_ != nullptr;
}

void WindowBase::MoveTo(const Rect& r, bool repaint) {
  // Right and bottom are exclusive: a Rect of 10, 20, 110, 70 gives a window of 100 by 50 at (10,
  // 20).
  if (window_) MoveWindow(H(window_), r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
}

// Places the window directly below the given one; with null it becomes a topmost window. Position
// and size stay as they are.
void WindowBase::SetZOrder(const WindowBase* after, bool show) {
  if (!window_) return;
  HWND insertAfter = after ? H(after->Handle()) : HWND_TOPMOST;
  SetWindowPos(H(window_), insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | (show ? SWP_SHOWWINDOW : 0));
}

void WindowBase::Show(int mode) {
  if (!window_) return;
  static const int kModes[3] = {SW_HIDE, SW_SHOW, SW_SHOWMAXIMIZED};
  // Modes are 0 hide, 1 show and 2 maximize; other values are ignored.
  if (mode >= 0 && mode <= 2) ShowWindow(H(window_), kModes[mode]);
}

void WindowBase::SetTitle(const char* text) {
  if (window_) SetWindowTextA(H(window_), text ? text : "");
}

// Measured from the client area's own corner, so left and top are 0. On failure r is left
// untouched.
bool WindowBase::ClientRect(Rect& r) const {
  RECT rc;
  if (!window_ || !GetClientRect(H(window_), &rc)) return false;
  SetRect(r, rc.left, rc.top, rc.right, rc.bottom);
  return true;
}

bool WindowBase::WindowRect(Rect& r) const {
  RECT rc;
  if (!window_ || !GetWindowRect(H(window_), &rc)) return false;
  SetRect(r, rc.left, rc.top, rc.right, rc.bottom);
  return true;
}

// Sets both bars and puts both positions back to 0. The largest position a user can reach is
// maximum - page + 1: with a maximum of 500 and a page of 101 that is 400.
void WindowBase::SetScrollRanges(int hMax, int vMax, int hPage, int vPage, bool redraw) {
  if (!window_) return;
  SCROLLINFO si;
  std::memset(&si, 0, sizeof si);
  si.cbSize = sizeof si;
  // SIF_DISABLENOSCROLL greys out a bar that has nothing to scroll, where the system would
  // otherwise hide it.
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  si.nMin = 0;
  si.nMax = hMax;
  si.nPage = UINT(hPage);
  si.nPos = 0;
  SetScrollInfo(H(window_), SB_HORZ, &si, redraw);
  si.nMax = vMax;
  si.nPage = UINT(vPage);
  SetScrollInfo(H(window_), SB_VERT, &si, redraw);
}

void WindowBase::ShowScrollBars(bool horizontal, bool vertical) {
  if (!window_) return;
  ShowScrollBar(H(window_), SB_HORZ, horizontal);
  ShowScrollBar(H(window_), SB_VERT, vertical);
}

int WindowBase::ScrollPos(bool vertical) const {
  return window_ ? GetScrollPos(H(window_), vertical ? SB_VERT : SB_HORZ) : 0;
}

// Gives the thumb position during a drag in full 32 bits, whereas the scroll message carries only
// 16. The zeroed record makes the result 0 if the query fails.
int WindowBase::TrackPos(bool vertical) const {
  if (!window_) return 0;
  SCROLLINFO si;
  std::memset(&si, 0, sizeof si);
  si.cbSize = sizeof si;
  si.fMask = SIF_TRACKPOS;
  GetScrollInfo(H(window_), vertical ? SB_VERT : SB_HORZ, &si);
  return si.nTrackPos;
}

void WindowBase::SetScrollPos(bool vertical, int position, bool redraw) {
  // The leading :: selects the Win32 function, which the member of the same name would otherwise
  // hide.
  if (window_) ::SetScrollPos(H(window_), vertical ? SB_VERT : SB_HORZ, position, redraw);
}

intptr_t DefaultWindowHandling(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return intptr_t(DefWindowProcA(H(window), message, wParam, lParam));
}

int MenuBarHeight() { return GetSystemMetrics(SM_CYMENU); }
int CaptionHeight() { return GetSystemMetrics(SM_CYCAPTION); }
int HScrollArrowWidth() { return GetSystemMetrics(SM_CXHSCROLL); }

WindowHandle CreateEditBox(const WindowBase& parent, const Rect& r, void* font, int id) {
  if (!parent.Handle()) return nullptr;
  // For a child window the menu argument carries the control id. The box is created hidden and
  // shown only after its font is set.
  HWND box = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, r.left, r.top, r.right - r.left,
                             r.bottom - r.top, H(parent.Handle()), reinterpret_cast<HMENU>(intptr_t(id)), Module(),
                             nullptr);
  // The box uses the font without owning it, so the font must outlive the box.
  if (box && font) SendMessageA(box, WM_SETFONT, WPARAM(font), TRUE);
  if (box) ShowWindow(box, SW_SHOW);
  return box;
}

void SetEditText(WindowHandle box, const char* text) {
  if (box) SetWindowTextA(H(box), text ? text : "");
}

void FocusAndSelectAll(WindowHandle box) {
  if (!box) return;
  SetFocus(H(box));
  // A range from 0 to -1 selects the whole text.
  SendMessageA(H(box), EM_SETSEL, 0, -1);
}

// Leaves a terminated string of at most size - 1 characters in out, empty when there is no box.
void GetEditText(WindowHandle box, char* out, int size) {
  if (!out || size <= 0) return;
  out[0] = 0;
  if (box) GetWindowTextA(H(box), out, size);
  out[size - 1] = 0;
}

void DestroyEditBox(WindowHandle box) {
  if (box) DestroyWindow(H(box));
}

}  // namespace vd
