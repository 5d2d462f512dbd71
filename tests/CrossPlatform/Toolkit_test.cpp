/*
 * Exercises the window, drawing, text, cursor and button code on headless windows, whose pixels,
 * events and text calls can be read back. Most tests draw on the fixture's pane, whose surface is
 * already current, and check single pixels, a whole Snapshot or the text log. Events are queued
 * with PostMouse or PostEvent, fetched with WaitMessage and sent on with DispatchMessageTo, which
 * finds the object through its class's slot. A test that makes another TestPane must point
 * TestPane::live at the fixture's pane again, and one that changes the current surface, the origin
 * or the cursor puts it back for the code that follows.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Common/CrossPlatform/BitmapButton.h"
#include "Common/CrossPlatform/Cursors.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/Text.h"
#include "Common/CrossPlatform/Widgets.h"
#include "CrossPlatform/ToolkitFixture.h"

namespace vdtest {
// The static member declared in the fixture header needs this one definition in the program;
// another source file using the header must not repeat it.
TestPane* TestPane::live = nullptr;

namespace {

using namespace vd;

TEST_F(ToolkitTest, CreateGeneratesAClassPerWindowAndFreesItAgain) {
  ASSERT_TRUE(pane->created);
  EXPECT_EQ(std::strncmp(pane->ClassName(), "Win", 3), 0);
  headless::WindowInfo info;
  ASSERT_TRUE(headless::GetWindowInfo(pane->Handle(), info));
  EXPECT_EQ(info.className, pane->ClassName());
  // One bit for each of the three frame flags the fixture passes.
  EXPECT_EQ(info.style, 0x80000000u | 0x00100000u | 0x00200000u);
  EXPECT_EQ(FrameStyle(0x100), 0x00CD0000u);
  EXPECT_EQ(FrameStyle(0x063), 0x00800000u | 0x80000000u | 0x00100000u | 0x00200000u);
  std::string name = pane->ClassName();
  {
    TestPane other(pane, frame::kPopup, 10, 10);
    ASSERT_TRUE(other.created);
    EXPECT_NE(std::string(other.ClassName()), name);
    // Put back before the brace, so that the destructor of `other` finds the slot is not its own
    // and leaves it alone.
    TestPane::live = pane;
  }
  auto classes = headless::RegisteredClasses();
  EXPECT_EQ(classes.size(), 1u);
  EXPECT_EQ(classes[0], name);
  // A name that is taken fails the registration and leaves the other window's class alone.
  std::srand(424242);
  // The class name is "Win" and the next value of std::rand, so drawing that value and seeding
  // again tells which name the next window will get.
  int first = std::rand();
  std::srand(424242);
  {
    TestPane a(nullptr, frame::kPopup, 10, 10);
    // The same seed makes b ask for the name a already holds, and its creation is refused with no
    // handle.
    std::srand(424242);
    TestPane b(nullptr, frame::kPopup, 10, 10);
    EXPECT_TRUE(a.created);
    EXPECT_FALSE(b.created);
    EXPECT_EQ(b.Handle(), nullptr);
    EXPECT_EQ(std::string(a.ClassName()), "Win" + std::to_string(first));
  }
  // b took the slot last and emptied it when destroyed, so it is null here.
  TestPane::live = pane;
  EXPECT_EQ(headless::RegisteredClasses().size(), 1u);
}

TEST_F(ToolkitTest, EventsReachTheLiveObjectThroughItsSlotThenTheDefault) {
  headless::PostMouse(pane->Handle(), msg::kLButtonDown, 7, 9, kShiftHeld);
  headless::PostEvent(pane->Handle(), msg::kClose);
  Message m;
  ASSERT_TRUE(WaitMessage(m));
  EXPECT_EQ(MouseX(m.lParam), 7);
  EXPECT_EQ(MouseY(m.lParam), 9);
  EXPECT_EQ(m.wParam, kShiftHeld);
  DispatchMessageTo(m);
  ASSERT_TRUE(WaitMessage(m));
  DispatchMessageTo(m);
  // Counted from the end, so that messages logged before these two do not matter.
  ASSERT_GE(pane->seen.size(), 2u);
  EXPECT_EQ(pane->seen[pane->seen.size() - 2], msg::kLButtonDown);
  EXPECT_EQ(pane->seen.back(), msg::kClose);
  // The close request went on to the default handling, which closes the window.
  headless::WindowInfo info;
  ASSERT_TRUE(headless::GetWindowInfo(pane->Handle(), info));
  EXPECT_TRUE(info.destroyed);
  // With the slot empty, nothing reaches the object.
  TestPane::live = nullptr;
  size_t before = pane->seen.size();
  // Calls the window procedure directly, so an unchanged count is due to the empty slot and not to
  // a missing event.
  TestPane::Events(pane->Handle(), msg::kMouseMove, 0, 0);
  EXPECT_EQ(pane->seen.size(), before);
  // The program's own cancel-drag event is a direct call, never queued.
  pane->HandleMessage(msgCancelDrag, 0, 0);
  EXPECT_EQ(pane->seen.back(), 1234532u);
  EXPECT_EQ(headless::PendingEvents(), 0u);
}

// Reached through the slot WindowSlot keeps for this type, apart from TestPane::live, so it can
// live beside the fixture's pane without disturbing it.
class SlotPane : public WindowBase {
 public:
  SlotPane() {
    Create(nullptr, frame::kPopup, WindowSlot<SlotPane>::Events);
    WindowSlot<SlotPane>::Fill(this);
  }
  // This runs before the base class destructor, so no event can reach the object through the slot
  // while its window is taken down.
  ~SlotPane() override { WindowSlot<SlotPane>::Empty(); }
  intptr_t HandleMessage(uint32_t m, uintptr_t, intptr_t) override {
    last = m;
    return 1;
  }
  uint32_t last = 0;
};

TEST_F(ToolkitTest, WindowSlotReachesOnlyTheLiveObject) {
  EXPECT_EQ(WindowSlot<SlotPane>::Live(), nullptr);
  WindowHandle handle;
  {
    SlotPane p;
    // Kept outside the block, because the window's record is looked up after the object is gone.
    handle = p.Handle();
    EXPECT_EQ(WindowSlot<SlotPane>::Live(), &p);
    headless::PostMouse(handle, msg::kLButtonUp, 1, 1);
    Message m;
    ASSERT_TRUE(WaitMessage(m));
    DispatchMessageTo(m);
    EXPECT_EQ(p.last, msg::kLButtonUp);
  }
  EXPECT_EQ(WindowSlot<SlotPane>::Live(), nullptr);
  // The window went with its object, and so did its class.
  headless::WindowInfo info;
  ASSERT_TRUE(headless::GetWindowInfo(handle, info));
  EXPECT_TRUE(info.destroyed);
  EXPECT_EQ(headless::RegisteredClasses().size(), 1u);  // the fixture's pane only
}

TEST_F(ToolkitTest, MousePackingUsesSignedHalves) {
  // x goes in the low 16 bits and y in the high ones. -3 is stored as 0xFFFD and must come back
  // with its sign, not as 65533.
  intptr_t lp = PackMouse(-3, 70);
  EXPECT_EQ(MouseX(lp), -3);
  EXPECT_EQ(MouseY(lp), 70);
  EXPECT_EQ(uint32_t(PackMouse(0x1234, 0x0056)), 0x00561234u);
}

TEST_F(ToolkitTest, ScrollingFollowsCodesAndRangesResetPositions) {
  pane->SetScrollRanges(1000, 500, 240, 240, true);
  // Each step starts where the last one ended. Codes 1 and 0 move by the line of 60, codes 3 and 2
  // by the page of 240: 0 + 60 = 60, + 240 = 300, - 60 = 240. The last page down would give 960
  // and is held at 1000 - 240 + 1 = 761. Codes 4 and 6 neither move nor repaint, while code 0 at
  // position 0 repaints without moving.
  struct Step {
    int code, expected;
    bool repaints;
  } steps[] = {{1, 60, true}, {3, 300, true}, {0, 240, true}, {4, 240, false}, {6, 240, false},
               {2, 0, true},  {0, 0, true},   {3, 240, true}, {3, 480, true},  {3, 720, true}, {3, 761, true}};
  for (const Step& s : steps) {
    int paints = pane->paints;
    pane->HandleScroll(msg::kHScroll, s.code, 60);
    EXPECT_EQ(pane->HorzScrollPos(), s.expected) << "code " << s.code;
    EXPECT_EQ(pane->paints, paints + (s.repaints ? 1 : 0)) << "code " << s.code;
  }
  // Code 5 takes its position from the scroll bar's track value, not from a step.
  headless::SetScrollTrack(pane->Handle(), true, 123);
  pane->HandleScroll(msg::kVScroll, 5, 60);
  EXPECT_EQ(pane->VertScrollPos(), 123);
  // 100 fits in the view of 240, so there is nothing to scroll; both positions return to 0.
  pane->SetScrollRanges(100, 100, 240, 240, false);
  EXPECT_EQ(pane->HorzScrollPos(), 0);
  EXPECT_EQ(pane->VertScrollPos(), 0);
  headless::WindowInfo info;
  headless::GetWindowInfo(pane->Handle(), info);
  EXPECT_TRUE(info.hBar.shown);
  EXPECT_FALSE(info.hBar.enabled);  // not needed: shown disabled
}

TEST_F(ToolkitTest, PlacementShowAndStacking) {
  TestPane other(nullptr, frame::kPopup, 50, 40);
  TestPane::live = pane;
  // 7 leaves the window hidden, while 2 shows it maximised.
  other.Show(7);
  headless::WindowInfo info;
  headless::GetWindowInfo(other.Handle(), info);
  EXPECT_FALSE(info.visible);
  other.Show(2);
  headless::GetWindowInfo(other.Handle(), info);
  EXPECT_TRUE(info.visible && info.maximised);
  // Null with true brings the pane to the front; naming the pane with false then puts `other`
  // right behind it.
  pane->SetZOrder(nullptr, true);
  EXPECT_EQ(headless::WindowsInZOrder().front(), pane->Handle());
  other.SetZOrder(pane, false);
  auto order = headless::WindowsInZOrder();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[1], other.Handle());
  pane->MoveToCorners(10, 20, 110, 70, true);
  Rect r;
  ASSERT_TRUE(pane->ClientRect(r));
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 50);
  ASSERT_TRUE(pane->WindowRect(r));
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  pane->SetTitle("Stage");
  headless::GetWindowInfo(pane->Handle(), info);
  EXPECT_EQ(info.title, "Stage");
}

TEST_F(ToolkitTest, AWindowWithoutPlatformWindowDrawsNothing) {
  TestPane* keep = TestPane::live;
  WindowBase bare;
  EXPECT_EQ(TakeSurface(bare), nullptr);
  Rect r;
  EXPECT_FALSE(bare.ClientRect(r));
  SetCurrentSurface(TakeSurface(bare));
  FillRect(0, MakeRect(0, 0, 50, 50));
  DrawText(0, "x", 0, 0, 0);
  // Needed before looking: At reads the fixture's surface, and the fill above would have covered
  // (10, 10) had it gone there.
  SetCurrentSurface(surface);
  EXPECT_EQ(At(10, 10), 0xFFFFFFu);
  TestPane::live = keep;
}

// A scoped surface is current inside its scope, gives the surface back on GiveBack and at
// the closing brace, and makes the surface that was current before current again.
TEST_F(ToolkitTest, ScopedSurfaceTakesMakesCurrentAndGivesBack) {
  TestPane* keep = TestPane::live;
  TestPane other(nullptr, frame::kPopup, 40, 40);
  SurfaceHandle otherSurface = headless::ClientSurface(other.Handle());
  headless::FillSurface(otherSurface, 0xFFFFFF);
  {
    ScopedSurface scoped(other);
    ASSERT_TRUE(scoped);
    EXPECT_EQ(CurrentSurface(), otherSurface);
    // Left in force, this origin would move the fill below by 5 pixels, on to (6, 6), which is
    // checked to be still white.
    SetOrigin(-5, -5);
    scoped.GiveBack();
    EXPECT_EQ(CurrentSurface(), surface);
    // Given back in full, so taken afresh: the origin starts from 0 again.
    scoped.Take();
    EXPECT_EQ(CurrentSurface(), otherSurface);
    FillRect(0x0000FF, MakeRect(0, 0, 4, 4));
  }
  EXPECT_EQ(CurrentSurface(), surface);
  EXPECT_EQ(headless::PixelAt(otherSurface, 1, 1), 0x0000FFu);
  EXPECT_EQ(headless::PixelAt(otherSurface, 6, 6), 0xFFFFFFu);
  WindowBase bare;
  {
    // With no surface to take, the scope holds null and makes null current; drawing does not fall
    // through to the surface that was current before.
    ScopedSurface none(bare);
    EXPECT_FALSE(none);
    EXPECT_EQ(CurrentSurface(), nullptr);
  }
  EXPECT_EQ(CurrentSurface(), surface);
  TestPane::live = keep;
}

TEST_F(ToolkitTest, InvertingTwiceRestoresEveryPixel) {
  // A fill leaves out its last column and row, so a width of 6 covers 5 columns and the strips
  // meet without gaps; 241 likewise reaches row 239. The varied colours test inversion on more
  // than plain white.
  for (int x = 0; x < 240; x += 5) FillRect(RgbColor(x, 255 - x, x * 3), MakeRect(x, 0, x + 6, 241));
  std::vector<Color> before = Snapshot();
  Point star[] = {{20, 20}, {200, 150}, {200, 20}, {20, 150}, {20, 20}};
  for (int width : {1, 3}) {
    // The first pass inverts and the second must undo it, also where the shapes cross each other
    // or the closed star crosses itself.
    for (int k = 0; k < 2; ++k) {
      InvertRect(MakeRect(10, 10, 120, 90), width);
      InvertEllipse(MakeRect(30, 40, 200, 220), width);
      InvertLine(0, 239, 239, 0, width);
      InvertPolyline(5, star, width);
    }
    EXPECT_EQ(Snapshot(), before) << "width " << width;
  }
  InvertLine(MakeRect(5, 5, 20, 5), 1);
  // Inverting the number sets its top byte too; the mask keeps the 24 colour bits.
  EXPECT_EQ(At(5, 5), (~before[5 * 240 + 5]) & 0xFFFFFF);
  EXPECT_EQ(At(20, 5), before[5 * 240 + 20]);  // the end pixel is left out
}

TEST_F(ToolkitTest, HugeEllipsesDoNotBreakTheDrawing) {
  // A large circle whose left arc crosses the surface is still drawn there.
  FrameEllipse(0, MakeRect(100, -2000, 4100, 2000), 1);
  int marked = 0;
  // The circle has radius 2000 about (2100, 0). At row 120 its left arc is near 2100 - 1996.4 =
  // 103.6, inside the columns scanned.
  for (int x = 95; x < 110; ++x) marked += At(x, 120) == 0;
  EXPECT_GT(marked, 0);
  // Curves too large to trace are left out; the surface stays as it was.
  std::vector<Color> before = Snapshot();
  FrameEllipse(0, MakeRect(-3000000, -3000000, 3000000, 3000000), 1);
  FillEllipse(0, MakeRect(-3000000, -3000000, 3000000, 3000000));
  FrameRoundRect(0, MakeRect(-3000000, -3000000, 3000000, 3000000), 3000000, 1);
  InvertEllipse(MakeRect(-3000000, -3000000, 3000000, 3000000), 1);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(ToolkitTest, OriginShiftsLogicalCoordinates) {
  // The origin is subtracted: logical (100, 200) lands on surface pixel (0, 0).
  SetOrigin(100, 200);
  FillRect(RgbColor(0, 0, 255), MakeRect(100, 200, 104, 204));
  SetOrigin(0, 0);
  EXPECT_EQ(At(0, 0), RgbColor(0, 0, 255));
  EXPECT_EQ(At(2, 2), RgbColor(0, 0, 255));
  EXPECT_EQ(At(3, 3), 0xFFFFFFu);  // a fill stops short of right and bottom
}

// A tiled bitmap lays the same pixels as one copy of the tile at every tile's corner, across
// the block it is drawn from (1024 pixels of the 128 tile, 1020 of the 12 one), under a
// shifted origin, and nothing left of or above the origin or for an id that does not load.
TEST_F(ToolkitTest, TiledBitmapMatchesOneCopyPerTile) {
  // The areas from 900, 950 and from 1000, 990 run across the block edges at 8 * 128 = 1024 and 85
  // * 12 = 1020, where a wrong step would show as a seam.
  struct Case {
    int id, size, originX, originY;
    Rect area;
    bool draws;
  } cases[] = {
      {113, 128, 0, 0, MakeRect(0, 0, 239, 239), true},
      {113, 128, 0, 0, MakeRect(130, 10, 140, 20), true},
      {113, 128, 0, 0, MakeRect(-50, -50, -1, 100), false},
      {113, 128, 900, 950, MakeRect(900, 950, 1140, 1190), true},
      {113, 128, -30, -70, MakeRect(-100, -100, 200, 150), true},
      {120, 12, 5, 7, MakeRect(3, 3, 100, 300), true},
      {120, 12, 1000, 990, MakeRect(1000, 990, 1240, 1230), true},
      {9999, 128, 0, 0, MakeRect(0, 0, 239, 239), false},
  };
  const Color kUntouched = 0x123456;
  TiledBitmap tiled(113, 128);
  for (const Case& c : cases) {
    SetOrigin(c.originX, c.originY);
    headless::FillSurface(surface, kUntouched);
    // The start is held at 0 and rounded down to a tile corner: 130 / 128 * 128 = 128. The far
    // edges count as part of the area, hence <=. An area ending at -1 starts beyond its end and
    // draws nothing.
    for (int y = std::max(c.area.top, 0) / c.size * c.size; y <= c.area.bottom; y += c.size)
      for (int x = std::max(c.area.left, 0) / c.size * c.size; x <= c.area.right; x += c.size)
        BlitBitmap(MakeRect(x, y, x + c.size, y + c.size), c.id);
    const std::vector<Color> expected = Snapshot();
    headless::FillSurface(surface, kUntouched);
    // One object serves all cases, so a change of id and size must also replace what it drew from
    // before.
    tiled.SetBitmap(c.id, c.size);
    tiled.Draw(c.area);
    EXPECT_TRUE(Snapshot() == expected) << c.id << " at " << c.originX << "," << c.originY;
    // Two empty drawings would match each other, so the expected picture is also compared with the
    // blank surface.
    headless::FillSurface(surface, kUntouched);
    EXPECT_EQ(expected != Snapshot(), c.draws) << c.id << " at " << c.originX << "," << c.originY;
  }
  SetOrigin(0, 0);
}

TEST_F(ToolkitTest, TextIsLoggedAndMeasured) {
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextWidth(nullptr), 0);
  SetTextStyle(StandardFontHandle(FontSmall), -1, background_mode::kTransparent);
  // The headless fonts give each of the six letters the same advance, so the width can be worked
  // out exactly.
  int w = TextWidth("Cancel");
  EXPECT_EQ(w, 6 * headless::GlyphAdvance(10, false));
  // Cleared so that entries 0 and 1 are the two texts drawn next.
  headless::TextLog().clear();
  DrawText(RgbColor(255, 255, 255), "Cancel", 100, 30, text_align::kCentreTop);
  DrawText(0, "OK", 100, 50, text_align::kRightTop);
  ASSERT_EQ(headless::TextLog().size(), 2u);
  const auto& a = headless::TextLog()[0];
  EXPECT_EQ(a.text, "Cancel");
  EXPECT_EQ(a.fontSize, 10);
  EXPECT_FALSE(a.opaque);
  // Centred text starts half its width left of 100, and right-aligned text ends at 100.
  EXPECT_EQ(a.box.left, 100 - w / 2);
  EXPECT_EQ(headless::TextLog()[1].box.right, 100);
  // Selecting with null brings the remembered font back.
  SetTextStyle(StandardFontHandle(FontBold), -1, -1);
  SetTextStyle(nullptr, -1, -1);
  EXPECT_EQ(TextWidth("Cancel"), w);
}

TEST_F(ToolkitTest, FontRequestsFollowStyleBits) {
  // Bit 1 asks for weight 700. Style 6 is 2 + 4, italic and underline without that bit, so the
  // weight stays 500.
  FontRequest r = FontRequestFor("Sans Serif", 10, 1);
  EXPECT_TRUE(r.roman);
  EXPECT_EQ(r.weight, 700);
  EXPECT_EQ(r.height, -10);
  r = FontRequestFor("Sans", 10, 6);
  EXPECT_FALSE(r.roman);
  EXPECT_EQ(r.weight, 500);
  EXPECT_TRUE(r.italic && r.underline);
  for (int f = 0; f < kStandardFontCount; ++f) EXPECT_NE(StandardFontHandle(StandardFont(f)), nullptr);
}

TEST_F(ToolkitTest, SliderLabelsTheScaledValue) {
  SetTextStyle(StandardFontHandle(FontSmall), -1, 1);
  // The label is the percentage of the maximum: 100 % of 255 gives "255". It stands 2 right of the
  // bar, 110 + 2 = 112, or 12 right of it when centred, and 2 above the top, 20 - 2 = 18.
  struct Case {
    int percent, maximum;
    bool centre;
    const char* label;
    int x, align;
  } cases[] = {{50, 100, false, "50", 112, 0}, {100, 255, true, "255", 122, 6}, {0, 240, false, "0", 112, 0}};
  for (const Case& c : cases) {
    headless::TextLog().clear();
    DrawSlider(RgbColor(192, 192, 192), RgbColor(96, 96, 96), MakeRect(10, 20, 110, 31), c.percent, c.maximum,
               c.centre);
    ASSERT_EQ(headless::TextLog().size(), 1u);
    EXPECT_EQ(headless::TextLog()[0].text, c.label);
    EXPECT_EQ(headless::TextLog()[0].x, c.x);
    EXPECT_EQ(headless::TextLog()[0].y, 18);
    EXPECT_EQ(headless::TextLog()[0].align, c.align);
  }
  // The thumb of 0 % points down at x = left + 5, its base (left + 2 .. left + 8) at top.
  DrawSlider(RgbColor(192, 192, 192), 0, MakeRect(10, 20, 110, 31), 0, 100, false);
  EXPECT_EQ(At(15, 26), 0u);
  EXPECT_EQ(At(15, 19), 0xFFFFFFu);  // nothing above the rectangle
  // One pixel past the thumb's base, which ends at 18, the bar's own colour shows again.
  EXPECT_EQ(At(19, 20), RgbColor(192, 192, 192));
}

TEST_F(ToolkitTest, CheckAndRadioMarks) {
  DrawCheckMark(RgbColor(255, 255, 255), MakeRect(10, 10, 22, 22), true);
  EXPECT_EQ(At(10, 10), 0u);                       // frame
  EXPECT_EQ(At(12, 12), 0u);                       // first stroke starts at left + 2
  EXPECT_EQ(At(11, 15), RgbColor(255, 255, 255));  // inside, off the strokes
  DrawRadioMark(0, MakeRect(40, 10, 49, 19), false);
  // (44, 14) is the middle of the box; an unset mark leaves it untouched and a set one fills it.
  EXPECT_EQ(At(44, 14), 0xFFFFFFu);
  DrawRadioMark(0, MakeRect(40, 10, 49, 19), true);
  EXPECT_EQ(At(44, 14), 0u);
}

TEST_F(ToolkitTest, CursorCodesOutsideTheTableShowNone) {
  // 1 and 14 are the ends of the accepted codes; 0 and 15 below lie just outside them.
  for (int code : {1, 11, 14}) {
    SetCursorShape(code);
    EXPECT_TRUE(CursorShown()) << code;
  }
  for (int code : {0, 15, -1}) {
    SetCursorShape(code);
    EXPECT_FALSE(CursorShown()) << code;
  }
  // The cursor is not part of the fixture's reset, so the arrow is put back here.
  SetCursorShape(kCursorArrow);
}

TEST_F(ToolkitTest, ButtonHitTesting) {
  BitmapButton b;
  b.Init(0, 0, 0, 0, BitmapButton::kNormal);
  EXPECT_EQ(b.Bounds().right, 0);
  b.Place(MakeRect(10, 10, 28, 28));
  // A hit also stores the state passed in.
  EXPECT_TRUE(b.HitTest(28, 28, BitmapButton::kPressed));  // edges are inside
  EXPECT_EQ(b.State(), BitmapButton::kPressed);
  // One pixel beyond the right edge is a miss.
  EXPECT_FALSE(b.HitTest(29, 20, BitmapButton::kNormal));
  b.SetState(BitmapButton::kDisabled);
  // A disabled button refuses a hit even inside its bounds, and keeps its state.
  EXPECT_FALSE(b.HitTest(15, 15, BitmapButton::kPressed));
  EXPECT_EQ(b.State(), BitmapButton::kDisabled);
  b.SetState(7);  // stored, nothing drawn
  EXPECT_EQ(b.State(), 7);
  EXPECT_EQ(b.BitmapFor(7), 0);
}

TEST_F(ToolkitTest, RectangleHelpers) {
  Rect r = MakeRect(10, 20, 30, 60);
  EXPECT_EQ(RectWidth(r), 20);
  EXPECT_EQ(RectWidth(r, true), 20);
  EXPECT_EQ(RectHeight(r, true), 40);
  // Each side moves outward by the amount, so -2 narrows by 4 and 3 heightens by 6: 12 to 28
  // across, 17 to 63 down, or 16 by 46.
  InflateRect(r, -2, 3);
  EXPECT_EQ(r.left, 12);
  EXPECT_EQ(r.bottom, 63);
  MoveRectTo(r, 0, 0);
  EXPECT_EQ(r.right, 16);
  // The right and bottom edges count as inside, unlike in a fill.
  EXPECT_TRUE(PointInRect(r, 16, 46));
  EXPECT_FALSE(PointInRect(r, 17, 0));
}

}  // namespace
}  // namespace vdtest
