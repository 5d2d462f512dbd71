// Windows of the editor: WindowBase with its generated window class, placement, stacking,
// scroll bars, and the event function that reaches the live object through its class's
// global slot. The same editor code runs on the Win32 backend and on the headless one.
#pragma once

#include <cstdint>

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Geometry.h"

namespace vd {

// The platform calls one of these for every event of a window of its class. The function
// reads its class's global slot and hands the event on with DispatchToSlot.
using EventFunction = intptr_t (*)(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Frame flags of Create.
namespace frame {
constexpr uint32_t kThinBorder = 0x001;
constexpr uint32_t kPopup = 0x002;
constexpr uint32_t kSizing = 0x004;
constexpr uint32_t kCaption = 0x008;
constexpr uint32_t kSystemMenu = 0x010;
constexpr uint32_t kHScroll = 0x020;
constexpr uint32_t kVScroll = 0x040;
constexpr uint32_t kMainFrame = 0x100;
}  // namespace frame
// The platform style bits for a set of frame flags.
uint32_t FrameStyle(uint32_t flags);

class WindowBase {
 public:
  static constexpr int kClassNameSize = 65;

  WindowBase() = default;
  virtual ~WindowBase();
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  // Slot 1: one event; 1 = handled. The base ignores everything.
  virtual intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) { return 1; }
  // Slot 2: repaint the whole window.
  virtual void Paint() {}

  // Registers a class named "Win<n>" (n from the standard pseudo-random generator) and makes
  // the window; false when either fails (the object then has no window).
  bool Create(WindowBase* parent, uint32_t flags, EventFunction eventFunction);

  void MoveTo(const Rect& r, bool repaint);
  void MoveToCorners(int x1, int y1, int x2, int y2, bool repaint);
  // Behind `after`, or topmost with none; `show` also shows the window.
  void SetZOrder(const WindowBase* after, bool show);
  // 0 hide, 1 show, 2 show maximised; anything else does nothing.
  void Show(int mode);
  void SetTitle(const char* text);
  bool ClientRect(Rect& r) const;
  bool WindowRect(Rect& r) const;
  // Both bars: range 0..max with the page given, positions back to 0; an unneeded bar is
  // shown disabled.
  void SetScrollRanges(int hMax, int vMax, int hPage, int vPage, bool redraw);
  void HandleScroll(uint32_t message, int code, int lineStep);
  void ShowScrollBars(bool horizontal, bool vertical);
  void SetHorzScrollPos(int position, bool redraw);
  int HorzScrollPos() const;
  int VertScrollPos() const;

  WindowHandle Handle() const { return window_; }
  WindowBase* Parent() const { return parent_; }
  const char* ClassName() const { return className_; }

 protected:
  WindowHandle window_ = nullptr;
  WindowBase* parent_ = nullptr;
  char className_[kClassNameSize] = {0};

 private:
  // Backend pieces behind HandleScroll.
  int ScrollPos(bool vertical) const;
  int TrackPos(bool vertical) const;
  void SetScrollPos(bool vertical, int position, bool redraw);
};

// Hands an event to the live object of a class (when its slot holds one), then to the
// platform's default handling, whose result is returned.
intptr_t DispatchToSlot(WindowBase* live, WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t DefaultWindowHandling(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The global slot of one window class: the live object once its construction is done, empty
// before that and after it is destroyed. Events is the class's event function for Create:
//   StagePane() { parent_ = ...; if (Create(parent_, 0x063, WindowSlot<StagePane>::Events)) ...;
//                 WindowSlot<StagePane>::Fill(this); }
//   ~StagePane() { WindowSlot<StagePane>::Empty(); }
template <class T>
class WindowSlot {
 public:
  static T* Live() { return live_; }
  static void Fill(T* window) { live_ = window; }
  static void Empty() { live_ = nullptr; }
  static intptr_t Events(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return DispatchToSlot(live_, window, message, wParam, lParam);
  }

 private:
  static inline T* live_ = nullptr;
};

// System metrics the panes lay themselves out with.
int MenuBarHeight();
int CaptionHeight();
int HScrollArrowWidth();

// The single-line text box the form dialog opens over a value: 1-pixel border, horizontal
// auto-scroll. Text read back is cut to size - 1 characters and always terminated.
WindowHandle CreateEditBox(const WindowBase& parent, const Rect& r, void* font, int id);
void SetEditText(WindowHandle box, const char* text);
void FocusAndSelectAll(WindowHandle box);
void GetEditText(WindowHandle box, char* out, int size);
void DestroyEditBox(WindowHandle box);

}  // namespace vd
