// The drawing primitives over GDI: each call makes its pen or brush, draws once on the
// current surface and deletes what it made.
#include <windows.h>

#include <algorithm>

#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/Primitives.h"
#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/win32/ScopedGdi.h"

namespace vd {

namespace {
// On this platform a surface handle is a device context. It is null while no surface is current,
// and the primitives then draw nothing.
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
  // R2_NOT flips what is already on the surface and ignores the pen's colour, so drawing the same
  // shape twice restores the picture.
  explicit InvertMode(HDC dc) : dc_(dc), previous_(SetROP2(dc, R2_NOT)) {}
  ~InvertMode() { SetROP2(dc_, previous_); }

 private:
  HDC dc_;
  int previous_;
};

// LineTo stops short of its end point, so the pixel at (x2, y2) is not drawn by a line one pixel
// wide.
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
    // Without a pen, GDI draws the rectangle one pixel smaller each way: left 0 and right 10 fill
    // columns 0 to 8.
    Tools t(dc, nullptr, 0, &colour);
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
  }
}

// The rect serves as two end points, left and top being the start, so its sides need not be in
// order.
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

// Polygon joins the last point to the first itself. The points are copied into a fixed array of
// 64, and a longer list draws nothing instead of a shortened shape. The pen has the fill's colour,
// so the outline belongs to the filled area.
void FillPolygon(Color colour, int count, const Point* points) {
  HDC dc = Dc();
  if (!dc || !points || count < 2 || count > 64) return;
  POINT p[64];
  for (int i = 0; i < count; ++i) p[i] = POINT{points[i].x, points[i].y};
  Tools t(dc, &colour, 1, &colour);
  Polygon(dc, p, count);
}

// Only the outline is inverted, since the null brush leaves the interior alone. A caller can
// remove it by repeating the call with the same arguments, provided the pixels below have not
// changed in between.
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

// As a line leaves out its end point, which is where the next one begins, a joint between lines
// one pixel wide is inverted once and does not cancel itself out.
void InvertPolyline(int count, const Point* points, int width) {
  if (HDC dc = Dc()) {
    InvertMode mode(dc);
    Color black = 0;
    Tools t(dc, &black, width, nullptr);
    Lines(dc, count, points);
  }
}

namespace {
// The plug-in's own module; in a program of its own, the program (never the system's bitmaps).
HBITMAP LoadModuleBitmap(int resourceId) {
  HINSTANCE module = static_cast<HINSTANCE>(ModuleHandle());
  return LoadBitmapA(module ? module : GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId));
}

// The block's side, about 1024 pixels: a full-screen window takes a handful of copies.
constexpr int kBlockSide = 1024;
}  // namespace

void BlitBitmap(const Rect& r, int resourceId, uint32_t rasterOperation) {
  HDC dc = Dc();
  if (!dc) return;
  ScopedGdiObject<HBITMAP> bmp(LoadModuleBitmap(resourceId));
  if (!bmp) return;
  BITMAP info;
  if (!GetObjectA(bmp.Get(), sizeof info, &info)) return;
  ScopedMemoryDc source(dc);
  if (!source) return;
  ScopedSelection chosen(source.Get(), bmp.Get());
  BitBlt(dc, r.left, r.top, info.bmWidth, info.bmHeight, source.Get(), 0, 0, rasterOperation);
}

// In the screen's own format, so each copy of it onto a window moves pixels without
// converting them, and they are the ones a copy of the tile itself gives.
struct TiledBitmap::Block {
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  int side = 0;
  int depth = 0;
};

void TiledBitmap::Release() {
  if (block_) {
    if (block_->previous) SelectObject(block_->dc, block_->previous);
    if (block_->bitmap) DeleteObject(block_->bitmap);
    if (block_->dc) DeleteDC(block_->dc);
    delete block_;
    block_ = nullptr;
  }
}

bool TiledBitmap::MakeBlock() {
  HDC dc = Dc();
  if (!dc || tileSize_ <= 0 || tileSize_ > 8192) return false;
  ScopedGdiObject<HBITMAP> tile(LoadModuleBitmap(resourceId_));
  if (!tile) return false;
  const int count = std::max(1, kBlockSide / tileSize_);
  auto* block = new Block;
  block_ = block;
  block->side = count * tileSize_;
  block->depth = GetDeviceCaps(dc, BITSPIXEL);
  block->dc = CreateCompatibleDC(dc);
  block->bitmap = CreateCompatibleBitmap(dc, block->side, block->side);
  ScopedMemoryDc source(dc);
  if (!block->dc || !block->bitmap || !source) {
    Release();
    return false;
  }
  block->previous = SelectObject(block->dc, block->bitmap);
  BITMAP info;
  if (!GetObjectA(tile.Get(), sizeof info, &info)) {
    Release();
    return false;
  }
  ScopedSelection chosen(source.Get(), tile.Get());
  for (int y = 0; y < block->side; y += tileSize_)
    for (int x = 0; x < block->side; x += tileSize_)
      BitBlt(block->dc, x, y, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
  return true;
}

void TiledBitmap::Draw(const Rect& area) {
  HDC dc = Dc();
  Rect span;
  if (!dc || !TileSpan(area, tileSize_, span)) return;
  if (block_ && block_->depth != GetDeviceCaps(dc, BITSPIXEL)) Release();
  if (!block_ && !MakeBlock()) return;
  // The block is a whole number of tiles, so copies of it laid from the origin put every
  // tile where a copy of the tile alone would go.
  const int side = block_->side;
  for (int y = span.top / side * side; y < span.bottom; y += side)
    for (int x = span.left / side * side; x < span.right; x += side) {
      const int left = std::max(x, span.left), top = std::max(y, span.top);
      const int right = std::min(x + side, span.right), bottom = std::min(y + side, span.bottom);
      BitBlt(dc, left, top, right - left, bottom - top, block_->dc, left - x, top - y, SRCCOPY);
    }
}

}  // namespace vd
