// Drawing on a window: its surface taken and made current for one scope, then given back.
#pragma once

#include "Common/CrossPlatform/Surface.h"
#include "Common/CrossPlatform/Window.h"

namespace vd {

class WindowDrawing {
 public:
  explicit WindowDrawing(const WindowBase& window) : window_(window), surface_(TakeSurface(window)) {
    SetCurrentSurface(surface_);
  }
  ~WindowDrawing() { GiveBackSurface(window_, surface_); }
  WindowDrawing(const WindowDrawing&) = delete;
  WindowDrawing& operator=(const WindowDrawing&) = delete;
  SurfaceHandle Surface() const { return surface_; }

 private:
  const WindowBase& window_;
  SurfaceHandle surface_;
};

}  // namespace vd
