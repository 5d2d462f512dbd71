/*
 * Checks windows, scrolling, forms, prompts and the colour chooser by playing the user. A form or
 * chooser check posts its mouse and key messages first and then calls the dialog, which takes them
 * from the queue; the result and the edited values are then compared. The checks run in list order
 * and mostly share one pane, with the queue drained after each. A global pointer names the pane
 * that receives events, so a check that turns it to another pane has to turn it back.
 */
#include "Tools/toolkitcheck/Scenarios.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/StandardDialogs.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Text.h"
#include "Common/CrossPlatform/Window.h"
#include "Common/Utilities/ColorChooser.h"
#include "Common/Utilities/FormDialog.h"

namespace vdcheck {

using namespace vd;

namespace {

class ScenarioPane;
ScenarioPane* g_pane = nullptr;
intptr_t PaneEvents(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp);

// Counts what reaches it and draws nothing. HandleMessage does not call Paint, so the paint count
// rises only when something else calls Paint directly.
class ScenarioPane : public WindowBase {
 public:
  explicit ScenarioPane(uint32_t flags) { created = Create(nullptr, flags, PaneEvents); }
  intptr_t HandleMessage(uint32_t m, uintptr_t, intptr_t) override {
    if (m == msgCancelDrag) ++cancelled;
    if (m == msg::kMouseMove) ++moves;
    return 1;
  }
  void Paint() override { ++paints; }
  bool created = false;
  int paints = 0;
  int cancelled = 0;
  int moves = 0;
};

intptr_t PaneEvents(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) { return DispatchToSlot(g_pane, w, m, wp, lp); }

void Pump() {
  Message m;
  // The limit keeps the loop from running forever when a window goes on producing messages. It is
  // tested before the peek, so no message is taken from the queue and then dropped.
  for (int i = 0; i < 1000 && PeekNextMessage(m); ++i) DispatchMessageTo(m);
}

constexpr int kFields = 5;
constexpr int kX = 20, kY = 10;

// Holds the form's texts and works out where its rows lie, so that clicks can be aimed. The
// numbers repeat FormDialog's own layout and have to change with it. The widest description is
// measured with its @ prefix included, in the small font.
struct FormFixture {
  FormSlot d[kFields];
  FormSlot v[kFields];
  int o = 0;
  explicit FormFixture(ScenarioPane& pane) {
    const char* descriptions[kFields] = {"@CShow grid", "@RSize|Small", "@RLarge", "@SOpacity", "@LBorder Color"};
    const char* values[kFields] = {"", "1", "", "50", "255"};
    std::memset(d, 0, sizeof d);
    std::memset(v, 0, sizeof v);
    for (int i = 0; i < kFields; ++i) {
      std::strcpy(d[i], descriptions[i]);
      std::strcpy(v[i], values[i]);
    }
    ScopedSurface surface(pane);
    SetTextStyle(StandardFontHandle(FontSmall), -1, -1);
    for (const auto& x : d) o = std::max(o, TextWidth(x));
    SetTextStyle(nullptr, -1, -1);
  }
  // Row 0 is at 10 + 36 + 8 = 54 and each row is 20 further down. Row 5, at 154, is one past the
  // last field, where the button clicks go.
  int RowY(int k) const { return kY + 36 + 20 * k + 8; }
  int ValueX() const { return kX + o + 20; }
};

// Posted, not sent: both messages wait in the queue until a dialog reads them, so a click has to
// come before the call it is meant for.
void Click(const WindowBase& w, int x, int y) {
  PostWindowMessage(w.Handle(), msg::kLButtonDown, 0, PackMouse(x, y));
  PostWindowMessage(w.Handle(), msg::kLButtonUp, 0, PackMouse(x, y));
}
void Key(const WindowBase& w, int vk) { PostWindowMessage(w.Handle(), msg::kKeyDown, uintptr_t(vk), 0); }

struct Check {
  const char* name;
  std::function<std::string()> run;  // empty when it holds, else what went wrong
};

std::string Expect(bool ok, const std::string& what) { return ok ? std::string() : what; }

}  // namespace

int RunScenarios() {
  MakeStandardFonts();
  ScenarioPane pane(frame::kPopup);
  // Set before the pane is moved and shown, so that the events this causes find it.
  g_pane = &pane;
  pane.MoveTo(MakeRect(0, 0, 640, 480), false);
  pane.Show(1);
  Pump();
  ScenarioPane scrolled(frame::kPopup | frame::kHScroll | frame::kVScroll);
  scrolled.MoveTo(MakeRect(0, 0, 300, 200), false);

  std::vector<Check> checks = {
      {"window class generated",
       [&] {
         const char* n = pane.ClassName();
         bool digits = std::strlen(n) > 3;
         for (const char* p = n + 3; *p; ++p) digits = digits && *p >= '0' && *p <= '9';
         return Expect(pane.created && std::strncmp(n, "Win", 3) == 0 && digits, std::string("class ") + n);
       }},
      {"a window whose class name is taken leaves the other window's events alone",
       [&] {
         std::srand(4711);
         ScenarioPane first(frame::kPopup);
         // The same seed makes std::rand repeat, so the second window picks the class name that
         // the first still holds, and its creation is expected to fail. It is destroyed at the
         // inner brace; the mouse move afterwards shows whether the first window still gets its
         // events.
         std::srand(4711);
         bool secondCreated = true;
         {
           ScenarioPane second(frame::kPopup);
           secondCreated = second.created;
         }
         g_pane = &first;
         PostWindowMessage(first.Handle(), msg::kMouseMove, 0, PackMouse(3, 4));
         Pump();
         g_pane = &pane;
         return Expect(first.created && !secondCreated && first.moves == 1,
                       "second created " + std::to_string(secondCreated) + ", moves " + std::to_string(first.moves));
       }},
      {"client rectangle of a popup",
       [&] {
         Rect r;
         bool ok = pane.ClientRect(r);
         return Expect(ok && r.left == 0 && r.top == 0 && r.right == 640 && r.bottom == 480, "client rect");
       }},
      {"scroll ranges reset positions; steps and clamping",
       [&] {
         Rect c;
         scrolled.ClientRect(c);
         scrolled.SetScrollRanges(1000, 800, 200, 150, true);
         scrolled.SetHorzScrollPos(300, true);
         if (scrolled.HorzScrollPos() != 300) return std::string("set position");
         scrolled.SetScrollRanges(1000, 800, 200, 150, true);
         if (scrolled.HorzScrollPos() != 0 || scrolled.VertScrollPos() != 0) return std::string("not reset");
         g_pane = &scrolled;
         // Win32 scroll codes: 1 is a line on, 3 a page on, 4 a thumb release, 6 the start and 0 a
         // line back. With a client 280 wide the position goes 0, 60, 340; further pages would
         // give 620 and 900, but it stops at 1000 - 200 + 1 = 801. Codes 4 and 6 must change
         // neither the position nor the paint count.
         scrolled.HandleScroll(msg::kHScroll, 1, 60);
         int afterLine = scrolled.HorzScrollPos();
         scrolled.HandleScroll(msg::kHScroll, 3, 60);
         int afterPage = scrolled.HorzScrollPos();
         int paints = scrolled.paints;
         scrolled.HandleScroll(msg::kHScroll, 4, 60);
         scrolled.HandleScroll(msg::kHScroll, 6, 60);
         bool still = scrolled.HorzScrollPos() == afterPage && scrolled.paints == paints;
         for (int i = 0; i < 10; ++i) scrolled.HandleScroll(msg::kHScroll, 3, 60);
         int clamped = scrolled.HorzScrollPos();
         scrolled.HandleScroll(msg::kVScroll, 0, 60);
         g_pane = &pane;
         char buf[120];
         std::snprintf(buf, sizeof buf, "line %d page %d (client %d) clamped %d", afterLine, afterPage, c.right,
                       clamped);
         return Expect(afterLine == 60 && afterPage == 60 + c.right && still && clamped == 801 &&
                           scrolled.VertScrollPos() == 0,
                       buf);
       }},
      {"cancel-drag is a direct call",
       [&] {
         pane.HandleMessage(msgCancelDrag, 0, 0);
         Message m;
         return Expect(pane.cancelled == 1 && !PeekNextMessage(m), "cancel drag");
       }},
      {"form: check toggles, Enter gives OK",
       [&] {
         FormFixture f(pane);
         Click(pane, f.ValueX(), f.RowY(0));
         Key(pane, 13);
         int r = FormDialog(&pane, kX, kY, kFields, f.d, f.v, "Options");
         return Expect(r == 1 && std::strcmp(f.v[0], "1") == 0, "result " + std::to_string(r) + " value " + f.v[0]);
       }},
      {"form: radio group, slider left end, Esc cancels",
       [&] {
         FormFixture f(pane);
         Click(pane, f.ValueX(), f.RowY(2));
         Click(pane, kX + f.o + 10 + 6, f.RowY(3));
         // Esc gives 0, yet the edits stay in the values: the first radio is now empty, the second
         // is 1 and the slider 0. A caller that wants them undone needs its own copy.
         Key(pane, 27);
         int r = FormDialog(&pane, kX, kY, kFields, f.d, f.v, "Options");
         return Expect(r == 0 && f.v[1][0] == 0 && std::strcmp(f.v[2], "1") == 0 && std::strcmp(f.v[3], "0") == 0,
                       "result " + std::to_string(r) + " radio " + f.v[1] + "/" + f.v[2] + " slider " + f.v[3]);
       }},
      {"form: Apply left of x + 80, OK further right, outside cancels",
       [&] {
         FormFixture f(pane);
         Click(pane, kX + 30, f.RowY(kFields));
         // The count is negated here. The click at x = 50 is left of 20 + 80 = 100, so the result
         // is 2 for Apply.
         int a = FormDialog(&pane, kX, kY, -kFields, f.d, f.v, "Options");
         Click(pane, kX + 2 * f.o + 16 - 20, f.RowY(kFields));
         int b = FormDialog(&pane, kX, kY, -kFields, f.d, f.v, "Options");
         Click(pane, kX + 2 * f.o + 40, f.RowY(1));
         int c = FormDialog(&pane, kX, kY, -kFields, f.d, f.v, "Options");
         return Expect(a == 2 && b == 1 && c == 0, "results " + std::to_string(a) + std::to_string(b) + std::to_string(c));
       }},
      {"form: colour field through the chooser's grey ramp",
       [&] {
         FormFixture f(pane);
         int cx = kX + 115;
         Click(pane, f.ValueX(), f.RowY(4));
         // The click on the field opens the chooser, which takes these two releases: the first
         // picks a grey, the second accepts it. Enter is left for the form. 8421504 is 0x808080.
         PostWindowMessage(pane.Handle(), msg::kLButtonUp, 0, PackMouse(cx, kY + 40 + 120));
         PostWindowMessage(pane.Handle(), msg::kLButtonUp, 0, PackMouse(cx + 75, kY + 210));
         Key(pane, 13);
         int r = FormDialog(&pane, kX, kY, kFields, f.d, f.v, "Options");
         return Expect(r == 1 && std::strcmp(f.v[4], "8421504") == 0, std::string("colour ") + f.v[4]);
       }},
      {"form: a colour typed above 2^31 is the 32-bit value on both builds",
       [&] {
         FormFixture f(pane);
         // The expected text is the same 32 bits read as signed: 4278190335 - 2^32 = -16776961.
         std::strcpy(f.v[4], "4278190335");  // 0xFF0000FF
         Click(pane, f.ValueX(), f.RowY(4));
         Key(pane, 27);  // leaves the chooser with the colour it was given
         Key(pane, 13);
         int r = FormDialog(&pane, kX, kY, kFields, f.d, f.v, "Options");
         return Expect(r == 1 && std::strcmp(f.v[4], "-16776961") == 0, std::string("colour ") + f.v[4]);
       }},
      {"prompt: typed text comes back, cut to 79 characters",
       [&] {
         SetPromptOwner(&pane);
         char text[kPromptTextSize] = "00:00:00:00";
         AnswerNextPrompt("01:02:03:04");
         int r = PromptText(text, "Go To Timecode", "Enter the time", "hh:mm:ss:ff");
         if (r != 1 || std::strcmp(text, "01:02:03:04") != 0) return std::string("got ") + text;
         char big[kPromptTextSize + 4];
         // END and its terminator sit right behind the text area, so a copy that ran past the
         // limit would change them.
         std::memcpy(big + kPromptTextSize, "END", 4);
         big[0] = 0;
         AnswerNextPrompt(std::string(100, 'z').c_str());
         r = PromptText(big, nullptr, nullptr, nullptr);
         SetPromptOwner(nullptr);
         return Expect(r == 1 && std::strlen(big) == 79 && std::strcmp(big + kPromptTextSize, "END") == 0,
                       "long answer of " + std::to_string(std::strlen(big)));
       }},
      {"chooser: cancel restores, no parent gives 0",
       [&] {
         uint32_t colour = 0x336699;
         int cx = kX + 115;
         PostWindowMessage(pane.Handle(), msg::kLButtonUp, 0, PackMouse(cx, kY + 40 + 138));  // hue ramp
         PostWindowMessage(pane.Handle(), msg::kLButtonUp, 0, PackMouse(cx + 5, kY + 210));   // Cancel
         int r = ColorChooser(&pane, kX, kY, colour, "Choose Color");
         uint32_t untouched = 0x123456;
         int none = ColorChooser(nullptr, kX, kY, untouched, "Choose Color");
         return Expect(r == 0 && colour == 0x336699 && none == 0 && untouched == 0x123456, "chooser");
       }},
  };

  int passed = 0, failed = 0;
  for (const Check& c : checks) {
    std::string problem = c.run();
    // Takes away messages that a check left unread, which could otherwise act on the next check's
    // dialog.
    Pump();
    if (problem.empty()) {
      std::printf("ok   %s\n", c.name);
      ++passed;
    } else {
      std::printf("FAIL %s: %s\n", c.name, problem.c_str());
      ++failed;
    }
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  // The pane is a local destroyed on return, so the pointer is cleared first and does not outlive
  // it.
  g_pane = nullptr;
  DeleteStandardFonts();
  return failed;
}

}  // namespace vdcheck
