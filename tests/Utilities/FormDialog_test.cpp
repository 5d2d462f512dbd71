#include "Common/Utilities/FormDialog.h"

#include <cstring>
#include <string>

#include "Common/CrossPlatform/native/Headless.h"
#include "Common/CrossPlatform/StandardDialogs.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Common/CrossPlatform/Text.h"
#include "Common/Utilities/FitText.h"
#include "CrossPlatform/ToolkitFixture.h"

namespace vd {
namespace {

using vdtest::TestPane;
using vdtest::ToolkitTest;

// One field of each kind, at (20, 10). The headless small font is 6 pixels a character, so
// the widest description ("@LBorder/Tint Color", 19 characters) makes o = 114.
class FormDialogTest : public ToolkitTest {
 protected:
  static constexpr int kX = 20, kY = 10, kO = 114, kFields = 7;
  void SetUp() override {
    ToolkitTest::SetUp();
    pane->MoveTo(MakeRect(100, 50, 740, 530), false);
    headless::FillSurface(surface, 0xFFFFFF);
    headless::ResetStandardDialogs();
    const char* d[kFields] = {"@CShow grid", "@RSize|Small", "@RLarge", "@SOpacity", "@LBorder/Tint Color",
                              "@FPictures", "Name"};
    const char* v[kFields] = {"1", "1", "", "50", "255", "C:\\pics\\", "abc"};
    std::memset(descriptions, 0, sizeof descriptions);
    std::memset(values, 0, sizeof values);
    for (int i = 0; i < kFields; ++i) {
      std::strcpy(descriptions[i], d[i]);
      std::strcpy(values[i], v[i]);
    }
    std::strcpy(values[kFields], "GUARD");
  }
  void TearDown() override {
    headless::ResetStandardDialogs();
    ToolkitTest::TearDown();
  }
  // A point inside the value box of row k.
  int RowY(int k) const { return kY + 36 + 20 * k + 8; }
  int ValueX() const { return kX + kO + 20; }
  void Click(int x, int y, WindowHandle w = nullptr) {
    headless::PostMouse(w ? w : pane->Handle(), msg::kLButtonDown, x, y);
    headless::PostMouse(w ? w : pane->Handle(), msg::kLButtonUp, x, y);
  }
  void ClickOk() { Click(kX + 2 * kO + 16 - 30, RowY(kFields)); }
  int Run(int count = kFields) { return FormDialog(pane, kX, kY, count, descriptions, values, "Render Options"); }
  bool Logged(const std::string& text) const {
    for (const auto& r : headless::TextLog())
      if (r.text == text) return true;
    return false;
  }

