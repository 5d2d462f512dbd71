#include "Vellumdrifter/TimeLine/KeyOptionsDialog.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Common/CrossPlatform/native/Headless.h"
#include "CrossPlatform/ToolkitFixture.h"
#include "Vellumdrifter/Doc/EditorLink.h"

namespace vd {
namespace {

using vdtest::TestPane;
using vdtest::ToolkitTest;

class ViewerLink : public EditorLink {
 public:
  WindowBase* ViewerWindow() override { return viewer; }
  WindowBase* viewer = nullptr;
};

// The full form at reference (400, 20) opens at (150, 20); every description is at most 19
// characters of the 6-pixel headless font, so o = 114.
class KeyOptionsTest : public ToolkitTest {
 protected:
  static constexpr int kX = 150, kY = 20, kO = 114;
  void SetUp() override {
    ToolkitTest::SetUp();
    pane->MoveTo(MakeRect(0, 0, 640, 480), false);
    headless::FillSurface(surface, 0xFF0000);
    key.centerX = 400.9f;
    key.centerY = -20.5f;
    key.width = 200;
    key.roll = 12.7f;
    key.tiltX = 5;
    key.ease = 2041;
    viewer = std::make_unique<TestPane>(nullptr, frame::kPopup, 100, 100);
    TestPane::live = pane;
    link.viewer = viewer.get();
    RegisterEditorLink(&link);
  }
  void TearDown() override {
    UnregisterEditorLink(&link);
    viewer.reset();
    ToolkitTest::TearDown();
  }
  int RowY(int k) const { return kY + 36 + 20 * k + 8; }
  int ValueX() const { return kX + kO + 20; }
  void Click(int x, int y) {
    headless::PostMouse(pane->Handle(), msg::kLButtonDown, x, y);
    headless::PostMouse(pane->Handle(), msg::kLButtonUp, x, y);
  }
  void Type(int row, const char* text) {
    Click(ValueX(), RowY(row));
    headless::PostText(text);
  }
  void ClickOk(int n) { Click(kX + 2 * kO + 16 - 30, RowY(n)); }
  bool Run(bool shortForm = false) { return KeyOptionsDialog(pane, 400, kY, key, shortForm); }
  bool Logged(const std::string& text) const {
    for (const auto& r : headless::TextLog())
      if (r.text == text) return true;
    return false;
  }

