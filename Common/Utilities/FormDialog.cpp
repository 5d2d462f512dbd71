/*
 * Runs a modal form drawn directly on a parent window, with its rows described and their values
 * held in two arrays of the caller. Form::Run measures the descriptions, draws the form and loops
 * over the messages; clicks and slider drags write into the value slots and Draw repaints from
 * them, so the slots are the state of the controls. A text row is edited in a real edit box laid
 * over it, whose text is copied back when it closes. Colour and folder rows lend the surface to
 * another dialog and take it back afterwards. Values changed before a Cancel stay changed.
 */
#include "Common/Utilities/FormDialog.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Common/CrossPlatform/Dialogs.h"
#include "Common/CrossPlatform/Events.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/KeyCodes.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/StandardDialogs.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Text.h"
#include "Common/CrossPlatform/Widgets.h"
#include "Common/CrossPlatform/Window.h"
#include "Common/Utilities/ColorChooser.h"
#include "Common/Utilities/FitText.h"
#include "Common/Utilities/Numbers.h"

namespace vd {

// One object, made at the first call and kept until the program ends, so successive forms share
// the same file buffer.
FileSpec& FolderChooserSpec() {
  static FileSpec file;
  return file;
}

namespace {

constexpr Color kGrey = 0xC0C0C0, kWhite = 0xFFFFFF, kBlack = 0, kDark = 0x404040, kTrack = 0x606060,
                kFolderFill = 0xE0E0E0;
constexpr int kTextBoxId = 123456;

enum class Kind { kText, kCheck, kRadio, kSlider, kColour, kFolder, kUnknown };

// A slot as text, never reading past its 64 bytes.
std::string SlotText(const FormSlot& s) { return std::string(s, strnlen(s, kFormSlotSize)); }

// Copies at most 63 characters and always terminates the slot; a null text empties it. The text
// must not overlap the slot, because memcpy does the copying.
void SetSlot(FormSlot& s, const char* text) {
  size_t n = text ? strnlen(text, kFormSlotSize - 1) : 0;
  if (n) std::memcpy(s, text, n);
  s[n] = 0;
}

// The '@' is looked for anywhere, but the control letter is always the second character. A text
// label must therefore hold no '@': "e@mail" comes out as kUnknown, which is neither drawn nor
// clickable.
Kind KindOf(const std::string& d) {
  if (d.find('@') == std::string::npos) return Kind::kText;
  switch (d.size() > 1 ? d[1] : 0) {
    case 'C': return Kind::kCheck;
    case 'R': return Kind::kRadio;
    case 'S': return Kind::kSlider;
    case 'L': return Kind::kColour;
    case 'F': return Kind::kFolder;
    default: return Kind::kUnknown;
  }
}

// Text without leading digits gives 0, and anything after the number is ignored: "40%" reads as
// 40.
long DecimalValue(const FormSlot& s) { return std::strtol(SlotText(s).c_str(), nullptr, 10); }
// A colour is the 32-bit value the show holds, written signed or unsigned: read in 64 bits
// and kept to 32, so that the 32-bit build (whose long would saturate) reads what the
// native one does.
uint32_t ColourValue(const FormSlot& s) { return uint32_t(std::strtoll(SlotText(s).c_str(), nullptr, 10)); }

class Form {
 public:
  // Keeps pointers to the two arrays, not copies: both must hold n slots and stay valid until Run
  // returns. Rectangles are meaningless until Run has measured o_.
  Form(WindowBase* parent, int x, int y, int n, bool apply, const FormSlot* d, FormSlot* v, const char* title)
      : parent_(parent), x_(x), y_(y), n_(n), apply_(apply), descriptions_(d), values_(v),
        title_(title ? title : ""), surface_(*parent) {}

  int Run();

 private:
  // Labels stand in a left column and values in a right one, both sized by o_. With x_ = 0 and o_
  // = 100 the form is 216 wide and a value box runs from 116 to 208.
  int Right() const { return x_ + 2 * o_ + 16; }
  Rect FormRect() const { return MakeRect(x_, y_, Right(), y_ + 20 * n_ + 78); }
  Rect ValueBox(int k) const { return MakeRect(x_ + o_ + 16, y_ + 36 + 20 * k, Right() - 8, y_ + 52 + 20 * k); }
  std::string Description(int k) const { return SlotText(descriptions_[k]); }
  // Any first character other than the terminator means on, even '0'.
  bool On(int k) const { return values_[k][0] != 0; }

