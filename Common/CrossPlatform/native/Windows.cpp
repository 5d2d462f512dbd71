// The headless window system: window records, classes, stacking, and WindowBase over them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "Common/CrossPlatform/Window.h"
#include "Common/CrossPlatform/native/HeadlessMenus.h"
#include "Common/CrossPlatform/native/HeadlessWindows.h"

namespace vd {

namespace headless {
namespace {
// Owns the records. A destroyed window keeps its record here until ResetWindowRecords, so its
// handle can still be looked up.
std::vector<std::unique_ptr<HeadlessWindow>> g_windows;
// Borrowed pointers into g_windows; a window leaves this list as soon as it is destroyed.
std::vector<HeadlessWindow*> g_stack;  // top first
std::map<std::string, EventFunction> g_classes;
}  // namespace

// A handle is the address of its record. It is compared and not dereferenced, so an unknown handle
// gives null. Destroyed records are still found, which is why callers that need a live window test
// the flag themselves.
HeadlessWindow* Find(WindowHandle handle) {
  if (!handle) return nullptr;
  for (auto& w : g_windows)
    if (w.get() == handle) return w.get();
  return nullptr;
}

HeadlessWindow* NewWindow() {
  g_windows.push_back(std::make_unique<HeadlessWindow>());
  HeadlessWindow* w = g_windows.back().get();
  // New windows go on top of the non-topmost ones.
  auto it = std::find_if(g_stack.begin(), g_stack.end(), [](HeadlessWindow* o) { return !o->topmost; });
  // With topmost T and ordinary A and B stacked as T, A, B, a new window N gives T, N, A, B. If
  // there are only topmost windows, it goes to the end.
  g_stack.insert(it, w);
  return w;
}

void DestroyWindowRecord(HeadlessWindow* w) {
  if (!w || w->destroyed) return;
  w->destroyed = true;
  w->visible = false;
  DestroyMenusOf(w);
  g_stack.erase(std::remove(g_stack.begin(), g_stack.end(), w), g_stack.end());
  // Child edit boxes go with their owner.
  for (auto& o : g_windows)
    if (o->owner == w && o->isEdit) DestroyWindowRecord(o.get());
}

// A name can be registered once; an empty name, a null function or a name in use is refused, and
// the first registration stands.
bool RegisterClassName(const std::string& name, EventFunction fn) {
  if (name.empty() || !fn || g_classes.count(name)) return false;
  g_classes[name] = fn;
  return true;
}
// Like the platform, a class that still has windows stays registered (a window whose own
// registration failed must not take another window's class away).
void UnregisterClassName(const std::string& name) {
  for (auto& w : g_windows)
    if (!w->destroyed && !w->isEdit && w->className == name) return;
  g_classes.erase(name);
}

// Puts w directly below behind: moving C behind A turns A, B, C into A, C, B. Without behind, or
// when it is not in the stack, w goes to the front of the topmost windows or of the ordinary ones,
// as its flag says. Taking w out first keeps it from being listed twice.
void RaiseWindow(HeadlessWindow* w, HeadlessWindow* behind) {
  g_stack.erase(std::remove(g_stack.begin(), g_stack.end(), w), g_stack.end());
  if (behind) {
    auto it = std::find(g_stack.begin(), g_stack.end(), behind);
    if (it != g_stack.end()) {
      g_stack.insert(it + 1, w);
      return;
    }
  }
  if (w->topmost) {
    g_stack.insert(g_stack.begin(), w);
  } else {
    auto it = std::find_if(g_stack.begin(), g_stack.end(), [](HeadlessWindow* o) { return !o->topmost; });
    g_stack.insert(it, w);
  }
}

std::vector<WindowHandle> WindowsInZOrder() { return std::vector<WindowHandle>(g_stack.begin(), g_stack.end()); }

std::vector<std::string> RegisteredClasses() {
  std::vector<std::string> names;
  for (auto& [name, fn] : g_classes) names.push_back(name);
  return names;
}

// Answers for destroyed windows too, as long as their record exists; out.destroyed tells them
// apart.
bool GetWindowInfo(WindowHandle handle, WindowInfo& out) {
  HeadlessWindow* w = Find(handle);
  if (!w) return false;
  out.className = w->className;
  out.title = w->title;
  out.windowRect = w->rect;
  out.style = w->style;
  out.visible = w->visible;
  out.maximised = w->maximised;
  out.topmost = w->topmost;
  out.destroyed = w->destroyed;
  out.isEditBox = w->isEdit;
  out.editText = w->text;
  out.hBar = w->hBar;
  out.vBar = w->vBar;
  out.paintsPending = w->paintsPending;
  return true;
}

SurfaceHandle ClientSurface(WindowHandle handle) {
  HeadlessWindow* w = Find(handle);
  return (w && !w->isEdit) ? &w->surface : nullptr;
}

void ResetWindowRecords() {
  ResetMenus();
  g_stack.clear();
  g_windows.clear();
  g_classes.clear();
}
}  // namespace headless

using headless::HeadlessWindow;

uint32_t FrameStyle(uint32_t flags);

WindowBase::~WindowBase() {
  // Events from here on reach only the base class: the derived parts are gone.
  if (HeadlessWindow* w = headless::Find(window_)) {
    // Sent while the record still exists, so the handler can look the window up by its handle.
    if (w->eventFunction) w->eventFunction(window_, 2 /* destroyed */, 0, 0);
    headless::DestroyWindowRecord(w);
  }
  window_ = nullptr;
  // The record has to be destroyed before this, or the class would count as still in use and stay
  // registered.
  if (className_[0]) headless::UnregisterClassName(className_);
  className_[0] = 0;
}

// Each window registers a class of its own under a random name. If that name is taken, or there is
// no event function, this fails before a record is made.
bool WindowBase::Create(WindowBase* parent, uint32_t flags, EventFunction eventFunction) {
  std::snprintf(className_, sizeof className_, "Win%ld", long(std::rand()));
  if (!headless::RegisterClassName(className_, eventFunction)) return false;
  HeadlessWindow* w = headless::NewWindow();
  w->className = className_;
  w->eventFunction = eventFunction;
  w->owner = parent ? headless::Find(parent->Handle()) : nullptr;
  w->style = FrameStyle(flags);
  w->hBar.shown = (flags & frame::kHScroll) != 0;
  w->vBar.shown = (flags & frame::kVScroll) != 0;
  window_ = w;
  return true;
}

// Place and size are compared separately: going from (0, 0, 100, 50) to (10, 0, 110, 50) sends
// kMove but not kSize. The new rect and the resized surface are stored before the events go out,
// so a handler that asks for them sees the new values.
void WindowBase::MoveTo(const Rect& r, bool repaint) {
  HeadlessWindow* w = headless::Find(window_);
  if (!w || w->destroyed) return;
  bool moved = r.left != w->rect.left || r.top != w->rect.top;
  bool sized = RectWidth(r) != RectWidth(w->rect) || RectHeight(r) != RectHeight(w->rect);
  w->rect = r;
  w->surface.Resize(RectWidth(r), RectHeight(r));
  // Like the platform, the window hears of its new place and size at once.
  if (w->eventFunction) {
    if (moved) w->eventFunction(window_, msg::kMove, 0, PackMouse(r.left, r.top));
    if (sized) w->eventFunction(window_, msg::kSize, 0, PackMouse(RectWidth(r), RectHeight(r)));
  }
  if (repaint) headless::PostPaint(w);
}

void WindowBase::SetZOrder(const WindowBase* after, bool show) {
  HeadlessWindow* w = headless::Find(window_);
  if (!w || w->destroyed) return;
  HeadlessWindow* behind = after ? headless::Find(after->Handle()) : nullptr;
  // Set before RaiseWindow, which reads the flag to choose the group. A null after therefore makes
  // the window topmost, not just first among the ordinary ones.
  if (!after) w->topmost = true;
  headless::RaiseWindow(w, behind);
  if (show && !w->visible) {
    w->visible = true;
    headless::PostPaint(w);
  }
}

// Mode 0 hides, 1 shows and 2 shows maximised; other values are ignored. Maximising sets only the
// flag, and the rect stays as it was.
void WindowBase::Show(int mode) {
  HeadlessWindow* w = headless::Find(window_);
  if (!w || w->destroyed || mode < 0 || mode > 2) return;
  if (mode == 0) {
    w->visible = false;
    return;
  }
  w->visible = true;
  w->maximised = mode == 2;
  headless::PostPaint(w);
}

void WindowBase::SetTitle(const char* text) {
  if (HeadlessWindow* w = headless::Find(window_)) w->title = text ? text : "";
}

// No frame or caption is taken off: the client area is as large as the window, moved to start at
// (0, 0).
bool WindowBase::ClientRect(Rect& r) const {
  HeadlessWindow* w = headless::Find(window_);
  if (!w || w->destroyed) return false;
  SetRect(r, 0, 0, RectWidth(w->rect), RectHeight(w->rect));
  return true;
}

bool WindowBase::WindowRect(Rect& r) const {
  HeadlessWindow* w = headless::Find(window_);
  if (!w || w->destroyed) return false;
  r = w->rect;
  return true;
}

// New ranges put both positions back to 0. A bar is enabled only if there is something to scroll:
// with max 99, a page of 100 covers the values 0 to 99 and disables it, while a page of 99 leaves
// it enabled.
void WindowBase::SetScrollRanges(int hMax, int vMax, int hPage, int vPage, bool redraw) {
  HeadlessWindow* w = headless::Find(window_);
  if (!w) return;
  auto set = [](headless::ScrollBarState& b, int max, int page) {
    b.max = max;
    b.page = page;
    b.position = 0;
    b.enabled = max > 0 && page <= max;
  };
  set(w->hBar, hMax, hPage);
  set(w->vBar, vMax, vPage);
}

void WindowBase::ShowScrollBars(bool horizontal, bool vertical) {
  if (HeadlessWindow* w = headless::Find(window_)) {
    w->hBar.shown = horizontal;
    w->vBar.shown = vertical;
  }
}

int WindowBase::ScrollPos(bool vertical) const {
  HeadlessWindow* w = headless::Find(window_);
  return w ? (vertical ? w->vBar : w->hBar).position : 0;
}

int WindowBase::TrackPos(bool vertical) const {
  HeadlessWindow* w = headless::Find(window_);
  return w ? (vertical ? w->vTrack : w->hTrack) : 0;
}

void WindowBase::SetScrollPos(bool vertical, int position, bool redraw) {
  HeadlessWindow* w = headless::Find(window_);
  if (!w) return;
  headless::ScrollBarState& b = vertical ? w->vBar : w->hBar;
  // The platform keeps the position where the page still fits in the range.
  int limit = b.page > 0 ? b.max - b.page + 1 : b.max;
  b.position = std::clamp(position, 0, std::max(limit, 0));
}

// Closing destroys the record at once but does not send the destroyed event; that comes from the
// WindowBase destructor. One handled paint clears the whole pending count, however many were asked
// for.
intptr_t DefaultWindowHandling(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  HeadlessWindow* w = headless::Find(window);
  if (!w) return 0;
  if (message == msg::kClose) headless::DestroyWindowRecord(w);
  if (message == msg::kPaint) w->paintsPending = 0;
  return 0;
}

int MenuBarHeight() { return 20; }
int CaptionHeight() { return 18; }
int HScrollArrowWidth() { return 16; }

namespace headless {
// Sets what TrackPos reports; the bar's position is separate and does not follow.
void SetScrollTrack(WindowHandle window, bool vertical, int position) {
  if (HeadlessWindow* w = Find(window)) (vertical ? w->vTrack : w->hTrack) = position;
}
}  // namespace headless

}  // namespace vd
