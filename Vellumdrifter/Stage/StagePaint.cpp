// Painting the stage: the ruled background around the picture, the picture at the stage
// zoom, the camera path and the camera frame; and the frame alone in inverting mode, the
// rubber band of a drag.
#include <algorithm>

#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/Utilities/Numbers.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Stage/StageConstants.h"
#include "Vellumdrifter/Stage/StagePane.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vd {

using namespace stage;

namespace {
// One band of the background: filled grey, ruled on every positive multiple of the grid
// step that falls inside it. The fill covers the band's last column and row too.
void RuledBand(const Rect& band) {
  if (band.right <= band.left || band.bottom <= band.top) return;
  FillRect(kBackground, MakeRect(band.left, band.top, band.right + 1, band.bottom + 1));
  const int firstX = std::max(kGridStep, (band.left + kGridStep - 1) / kGridStep * kGridStep);
  for (int x = firstX; x < band.right; x += kGridStep) DrawLine(kGridLine, x, band.top, x, band.bottom, 1);
  const int firstY = std::max(kGridStep, (band.top + kGridStep - 1) / kGridStep * kGridStep);
  for (int y = firstY; y < band.bottom; y += kGridStep) DrawLine(kGridLine, band.left, y, band.right, y, 1);
}

int ScaledSize(int size, float scale) { return TruncToInt32(float(size) * scale); }
}  // namespace

void StagePane::DrawBackground(int w, int h) {
  const int right = offsetX + w, bottom = offsetY + h;
  if (centrePicture) {
    RuledBand(MakeRect(0, offsetY, offsetX, bottom));  // left of the picture
    RuledBand(MakeRect(0, 0, kExtent, offsetY));        // above it
  }
  RuledBand(MakeRect(right, offsetY, kExtent, bottom));  // right of it, down to its bottom
  RuledBand(MakeRect(0, bottom, kExtent, kExtent));      // below it, across the whole width
}

void StagePane::DrawPicture(int w, int h) {
  PixelBuffer& picture = pictureCopy_.For(show_, show_.preparedPicture, w, h);
  picture.Draw(DrawRect{offsetX, offsetY, offsetX + w, offsetY + h}, CurrentSurface());
}

void StagePane::DrawCameraPath() {
  KeyFrame keys[kMaxKeys];
  const int n = std::clamp(show_.KeyCount(), 1, kMaxKeys);
  for (int i = 0; i < n; ++i) show_.GetKey(i, keys[i]);
  StageView view = View();
  const std::vector<Point> points = CameraPathPoints(keys, n, show_.easeType, view);
  const size_t perPair = kPathSegments + 1;
  for (size_t start = 0; start + perPair <= points.size(); start += perPair)
    for (size_t j = 1; j < perPair; ++j)
      DrawLine(kPathLine, points[start + j - 1].x, points[start + j - 1].y, points[start + j].x, points[start + j].y, 1);
  // Key points in unscrolled stage pixels, like the path.
  view.scrollX = view.scrollY = 0;
  for (int i = 0; i < n; ++i) {
    const Point p = KeyPoint(keys[i], view);
    FrameEllipse(kKeyPoint, MakeRect(p.x - kKeyPointHalf, p.y - kKeyPointHalf, p.x + kKeyPointHalf, p.y + kKeyPointHalf),
                 1);
  }
}

void StagePane::DrawCameraFrame(bool inverted) {
  SetOrigin(0, 0);
  const FrameShape f = FrameGeometry(camera, View());
  const Point outline[5] = {f.corners[0], f.corners[1], f.corners[2], f.corners[3], f.corners[0]};
  const Rect vertical = MakeRect(f.cx, f.cy - f.crossHalf, f.cx, f.cy + f.crossHalf);
  const Rect horizontal = MakeRect(f.cx - f.crossHalf, f.cy, f.cx + f.crossHalf, f.cy);
  const Rect marker =
      MakeRect(f.marker.x - kMarkerHalf, f.marker.y - kMarkerHalf, f.marker.x + kMarkerHalf, f.marker.y + kMarkerHalf);
  if (inverted) {
    InvertPolyline(5, outline, kInvertedOutlinePen);
    InvertLine(vertical, kInvertedOutlinePen);
    InvertLine(horizontal, kInvertedOutlinePen);
    InvertEllipse(marker, kInvertedMarkerPen);
    return;
  }
  FrameEllipse(kRim, marker, kRimPen);
  FrameEllipse(kLine, marker, kLinePen);
  DrawPolyline(kRim, kRimPen, 5, outline);
  DrawPolyline(kLine, kLinePen, 5, outline);
  DrawLine(kRim, vertical, kRimPen);
  DrawLine(kRim, horizontal, kRimPen);
  DrawLine(kLine, vertical, kLinePen);
  DrawLine(kLine, horizontal, kLinePen);
}

void StagePane::DrawRubberBand() {
  ScopedSurface surface(*this);
  DrawCameraFrame(true);
}

void StagePane::Paint() {
  offsetX = offsetY = 0;
  ScopedSurface surface(*this);
  SetOrigin(HorzScrollPos(), VertScrollPos());

  const int w = ScaledSize(show_.preparedPicture.Width(), scale);
  const int h = ScaledSize(show_.preparedPicture.Height(), scale);
  Rect client;
  if (centrePicture && ClientRect(client)) {
    offsetX = std::max(0, (RectWidth(client) - w) / 2);
    offsetY = std::max(0, (RectHeight(client) - h) / 2);
  }
  DrawBackground(w, h);
  DrawPicture(w, h);
  if (showPath) DrawCameraPath();
  DrawCameraFrame(false);
  surface.GiveBack();

  if (EditorLink* link = RegisteredEditorLink()) link->DrawStatusPanel(camera);
  if (ViewerPane* viewer = WindowSlot<ViewerPane>::Live()) viewer->Redraw(true);
  ShowScrollBars(true, true);
}

}  // namespace vd
