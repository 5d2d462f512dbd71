// The editor as a user drives it: menu items by their labels ("Edit", "Undo/Z"), keys,
// clicks and drags in a pane's client coordinates, the answers to message boxes and file
// dialogs, and then checks on what the user would see. The same steps run on the headless
// window system and on real windows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/CrossPlatform/Geometry.h"
#include "Tools/editorcheck/Desktop.h"

namespace vd {
class EditorWindow;
class Show;
class WindowBase;
}  // namespace vd

namespace vdscenario {

enum class Pane { kEditor, kStage, kTimeline, kViewer };

// Where a form lays out its rows and buttons over its parent, measured as the form measures
// its descriptions.
struct FormPlaces {
  int x = 0, y = 0, widest = 0, rows = 0;
  vd::Point Row(int k) const { return {x + widest + 20, y + 36 + 20 * k + 8}; }
  // The slider of row k at a value 0..100.
  vd::Point Slider(int k, int value) const { return {x + widest + 16 + (widest - 34) * value / 100, Row(k).y}; }
  vd::Point Ok() const { return {x + 2 * widest + 16 - 30, y + 36 + 20 * rows + 8}; }
  vd::Point Cancel() const { return {x + 2 * widest + 16 - 30, y + 56 + 20 * rows + 8}; }
  vd::Point Apply() const { return {x + 30, y + 56 + 20 * rows + 8}; }
};

class User {
 public:
  explicit User(vd::EditorWindow& editor);

  // Input is queued in order and carried out by Settle(). A menu choice first settles what
  // came before it, so that it meets the menus as the user would; input queued after it
  // goes to what the command opens (a form reads the clicks and keys that follow).
  void Menu(const char* popup, const char* label);
  void Key(int virtualKey);
  void Click(Pane pane, vd::Point at, uintptr_t modifiers = 0);
  void RightClick(Pane pane, vd::Point at);
  void Drag(Pane pane, vd::Point from, vd::Point to, uintptr_t modifiers = 0);

  // The answer to the next message box whose text or caption holds `words`.
  void Answer(const char* words, Reply reply);
  void OpenFile(const std::string& path);
  void SaveFile(const std::string& path);
  void CancelFileDialog(bool save);
  // Input for a form that a command posted by the editor itself opens: queued just before
  // that command runs.
  void WhenCommandRuns(int32_t command, std::function<void()> steps);

  // Carries out the queued input and checks that every expected box and dialog came up.
  void Settle();
  bool Closed() const { return closed_; }
  double ClosedAt() const { return closedAt_; }

  bool Check(bool ok, const std::string& what);
  const std::vector<std::string>& Problems() const { return problems_; }

  // Where things are.
  vd::WindowBase* Window(Pane pane) const;
  vd::Point CameraCentre() const;
  vd::Point KeyMarker(int key) const;
  vd::Point TimelineAt(int32_t time) const;  // below the markers, where a click sets the time
  vd::Point PlayButton() const;
  vd::Point StopButton() const;
  FormPlaces FormOnStage(int x, int y, const char* const* descriptions, int rows) const;
  uint32_t Pixel(Pane pane, vd::Point at) const;

  vd::EditorWindow& editor;
  vd::Show& show;

 private:
  void Post(Pane pane, uint32_t message, vd::Point at, uintptr_t wParam);
  std::vector<std::string> problems_;
  std::vector<std::pair<int32_t, std::function<void()>>> whenCommand_;
  bool closed_ = false;
  double closedAt_ = 0;
};

}  // namespace vdscenario
