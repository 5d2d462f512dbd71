// The headless window system: answers go into its scripts as they are expected, and what
// the boxes and dialogs showed is read back from its logs.
#include "Tools/editorcheck/Desktop.h"

#include "Common/CrossPlatform/native/Headless.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Common/CrossPlatform/native/HeadlessMenus.h"

namespace vdscenario {

namespace {
// Boxes and dialogs wait in separate lists, so each kind is checked in its own order, but not
// which of the two kinds came first.
std::vector<Expected> g_boxes, g_dialogs;
// Log entries already reported. SettleExpectations resumes here, so these must go back to 0 only
// together with the resets in StartDesktop.
size_t g_boxesSeen = 0, g_dialogsSeen = 0;
std::vector<std::string> g_shown;
}  // namespace

void StartDesktop() {
  vd::headless::ResetDialogs();
  vd::headless::ResetStandardDialogs();
  g_boxes.clear();
  g_dialogs.clear();
  g_boxesSeen = g_dialogsSeen = 0;
  g_shown.clear();
}

void StopDesktop() { StartDesktop(); }

// Call this before the step that raises the box, because the answer has to be in the script by
// then. Yes is scripted as 1, No as 0 and Cancel as -1.
void ExpectNext(const Expected& e) {
  if (e.kind == Expected::kBox) {
    g_boxes.push_back(e);
    // A box with only OK takes no answer from the script.
    if (e.reply != Reply::kOk) vd::headless::AnswerScript().push_back(e.reply == Reply::kYes ? 1 : e.reply == Reply::kNo ? 0 : -1);
  } else {
    g_dialogs.push_back(e);
    vd::headless::FileAnswers().push_back({e.reply == Reply::kOk, e.path});
  }
}

// Pairs new log entries with expectations by position. With 3 boxes seen, 5 in the log and 2
// expected, entries 3 and 4 are held against g_boxes[0] and g_boxes[1]. One surplus box therefore
// shifts every pairing after it.
std::vector<std::string> SettleExpectations() {
  std::vector<std::string> problems;
  const auto& log = vd::headless::MessageLog();
  size_t i = 0;
  for (; g_boxesSeen < log.size(); ++g_boxesSeen, ++i) {
    const std::string& text = log[g_boxesSeen];
    g_shown.push_back(text);
    if (i >= g_boxes.size()) problems.push_back("a box nobody expected: \"" + text + "\"");
    else if (text.find(g_boxes[i].words) == std::string::npos)
      problems.push_back("expected a box saying \"" + g_boxes[i].words + "\", got \"" + text + "\"");
  }
  // i stopped at the number of new boxes, so the expectations from there on had no box to match.
  for (; i < g_boxes.size(); ++i) problems.push_back("no box saying \"" + g_boxes[i].words + "\" came up");
  g_boxes.clear();

  const auto& dialogs = vd::headless::FileDialogLog();
  size_t k = 0;
  for (; g_dialogsSeen < dialogs.size(); ++g_dialogsSeen, ++k) {
    const char* caption = dialogs[g_dialogsSeen].save ? "Save As" : "Open";
    if (k >= g_dialogs.size()) problems.push_back(std::string("a file dialog nobody expected: ") + caption);
    else if ((g_dialogs[k].kind == Expected::kSaveDialog) != dialogs[g_dialogsSeen].save)
      problems.push_back(std::string("expected another file dialog than ") + caption);
  }
  for (; k < g_dialogs.size(); ++k) problems.push_back("an expected file dialog did not come up");
  g_dialogs.clear();
  // An answer left unused would otherwise be given to a box or dialog of a later step.
  vd::headless::AnswerScript().clear();
  vd::headless::FileAnswers().clear();
  return problems;
}

// Filled by SettleExpectations, so boxes that came up after its last call are not in it yet.
const std::vector<std::string>& BoxesShown() { return g_shown; }

bool ChooseMenuItem(vd::WindowHandle window, const std::string& popup, const std::string& label) {
  return vd::headless::ClickMenuItem(window, popup, label);
}

// PostKey names no window, so the focus is set first.
void PressKey(vd::WindowHandle window, int virtualKey) {
  vd::headless::SetFocusWindow(window);
  vd::headless::PostKey(virtualKey);
}

uint32_t ScreenPixel(vd::WindowHandle window, int x, int y) {
  return vd::headless::PixelAt(vd::headless::ClientSurface(window), x, y);
}

}  // namespace vdscenario
