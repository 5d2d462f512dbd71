/*
 * Draws small fixed pictures with the toolkit's primitives, one function per picture. A function
 * uses literal coordinates on whatever surface is current, and the table at the end pairs it with
 * the surface size and white background it expects. Functions that involve text also write its
 * boxes and a description to the log they are handed. Origin and text style are state shared by
 * the drawing calls, so they are set before the calls that depend on them.
 */
#include "Tools/toolkitcheck/DrawingScripts.h"

#include <cstdio>
#include <vector>

#include "Common/CrossPlatform/BitmapButton.h"
#include "Common/CrossPlatform/Drawing.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Text.h"
#include "Common/CrossPlatform/Widgets.h"

namespace vdcheck {

using namespace vd;

namespace {
constexpr Color kRed = RgbColor(200, 20, 30);
constexpr Color kBlue = RgbColor(10, 40, 220);
constexpr Color kGreen = RgbColor(20, 160, 40);
constexpr Color kBlack = 0;

// A busy background so that inverting shows on every colour.
void Stripes(int w, int h) {
  // Columns start every 6 units but reach 7, so each one overlaps the next and no bare background
  // is left between them.
  for (int x = 0; x < w; x += 6) FillRect(RgbColor(x * 3, 255 - x * 2, (x * 7) & 255), MakeRect(x, 0, x + 7, h + 1));
  for (int y = 0; y < h; y += 10) FillRect(RgbColor(y * 5, 90, 255 - y), MakeRect(0, y, w / 3, y + 4));
}

void RectOutlines(ScriptLog&) {
  FrameRect(kRed, MakeRect(2, 2, 30, 20), 1);
  FrameRect(kBlue, MakeRect(35, 2, 36, 3), 1);
  FrameRect(kBlue, MakeRect(40, 2, 42, 4), 1);
  FrameRect(kGreen, MakeRect(60, 20, 45, 5), 1);  // corners given the other way round
  FrameRect(kBlack, MakeRect(65, 5, 65, 20), 1);  // empty
  FrameRect(kBlack, MakeRect(70, 5, 73, 30), 1);
}

void RectFills(ScriptLog&) {
  FillRect(kRed, MakeRect(2, 2, 30, 20));
  FillRect(kBlue, MakeRect(35, 2, 36, 3));
  FillRect(kBlue, MakeRect(40, 2, 42, 4));
  FillRect(kGreen, MakeRect(60, 20, 45, 5));
  FillRect(kBlack, MakeRect(65, 5, 67, 30));
  FillRect(kBlack, MakeRect(2, 25, 40, 26));
}

void RectWide(ScriptLog&) {
  // Pens of 2 to 5 cover even and odd widths. An odd width can centre on the edge line, but an
  // even one has to put its extra pixel on one side, and both backends must pick the same side.
  FrameRect(kRed, MakeRect(5, 5, 35, 25), 2);
  FrameRect(kBlue, MakeRect(45, 5, 75, 25), 3);
  FrameRect(kGreen, MakeRect(5, 35, 35, 55), 4);
  FrameRect(kBlack, MakeRect(45, 35, 75, 58), 5);
}

void LinesThin(ScriptLog&) {
  // Offsets from the centre at 40,40. The first 24 go once round a square of half-width 30, so
  // each slope is also drawn backwards, where stepping may round differently. The last four are
  // shorter, with slopes of 1 in 2 and 2 in 1.
  static const int kEnds[][2] = {{30, 0},  {30, 7},  {30, 15}, {30, 30}, {15, 30},  {7, 30},   {0, 30},
                                 {-7, 30}, {-15, 30}, {-30, 30}, {-30, 15}, {-30, 7}, {-30, 0},  {-30, -7},
                                 {-30, -15}, {-30, -30}, {-15, -30}, {-7, -30}, {0, -30}, {7, -30}, {15, -30},
                                 {30, -30}, {30, -15}, {30, -7},  {20, 10}, {-20, -10}, {10, 20}, {-10, 20}};
  int i = 0;
  for (const auto& e : kEnds) {
    Color c = RgbColor(40 + i * 7, 200 - i * 5, (i * 37) & 255);
    DrawLine(c, 40, 40, 40 + e[0], 40 + e[1], 1);
    ++i;
  }
  DrawLine(kBlack, 85, 5, 85, 5, 1);  // zero length draws nothing
  DrawLine(kBlack, 85, 10, 86, 10, 1);
  DrawLine(kBlack, 90, 10, 90, 70, 1);
}

void LinesWide(ScriptLog&) {
  int widths[] = {2, 3, 4, 5};
  int x = 0;
  for (int w : widths) {
    DrawLine(kRed, 10 + x, 10, 10 + x, 60, w);
    DrawLine(kBlue, 20 + x, 10, 35 + x, 60, w);
    x += 35;
  }
  DrawLine(kGreen, 10, 75, 140, 75, 3);
  DrawLine(kGreen, 10, 85, 140, 95, 4);
  DrawLine(kBlack, 10, 110, 140, 80, 2);
}

void Ellipses(ScriptLog&) {
  FrameEllipse(kRed, MakeRect(2, 2, 40, 30), 1);
  // An 11 × 11 box has a middle column and row, a 10 × 10 box has none, so the two curves are
  // built round different kinds of centre.
  FrameEllipse(kBlue, MakeRect(45, 2, 56, 13), 1);
  FrameEllipse(kBlue, MakeRect(60, 2, 70, 12), 1);
  FrameEllipse(kGreen, MakeRect(75, 2, 80, 40), 1);
  FrameEllipse(kBlack, MakeRect(2, 35, 9, 38), 1);
  FrameEllipse(kBlack, MakeRect(15, 35, 17, 37), 1);
}

void EllipseFills(ScriptLog&) {
  FillEllipse(kRed, MakeRect(2, 2, 40, 30));
  FillEllipse(kBlue, MakeRect(45, 2, 56, 13));
  FillEllipse(kBlue, MakeRect(60, 2, 70, 12));
  // Not the 5 × 38 ellipse of the outline table: the platform leaves the tip rows of such
  // narrow fills undefined.
  FillEllipse(kGreen, MakeRect(75, 2, 82, 40));
  FillEllipse(kBlack, MakeRect(2, 35, 9, 38));
  FillEllipse(kRed, MakeRect(20, 33, 28, 35));
  FillRoundRect(kBlue, MakeRect(40, 30, 70, 44), 6);
}

void EllipseWide(ScriptLog&) {
  FrameEllipse(kRed, MakeRect(5, 5, 45, 35), 2);
  FrameEllipse(kBlue, MakeRect(50, 5, 80, 35), 3);
  FrameEllipse(kGreen, MakeRect(5, 40, 45, 75), 5);
}

void RoundRects(ScriptLog&) {
  FrameRoundRect(kRed, MakeRect(2, 2, 50, 20), 4, 1);
  FrameRoundRect(kBlue, MakeRect(55, 2, 105, 20), 10, 1);
  FrameRoundRect(kGreen, MakeRect(2, 25, 50, 45), 8, 1);
  FillRoundRect(kBlack, MakeRect(55, 25, 105, 45), 4);
  FillRoundRect(kRed, MakeRect(2, 50, 50, 70), 10);
  FrameRoundRect(kBlue, MakeRect(55, 50, 105, 75), 8, 3);
}

void Polylines(ScriptLog&) {
  Point zig[] = {{5, 5}, {40, 30}, {10, 50}, {60, 55}, {70, 5}};
  DrawPolyline(kRed, 1, 5, zig);
  Point closed[] = {{80, 10}, {120, 10}, {120, 50}, {80, 50}, {80, 10}};
  DrawPolyline(kBlue, 1, 5, closed);
  Point wide[] = {{10, 70}, {60, 70}, {60, 100}, {110, 80}};
  DrawPolyline(kGreen, 3, 4, wide);
}

void Triangles(ScriptLog&) {
  int dirs[] = {0, 90, 180, 270};
  int x = 10;
  for (int d : dirs) {
    FillTriangle(kRed, x, 10, 3, d);
    FillTriangle(kBlue, x, 30, 6, d);
    x += 20;
  }
  Point poly[] = {{10, 45}, {40, 60}, {20, 75}};
  FillPolygon(kGreen, 3, poly);
}

void Inverting(ScriptLog&) {
  Stripes(120, 90);
  InvertRect(MakeRect(5, 5, 50, 30), 1);
  InvertRect(MakeRect(60, 5, 110, 30), 3);
  InvertEllipse(MakeRect(5, 35, 50, 80), 1);
  InvertEllipse(MakeRect(60, 35, 110, 80), 2);
  InvertLine(0, 85, 119, 60, 1);
  InvertLine(MakeRect(10, 88, 110, 88), 3);
  // The path crosses itself and shapes already inverted. A pixel flipped a second time goes back
  // to the background, so the picture depends on how often each pixel is touched.
  Point star[] = {{20, 20}, {100, 70}, {100, 20}, {20, 70}, {20, 20}};
  InvertPolyline(5, star, 1);
}

void InvertTwice(ScriptLog&) {
  Stripes(80, 60);
  Point path[] = {{5, 5}, {70, 50}, {70, 10}, {5, 50}};
  // Inverting is its own inverse: a pixel that one pass flips n times is flipped 2n times after
  // both, so the stripes come back even where shapes overlap. This needs both passes to touch
  // exactly the same pixels.
  for (int k = 0; k < 2; ++k) {
    InvertRect(MakeRect(3, 3, 40, 30), 2);
    InvertEllipse(MakeRect(20, 10, 75, 55), 1);
    InvertLine(2, 58, 78, 2, 3);
    InvertPolyline(4, path, 1);
  }
}

void Origins(ScriptLog&) {
  // The origin is the logical point that lands on the surface's top left corner, so the device
  // position is logical minus origin. Here the rectangle from 0,0 to 30,20 falls on 20,-10 to
  // 50,10 and loses its top rows.
  SetOrigin(-20, 10);
  FrameRect(kRed, MakeRect(0, 0, 30, 20), 1);
  FillEllipse(kBlue, MakeRect(5, 25, 35, 45));
  SetOrigin(100, 200);
  DrawLine(kGreen, 100, 200, 150, 240, 1);
  FillRoundRect(kBlack, MakeRect(160, 200, 200, 230), 8);
  SetOrigin(0, 0);
  FrameEllipse(kRed, MakeRect(90, 40, 110, 60), 2);
}

void Clipping(ScriptLog&) {
  FrameRect(kRed, MakeRect(-10, -10, 20, 15), 1);
  FillRect(kBlue, MakeRect(50, -5, 90, 10));
  FrameEllipse(kGreen, MakeRect(60, 30, 100, 70), 3);
  FillEllipse(kBlack, MakeRect(-15, 40, 15, 70));
  // Both ends lie outside the surface. The steps must be those of the whole line, 15 rows over 120
  // columns, not of a line restarted at the edge.
  DrawLine(kRed, -20, 30, 100, 45, 1);
  DrawLine(kBlue, 40, -30, 40, 100, 4);
  InvertRect(MakeRect(30, 50, 95, 75), 1);
}

void WidgetShapes(ScriptLog&) {
  FillRect(RgbColor(192, 192, 192), MakeRect(0, 0, 121, 61));
  Draw3dFrame(RgbColor(255, 255, 255), RgbColor(64, 64, 64), MakeRect(2, 2, 60, 40), 1);
  Draw3dFrame(RgbColor(255, 255, 255), RgbColor(64, 64, 64), MakeRect(65, 2, 115, 40), 2);
  DrawRadioMark(kBlack, MakeRect(5, 45, 14, 54), true);
  DrawRadioMark(kBlack, MakeRect(20, 45, 31, 56), false);
  DrawRadioMark(kBlack, MakeRect(35, 45, 46, 56), true);
  DrawCheckMark(RgbColor(255, 255, 255), MakeRect(55, 44, 67, 56), true);
  DrawCheckMark(RgbColor(255, 255, 255), MakeRect(75, 44, 87, 56), false);
}

// Text is measured and boxed on each side; everything else must match pixel for pixel.
void NoteText(ScriptLog& log, FontHandle font, const char* text, int x, int y, int align, int top) {
  // This only measures and records; it draws nothing. The width comes from the text style selected
  // at the time, so the caller must select the font first. With x = 100 and a width of 30, the
  // text starts at 70 when right-aligned, at 85 when centred and at 100 otherwise.
  int w = TextWidth(text);
  int left = align == text_align::kRightTop ? x - w : align == text_align::kCentreTop ? x - w / 2 : x;
  // The box allows the font's full cell below the reference line.
  log.textBoxes.push_back(MakeRect(left - 1, top, left + w + 2, top + 24));
  char line[160];
  // The line holds the arguments and not the measured width, which may differ with the fonts while
  // these lines have to agree.
  std::snprintf(line, sizeof line, "text \"%s\" at %d,%d align %d", text, x, y, align);
  log.lines.push_back(line);
}

void SliderAndText(ScriptLog& log) {
  FillRect(RgbColor(192, 192, 192), MakeRect(0, 0, 201, 81));
  FontHandle small = MakeFont("Sans", 10, 0);
  SetTextStyle(small, -1, 1);
  int percents[] = {0, 50, 100};
  int y = 12;
  for (int p : percents) {
    Rect track = MakeRect(10, y, 110, y + 11);
    DrawSlider(RgbColor(192, 192, 192), RgbColor(96, 96, 96), track, p, 100, false);
    char label[8];
    std::snprintf(label, sizeof label, "%d", p);
    NoteText(log, small, label, track.right + 2, track.top - 2, text_align::kLeftTop, track.top - 2);
    y += 22;
  }
  // The label area to the right of each slider is the text's.
  log.textBoxes.push_back(MakeRect(111, 0, 201, 81));
  // The font has to leave the surface before it is deleted, since GDI does not allow deleting a
  // font that is still selected.
  SetTextStyle(nullptr, -1, -1);
  DeleteFont(small);
  log.textColour = 0;
}

void StretchedPixels(ScriptLog&) {
  // A 6 × 4 true-colour block, bottom-up, drawn at its size and stretched.
  uint8_t header[40] = {};
  // A Windows BITMAPINFOHEADER written byte by byte: its own size, width, height, planes and bits
  // per pixel. Setting only the low byte of each field works because the fields are little-endian
  // and the values are below 256. A positive height means that the first row in memory is the
  // bottom one.
  header[0] = 40;
  header[4] = 6;
  header[8] = 4;
  header[12] = 1;
  header[14] = 24;
  // Rows are padded to a multiple of 4 bytes: 6 pixels of 3 bytes make 18, so each row takes 20.
  uint8_t pixels[4 * 20] = {};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      uint8_t* p = pixels + y * 20 + x * 3;
      // The bytes of a pixel run blue, green, red. All depend on the position, so a flipped or
      // shifted picture shows; x = 5, y = 3 gives 200, 180 and 70.
      p[0] = uint8_t(x * 40);
      p[1] = uint8_t(y * 60);
      p[2] = uint8_t(200 - x * 20 - y * 10);
    }
  StretchPixels(CurrentSurface(), 5, 5, 6, 4, 6, 4, header, pixels);
  StretchPixels(CurrentSurface(), 20, 5, 24, 16, 6, 4, header, pixels);
  StretchPixels(CurrentSurface(), 50, 5, 18, 32, 6, 4, header, pixels);
}

// Pictures drawn smaller and larger than they are, as the stage and the viewer draw them.
void StretchedPictures(ScriptLog&) {
  constexpr int kW = 37, kH = 23;
  uint8_t header[40 + 256 * 4] = {};
  header[0] = 40;
  header[4] = kW;
  header[8] = kH;
  header[12] = 1;
  header[14] = 24;
  // The odd width makes the padding matter: 37 × 3 = 111 bytes, rounded up to 112 by adding 3 and
  // clearing the two low bits.
  std::vector<uint8_t> pixels(size_t(((kW * 3 + 3) & ~3) * kH));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = pixels.data() + y * ((kW * 3 + 3) & ~3) + x * 3;
      p[0] = uint8_t(x * 7);
      p[1] = uint8_t(y * 11);
      p[2] = uint8_t((x * y) & 255);
    }
  StretchPixels(CurrentSurface(), 2, 2, 16, 10, kW, kH, header, pixels.data());
  StretchPixels(CurrentSurface(), 2, 20, 29, 17, kW, kH, header, pixels.data());
  StretchPixels(CurrentSurface(), 40, 2, 80, 50, kW, kH, header, pixels.data());
  StretchPixels(CurrentSurface(), 20, 2, 5, 7, kW, kH, header, pixels.data());
  StretchPixels(CurrentSurface(), 2, 40, 36, 22, kW, kH, header, pixels.data());
  StretchPixels(CurrentSurface(), 122, 2, 3, 40, kW, kH, header, pixels.data());
  StretchPixels(CurrentSurface(), 40, 53, 74, 4, kW, kH, header, pixels.data());
  // 8 bits with a colour table, and 32 bits.
  header[14] = 8;
  for (int i = 0; i < 256; ++i) {
    // Each entry is blue, green, red and a reserved byte that stays 0. Entry 100 is 100, 155 and
    // 300 cut to a byte, 44.
    header[40 + i * 4] = uint8_t(i);
    header[41 + i * 4] = uint8_t(255 - i);
    header[42 + i * 4] = uint8_t(i * 3);
  }
  // At one byte per pixel the row of 37 is padded to 40. The largest index is 36 × 6 + 22 = 238,
  // so none wraps.
  std::vector<uint8_t> indexed(size_t(40 * kH));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) indexed[size_t(y * 40 + x)] = uint8_t(x * 6 + y);
  StretchPixels(CurrentSurface(), 2, 60, 25, 13, kW, kH, header, indexed.data());
  header[14] = 32;
  std::vector<uint8_t> wide(size_t(kW * 4 * kH));
  // Rows of 4-byte pixels need no padding. The fourth byte varies as well, so a backend that took
  // it for opacity would give a different picture.
  for (size_t i = 0; i < wide.size(); ++i) wide[i] = uint8_t(i * 13);
  StretchPixels(CurrentSurface(), 40, 60, 70, 30, kW, kH, header, wide.data());
}
// Corner cases of the rounded shapes and the remaining call forms.
void MoreShapes(ScriptLog& log) {
  FrameRoundRect(kRed, MakeRect(2, 2, 30, 20), 2, 1);     // corners too small: a rectangle
  FillRoundRect(kBlue, MakeRect(35, 2, 60, 20), 1);
  FrameRoundRect(kGreen, MakeRect(65, 2, 85, 20), 60, 1);  // corners larger than the box
  FrameRoundRect(kBlack, MakeRect(90, 2, 130, 25), 4, 2);
  FillRoundRect(kRed, MakeRect(90, 30, 130, 50), 40);
  FrameEllipse(kBlue, MakeRect(2, 25, 4, 27), 1);
  FillEllipse(kBlue, MakeRect(8, 25, 11, 28));
  FrameEllipse(kGreen, MakeRect(15, 25, 45, 55), 4);
  DrawLine(kBlack, MakeRect(50, 30, 85, 60), 1);
  DrawLine(kRed, MakeRect(85, 60, 50, 30), 3);
  Point single[] = {{60, 60}, {60, 60}, {70, 62}};
  DrawPolyline(kBlue, 2, 3, single);
  Stripes(140, 56);
  InvertEllipse(MakeRect(5, 5, 55, 35), 3);
  Point path[] = {{5, 30}, {30, 5}, {55, 30}};
  InvertPolyline(3, path, 2);
  Point path2[] = {{5, 80}, {30, 55}, {55, 80}};
  DrawPolyline(kRed, 2, 3, path2);
  // Inverted wide paths are delicate at the joints, where a pixel flipped once by each segment
  // would return to the background. The paths from here on vary the joint: a right angle, zigzags
  // and a closed loop.
  Point corner[] = {{62, 5}, {80, 5}, {80, 25}};
  InvertPolyline(3, corner, 3);
  Point zig[] = {{62, 40}, {75, 30}, {88, 45}};
  InvertPolyline(3, zig, 3);
  Point four[] = {{100, 30}, {130, 30}, {110, 45}, {135, 52}};
  InvertPolyline(4, four, 2);
  Point loop[] = {{92, 5}, {112, 5}, {102, 20}, {92, 5}};
  InvertPolyline(4, loop, 4);
  Point corner2[] = {{100, 62}, {118, 62}, {118, 82}};
  DrawPolyline(kBlue, 3, 3, corner2);
  Point zig2[] = {{62, 80}, {75, 70}, {88, 85}};
  DrawPolyline(kBlue, 3, 3, zig2);
  // Opaque text on its background box.
  FontHandle medium = MakeFont("Sans", 12, 0);
  SetTextStyle(medium, RgbColor(255, 255, 0), 2);
  DrawText(kBlack, "Opaque", 100, 60, text_align::kRightTop);
  int w = TextWidth("Opaque");
  log.textBoxes.push_back(MakeRect(100 - w - 1, 60, 100 + 2, 60 + 24));
  log.lines.push_back("text \"Opaque\" at 100,60 align 2 opaque");
  SetTextStyle(nullptr, -1, 1);
  DeleteFont(medium);
}