  // Font and background mode are set anew each time because a dialog run in between may change
  // them; the colour chooser resets both when it closes.
  void TakeSurfaceAndFont() {
    surface_.Take();
    SetTextStyle(StandardFontHandle(FontSmall), -1, background_mode::kTransparent);
  }
  // Before a chooser of its own takes the parent's surface.
  void GiveSurfaceBack() { surface_.GiveBack(); }
  void Draw();
  void DrawRow(int k, int radioGroupSpan);
  void DrawButton(int left, int top, const char* text);
  void SetSliderFrom(int k, int px);
  void CloseTextBox();
  void OpenTextBox(int k);
  // What a left click in the parent does; true when the dialog ends (result_ set).
  bool Click(int px, int py);

  WindowBase* parent_;
  int x_, y_, n_;
  bool apply_;
  const FormSlot* descriptions_;
  FormSlot* values_;
  std::string title_;
  ScopedSurface surface_;
  // Width in pixels of the widest description, its "@" prefix included; 0 until Run measures it in
  // the form's font.
  int o_ = 0;
  WindowHandle box_ = nullptr;
  // The row being edited while box_ is set, -1 otherwise; the two change together.
  int boxRow_ = -1;
  bool dragging_ = false;
  // The Return key ends the loop without storing a result, so this starting value is what makes it
  // an OK. The other ways out set their own.
  int result_ = form_result::kOk;
};

void Form::DrawButton(int left, int top, const char* text) {
  Rect r = MakeRect(left, top, left + 60, top + 16);
  FrameRoundRect(kBlack, r, 10, 1);
  DrawText(kBlack, text, r.left + 30, r.bottom - 14, text_align::kCentreTop);
}

void Form::Draw() {
  Rect form = FormRect();
  FillRect(kGrey, form);
  FillRoundRect(kBlack, MakeRect(x_ + 8, y_ + 8, Right() - 8, y_ + 24), 4);
  DrawText(kWhite, title_.c_str(), x_ + o_ + 8, y_ + 9, text_align::kCentreTop);
  Draw3dFrame(kWhite, kDark, form, 1);
  int radios = 0;
  // Every radio row in the form is counted, whatever its title. The count less one is the number
  // of row steps the bracket spans, which fits a single group on adjoining rows.
  for (int k = 0; k < n_; ++k)
    if (Description(k).find("@R") != std::string::npos) ++radios;
  for (int k = 0; k < n_; ++k) DrawRow(k, radios - 1);
  int right = Right();
  DrawButton(right - 68, y_ + 36 + 20 * n_, "OK");
  DrawButton(right - 68, y_ + 56 + 20 * n_, "Cancel");
  if (apply_) DrawButton(x_ + 8, y_ + 56 + 20 * n_, "Apply");
}

void Form::DrawRow(int k, int g) {
  std::string d = Description(k);
  Kind kind = KindOf(d);
  std::string label = d.size() > 2 ? d.substr(2) : std::string();
  Rect v = ValueBox(k);
  Rect small = MakeRect(v.left, v.bottom - 14, v.left + 12, v.bottom - 2);
  int labelRight = x_ + o_ + 12, labelTop = y_ + 38 + 20 * k;
  switch (kind) {
    case Kind::kCheck:
      DrawText(kBlack, label.c_str(), labelRight, labelTop, text_align::kRightTop);
      DrawCheckMark(kWhite, small, On(k));
      break;
    case Kind::kRadio: {
      size_t bar = label.find('|');
      // Only a label with a '|' draws the title and bracket. With three radio rows g is 2: the
      // lower arm lies 40 pixels below the upper one, and the title sits halfway, in the gap left
      // between the two vertical lines.
      if (bar != std::string::npos) {
        std::string group = label.substr(0, bar);
        label = label.substr(bar + 1);
        int t = TextWidth(group.c_str());
        int lx = v.left - t;
        DrawText(kBlack, group.c_str(), lx, v.bottom + 10 * g - 14, text_align::kCentreTop);
        DrawLine(kBlack, lx, v.bottom - 8, lx, v.bottom + 10 * g - 16, 1);
        DrawLine(kBlack, lx, v.bottom + 10 * g, lx, v.bottom + 20 * g - 8, 1);
        DrawLine(kBlack, lx, v.bottom - 8, v.left - 8, v.bottom - 8, 1);
        DrawLine(kBlack, lx, v.bottom + 20 * g - 8, v.left - 8, v.bottom + 20 * g - 8, 1);
      }
      DrawRadioMark(kBlack, MakeRect(v.left, v.bottom - 12, v.left + 9, v.bottom - 3), On(k));
      DrawText(kBlack, label.c_str(), x_ + o_ + 30, v.bottom - 14, text_align::kLeftTop);
      break;
    }
    case Kind::kSlider: {
      DrawText(kBlack, (label + ":").c_str(), labelRight, labelTop, text_align::kRightTop);
      // -1 marks a border size while the picture is tinted and is shown as it is; a value
      // made by hand beyond the scale stays on the track.
      long value = DecimalValue(values_[k]);
      int percent = value < -1 ? -1 : value > 100 ? 100 : int(value);
      DrawSlider(kGrey, kTrack, MakeRect(v.left, v.top + 5, v.right - 19, v.bottom), percent, 100, false);
      break;
    }
    case Kind::kColour:
      DrawText(kBlack, (label + ":").c_str(), labelRight, labelTop, text_align::kRightTop);
      // The top byte is dropped for drawing only; the slot keeps it.
      FillRect(Color(ColourValue(values_[k]) & 0xFFFFFF), v);
      FrameRect(kBlack, v, 1);
      break;
    case Kind::kFolder: {
      DrawText(kBlack, (label + ":").c_str(), labelRight, labelTop, text_align::kRightTop);
      FillRect(kFolderFill, v);
      FrameRect(kBlack, v, 1);
      // The shortened path is shown only; the value keeps the whole path.
      FormSlot shown;
      SetSlot(shown, SlotText(values_[k]).c_str());
      // Of the 9 pixels held back, 4 are the inset at which the text is drawn and 5 stay free on
      // the right.
      FitTextWithEllipsis(shown, sizeof shown, RectWidth(v) - 9, "...");
      DrawText(kBlack, shown, v.left + 4, v.bottom - 14, text_align::kLeftTop);
      break;
    }
    case Kind::kText:
      DrawText(kBlack, d.c_str(), labelRight, labelTop, text_align::kRightTop);
      FillRect(kWhite, v);
      FrameRect(kBlack, v, 1);
      DrawText(kBlack, SlotText(values_[k]).c_str(), v.left + 4, v.bottom - 14, text_align::kLeftTop);
      break;
    case Kind::kUnknown:
      break;
  }
}

// Turns a pointer position into 0 to 100 and stores it as text. With o_ = 134 the span is 100
// pixels, so 25 pixels into the box give "25". The span ends 7 pixels short of the drawn slider's
// right edge, so 100 can be reached without hitting the edge exactly. A span of zero is handled
// apart to avoid dividing by it.
void Form::SetSliderFrom(int k, int px) {
  int span = o_ - 34;
  double q = span != 0 ? double(px - (x_ + o_) - 16) / double(span) : (px - (x_ + o_) - 16 > 0 ? 1.0 : 0.0);
  if (!(q >= 0.0)) q = 0.0;
  if (q > 1.0) q = 1.0;
  char text[16];
  std::snprintf(text, sizeof text, "%d", TruncToInt32(q * 100.0));
  SetSlot(values_[k], text);
}

// Stores the edited text. It must be read before the window is destroyed and while boxRow_ still
// names its row. Without an open box this does nothing, so callers need not check.
void Form::CloseTextBox() {
  if (!box_) return;
  // The box's text, cut to what the slot holds.
  GetEditText(box_, values_[boxRow_], kFormSlotSize);
  DestroyEditBox(box_);
  box_ = nullptr;
  boxRow_ = -1;
}

// Any earlier box must be closed first, since box_ is overwritten. If no box can be made, boxRow_
// stays -1 and the row keeps its value.
void Form::OpenTextBox(int k) {
  Rect r = MakeRect(x_ + o_ + 15, y_ + 36 + 20 * k, x_ + o_ + 15 + (o_ - 8), y_ + 36 + 20 * k + 20);
  box_ = CreateEditBox(*parent_, r, StandardFontHandle(FontSmall), kTextBoxId);
  if (!box_) return;
  boxRow_ = k;
  SetEditText(box_, SlotText(values_[k]).c_str());
  FocusAndSelectAll(box_);
}

bool Form::Click(int px, int py) {
  // Comes first so that typed text is in its slot before this click ends the form or opens another
  // box.
  CloseTextBox();
  // Truncating toward zero: up to 19 pixels above the first box still count as row 0.
  int row = (py - y_ - 36) / 20;
  // Tested before the outside check, so a press on the title or anywhere above the form is ignored
  // and does not cancel.
  if (row < 0) return false;
  if (!PointInRect(FormRect(), px, py)) {
    result_ = form_result::kCancel;
    return true;
  }
  // Below the fields, whole rows act as buttons, not just the drawn frames. With three fields, y_
  // + 96 to y_ + 115 is OK and anything lower in the form is Cancel. With Apply present, the left
  // 80 pixels of both rows belong to it.
  if (row >= n_) {
    if (apply_ && px < x_ + 80) result_ = form_result::kApply;
    else result_ = row == n_ ? form_result::kOk : form_result::kCancel;
    return true;
  }
  // The label column does not react; only the value side does.
  if (px <= x_ + o_ + 12) return false;
  switch (KindOf(Description(row))) {
    // Only the first character says on or off; the rest of the slot is left as it is.
    case Kind::kCheck:
      values_[row][0] = On(row) ? 0 : '1';
      break;
    case Kind::kRadio:
      // All radio rows form one exclusive set, so every one is cleared before the clicked one is
      // set.
      for (int k = 0; k < n_; ++k)
        if (KindOf(Description(k)) == Kind::kRadio) values_[k][0] = 0;
      values_[row][0] = '1';
      break;
    case Kind::kSlider:
      dragging_ = true;
      SetSliderFrom(row, px);
      break;
    case Kind::kColour: {
      // The chooser takes the parent's surface for itself, so the form has to let go of it first.
      GiveSurfaceBack();
      uint32_t colour = ColourValue(values_[row]);
      // The result can be ignored because the colour comes back unchanged unless OK was hit. The
      // text is rewritten either way, so "4294967295" becomes "-1" even after a Cancel.
      ColorChooser(parent_, x_, y_, colour, "Choose Color");
      // Written as the signed 32-bit number it is, so both builds give the same text.
      char text[24];
      std::snprintf(text, sizeof text, "%ld", long(int32_t(colour)));
      SetSlot(values_[row], text);
      TakeSurfaceAndFont();
      break;
    }
    case Kind::kFolder: {
      GiveSurfaceBack();
      FileSpec& file = FolderChooserSpec();
      if (ChooseOpenFile(parent_, file, "All Files (*.*)|*.*|", ".bmp", nullptr)) {
        char folder[FileSpec::kPathSize];
        // A copy is cut down to its folder, so the shared file buffer keeps the full path last
        // chosen.
        std::memcpy(folder, file.path, sizeof folder);
        folder[sizeof folder - 1] = 0;
        FolderOfPath(folder);
        SetSlot(values_[row], folder);
      }
      TakeSurfaceAndFont();
      break;
    }
    case Kind::kText:
      // Repaints first, so that text just stored from a previous box shows in its row before the
      // new box is laid over this one.
      Draw();
      OpenTextBox(row);
      return false;
    case Kind::kUnknown:
      return false;
  }
  Draw();
  return false;
}

// The order at the start matters: the font has to be selected before the descriptions are
// measured, and o_ has to be known before Draw, because the layout is computed from it.
int Form::Run() {
  TakeSurfaceAndFont();
  for (int k = 0; k < n_; ++k) o_ = std::max(o_, TextWidth(Description(k).c_str()));
  Draw();
  for (;;) {
    Message m;
    if (!WaitMessage(m)) {
      // The thread is told to quit (or, headless, no input is left): give up the form.
      RepostQuit();
      result_ = form_result::kCancel;
      break;
    }
    if (m.message == msg::kRButtonDown || m.message == msg::kRButtonUp) continue;
    if (m.message == msg::kPaint && !(box_ && m.window == box_)) {
      DiscardPaint(m);
      continue;
    }
    // The edit box gets its messages before the key tests below, so Return or Esc typed into it
    // goes to the box and does not end the form.
    if (box_ && m.window == box_) {
      DispatchMessageTo(m);
      continue;
    }
    // A press in another window gives up the form. The edit box is no exception to make here, as
    // its messages were taken out above.
    if (m.message == msg::kLButtonDown && m.window != parent_->Handle()) {
      result_ = form_result::kCancel;
      break;
    }
    if (m.message == msg::kKeyDown || m.message == msg::kChar) {
      if (m.wParam == vk::kEscape) {
        result_ = form_result::kCancel;
        break;
      }
      if (m.wParam == vk::kReturn) break;
      continue;
    }
    if (m.message == msg::kLButtonUp) {
      dragging_ = false;
      continue;
    }
    int px = MouseX(m.lParam), py = MouseY(m.lParam);
    if (m.message == msg::kMouseMove && dragging_) {
      // The row is taken from the pointer at each move, so a drag that wanders onto another slider
      // sets that one, while rows of other kinds are left alone.
      int row = (py - y_ - 36) / 20;
      if (row >= 0 && row < n_ && KindOf(Description(row)) == Kind::kSlider) {
        SetSliderFrom(row, px);
        Draw();
      }
      continue;
    }
    if (m.message == msg::kLButtonDown && Click(px, py)) break;
  }
  // Reached by every way out, so text in a box still open is stored even after Cancel or Esc.
  CloseTextBox();
  GiveSurfaceBack();
  return result_;
}

}  // namespace

// A null parent or array counts as Cancel, with nothing drawn; a null title is shown as empty
// text. A count of -3 becomes three fields with Apply, and 0 gives a form with buttons alone.
int FormDialog(WindowBase* parent, int x, int y, int count, const FormSlot* descriptions, FormSlot* values,
               const char* title) {
  if (!parent || !descriptions || !values) return form_result::kCancel;
  bool apply = count < 0;
  int n = count < 0 ? -count : count;
  Form form(parent, x, y, n, apply, descriptions, values, title);
  return form.Run();
}

}  // namespace vd