  KeyFrame key;
  std::unique_ptr<TestPane> viewer;
  ViewerLink link;
};

TEST_F(KeyOptionsTest, EaseCodeShownAndRebuilt) {
  // 2041: "In", speed 40, no curves; confirmed unchanged it comes back as it was.
  headless::TextLog().clear();
  headless::PostKey(13);
  ASSERT_TRUE(Run());
  EXPECT_EQ(key.ease, 2041.0f);
  EXPECT_TRUE(Logged("Set KeyFrame Options"));
  EXPECT_TRUE(Logged("40"));  // the speed slider's label
  EXPECT_TRUE(Logged("401") == false);
  EXPECT_TRUE(Logged("400"));
  EXPECT_TRUE(Logged("-20"));
  EXPECT_TRUE(Logged("12"));
  // Position, width and rotation come back as the integers shown; the tilt is untouched.
  EXPECT_EQ(key.centerX, 400.0f);
  EXPECT_EQ(key.centerY, -20.0f);
  EXPECT_EQ(key.roll, 12.0f);
  EXPECT_EQ(key.tiltX, 5.0f);

  struct Case {
    float ease;
    int clickRow;  // -1: none
    float after;
  } cases[] = {
      {2041, 5, 1041},  // "In & Out" picked
      {2041, 10, 2040}, // "No Curves" cleared
      {0, -1, 0},       // "Use Default", speed 0, curved
      {0, 10, 1},
      {0, 8, 4000},     // "None"
      {3998, 4, 998 & 0xFE},  // back to the default keeps the speed's low 8 bits
      {300, -1, 44},    // a speed of 300 keeps its low 8 bits, 44
      {4501, -1, 4245}, // the kind index stops at 4 ("None"); 500 keeps 244
  };
  for (const Case& c : cases) {
    key.ease = c.ease;
    if (c.clickRow >= 0) Click(ValueX(), RowY(c.clickRow));
    headless::PostKey(13);
    ASSERT_TRUE(Run());
    EXPECT_EQ(key.ease, c.after) << c.ease << " row " << c.clickRow;
  }
}

TEST_F(KeyOptionsTest, SpeedSliderKeepsEvenSpeeds) {
  // The slider's value is (px - (x + o) - 16) / 80 of 100: 30 pixels in gives 37, stored 36.
  key.ease = 1000;
  Click(kX + kO + 16 + 30, RowY(9));
  headless::PostKey(13);
  ASSERT_TRUE(Run());
  EXPECT_EQ(key.ease, 1036.0f);
}

TEST_F(KeyOptionsTest, TypedValuesStoredAsTyped) {
  Type(0, "-25xyz");
  Type(1, "abc");
  Type(2, "0");
  Type(3, "99999999999");
  ClickOk(11);
  ASSERT_TRUE(Run());
  EXPECT_EQ(key.centerX, -25.0f);
  EXPECT_EQ(key.centerY, 0.0f);
  EXPECT_EQ(key.width, 0.0f);
  EXPECT_EQ(key.roll, 2147483647.0f);
  EXPECT_EQ(key.ease, 2041.0f);
}

TEST_F(KeyOptionsTest, CancelLeavesTheKeyAsItWas) {
  KeyFrame before = key;
  Type(0, "77");
  headless::PostEvent(nullptr, msg::kKeyDown, 27);
  EXPECT_FALSE(Run());
  EXPECT_EQ(std::memcmp(&before, &key, sizeof key), 0);
  // Damaged values are shown without harm and stay when cancelled.
  key.centerX = std::nanf("");
  key.width = 3e38f;
  key.ease = -1e30f;
  before = key;
  headless::PostKey(27);
  EXPECT_FALSE(Run());
  EXPECT_EQ(std::memcmp(&before, &key, sizeof key), 0);
  // No stage to show it on: nothing is shown, nothing changes.
  headless::PostKey(13);
  EXPECT_FALSE(KeyOptionsDialog(nullptr, 400, 20, key, false));
}

TEST_F(KeyOptionsTest, ShortFormKeepsTheEase) {
  for (float ease : {2041.0f, 0.0f, 1300.0f, 2040.5f}) {
    key.ease = ease;
    Type(2, "150");
    ClickOk(4);
    ASSERT_TRUE(Run(true));
    EXPECT_EQ(key.width, 150.0f);
    EXPECT_EQ(key.ease, ease);
  }
  headless::TextLog().clear();
  headless::PostKey(27);
  Run(true);
  EXPECT_TRUE(Logged("Rotation"));
  EXPECT_FALSE(Logged("Eases"));
}

TEST_F(KeyOptionsTest, PlacedNearTheReferenceAndTheViewerShownAfterwards) {
  // Reference x 100: 100 - 250 is left of 8, so the form's left edge is at 8.
  headless::PostKey(27);
  KeyOptionsDialog(pane, 100, 40, key, true);
  EXPECT_EQ(At(8, 40 + 30), 0xFFFFFFu);  // light bevel
  EXPECT_EQ(At(12, 40 + 30), 0xC0C0C0u);
  EXPECT_EQ(At(7, 40 + 30), 0xFF0000u);
  headless::PostKey(27);
  KeyOptionsDialog(pane, 300, 40, key, true);
  EXPECT_EQ(At(50, 40 + 30), 0xFFFFFFu);
  // The viewer comes back afterwards, even when it was hidden before; a click in another
  // window ends the form.
  viewer->Show(0);
  headless::PostMouse(viewer->Handle(), msg::kLButtonDown, 5, 5);
  headless::WindowInfo info;
  EXPECT_FALSE(Run());
  ASSERT_TRUE(headless::GetWindowInfo(viewer->Handle(), info));
  EXPECT_TRUE(info.visible);
}

}  // namespace
}  // namespace vd
