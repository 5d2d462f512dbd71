// The drawing primitives over GDI: each call makes its pen or brush, draws once on the
// current surface and deletes what it made.
#include <windows.h>

#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/win32/ScopedGdi.h"

namespace vd {

namespace {
HDC Dc() { return static_cast<HDC>(CurrentSurface()); }

// A pen (or none) and a brush (or none) selected for one call, then put back and deleted.
class Tools {
 public:
  Tools(HDC dc, const Color* penColour, int width, const Color* brushColour)
      : pen_(penColour ? CreatePen(PS_SOLID, width, *penColour) : nullptr),
        brush_(brushColour ? CreateSolidBrush(*brushColour) : nullptr),
        penChosen_(dc, pen_ ? static_cast<HGDIOBJ>(pen_.Get()) : GetStockObject(NULL_PEN)),
        brushChosen_(dc, brush_ ? static_cast<HGDIOBJ>(brush_.Get()) : GetStockObject(NULL_BRUSH)) {}

 private:
  ScopedGdiObject<HPEN> pen_;
  ScopedGdiObject<HBRUSH> brush_;
  ScopedSelection penChosen_, brushChosen_;
};

// Inverting mode for one call; the previous mode comes back afterwards.
class InvertMode {
 public:
  explicit InvertMode(HDC dc) : dc_(dc), previous_(SetROP2(dc, R2_NOT)) {}
  ~InvertMode() { SetROP2(dc_, previous_); }

 private:
  HDC dc_;
  int previous_;
};

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void Lines(HDC dc, int count, const Point* points) {
  if (count < 2 || !points) return;
  MoveToEx(dc, points[0].x, points[0].y, nullptr);
  for (int i = 1; i < count; ++i) LineTo(dc, points[i].x, points[i].y);
}
}  // namespace

void FrameRect(Color colour, const Rect& r, int width) {
  if (HDC dc = Dc()) {
    Tools t(dc, &colour, width, nullptr);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
  }
}

void FillRect(Color colour, const Rect& r) {
  if (HDC dc = Dc()) {
    Tools t(dc, nullptr, 0, &colour);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
  }
}

void DrawLine(Color colour, const Rect& fromTo, int width) {
  DrawLine(colour, fromTo.left, fromTo.top, fromTo.right, fromTo.bottom, width);
}

void DrawLine(Color colour, int x1, int y1, int x2, int y2, int width) {
  if (HDC dc = Dc()) {
    Tools t(dc, &colour, width, nullptr);
    Line(dc, x1, y1, x2, y2);
  }
}

void FrameRoundRect(Color colour, const Rect& r, int corner, int width) {
  if (HDC dc = Dc()) {
    Tools t(dc, &colour, width, nullptr);
    RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
  }
}

void FillRoundRect(Color colour, const Rect& r, int corner) {
  if (HDC dc = Dc()) {
    Tools t(dc, nullptr, 0, &colour);
    RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
  }
}

void FrameEllipse(Color colour, const Rect& r, int width) {
  if (HDC dc = Dc()) {
    Tools t(dc, &colour, width, nullptr);
    Ellipse(dc, r.left, r.top, r.right, r.bottom);
  }
}

void FillEllipse(Color colour, const Rect& r) {
  if (HDC dc = Dc()) {
    Tools t(dc, nullptr, 0, &colour);
    Ellipse(dc, r.left, r.top, r.right, r.bottom);
  }
}

void DrawPolyline(Color colour, int width, int count, const Point* points) {
  if (HDC dc = Dc()) {
    Tools t(dc, &colour, width, nullptr);
    Lines(dc, count, points);
  }
}

void FillPolygon(Color colour, int count, const Point* points) {
  HDC dc = Dc();
  if (!dc || !points || count < 2 || count > 64) return;
  POINT p[64];
  for (int i = 0; i < count; ++i) p[i] = POINT{points[i].x, points[i].y};
  Tools t(dc, &colour, 1, &colour);
  Polygon(dc, p, count);
}

void InvertRect(const Rect& r, int width) {
  if (HDC dc = Dc()) {
    InvertMode mode(dc);
    Color black = 0;
    Tools t(dc, &black, width, nullptr);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
  }
}

void InvertEllipse(const Rect& r, int width) {
  if (HDC dc = Dc()) {
    InvertMode mode(dc);
    Color black = 0;
    Tools t(dc, &black, width, nullptr);
    Ellipse(dc, r.left, r.top, r.right, r.bottom);
  }
}

void InvertLine(const Rect& fromTo, int width) { InvertLine(fromTo.left, fromTo.top, fromTo.right, fromTo.bottom, width); }

void InvertLine(int x1, int y1, int x2, int y2, int width) {
  if (HDC dc = Dc()) {
    InvertMode mode(dc);
    Color black = 0;
    Tools t(dc, &black, width, nullptr);
    Line(dc, x1, y1, x2, y2);
  }
}

void InvertPolyline(int count, const Point* points, int width) {
  if (HDC dc = Dc()) {
    InvertMode mode(dc);
    Color black = 0;
    Tools t(dc, &black, width, nullptr);
    Lines(dc, count, points);
  }
}

void BlitBitmap(const Rect& r, int resourceId, uint32_t rasterOperation) {
  HDC dc = Dc();
  if (!dc) return;
  // The plug-in's own module; in a program of its own, the program (never the system's bitmaps).
  HINSTANCE module = static_cast<HINSTANCE>(ModuleHandle());
  ScopedGdiObject<HBITMAP> bmp(LoadBitmapA(module ? module : GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId)));
  if (!bmp) return;
  BITMAP info;
  if (!GetObjectA(bmp.Get(), sizeof info, &info)) return;
  ScopedMemoryDc source(dc);
  if (!source) return;
  ScopedSelection chosen(source.Get(), bmp.Get());
  BitBlt(dc, r.left, r.top, info.bmWidth, info.bmHeight, source.Get(), 0, 0, rasterOperation);
}

}  // namespace vd
