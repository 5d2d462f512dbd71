// The headless window system of the native build, as tests drive and inspect it: the
// thread's queue that tests fill, the windows with their client surfaces, the log of every
// DrawText. Native backend only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Geometry.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/Surface.h"

namespace vd::headless {

// Destroys every window, empties the queue, clears the text log, focus, keys and quit code.
void ResetWindows();

void PostEvent(WindowHandle window, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);
void PostMouse(WindowHandle window, uint32_t message, int x, int y, uintptr_t modifiers = 0);
// Key-down and character messages go to the window that has the keyboard focus when the
// message is taken from the queue (none: no window).
void PostKey(int virtualKey);
void PostChar(int character);
void PostText(const char* text);
size_t PendingEvents();
void SetFocusWindow(WindowHandle window);
WindowHandle FocusWindow();
void SetKeyState(int virtualKey, bool down);
// The thumb position a scroll bar reports while it is dragged (scroll code 5).
void SetScrollTrack(WindowHandle window, bool vertical, int position);

struct ScrollBarState {
  int max = 0, page = 0, position = 0;
  bool shown = false, enabled = false;
};
struct WindowInfo {
  std::string className;
  std::string title;
  Rect windowRect;
  uint32_t style = 0;
  bool visible = false;
  bool maximised = false;
  bool topmost = false;
  bool destroyed = false;
  bool isEditBox = false;
  std::string editText;
  ScrollBarState hBar, vBar;
  int paintsPending = 0;
};
bool GetWindowInfo(WindowHandle window, WindowInfo& out);
// Live windows, the top of the stack first.
std::vector<WindowHandle> WindowsInZOrder();
// Registered window class names.
std::vector<std::string> RegisteredClasses();

// The client surface of a window (null when it has none).
SurfaceHandle ClientSurface(WindowHandle window);
// The colour (0x00BBGGRR) of one device pixel of a surface; 0xFFFFFFFF outside.
Color PixelAt(SurfaceHandle surface, int x, int y);
int SurfaceWidth(SurfaceHandle surface);
int SurfaceHeight(SurfaceHandle surface);
// Fills a surface with a colour (0x00BBGGRR), ignoring the origin.
void FillSurface(SurfaceHandle surface, Color colour);

struct TextRecord {
  SurfaceHandle surface = nullptr;
  std::string text;
  int x = 0, y = 0, align = 0;  // logical reference point and alignment as asked
  Color colour = 0;
  int fontSize = 0;
  bool bold = false;
  bool opaque = false;
  Rect box;  // device pixels the text occupies
};
std::vector<TextRecord>& TextLog();

// Every drawn text cell is a fixed box: this many pixels wide for a font of a size.
int GlyphAdvance(int fontSize, bool bold);

}  // namespace vd::headless
