// The headless thread queue: tests fill it, the editor's loops take from it.
#include <algorithm>
#include <deque>
#include <set>

#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Window.h"
#include "Common/CrossPlatform/native/FakeClock.h"
#include "Common/CrossPlatform/native/HeadlessWindows.h"

namespace vd {

namespace {
// One queue entry: either a message or, with quit set, an end marker whose m is unused.
struct Queued {
  Message m;
  bool quit = false;
  bool toFocus = false;  // keyboard input: for whichever window has the focus when it is taken
};
std::deque<Queued> g_queue;
int g_quitCode = 0;
// True only when the latest WaitMessage took a quit entry; RepostQuit depends on it.
bool g_sawQuit = false;
WindowHandle g_focus = nullptr;
std::set<int> g_keysDown;

void Push(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  Queued q;
  q.m.window = window;
  q.m.message = message;
  q.m.wParam = wParam;
  q.m.lParam = lParam;
  g_queue.push_back(q);
}

// Edits the box's text directly, one character message at a time, and repaints only after a change
// was handled.
void EditBoxEvent(headless::HeadlessWindow* box, const Message& m) {
  if (m.message != msg::kChar) return;
  int c = int(m.wParam & 0xFF);
  // 8 is backspace: it empties a fully selected box, otherwise removes the last character, if
  // there is one.
  if (c == 8) {
    if (box->allSelected) box->text.clear();
    else if (!box->text.empty()) box->text.pop_back();
  } else if (c >= 32) {
    if (box->allSelected) box->text.clear();
    box->text.push_back(char(c));
  } else {
    return;  // Enter, Esc and other controls do nothing in a single-line box
  }
  // Typing ends the selection: "abc" fully selected, then "x" and "y", gives "xy" and not "y".
  box->allSelected = false;
  headless::PaintEditBox(box);
}
}  // namespace

namespace headless {
// Keeps at most one paint from here queued per window; WaitMessage resets the count when it takes
// the message, so a later request queues again.
void PostPaint(HeadlessWindow* w) {
  if (!w || w->paintsPending > 0) return;
  w->paintsPending = 1;
  Push(w, msg::kPaint, 0, 0);
}

void PostEvent(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  Push(window, message, wParam, lParam);
}
void PostMouse(WindowHandle window, uint32_t message, int x, int y, uintptr_t modifiers) {
  Push(window, message, modifiers, PackMouse(x, y));
}
void PostKey(int virtualKey) {
  Push(nullptr, msg::kKeyDown, uintptr_t(virtualKey), 0);
  // The window stays open until the entry is taken, so a focus change in between redirects the
  // key.
  g_queue.back().toFocus = true;
}
void PostChar(int character) {
  // The cast to uint8_t stops a negative char from being sign-extended: -23 is queued as 233.
  Push(nullptr, msg::kChar, uintptr_t(uint8_t(character)), 0);
  g_queue.back().toFocus = true;
}
void PostText(const char* text) {
  for (const char* p = text; p && *p; ++p) PostChar(*p);
}
size_t PendingEvents() { return g_queue.size(); }
void SetFocusWindow(WindowHandle window) { g_focus = window; }
WindowHandle FocusWindow() { return g_focus; }
void SetKeyState(int virtualKey, bool down) {
  if (down) g_keysDown.insert(virtualKey);
  else g_keysDown.erase(virtualKey);
}

// The queue and the focus hold window handles, so they are cleared along with the window records.
void ResetWindows() {
  g_queue.clear();
  g_quitCode = 0;
  g_sawQuit = false;
  g_focus = nullptr;
  g_keysDown.clear();
  ResetWindowRecords();
  ClearTextLog();
}
}  // namespace headless

// Returns false both for an empty queue, where a real platform would block, and for a quit entry;
// g_sawQuit tells the two apart.
bool WaitMessage(Message& m) {
  g_sawQuit = false;
  if (g_queue.empty()) return false;
  Queued q = g_queue.front();
  g_queue.pop_front();
  if (q.quit) {
    g_sawQuit = true;
    return false;
  }
  m = q.m;
  if (q.toFocus) m.window = g_focus;
  if (m.message == msg::kPaint) {
    // Cleared as the paint is taken, before it is handled, so a repaint requested by the handler
    // is queued and not lost.
    if (auto* w = headless::Find(m.window)) w->paintsPending = 0;
  }
  return true;
}

bool PeekNextMessage(Message& m) {
  // A quit entry at the front stays there for WaitMessage to take; messages behind it are not
  // reached.
  if (g_queue.empty() || g_queue.front().quit) return false;
  return WaitMessage(m);
}

// Only this thread fills the headless queue, so an empty queue stays empty while it sleeps,
// unless the fake clock has an event scheduled within the wait.
void WaitForMessage(int ms) {
  if (!g_queue.empty()) return;
  headless::SleepUntilScheduled(ms);
}

// Headless paints are queued messages like any other: dropping one is all it takes.
void DiscardPaint(const Message& m) {}

// Messages for windows that are unknown or already destroyed are dropped, as they may still be
// queued after the window has gone.
void DispatchMessageTo(const Message& m) {
  headless::HeadlessWindow* w = headless::Find(m.window);
  if (!w || w->destroyed) return;
  // Translation: the keys that have characters give them next.
  if (m.message == msg::kKeyDown && (m.wParam == 8 || m.wParam == 13 || m.wParam == 27)) {
    // Put at the front before the key itself is handled, so the character is next in line. toFocus
    // stays false, so it goes to the window that got the key even if the handler moves the focus.
    Queued q;
    q.m = m;
    q.m.message = msg::kChar;
    g_queue.push_front(q);
  }
  if (w->isEdit) {
    EditBoxEvent(w, m);
    return;
  }
  if (w->eventFunction) w->eventFunction(m.window, m.message, m.wParam, m.lParam);
}

void PostWindowMessage(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  Push(window, message, wParam, lParam);
}

void PostQuit(int code) {
  g_quitCode = code;
  Queued q;
  q.quit = true;
  g_queue.push_back(q);
}
int QuitCode() { return g_quitCode; }
bool LastWaitSawQuit() { return g_sawQuit; }
void RepostQuit() {
  if (!g_sawQuit) return;
  g_sawQuit = false;
  Queued q;
  q.quit = true;
  g_queue.push_front(q);
}

bool IsKeyDown(int virtualKey) { return g_keysDown.count(virtualKey) != 0; }

WindowHandle CreateEditBox(const WindowBase& parent, const Rect& r, void* font, int id) {
  headless::HeadlessWindow* owner = headless::Find(parent.Handle());
  if (!owner || owner->destroyed) return nullptr;
  headless::HeadlessWindow* box = headless::NewWindow();
  box->isEdit = true;
  box->className = "Edit";
  box->owner = owner;
  box->rect = r;
  box->id = id;
  box->font = font;
  box->visible = true;
  headless::PaintEditBox(box);
  return box;
}

void SetEditText(WindowHandle handle, const char* text) {
  if (auto* box = headless::Find(handle); box && box->isEdit) {
    box->text = text ? text : "";
    headless::PaintEditBox(box);
  }
}

void FocusAndSelectAll(WindowHandle handle) {
  if (auto* box = headless::Find(handle); box && box->isEdit) {
    // The next character or backspace then replaces the whole text.
    box->allSelected = true;
    g_focus = handle;
  }
}

void GetEditText(WindowHandle handle, char* out, int size) {
  if (!out || size <= 0) return;
  // Terminated first, so a handle that is not an edit box reads as empty text.
  out[0] = 0;
  auto* box = headless::Find(handle);
  if (!box || !box->isEdit) return;
  // One place is kept for the terminator, which string::copy does not write: size 80 takes at most
  // 79 characters.
  size_t n = std::min(box->text.size(), size_t(size - 1));
  box->text.copy(out, n);
  out[n] = 0;
}

void DestroyEditBox(WindowHandle handle) {
  auto* box = headless::Find(handle);
  if (!box || !box->isEdit) return;
  // The focus returns to the owner before the record goes, so later keys are not aimed at a
  // destroyed box.
  if (g_focus == handle) g_focus = box->owner;
  headless::DestroyWindowRecord(box);
}

}  // namespace vd
