// Window events: the message numbers and word packing the editor's windows use (the same
// numbers and packing in both backends), the thread's message queue, and input state.
#pragma once

#include <cstdint>

namespace vd {

using WindowHandle = void*;

namespace msg {
constexpr uint32_t kMove = 3;
constexpr uint32_t kSize = 5;
constexpr uint32_t kPaint = 15;
constexpr uint32_t kClose = 16;
constexpr uint32_t kActivateApp = 28;
constexpr uint32_t kKeyDown = 256;
constexpr uint32_t kKeyUp = 257;
constexpr uint32_t kChar = 258;
constexpr uint32_t kHScroll = 276;
constexpr uint32_t kVScroll = 277;
constexpr uint32_t kMouseMove = 512;
constexpr uint32_t kLButtonDown = 513;
constexpr uint32_t kLButtonUp = 514;
constexpr uint32_t kLButtonDblClk = 515;
constexpr uint32_t kRButtonDown = 516;
constexpr uint32_t kRButtonUp = 517;
// The program's own: never posted, only sent by calling HandleMessage directly (both words 0);
// the receiver abandons any drag in progress.
constexpr uint32_t kCancelDrag = 1234532;
}  // namespace msg
constexpr uint32_t msgCancelDrag = msg::kCancelDrag;

// Modifier bits of a mouse event's wParam.
constexpr uintptr_t kShiftHeld = 4;
constexpr uintptr_t kCtrlHeld = 8;

// Scroll bar codes (low 16 bits of wParam).
namespace scroll {
constexpr int kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbPosition = 4, kThumbTrack = 5,
              kTop = 6, kBottom = 7, kEndScroll = 8;
}

// Pointer position of a mouse event: x in the low 16 bits of lParam, y in the high 16 bits,
// each a signed 16-bit client coordinate.
inline int MouseX(intptr_t lParam) { return int16_t(uint32_t(lParam) & 0xFFFF); }
inline int MouseY(intptr_t lParam) { return int16_t((uint32_t(lParam) >> 16) & 0xFFFF); }
inline intptr_t PackMouse(int x, int y) {
  return intptr_t(int32_t((uint32_t(uint16_t(y)) << 16) | uint16_t(x)));
}
inline int LowWord(uintptr_t w) { return int(w & 0xFFFF); }
inline int HighWord(uintptr_t w) { return int((w >> 16) & 0xFFFF); }

struct Message {
  WindowHandle window = nullptr;
  uint32_t message = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// The next message of the thread; false when the thread is told to quit (the quit code is
// kept for whoever ends the loop), or, in the headless backend, when the queue is empty.
bool WaitMessage(Message& m);
// The next message if one is waiting, without waiting; false when none is (a quit is left
// in the queue for WaitMessage).
bool PeekNextMessage(Message& m);
// Waits until a message is waiting for the thread or `ms` milliseconds have passed,
// whichever comes first; returns at once when one is already waiting.
void WaitForMessage(int ms);
// Translates key presses into characters and hands the message to its window.
void DispatchMessageTo(const Message& m);
// Drops a paint message that a modal loop does not dispatch: the window's pending paint is
// marked done, or the platform would hand the same paint message back at once, for ever.
void DiscardPaint(const Message& m);
// Queues a message for a window, as if the platform had delivered it.
void PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Ends the thread's loop with a code (the next WaitMessage returns false).
void PostQuit(int code);
int QuitCode();
// Whether the last WaitMessage that returned false took a quit message (rather than failing,
// or, headless, finding the queue empty).
bool LastWaitSawQuit();
// A modal loop that stops on the quit message puts it back, so that the loop it runs inside
// ends too. Does nothing when the last WaitMessage did not see a quit.
void RepostQuit();

bool IsKeyDown(int virtualKey);

}  // namespace vd