// The module's bitmap 133, copied at its size, through a button, clipped and shifted.
void Bitmaps(ScriptLog&) {
  BlitBitmap(MakeRect(10, 10, 11, 11), 133);
  BlitBitmap(MakeRect(120, 100, 130, 110), 9999);  // no such bitmap: nothing
  BitmapButton button;
  // Only the normal state gets a bitmap; the others are 0, so the later change to the pressed
  // state has none to show.
  button.Init(133, 0, 0, 0, BitmapButton::kNormal);
  button.Place(MakeRect(-60, 90, 0, 100));
  SetOrigin(-150, -20);
  button.SetState(BitmapButton::kPressed);  // no bitmap for this state
  BlitBitmap(MakeRect(0, 0, 1, 1), 133);
}

// The paper tile laid from a block of its copies: whole tiles meeting a small area, then under
// a shifted origin across the block's edge at 1024, then a 12-pixel tile in its place.
void Tiles(ScriptLog&) {
  TiledBitmap tiled(113, 128);
  tiled.Draw(MakeRect(130, 10, 140, 20));
  SetOrigin(950, 1000);
  // 1024 is 8 tiles of 128, and the area from 1020 to 1030 straddles it. With the origin at
  // 950,1000 it shows at 70,130.
  tiled.Draw(MakeRect(1020, 1130, 1030, 1140));
  SetOrigin(0, 0);
  tiled.SetBitmap(120, 12);
  tiled.Draw(MakeRect(0, 160, 290, 250));
}
}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The sizes belong to the scripts: Clipping relies on 90 × 70 to cut its shapes, so a
// new size changes what is tested.
const std::vector<DrawingScript>& DrawingScripts() {
  static const std::vector<DrawingScript> kScripts = {
      {"rect_outline", 80, 40, 0xFFFFFF, RectOutlines},
      {"rect_fill", 80, 40, 0xFFFFFF, RectFills},
      {"rect_wide", 80, 64, 0xFFFFFF, RectWide},
      {"lines_thin", 100, 80, 0xFFFFFF, LinesThin},
      {"lines_wide", 150, 120, 0xFFFFFF, LinesWide},
      {"ellipse_outline", 90, 45, 0xFFFFFF, Ellipses},
      {"ellipse_fill", 90, 45, 0xFFFFFF, EllipseFills},
      {"ellipse_wide", 90, 80, 0xFFFFFF, EllipseWide},
      {"roundrect", 110, 80, 0xFFFFFF, RoundRects},
      {"polyline", 130, 110, 0xFFFFFF, Polylines},
      {"triangles", 100, 80, 0xFFFFFF, Triangles},
      {"inverting", 120, 90, 0xFFFFFF, Inverting},
      {"invert_twice", 80, 60, 0xFFFFFF, InvertTwice},
      {"origins", 120, 80, 0xFFFFFF, Origins},
      {"clipping", 90, 70, 0xFFFFFF, Clipping},
      {"widgets", 121, 61, 0xFFFFFF, WidgetShapes},
      {"slider_text", 201, 81, 0xFFFFFF, SliderAndText},
      {"stretch_pixels", 80, 40, 0xFFFFFF, StretchedPixels},
      {"stretch_pictures", 130, 95, 0xFFFFFF, StretchedPictures},
      {"bitmaps", 260, 200, 0xFFFFFF, Bitmaps},
      {"tiles", 300, 260, 0xFFFFFF, Tiles},
      {"more_shapes", 140, 90, 0xFFFFFF, MoreShapes},
  };
  return kScripts;
}

}  // namespace vdcheck