  FormSlot descriptions[kFields + 1];
  FormSlot values[kFields + 1];
};

TEST_F(FormDialogTest, EnterEscAndTheButtonsGiveTheirResults) {
  headless::PostKey(13);
  EXPECT_EQ(Run(), form_result::kOk);
  headless::PostKey(27);
  EXPECT_EQ(Run(), form_result::kCancel);
  ClickOk();
  EXPECT_EQ(Run(), form_result::kOk);
  Click(kX + 2 * kO + 16 - 30, RowY(kFields + 1));  // Cancel
  EXPECT_EQ(Run(), form_result::kCancel);
  // With Apply: the OK row left of x + 80 is Apply, further right still OK.
  Click(kX + 40, RowY(kFields));
  EXPECT_EQ(Run(-kFields), form_result::kApply);
  Click(kX + 40, RowY(kFields + 1));
  EXPECT_EQ(Run(-kFields), form_result::kApply);
  Click(kX + 80, RowY(kFields));
  EXPECT_EQ(Run(-kFields), form_result::kOk);
  EXPECT_TRUE(Logged("Apply"));
  // Outside the form, or in another window: Cancel. Nothing was changed on the way.
  Click(kX + 2 * kO + 17, RowY(2));
  EXPECT_EQ(Run(), form_result::kCancel);
  TestPane other(nullptr, frame::kPopup, 50, 50);
  TestPane::live = pane;
  Click(10, 10, other.Handle());
  EXPECT_EQ(Run(), form_result::kCancel);
  EXPECT_STREQ(values[0], "1");
  EXPECT_STREQ(values[3], "50");
  // No input left: the form gives up with Cancel.
  EXPECT_EQ(Run(), form_result::kCancel);
}

TEST_F(FormDialogTest, CheckAndRadioClicksChangeOnlyTheFirstCharacter) {
  std::strcpy(values[0], "1xyz");
  std::strcpy(values[1], "1ab");
  Click(ValueX(), RowY(0));               // check off
  Click(ValueX(), kY + 36 - 19);          // 19 pixels above the first box: still row 0, on again
  Click(ValueX(), RowY(2));               // the other radio
  Click(kX + kO + 12, RowY(0));           // on the label: nothing
  Click(kX + 2 * kO + 100, kY + 36 - 21); // above the first row, even outside: ignored
  headless::PostKey(13);
  EXPECT_EQ(Run(), form_result::kOk);
  EXPECT_STREQ(values[0], "1xyz");  // the rest of the slot untouched
  EXPECT_STREQ(values[1], "");
  EXPECT_STREQ(values[1] + 1, "ab");
  EXPECT_STREQ(values[2], "1");
  Click(ValueX(), RowY(2));  // clicking the selected one keeps it
  headless::PostKey(13);
  Run();
  EXPECT_STREQ(values[1], "");
  EXPECT_STREQ(values[2], "1");
}

TEST_F(FormDialogTest, SliderFollowsClickAndDrag) {
  int left = kX + kO + 16, span = kO - 34;
  Click(left - 1, RowY(3));
  headless::PostKey(13);
  Run();
  EXPECT_STREQ(values[3], "0");
  Click(left + span + 5, RowY(3));
  headless::PostKey(13);
  Run();
  EXPECT_STREQ(values[3], "100");
  headless::PostMouse(pane->Handle(), msg::kLButtonDown, left, RowY(3));
  headless::PostMouse(pane->Handle(), msg::kMouseMove, left + span / 4, RowY(3));
  headless::PostMouse(pane->Handle(), msg::kMouseMove, left + span / 2, RowY(0));  // not a slider row
  headless::PostMouse(pane->Handle(), msg::kLButtonUp, left + span / 4, RowY(3));
  headless::PostMouse(pane->Handle(), msg::kMouseMove, left + span, RowY(3));      // no longer dragging
  headless::PostKey(13);
  Run();
  EXPECT_STREQ(values[3], "25");
}

TEST_F(FormDialogTest, SliderLabelsTheValueItHolds) {
  // -1 is the border size while the picture is tinted, and is shown as such; a value made by
  // hand beyond the scale keeps the thumb on the track.
  struct Case {
    const char* value;
    const char* label;
  } cases[] = {{"50", "50"}, {"-1", "-1"}, {"250", "100"}, {"-70", "-1"}};
  for (const Case& c : cases) {
    std::strcpy(values[3], c.value);
    headless::TextLog().clear();
    headless::PostKey(27);
    Run();
    bool found = false;
    for (const auto& r : headless::TextLog())
      if (r.x == kX + 2 * kO + 8 - 19 + 2 && r.y == kY + 36 + 20 * 3 + 5 - 2) {
        EXPECT_EQ(r.text, c.label) << c.value;
        found = true;
      }
    EXPECT_TRUE(found) << c.value;
  }
}

TEST_F(FormDialogTest, ColourFieldOpensTheChooserAndKeepsItsAnswer) {
  int cx = kX + 115;
  Click(ValueX(), RowY(4));
  headless::PostMouse(pane->Handle(), msg::kLButtonUp, cx, kY + 40 + 120);  // grey ramp, middle
  headless::PostMouse(pane->Handle(), msg::kLButtonUp, cx + 75, kY + 210);  // OK
  headless::PostKey(13);
  EXPECT_EQ(Run(), form_result::kOk);
  EXPECT_STREQ(values[4], "8421504");  // (128, 128, 128)
  // Cancelled after a drag: the colour stays.
  Click(ValueX(), RowY(4));
  headless::PostMouse(pane->Handle(), msg::kLButtonDown, cx + 10, kY + 45);
  headless::PostMouse(pane->Handle(), msg::kMouseMove, cx + 60, kY + 45);
  headless::PostKey(27);
  headless::PostKey(13);
  EXPECT_EQ(Run(), form_result::kOk);
  EXPECT_STREQ(values[4], "8421504");
  // A value with the top bit set comes back as the same text, as the plug-in writes it.
  std::strcpy(values[4], "-1");
  Click(ValueX(), RowY(4));
  headless::PostKey(27);
  headless::PostKey(13);
  EXPECT_EQ(Run(), form_result::kOk);
  EXPECT_STREQ(values[4], "-1");
}

// The chooser opens on the press; the release of that click, on the field's right end beyond
// the panel, leaves it open.
TEST_F(FormDialogTest, ColourFieldClickedBeyondThePanelKeepsTheChooserOpen) {
  int cx = kX + 115;
  Click(kX + 2 * kO + 5, RowY(4));
  headless::PostMouse(pane->Handle(), msg::kLButtonUp, cx, kY + 40 + 120);  // grey ramp, middle
  headless::PostMouse(pane->Handle(), msg::kLButtonUp, cx + 75, kY + 210);  // OK
  headless::PostKey(13);
  EXPECT_EQ(Run(), form_result::kOk);
  EXPECT_STREQ(values[4], "8421504");
}

TEST_F(FormDialogTest, FolderFieldTakesTheChosenFilesFolder) {
  headless::FileAnswers().push_back({true, "D:\\shows\\new\\pic.bmp"});
  Click(ValueX(), RowY(5));
  Click(ValueX(), RowY(5));  // cancelled: the value stays
  headless::PostKey(13);
  Run();
  EXPECT_STREQ(values[5], "D:\\shows\\new\\");
  EXPECT_STREQ(FolderChooserSpec().path, "D:\\shows\\new\\pic.bmp");
  ASSERT_EQ(headless::FileDialogLog().size(), 2u);
  EXPECT_EQ(headless::FileDialogLog()[0].filterParts.size(), 2u);
  EXPECT_EQ(headless::FileDialogLog()[1].proposed, "D:\\shows\\new\\pic.bmp");
}

TEST_F(FormDialogTest, LongFolderIsShownCutButKeptWhole) {
  std::string longPath = "C:\\a very long folder name\\that does not fit\\";
  std::strcpy(values[5], longPath.c_str());
  headless::TextLog().clear();
  headless::PostKey(27);
  Run();
  EXPECT_EQ(values[5], longPath);
  bool cut = false;
  for (const auto& r : headless::TextLog())
    if (r.text.size() > 3 && r.text.compare(r.text.size() - 3, 3, "...") == 0 && r.text.compare(0, 3, "C:\\") == 0) {
      cut = true;
      EXPECT_LE(r.box.right - r.box.left, kO - 8 - 9);
    }
  EXPECT_TRUE(cut);
}

TEST_F(FormDialogTest, TextBoxTypingIsCutToTheSlotAndEnterDoesNotEnd) {
  Click(ValueX(), RowY(6));
  headless::PostText(std::string(70, 'x').c_str());
  headless::PostKey(13);  // for the box: the form goes on
  ClickOk();
  EXPECT_EQ(Run(), form_result::kOk);
  EXPECT_EQ(std::string(values[6]), std::string(63, 'x'));
  EXPECT_STREQ(values[7], "GUARD");
  // The typed text replaces the selected value; Esc with the box open keeps what was typed.
  Click(ValueX(), RowY(6));
  headless::PostText("Hi");
  headless::PostEvent(nullptr, msg::kKeyDown, 27);
  EXPECT_EQ(Run(), form_result::kCancel);
  EXPECT_STREQ(values[6], "Hi");
}

TEST_F(FormDialogTest, FormIsDrawnOverTheParent) {
  headless::TextLog().clear();
  headless::PostKey(27);
  Run();
  EXPECT_EQ(At(kX + 4, kY + 30), 0xC0C0C0u);             // grey form
  EXPECT_EQ(At(kX, kY + 30), 0xFFFFFFu);                 // light bevel
  EXPECT_EQ(At(kX + 2 * kO + 16, kY + 30), 0x404040u);   // dark bevel
  EXPECT_EQ(At(ValueX() + 60, RowY(6)), 0xFFFFFFu);      // text box, right of its text
  EXPECT_TRUE(Logged("Render Options"));
  EXPECT_TRUE(Logged("Opacity:"));
  EXPECT_TRUE(Logged("Size"));
  EXPECT_TRUE(Logged("Small"));
  EXPECT_TRUE(Logged("Name"));
  EXPECT_TRUE(Logged("Cancel"));
  EXPECT_FALSE(Logged("Apply"));
}

TEST_F(ToolkitTest, FitTextWithEllipsis) {
  SetTextStyle(StandardFontHandle(FontSmall), -1, -1);  // 6 pixels a character
  struct Case {
    const char* text;
    int width;
    const char* expected;
  } cases[] = {{"abcdef", 36, "abcdef"}, {"abcdefgh", 36, "abc..."}, {"abcdefgh", 12, "..."}, {"", 5, ""},
               {"abcdefgh", 40, "abc..."}};
  for (const Case& c : cases) {
    char buf[64];
    std::strcpy(buf, c.text);
    FitTextWithEllipsis(buf, sizeof buf, c.width, "...");
    EXPECT_STREQ(buf, c.expected) << c.text << " in " << c.width;
  }
  char small[6] = "abcde";
  FitTextWithEllipsis(small, sizeof small, 24, "...");  // never past the buffer
  EXPECT_STREQ(small, "a...");
}

}  // namespace
}  // namespace vd
