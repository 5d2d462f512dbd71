// Where the viewer stands and how tall it is: the first placement from the remembered
// settings, and the layout that keeps the output aspect after every move and resize.
#include <algorithm>

#include "Common/CrossPlatform/SettingsStore.h"
#include "Vellumdrifter/View/ViewerMetrics.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vd {

using namespace viewer;

namespace {
// Remembered coordinates are read from a file a user may edit: keep them to what a window
// position can hold, so that the sums below cannot overflow.
constexpr int32_t kCoordinateLimit = 32767;

int32_t RememberedCoordinate(const char* key, int32_t fallback) {
  return std::clamp(Settings().GetInt(key, fallback), -kCoordinateLimit, kCoordinateLimit);
}
}  // namespace

int64_t TicksPerFrame(int64_t frequency, int32_t timeScale) {
  // A frame rate of 0 cannot come from a host; it must not divide by zero either.
  int64_t ticks = frequency * 100 / std::max<int32_t>(timeScale, 1);
  return std::max<int64_t>(ticks, 1);
}

Rect ViewerPlacement(const Rect& editor, bool dualScreen) {
  int32_t g = RectWidth(editor) / kDefaultWidthDivisor;
  if (g <= kMinDefaultWidth) g = kMinDefaultWidth;
  int32_t top = RememberedCoordinate("ViewerTop", editor.top + kDefaultTopOffset);
  if (top < kMinEdge) top = kMinEdge;
  int32_t left = RememberedCoordinate("ViewerLeft", editor.right - g - kDefaultRightGap);
  if (left < kMinEdge) left = kMinEdge;
  int32_t width = RememberedCoordinate("ViewerWidth", g);
  if (width < 0) width = 0;
  int32_t right = left + width;
  if (!dualScreen) {
    top = std::min(top, editor.bottom - kScreenMargin);
    left = std::min(left, editor.right - kScreenMargin);
    right = std::min(right, editor.right - kScreenMargin);
  }
  right = std::max(right, left + kMinWidth);
  return MakeRect(left, top, right, editor.bottom);
}

int32_t LaidOutBottom(const Rect& window, float aspect) {
  float height = float(RectWidth(window)) * aspect;
  // An aspect that is not a plain fraction must not make the window absurd.
  if (!(height >= 0.0f)) height = 0.0f;
  if (height > float(kCoordinateLimit)) height = float(kCoordinateLimit);
  return window.top + int32_t(height) + kBarHeight + CaptionHeight();
}

void ViewerPane::Layout(float aspect) {
  // Moving the window reports the move and the new size back to this layout at once; the
  // second round finds the height right and stops, this bound is only a backstop.
  if (layoutDepth_ > 2) return;
  Rect r;
  if (!WindowRect(r)) return;
  ++layoutDepth_;
  r.bottom = LaidOutBottom(r, aspect);
  MoveTo(r, true);
  Settings().SetInt("ViewerTop", r.top);
  Settings().SetInt("ViewerLeft", r.left);
  Settings().SetInt("ViewerWidth", RectWidth(r));
  --layoutDepth_;
}

Rect ViewerPane::PictureArea() const {
  Rect client;
  if (!ClientRect(client)) return Rect();
  return MakeRect(0, 0, RectWidth(client), std::max(0, RectHeight(client) - kPictureInset));
}

}  // namespace vd
