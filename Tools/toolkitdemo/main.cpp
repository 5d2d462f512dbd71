// toolkitdemo: a window with a form holding one field of each kind, for a person to look at
// the toolkit (its colour field opens the colour chooser). Written against the toolkit only,
// so it runs on GDI in the plug-in's build. Options: --open-colour clicks the colour field at
// once (for screenshots).
#include <cstdio>
#include <cstring>

#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Text.h"
#include "Common/CrossPlatform/Widgets.h"
#include "Common/CrossPlatform/Window.h"
#include "Common/Utilities/FormDialog.h"

namespace {

using namespace vd;

// 0x0400 is WM_USER, where Win32's range for private window messages begins.
constexpr uint32_t kOpenForm = 0x0400 + 1;  // the program's own message, after the first paint
constexpr int kFormX = 20, kFormY = 40;
// Sizes the text tables and both slot arrays. RunForm also uses fixed positions (3, 4 and 6) and
// the row of the colour field, so reordering the fields means changing those too.
constexpr int kFields = 7;

class DemoWindow;
DemoWindow* g_demo = nullptr;

// Declared ahead because the constructor hands it to Create, while its body stands after the
// complete class.
intptr_t DemoEvents(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp);

class DemoWindow : public WindowBase {
 public:
  explicit DemoWindow(bool openColour) : openColour_(openColour) {
    const char* d[kFields] = {"@CShow grid", "@RSize|Small", "@RLarge", "@SOpacity", "@LBorder/Tint Color",
                              "@FPictures", "Name"};
    const char* v[kFields] = {"1", "1", "", "50", "4227327", "C:\\pictures\\holiday\\", "Vellumdrifter"};
    std::memset(descriptions_, 0, sizeof descriptions_);
    std::memset(values_, 0, sizeof values_);
    for (int i = 0; i < kFields; ++i) {
      // strcpy checks no length, so each text must fit a FormSlot with its terminator; the longest
      // here is the path, 20 characters plus one.
      std::strcpy(descriptions_[i], d[i]);
      std::strcpy(values_[i], v[i]);
    }
    created_ = Create(nullptr, frame::kMainFrame, DemoEvents);
  }
  bool Created() const { return created_; }

  intptr_t HandleMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) override {
    if (message == msg::kPaint) {
      Paint();
      // opened_ lets only the first paint post the message; without it each repaint would queue
      // another form. Posting instead of calling RunForm lets the paint finish first.
      if (!opened_) {
        opened_ = true;
        PostWindowMessage(Handle(), kOpenForm, 0, 0);
      }
    } else if (message == kOpenForm) {
      RunForm();
    } else if (message == msg::kClose) {
      PostQuit(0);
    }
    return 1;
  }

  void Paint() override {
    ScopedSurface surface(*this);
    Rect client;
    ClientRect(client);
    FillRect(RgbColor(236, 233, 216), MakeRect(0, 0, client.right + 1, client.bottom + 1));
    SetTextStyle(StandardFontHandle(FontMedium), -1, 1);
    DrawText(0, "Toolkit demo: click the colour field to open the colour chooser", 20, 12, 0);
    SetTextStyle(nullptr, -1, -1);
    // A few primitives beside the form.
    int x = 420;
    FrameRect(RgbColor(200, 20, 30), MakeRect(x, 40, x + 80, 90), 1);
    FillRoundRect(RgbColor(10, 40, 220), MakeRect(x + 10, 50, x + 70, 80), 10);
    FrameEllipse(RgbColor(20, 160, 40), MakeRect(x, 100, x + 80, 160), 3);
    FillTriangle(0, x + 40, 130, 8, 180);
    DrawLine(RgbColor(120, 0, 120), x, 175, x + 80, 215, 2);
    Draw3dFrame(RgbColor(255, 255, 255), RgbColor(64, 64, 64), MakeRect(x, 230, x + 80, 270), 1);
    DrawCheckMark(RgbColor(255, 255, 255), MakeRect(x + 10, 244, x + 22, 256), true);
    DrawRadioMark(0, MakeRect(x + 40, 245, x + 49, 254), true);
    if (lastResult_[0]) {
      SetTextStyle(StandardFontHandle(FontSmall), -1, 1);
      DrawText(0, lastResult_, 20, client.bottom - 20, 0);
      SetTextStyle(nullptr, -1, -1);
    }
  }

 private:
  void RunForm() {
    if (openColour_) {
      // Press and release on the colour field's box (row 4).
      openColour_ = false;
      // With the form at (20, 40) this gives y = 40 + 36 + 80 + 8 = 164 and x = 220. Both clicks
      // are queued before FormDialog is called, and openColour_ is already cleared, so only the
      // first form gets them.
      int y = kFormY + 36 + 20 * 4 + 8, x = kFormX + 200;
      PostWindowMessage(Handle(), msg::kLButtonDown, 0, PackMouse(x, y));
      PostWindowMessage(Handle(), msg::kLButtonUp, 0, PackMouse(x, y));
    }
    int r = FormDialog(this, kFormX, kFormY, -kFields, descriptions_, values_, "Render Options");
    // The text is cut to 199 characters and a terminator when the values are long.
    std::snprintf(lastResult_, sizeof lastResult_, "Form result %d; colour %s, slider %s, name \"%s\"", r,
                  values_[4], values_[3], values_[6]);
    // Painting here shows the new result line before the next form opens.
    Paint();
    // Open it again so that it can be tried more than once.
    PostWindowMessage(Handle(), kOpenForm, 0, 0);
  }

  bool created_ = false;
  bool openColour_;
  bool opened_ = false;
  char lastResult_[200] = {0};
  FormSlot descriptions_[kFields];
  FormSlot values_[kFields];
};

intptr_t DemoEvents(WindowHandle w, uint32_t m, uintptr_t wp, intptr_t lp) { return DispatchToSlot(g_demo, w, m, wp, lp); }

}  // namespace

int main(int argc, char** argv) {
  bool openColour = argc > 1 && std::strcmp(argv[1], "--open-colour") == 0;
  MakeStandardFonts();
  // Stays 1 when the window could not be created; otherwise the quit code replaces it.
  int code = 1;
  {
    // The inner block ends the window's life before the standard fonts, which Paint uses, are
    // deleted.
    DemoWindow window(openColour);
    if (window.Created()) {
      window.MoveTo(MakeRect(40, 40, 600, 480), false);
      window.SetTitle("Vellumdrifter toolkit demo");
      // Set before Show, so that DemoEvents has the window when its first paint arrives, and
      // cleared after the loop, before the window is destroyed.
      g_demo = &window;
      window.Show(1);
      Message m;
      while (WaitMessage(m)) DispatchMessageTo(m);
      code = QuitCode();
      g_demo = nullptr;
    }
  }
  DeleteStandardFonts();
  return code;
}
