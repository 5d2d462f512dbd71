// The headless window system's records: windows (with their client surfaces), edit boxes,
// the registered classes and the stacking order. Shared by the native backend's files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Common/CrossPlatform/native/Headless.h"
#include "Common/CrossPlatform/Window.h"
#include "Common/CrossPlatform/native/HeadlessSurface.h"

namespace vd::headless {

struct HeadlessWindow {
  std::string className;
  EventFunction eventFunction = nullptr;
  HeadlessWindow* owner = nullptr;
  Rect rect;  // screen coordinates; the client area is the whole window here
  uint32_t style = 0;
  bool visible = false, maximised = false, topmost = false, destroyed = false;
  std::string title;
  ScrollBarState hBar, vBar;
  int hTrack = 0, vTrack = 0;
  int paintsPending = 0;
  HeadlessSurface surface;
  int surfaceTakes = 0;
  // Edit boxes: drawn on the owner's surface at `rect` (owner's client coordinates).
  bool isEdit = false;
  int id = 0;
  std::string text;
  bool allSelected = false;
  FontHandle font = nullptr;
};

// Null when the handle names no window this system made.
HeadlessWindow* Find(WindowHandle handle);
HeadlessWindow* NewWindow();
void DestroyWindowRecord(HeadlessWindow* w);
bool RegisterClassName(const std::string& name, EventFunction fn);
void UnregisterClassName(const std::string& name);
void PostPaint(HeadlessWindow* w);
void ResetWindowRecords();
void ClearTextLog();
void RaiseWindow(HeadlessWindow* w, HeadlessWindow* behind);
// Draws an edit box on its owner's surface.
void PaintEditBox(HeadlessWindow* box);
// The glyphs of a text at device (x, y), left-top aligned, and the width they take.
int PaintGlyphs(HeadlessSurface& s, FontHandle font, const std::string& text, int x, int y, uint32_t pixel);
int MeasureText(FontHandle font, const char* text);
int FontHeight(FontHandle font);

}  // namespace vd::headless
