// The headless rasteriser: the platform's pixel coverage for lines, rectangles, rounded
// rectangles, ellipses and polygons, with solid pens of any width, solid brushes, and the
// inverting draw mode. Coordinates are logical; the surface's origin and edges apply.
#pragma once

#include <cstdint>

#include "Common/CrossPlatform/Geometry.h"
#include "Common/CrossPlatform/native/HeadlessSurface.h"

namespace vd::headless {

struct Pen {
  uint32_t colour = 0;  // 0x00BBGGRR
  int width = 1;
};

// pen or brush null: none. In inverting mode the pen inverts and the colours are ignored.
void RasterLineTo(HeadlessSurface& s, const Pen& pen, Point from, Point to);
void RasterPolyline(HeadlessSurface& s, const Pen& pen, int count, const Point* points);
void RasterRectangle(HeadlessSurface& s, const Rect& r, const Pen* pen, const uint32_t* brush);
void RasterEllipse(HeadlessSurface& s, const Rect& r, const Pen* pen, const uint32_t* brush);
void RasterRoundRect(HeadlessSurface& s, const Rect& r, int cornerW, int cornerH, const Pen* pen,
                     const uint32_t* brush);
void RasterPolygon(HeadlessSurface& s, int count, const Point* points, const Pen* pen, const uint32_t* brush);

}  // namespace vd::headless
