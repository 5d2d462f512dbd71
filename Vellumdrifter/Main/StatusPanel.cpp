/*
 * Draws the lower part of the editor window: a texture square with the zoom marks, camera readout
 * and Apply button, and a centred summary of the show's options. The texts are built by separate
 * functions that draw nothing, and DrawStatusPanel then places everything from the client's bottom
 * edge. Backgrounds go down before the texts that lie on them. The width of the last summary is
 * kept between calls, so that the next drawing can cover it.
 */
#include "Vellumdrifter/Main/StatusPanel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Common/CDib/PictureStream.h"
#include "Common/CrossPlatform/Fonts.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Text.h"
#include "Common/CrossPlatform/Widgets.h"
#include "Common/Utilities/Numbers.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Main/EditorWindow.h"
#include "Vellumdrifter/Stage/StagePane.h"

namespace vd {

namespace {

constexpr Color kBlack = RgbColor(0, 0, 0);

// Offsets from the client rectangle's left and bottom.
constexpr int kTextureTop = 128;
// The four marks start 82, 72, 62 and 52 pixels above the bottom, leaving one pixel between them.
constexpr int kMarkLeft = 10, kMarkTop = 82, kMarkSize = 9, kMarkStep = 10;
constexpr int kMarkLabelGap = 13;
constexpr int kReadoutLeft = 10;
constexpr int kPositionTop = 39, kWidthTop = 29, kRotationTop = 19;
constexpr int kApplyLeft = 57, kApplyTop = 70, kApplyRight = 75, kApplyBottom = 52;
constexpr int kSummaryTop = 13;
constexpr int kSummaryMargin = 2;  // pixels beside the line a smoothed glyph may touch

const char* const kZoomLabels[4] = {"100%", "50%", "25%", "10%"};

// Contrast and brightness closer to neutral than this leave the picture alone.
bool NearNeutral(int value) { return value >= 49 && value <= 51; }

}  // namespace

// Returns the row in kZoomLabels, or -1 when the scale lies between the marks, as 0.75 does, and
// no mark is to be filled. One half and one quarter are exact as floats, so equality is enough.
int SelectedZoomMark(float scale) {
  if (scale >= 1.0f) return 0;
  if (scale == 0.5f) return 1;
  if (scale == 0.25f) return 2;
  if (scale <= 0.1f) return 3;
  return -1;
}

CameraReadout ReadoutFor(const KeyFrame& camera) {
  char line[96];
  CameraReadout r;
  std::snprintf(line, sizeof line, "Pos   %d,%d", int(TruncToInt32(camera.centerX)), int(TruncToInt32(camera.centerY)));
  // Copied into the result at once, because the same buffer is reused for the next two texts.
  r.position = line;
  std::snprintf(line, sizeof line, "Wid  %d", int(TruncToInt32(camera.width)));
  r.width = line;
  std::snprintf(line, sizeof line, "Rot   %d,%d,%d", int(TruncToInt32(camera.roll)), int(TruncToInt32(camera.tiltY)),
                int(TruncToInt32(camera.tiltX)));
  r.rotation = line;
  return r;
}

std::string StatusLine(const Show& show) {
  char rate[32];
  // The time scale is in hundredths of a frame per second: 2997 reads "29.97 fps".
  std::snprintf(rate, sizeof rate, "%.2f fps", double(timeScale) * 0.01);
  std::string line = rate;
  if (show.draftRender) line += " / Draft Mode";
  if (show.fieldSwap) line += " / Field order swapped";
  if (show.blurFrames != 0) line += " / Motion Blur";
  if (show.preBlur != 0) line += " / Pre-Blur";
  // Contrast is the low byte and brightness the one above: 12850 holds 50 and 50 and adds nothing,
  // while 12860 holds 60 and 50 and adds " / Con".
  int contrast = show.contrastBrightness & 0xFF;
  int brightness = (show.contrastBrightness >> 8) & 0xFF;
  if (!NearNeutral(contrast) || !NearNeutral(brightness)) line += " / Con";
  if (show.videoColors) line += " / VS";
  if (show.preparedPicture.BitCount() > 24) line += " / Alpha";
  if (show.soundTrack.HasPath()) {
    char name[FileSpec::kPathSize + 1];
    // The precision stops the read at the end of the path array even if it has no terminator, and
    // the extra byte in the buffer holds the one written here.
    std::snprintf(name, sizeof name, "%.*s", int(FileSpec::kPathSize), show.soundTrack.path);
    FileNameOf(name);
    // Cuts at the first dot, so "theme.v2.wav" is listed as "theme".
    if (char* dot = std::strchr(name, '.')) *dot = 0;
    line += " / ";
    line += name;
  }
  return line;
}

void EditorWindow::DrawStatusPanel(const KeyFrame& camera) {
  Rect client;
  if (!ClientRect(client)) return;
  const int left = client.left, bottom = client.bottom;
  ScopedSurface surface(*this);
  // Set before the summary is measured, so that its width is taken in the font it is drawn with.
  SetTextStyle(StandardFontHandle(FontSmall), -1, background_mode::kTransparent);

  // The summary line is drawn with a transparent background over what the last call drew:
  // lay the background under the old and the new line first, so a shorter line leaves no
  // ends of the longer one and smoothed letters do not darken with each redraw.
  const std::string line = StatusLine(show);
  const int lineWidth = TextWidth(line.c_str());
  // The wider of the two lines counts: 200 pixels before and 120 now give a half width of 102,
  // which covers both, as they share a centre.
  const int half = std::max(lineWidth, statusLineWidth_) / 2 + kSummaryMargin;
  TileBackground(MakeRect(client.right / 2 - half, bottom - kSummaryTop, client.right / 2 + half, bottom));
  statusLineWidth_ = lineWidth;

  // Goes down before the marks, readouts and button, which all lie within this square.
  BlitBitmap(MakeRect(left, bottom - kTextureTop, left + kTextureTop, bottom), editor_bitmap::kBackgroundTile);

  StagePane* stage = WindowSlot<StagePane>::Live();
  // Without a stage the 100% mark is filled.
  int selected = SelectedZoomMark(stage ? stage->scale : 1.0f);
  Rect mark = MakeRect(left + kMarkLeft, bottom - kMarkTop, left + kMarkLeft + kMarkSize, bottom - kMarkTop + kMarkSize);
  for (int row = 0; row < 4; ++row) {
    DrawRadioMark(kBlack, mark, row == selected);
    DrawText(kBlack, kZoomLabels[row], mark.left + kMarkLabelGap, mark.top - 1, text_align::kLeftTop);
    OffsetRect(mark, 0, kMarkStep);
  }

  CameraReadout readout = ReadoutFor(camera);
  DrawText(kBlack, readout.position.c_str(), left + kReadoutLeft, bottom - kPositionTop, text_align::kLeftTop);
  DrawText(kBlack, readout.width.c_str(), left + kReadoutLeft, bottom - kWidthTop, text_align::kLeftTop);
  DrawText(kBlack, readout.rotation.c_str(), left + kReadoutLeft, bottom - kRotationTop, text_align::kLeftTop);

  // Placed anew at each drawing, so the button follows the bottom edge when the window's size
  // changes.
  applyButton.Place(MakeRect(left + kApplyLeft, bottom - kApplyTop, left + kApplyRight, bottom - kApplyBottom));

  // Drawn after the texture square, which would cover the line's left end in a narrow window.
  DrawText(kBlack, line.c_str(), client.right / 2, bottom - kSummaryTop, text_align::kCentreTop);

  SetTextStyle(nullptr, -1, background_mode::kOpaque);
}

}  // namespace vd
