#include "Tools/editorcheck/EditorScenarios.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "Common/CDib/PictureLoading.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/FileSpec.h"
#include "Common/CrossPlatform/KeyCodes.h"
#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Common/CrossPlatform/Window.h"
#include "Tools/editorcheck/UserSteps.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"
#include "Vellumdrifter/Edit/HostRequest.h"
#include "Vellumdrifter/Edit/MemoryHost.h"
#include "Vellumdrifter/Main/EditorWindow.h"
#include "Vellumdrifter/Main/OptionsDialogs.h"
#include "Vellumdrifter/Stage/StagePane.h"
#include "Vellumdrifter/TimeLine/TimelinePane.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vdscenario {

using namespace vd;

namespace {

constexpr int kPictureWidth = 480, kPictureHeight = 360;
constexpr int kFrameWidth = 160, kFrameHeight = 120, kClipFrames = 60, kClipRate = 30;
constexpr int32_t kKeyTimes[3] = {0, 24, 48};
constexpr size_t kSizeOffset = 4;
constexpr int kStepKey = 43;  // "+": one frame on

double Seconds() { return double(PerfCounter()) / double(std::max<int64_t>(PerfFrequency(), 1)); }

Point Plus(Point p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

// What one scenario has to hand: its scratch folder and picture, what went wrong so far, and
// the figures it measured.
struct Context {
  std::string folder, picture;
  std::vector<std::string> problems;
  std::vector<std::string> figures;

  std::string File(const char* name) const {
    // The folder's own separator, so the editor's folder arithmetic sees one kind.
    char sep = folder.find('\\') != std::string::npos ? '\\' : '/';
    return folder + sep + name;
  }
  bool Check(bool ok, const std::string& what) {
    if (!ok) problems.push_back(what);
    return ok;
  }
};

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    uint8_t chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
  }
  return bytes;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// Bands and rings in colours well away from black, so a frame on the screen is told from
// an empty window.
bool MakePicture(const std::string& path) {
  PixelBuffer picture(16, 16, 8);
  if (!picture.Create(kPictureWidth, kPictureHeight, 24)) return false;
  for (int r = 0; r < kPictureHeight; ++r) {
    uint8_t* p = picture.Row(r);
    for (int x = 0; x < kPictureWidth; ++x, p += 3) {
      int dx = x - kPictureWidth / 2, dy = r - kPictureHeight / 2;
      p[0] = uint8_t(60 + r * 150 / kPictureHeight);
      p[1] = uint8_t(((dx * dx + dy * dy) / 900) % 2 ? 200 : 70 + x * 120 / kPictureWidth);
      p[2] = uint8_t(((x / 40 + r / 40) % 2) ? 210 : 50);
    }
  }
  FileSpec file;
  file.SetPath(path.c_str());
  return picture.SaveFile(file, kFormatTarga);
}

// The host's clip: its parameter block and the requests the host makes of the plug-in.
struct Clip {
  MemoryHost host;
  uint32_t block = 0;
  int32_t total = kClipFrames;  // the clip's length as the setup request gives it

  // The record the block holds: as many bytes as its size field gives.
  std::vector<uint8_t> Record() {
    const uint8_t* b = block ? host.Block(block, host_record::kParameterBlockSize) : nullptr;
    if (!b) return {};
    uint32_t size = LoadLE32(b + kSizeOffset);
    if (size > host_record::kParameterBlockSize) return {};
    return std::vector<uint8_t>(b, b + size);
  }

  // Every frame of the clip as the host receives it after the editing, turned top row first
  // as the command-line tool writes frames (the host's rows run bottom-up).
  std::vector<uint8_t> Frames() {
    std::vector<uint8_t> all;
    const size_t frameBytes = size_t(kFrameWidth) * kFrameHeight * 4;
    for (int part = 0; part < kClipFrames; ++part) {
      auto q = host.MakeRequest(block, kFrameWidth, kFrameHeight, kFrameWidth * 4, part, kClipFrames, kClipRate);
      if (HandleEffectRequest(host, 2, q.record) != 0) return {};
      const uint8_t* frame = host.Address(q.destination, frameBytes);
      if (!frame) return {};
      const size_t rowBytes = size_t(kFrameWidth) * 4;
      for (int y = kFrameHeight - 1; y >= 0; --y) all.insert(all.end(), frame + y * rowBytes, frame + (y + 1) * rowBytes);
    }
    return all;
  }
};

// The setup request in progress: the steps it runs and what it measured.
struct Editing {
  std::function<void(User&)> steps;
  Context* context = nullptr;
  double requested = 0, firstPainted = 0, closeChosen = 0;
};
Editing g_editing;

int RunSteps(Show& show) {
  Editing& e = g_editing;
  auto editor = std::make_unique<EditorWindow>(show);
  SetMessageTarget(editor.get());
  int code = kDiscardEditing;
  if (e.context->Check(editor->Handle() != nullptr, "the editor window did not open")) {
    User user(*editor);
    user.Settle();
    e.firstPainted = Seconds();
    e.steps(user);
    if (!user.Closed()) user.Menu("File", "Quit - DON'T Apply changes");
    user.Settle();
    code = RunEditorLoop();
    e.closeChosen = user.ClosedAt();
    for (const std::string& p : user.Problems()) e.context->problems.push_back(p);
  }
  editor.reset();
  SetMessageTarget(nullptr);
  return code;
}

// One setup request on the clip, the editor driven by the steps; the request's result
// (0: the show was applied to the clip).
int Setup(Context& c, Clip& clip, std::function<void(User&)> steps) {
  g_editing = Editing();
  g_editing.steps = std::move(steps);
  g_editing.context = &c;
  SetEditorSession(RunSteps);
  auto q = clip.host.MakeRequest(clip.block, kFrameWidth, kFrameHeight, kFrameWidth * 4, 0, clip.total, kClipRate);
  g_editing.requested = Seconds();
  int result = HandleEffectRequest(clip.host, 1, q.record);
  double returned = Seconds();
  SetEditorSession(nullptr);
  clip.block = clip.host.ParameterHandle(q);
  c.Check(!CurrentEditorWindow() && !WindowSlot<StagePane>::Live() && !WindowSlot<TimelinePane>::Live() &&
              !WindowSlot<ViewerPane>::Live(),
          "the editor's windows outlived the setup request");
  if (g_editing.closeChosen > 0) {
    // Closing ends when the request returns: the record written (when applied) and the
    // editor's windows gone.
    char figure[160];
    std::snprintf(figure, sizeof figure, "setup request to first painted editor %.3f s, %s %.3f s",
                  g_editing.firstPainted - g_editing.requested, result == 0 ? "Apply" : "Quit",
                  returned - g_editing.closeChosen);
    c.figures.push_back(figure);
  }
  return result;
}

struct KeyView {
  int32_t time;
  float x, y, width;
  bool operator==(const KeyView& o) const { return time == o.time && x == o.x && y == o.y && width == o.width; }
};
std::vector<KeyView> Keys(const Show& show) {
  std::vector<KeyView> keys;
  for (int i = 0; i < show.KeyCount(); ++i) {
    const KeyFrame& k = show.track.keys[i];
    keys.push_back({k.time, k.centerX, k.centerY, k.width});
  }
  return keys;
}
std::string Describe(const std::vector<KeyView>& keys) {
  std::string s;
  for (const KeyView& k : keys) {
    char one[80];
    std::snprintf(one, sizeof one, "[t %d at %.1f,%.1f w %.1f] ", k.time, k.x, k.y, k.width);
    s += one;
  }
  return s;
}
int KeyAt(const Show& show, int32_t t) {
  for (int i = 0; i < show.KeyCount(); ++i)
    if (show.track.keys[i].time == t) return i;
  return -1;
}

float StageScale() {
  StagePane* stage = WindowSlot<StagePane>::Live();
  return stage ? stage->scale : 1.0f;
}

// Sets the current time the way a user does: a click on the timeline below the markers.
void GoTo(User& u, int32_t t) {
  u.Click(Pane::kTimeline, u.TimelineAt(t));
  u.Settle();
  u.Check(currentTime == t, "a click on the timeline at " + std::to_string(t) + " went to " + std::to_string(currentTime));
}

// The camera dragged by (dx, dy) stage pixels: it moves by that much over the zoom.
void DragCamera(User& u, int dx, int dy) {
  KeyFrame before = u.show.track.keys[0];
  if (StagePane* stage = WindowSlot<StagePane>::Live()) before = stage->camera;
  Point c = u.CameraCentre();
  u.Drag(Pane::kStage, c, Plus(c, dx, dy));
  u.Settle();
  StagePane* stage = WindowSlot<StagePane>::Live();
  if (!u.Check(stage != nullptr, "no stage")) return;
  // The frame lands on a whole stage pixel.
  const float scale = StageScale(), near = 1.0f / scale + 0.01f;
  float wantX = before.centerX + float(dx) / scale, wantY = before.centerY + float(dy) / scale;
  u.Check(std::fabs(stage->camera.centerX - wantX) <= near && std::fabs(stage->camera.centerY - wantY) <= near,
          "the dragged camera is at " + std::to_string(stage->camera.centerX) + "," +
              std::to_string(stage->camera.centerY) + ", not " + std::to_string(wantX) + "," + std::to_string(wantY));
}

// A new show as a user makes one: the picture through the open dialog, then at three times
// the camera dragged and the key set with Enter.
void PictureAndThreeKeys(User& u, const Context& c) {
  u.Menu("File", "Load Picture/E");
  u.OpenFile(c.picture);
  u.Settle();
  u.Check(u.show.preparedPicture.Width() == kPictureWidth && u.show.preparedPicture.Height() == kPictureHeight,
          "the picture did not load");
  const Point moves[3] = {{-12, -8}, {20, 6}, {8, 14}};
  for (int i = 0; i < 3; ++i) {
    GoTo(u, kKeyTimes[i]);
    DragCamera(u, moves[i].x, moves[i].y);
    u.Key(vk::kReturn);
    u.Settle();
  }
  const auto keys = Keys(u.show);
  u.Check(keys.size() == 3 && keys[0].time == 0 && keys[1].time == 24 && keys[2].time == 48,
          "keys after setting three: " + Describe(keys));
}

void NewShowPlayedAndApplied(Context& c) {
  Clip clip;
  const std::string showFile = c.File("new-show.vdx");
  std::remove(showFile.c_str());
  double played = 0, stepped = 0;
  int framesPlayed = 0, steps = 0;
  Rect area;
  int result = Setup(c, clip, [&](User& u) {
    PictureAndThreeKeys(u, c);
    // Played from the start to the end twice (play at the end starts again at 0), a few
    // seconds of the frames the viewer paints at its size on a fresh machine; then played
    // and stopped at once.
    ViewerPane* viewer = WindowSlot<ViewerPane>::Live();
    if (!u.Check(viewer != nullptr, "no viewer")) return;
    GoTo(u, 0);
    for (int round = 0; round < 2; ++round) {
      u.Click(Pane::kViewer, u.PlayButton());
      double start = Seconds();
      u.Settle();
      played += Seconds() - start;
      framesPlayed += viewer->playback.framesDrawn;
      u.Check(currentTime == u.show.duration && viewer->playback.framesDrawn > u.show.duration / 2,
              "play ended at " + std::to_string(currentTime) + " after painting " +
                  std::to_string(viewer->playback.framesDrawn) + " frames");
    }
    u.Click(Pane::kViewer, u.PlayButton());
    u.Click(Pane::kViewer, u.StopButton());
    u.Settle();
    u.Check(viewer->playback.direction == 0 && currentTime < u.show.duration,
            "the stop button did not stop play (time " + std::to_string(currentTime) + ")");
    // The viewer shows the picture, not an empty window.
    area = viewer->PictureArea();
    uint32_t middle = u.Pixel(Pane::kViewer, {(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    u.Check(middle != 0 && middle != 0xFFFFFFFF, "the viewer shows no frame");

    // Frame by frame with the "+" key: each step renders and draws a frame as playback does,
    // without waiting for the clock, so it tells how fast frames can be drawn.
    GoTo(u, 0);
    for (int i = 0; i < 30; ++i) u.Key(kStepKey);
    double stepStart = Seconds();
    u.Settle();
    stepped = Seconds() - stepStart;
    steps = currentTime;
    u.Check(steps >= 30, "30 presses of \"+\" went to frame " + std::to_string(steps));

    u.Menu("File", "Save Show/S");
    u.SaveFile(showFile);
    u.Settle();
    u.Check(!u.show.modified && std::strcmp(u.show.showFile.path, showFile.c_str()) == 0, "the show was not saved");
    u.Menu("File", "Apply Moves and Close/Q");
  });
  if (!c.Check(result == 0, "the setup request gave " + std::to_string(result))) return;
  char figure[160];
  std::snprintf(figure, sizeof figure,
                "playback in the viewer's %d x %d picture: %d frames painted in %.3f s, %.1f frames per second (the show "
                "runs at %d)",
                RectWidth(area), RectHeight(area), framesPlayed, played, played > 0 ? framesPlayed / played : 0.0,
                kClipRate);
  c.figures.push_back(figure);
  std::snprintf(figure, sizeof figure, "%d frames stepped with \"+\" in %.3f s: %.1f per second", steps, stepped,
                stepped > 0 ? steps / stepped : 0.0);
  c.figures.push_back(figure);

  // The block holds the record of the saved file; only the change tag differs.
  std::vector<uint8_t> record = clip.Record(), saved = ReadBytes(showFile);
  c.Check(record.size() > 8 && record.size() == saved.size(), "the block's record and the saved show differ in size");
  if (record.size() == saved.size() && record.size() > kSizeOffset) {
    c.Check(std::equal(record.begin() + kSizeOffset, record.end(), saved.begin() + kSizeOffset) &&
                record[0] == saved[0] && record[1] == saved[1],
            "the block's record is not the saved show's");
  }
  // The frames the host gets, for the comparison with the command-line tool's frames of the
  // saved show.
  std::vector<uint8_t> frames = clip.Frames();
  const size_t frameBytes = size_t(kFrameWidth) * kFrameHeight * 4;
  if (c.Check(frames.size() == frameBytes * kClipFrames, "the host got no frames")) {
    c.Check(!std::equal(frames.begin(), frames.begin() + frameBytes, frames.end() - frameBytes), "the show does not move");
    c.Check(WriteBytes(c.File("new-show.frames"), frames), "cannot write the frames");
  }
}

void UndoAndRedo(Context& c) {
  Clip clip;
  Setup(c, clip, [&](User& u) {
    PictureAndThreeKeys(u, c);
    std::vector<std::vector<KeyView>> states{Keys(u.show)};

    // The key at 24 dragged along the timeline to 34.
    Point from = u.KeyMarker(1);
    u.Drag(Pane::kTimeline, from, {u.TimelineAt(34).x, from.y});
    u.Settle();
    u.Check(KeyAt(u.show, 34) == 1 && KeyAt(u.show, 24) < 0, "timeline drag: " + Describe(Keys(u.show)));
    states.push_back(Keys(u.show));

    // A camera drag at 12 adds a key there.
    GoTo(u, 12);
    DragCamera(u, -10, 12);
    u.Check(u.show.KeyCount() == 4 && KeyAt(u.show, 12) == 1, "stage drag: " + Describe(Keys(u.show)));
    states.push_back(Keys(u.show));

    // The key at 48 copied, then deleted.
    GoTo(u, 48);
    u.Menu("Edit", "Copy/C");
    u.Menu("Edit", "Delete");
    u.Settle();
    u.Check(u.show.KeyCount() == 3 && KeyAt(u.show, 48) < 0, "Delete: " + Describe(Keys(u.show)));
    states.push_back(Keys(u.show));

    // Pasted at 40: a new key with the copied camera.
    GoTo(u, 40);
    u.Menu("Edit", "Paste/V");
    u.Settle();
    int pasted = KeyAt(u.show, 40);
    const KeyView copied = states[2].back();
    u.Check(pasted >= 0 && u.show.track.keys[pasted].centerX == copied.x && u.show.track.keys[pasted].centerY == copied.y,
            "Paste: " + Describe(Keys(u.show)));
    states.push_back(Keys(u.show));

    for (int i = int(states.size()) - 2; i >= 0; --i) {
      u.Menu("Edit", "Undo/Z");
      u.Settle();
      u.Check(Keys(u.show) == states[size_t(i)],
              "undo to step " + std::to_string(i) + ": " + Describe(Keys(u.show)) + "instead of " + Describe(states[size_t(i)]));
    }
    for (size_t i = 1; i < states.size(); ++i) {
      u.Menu("Edit", "Redo/Y");
      u.Settle();
      u.Check(Keys(u.show) == states[i], "redo to step " + std::to_string(i) + ": " + Describe(Keys(u.show)));
    }
  });
}

// The settings file as the editor left it, "Key=Value" lines.
std::string SettingOf(const std::string& text, const std::string& key) {
  size_t at = 0;
  while ((at = text.find(key + "=", at)) != std::string::npos) {
    if (at == 0 || text[at - 1] == '\n') {
      size_t end = text.find_first_of("\r\n", at);
      return text.substr(at + key.size() + 1, end == std::string::npos ? std::string::npos : end - at - key.size() - 1);
    }
    at += key.size();
  }
  return "";
}

void OptionFormsCancelledAndConfirmed(Context& c) {
  Clip clip;
  bool videoColors = true, flopTopField = false, showPicError = true;
  int result = Setup(c, clip, [&](User& u) {
    u.Menu("File", "Load Picture/E");
    u.OpenFile(c.picture);
    u.Settle();
    Show& s = u.show;
    videoColors = s.videoColors;
    flopTopField = s.flopTopField;
    showPicError = s.showPicError;
    const int32_t preBlur = s.preBlur;
    const float aspect = s.aspect;

    const FormPlaces prep = u.FormOnStage(kFormX, kFormY, kRenderDescriptions, render_row::kCount);
    // Changed and cancelled; changed, applied, changed again and cancelled.
    u.Menu("Edit", "Prep Picture");
    u.Click(Pane::kStage, prep.Row(render_row::kVideoColors));
    u.Click(Pane::kStage, prep.Row(render_row::kPreBlur));
    u.Key(vk::kEscape);
    u.Settle();
    u.Check(s.videoColors == videoColors && s.preBlur == preBlur, "Prep Pictures cancelled changed the show");
    u.Menu("Edit", "Prep Picture");
    u.Click(Pane::kStage, prep.Row(render_row::kPreBlur));
    u.Click(Pane::kStage, prep.Apply());
    u.Click(Pane::kStage, prep.Row(render_row::kVideoColors));
    u.Click(Pane::kStage, prep.Cancel());
    u.Settle();
    u.Check(s.videoColors == videoColors && s.preBlur == preBlur, "Prep Pictures applied, then cancelled, kept a change");
    // Changed and confirmed.
    u.Menu("Edit", "Prep Picture");
    u.Click(Pane::kStage, prep.Row(render_row::kVideoColors));
    u.Click(Pane::kStage, prep.Row(render_row::kPreBlur));
    u.Key(vk::kReturn);
    u.Settle();
    u.Check(s.videoColors != videoColors && s.preBlur == 1, "Prep Pictures confirmed did not take the changes");

    const FormPlaces advanced = u.FormOnStage(kFormX, kFormY, kAdvancedDescriptions, advanced_row::kCount);
    u.Menu("Render", "Advanced Options");
    u.Click(Pane::kStage, advanced.Row(advanced_row::kFlopTopField));
    u.Click(Pane::kStage, advanced.Row(advanced_row::kShowPicError));
    u.Key(vk::kEscape);
    u.Settle();
    u.Check(s.flopTopField == flopTopField && s.showPicError == showPicError, "Advanced Options cancelled changed the show");
    u.Menu("Render", "Advanced Options");
    u.Click(Pane::kStage, advanced.Row(advanced_row::kFlopTopField));
    u.Click(Pane::kStage, advanced.Row(advanced_row::kShowPicError));
    u.Click(Pane::kStage, advanced.Ok());
    u.Settle();
    u.Check(s.flopTopField != flopTopField && s.showPicError != showPicError,
            "Advanced Options confirmed did not take the changes");

    // "Special Aspect Ratio" opens the viewer's shape form once the advanced form is closed.
    const FormPlaces shape = u.FormOnStage(kFormX, kFormY, kShapeDescriptions, shape_row::kCount);
    u.Menu("Render", "Advanced Options");
    u.Click(Pane::kStage, advanced.Row(advanced_row::kSpecialAspect));
    u.Key(vk::kReturn);
    u.WhenCommandRuns(kViewerShapeCommand, [&] {
      u.Click(Pane::kStage, shape.Row(shape_row::kSquare));
      u.Key(vk::kEscape);
    });
    u.Settle();
    u.Check(s.aspect == aspect, "Set Viewer Aspect ratio cancelled changed the shape");
    u.Menu("Render", "Advanced Options");
    if (!u.show.flopTopField) u.Check(false, "the advanced form forgot its confirmed values");
    u.Click(Pane::kStage, advanced.Row(advanced_row::kSpecialAspect));
    u.Key(vk::kReturn);
    u.WhenCommandRuns(kViewerShapeCommand, [&] {
      u.Click(Pane::kStage, shape.Row(shape_row::kVideo16x9));
      u.Key(vk::kReturn);
    });
    u.Settle();
    u.Check(s.aspect == 0.5625f && s.aspectMode == kAspect16x9, "Set Viewer Aspect ratio confirmed did not take 16:9");
    u.Menu("File", "Apply Moves and Close/Q");
  });
  c.Check(result == 0, "the setup request gave " + std::to_string(result));
  std::vector<uint8_t> bytes = ReadBytes(Settings().FilePath());
  std::string text(bytes.begin(), bytes.end());
  struct Want {
    const char* key;
    std::string value;
  } wants[] = {
      {"VideoColors", videoColors ? "0" : "1"},   {"PreBlur", "1"},
      {"FlopTopField", flopTopField ? "0" : "1"}, {"ShowPicError", showPicError ? "0" : "1"},
      {"AspectMode", "5625"},
  };
  for (const Want& w : wants)
    c.Check(SettingOf(text, w.key) == w.value, std::string("the settings file has ") + w.key + "=" + SettingOf(text, w.key) +
                                                   ", not " + w.value);
}

void LoadShowOfDamagedFiles(Context& c) {
  Clip clip;
  const std::string good = c.File("good.vdx");
  std::remove(good.c_str());
  Setup(c, clip, [&](User& u) {
    PictureAndThreeKeys(u, c);
    u.Menu("File", "Save Show/S");
    u.SaveFile(good);
    u.Settle();
    const std::vector<uint8_t> record = ReadBytes(good);
    if (!u.Check(record.size() > 8 + 266 + 3 * KeyFrame::kRecordSize, "no show file saved")) return;
    const auto keys = Keys(u.show);

    // Refused: the show stays as it was, and the user is told.
    std::vector<uint8_t> random(600);
    uint32_t seed = 12345;
    for (uint8_t& b : random) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    struct Refused {
      const char* name;
      std::vector<uint8_t> bytes;
    } refused[] = {
        {"cut-in-header.vdx", std::vector<uint8_t>(record.begin(), record.begin() + 100)},
        {"random.vdx", random},
        {"empty.vdx", {}},
    };
    for (const Refused& r : refused) {
      const std::string path = c.File(r.name);
      WriteBytes(path, r.bytes);
      u.Menu("File", "Load Show/O");
      u.OpenFile(path);
      u.Answer("could not be loaded", Reply::kOk);
      u.Settle();
      u.Check(Keys(u.show) == keys && std::strcmp(u.show.showFile.path, good.c_str()) == 0,
              std::string(r.name) + " changed the show: " + Describe(Keys(u.show)));
      std::remove(path.c_str());
    }

    // Cut inside the third key: the two keys before it are the show, and the user hears of it.
    const std::string cut = c.File("cut-in-keys.vdx");
    WriteBytes(cut, std::vector<uint8_t>(record.begin(), record.begin() + 8 + 266 + 2 * KeyFrame::kRecordSize + 20));
    u.Menu("File", "Load Show/O");
    u.OpenFile(cut);
    u.Answer("damaged: only 2 of its 3 keys", Reply::kOk);
    u.Settle();
    u.Check(u.show.KeyCount() == 2 && Keys(u.show)[1] == keys[1], "the cut file gave " + Describe(Keys(u.show)));
    std::remove(cut.c_str());

    // A record of an older version (no trailer) is a show; it reads without a word.
    std::vector<uint8_t> older = record;
    KeyFrame first = KeyFrame::FromBytes(older.data() + 8 + 266);
    first.formatVersion = 90.0f;
    first.ToBytes(older.data() + 8 + 266);
    const std::string old = c.File("older.vdx");
    WriteBytes(old, older);
    u.Menu("File", "Load Show/O");
    u.OpenFile(old);
    u.Settle();
    u.Check(Keys(u.show) == keys && std::strcmp(u.show.showFile.path, old.c_str()) == 0 &&
                u.show.contrastBrightness == 12850,
            "the older record gave " + Describe(Keys(u.show)));
    std::remove(old.c_str());
  });
  std::remove(good.c_str());
}

// A show file whose keys no user would set, as a damaged or hand-made file holds them: cameras
// far off the picture, a width beyond any picture or next to nothing, rolls of billions of
// degrees, tilts at the edge. The editor opens it, every pane paints at and between the keys,
// the camera is nudged, sized and keyed there, and the show plays; nothing hangs, overflows or
// reads outside the picture.
void KeysFarOutOfRange(Context& c) {
  Clip clip;
  const std::string wild = c.File("wild.vdx");
  Setup(c, clip, [&](User& u) {
    PictureAndThreeKeys(u, c);
    u.Menu("File", "Save Show/S");
    u.SaveFile(wild);
    u.Settle();
    std::vector<uint8_t> record = ReadBytes(wild);
    if (!u.Check(record.size() > 8 + 266 + 3 * KeyFrame::kRecordSize, "no show file saved")) return;
    const struct {
      float x, y, width, roll, tiltX, tiltY;
    } wild3[3] = {{240, 180, 3e38f, 0, 0, 0}, {-2e9f, 4e9f, 1e-30f, 1e30f, 89.99f, -89.99f}, {1e20f, -1e20f, 2e9f, -3e9f, 90, 90}};
    for (int i = 0; i < 3; ++i) {
      uint8_t* at = record.data() + 8 + 266 + size_t(i) * KeyFrame::kRecordSize;
      KeyFrame k = KeyFrame::FromBytes(at);
      k.centerX = wild3[i].x, k.centerY = wild3[i].y, k.width = wild3[i].width;
      k.roll = wild3[i].roll, k.tiltX = wild3[i].tiltX, k.tiltY = wild3[i].tiltY;
      k.ToBytes(at);
    }
    WriteBytes(wild, record);
    u.Menu("File", "Load Show/O");
    u.OpenFile(wild);
    u.Settle();
    u.Check(u.show.KeyCount() == 3, "the wild show has " + std::to_string(u.show.KeyCount()) + " keys");
    for (int32_t t : {0, 1, 23, 24, 25, 47, 48, 59}) {
      GoTo(u, t);
      for (int key : {vk::kRight, vk::kDown, vk::kPageUp, vk::kPageDown, vk::kReturn}) u.Key(key);
      u.Settle();
    }
    u.Menu("View", "Stage Zoom In");
    u.Menu("View", "Center Pic on Stage");
    u.Menu("Options", "Show Camera Path");
    u.Settle();
    GoTo(u, 0);
    u.Click(Pane::kViewer, u.PlayButton());
    u.Settle();
    u.Check(currentTime == u.show.duration, "play of the wild show ended at " + std::to_string(currentTime));
  });
  std::remove(wild.c_str());
}

// Clips of no length and of one frame, and a show whose keys share their times and come out
// of order, as only a damaged file has them: the editor opens on each, keys are set, deleted
// and undone, the show plays, and what is applied is a show the tool renders.
void ZeroLengthClipsAndKeysAtOneTime(Context& c) {
  for (int32_t total : {0, 1}) {
    Clip clip;
    clip.total = total;
    const int result = Setup(c, clip, [&](User& u) {
      u.Menu("File", "Load Picture/E");
      u.OpenFile(c.picture);
      u.Settle();
      for (int key : {vk::kReturn, vk::kEnd, vk::kReturn, kStepKey, vk::kReturn, vk::kTab, vk::kDelete}) u.Key(key);
      u.Settle();
      u.Menu("Edit", "Undo/Z");
      u.Click(Pane::kViewer, u.PlayButton());
      u.Settle();
      u.Menu("File", "Apply Moves and Close/Q");
    });
    c.Check(result == 0, "a clip of " + std::to_string(total) + " frames: the setup request gave " + std::to_string(result));
    c.Check(!clip.Record().empty(), "a clip of " + std::to_string(total) + " frames: no record applied");
  }

  Clip clip;
  const std::string crowded = c.File("crowded.vdx"), edited = c.File("crowded-edited.vdx");
  std::remove(crowded.c_str());
  std::remove(edited.c_str());
  Setup(c, clip, [&](User& u) {
    PictureAndThreeKeys(u, c);
    u.Menu("File", "Save Show/S");
    u.SaveFile(crowded);
    u.Settle();
    std::vector<uint8_t> record = ReadBytes(crowded);
    if (!u.Check(record.size() > 8 + 266 + 3 * KeyFrame::kRecordSize, "no show file saved")) return;
    // Key times 0, 48, 48: the second and third at one time, after a key that is later still.
    for (int32_t i : {1, 2}) {
      uint8_t* at = record.data() + 8 + 266 + size_t(i) * KeyFrame::kRecordSize;
      KeyFrame k = KeyFrame::FromBytes(at);
      k.time = 48;
      k.ToBytes(at);
    }
    WriteBytes(crowded, record);
    u.Menu("File", "Load Show/O");
    u.OpenFile(crowded);
    u.Settle();
    for (int32_t t : {0, 47, 48, 59}) {
      GoTo(u, t);
      for (int key : {vk::kTab, vk::kRight, vk::kReturn, vk::kTab, vk::kDelete}) u.Key(key);
      u.Settle();
    }
    u.Menu("Edit", "Undo/Z");
    u.Menu("Edit", "Redo/Y");
    u.Click(Pane::kViewer, u.PlayButton());
    u.Settle();
    for (int i = 1; i < u.show.KeyCount(); ++i)
      u.Check(u.show.track.keys[i].time > u.show.track.keys[i - 1].time,
              "keys out of order after editing: " + Describe(Keys(u.show)));
    u.Menu("File", "Save Show/S");
    u.SaveFile(edited);
    u.Settle();
  });
  ShowRecordContents contents;
  const std::vector<uint8_t> saved = ReadBytes(edited);
  c.Check(ParseShowRecord(saved.data(), saved.size(), contents) && int32_t(contents.keys.size()) == contents.keyCount,
          "the crowded show saved after editing is not a whole show");
  std::remove(crowded.c_str());
  std::remove(edited.c_str());
}

void EditorTwiceInOneHost(Context& c) {
  Clip clip;
  std::vector<KeyView> applied;
  c.Check(Setup(c, clip, [&](User& u) {
            PictureAndThreeKeys(u, c);
            applied = Keys(u.show);
            u.Menu("File", "Apply Moves and Close/Q");
          }) == 0,
          "the first editing was not applied");
  const std::vector<uint8_t> record = clip.Record();
  const std::vector<uint8_t> first = clip.Frames();

  // Opened again on the clip: the applied show, changed and left without applying.
  int second = Setup(c, clip, [&](User& u) {
    u.Check(Keys(u.show) == applied, "the editor opened again on " + Describe(Keys(u.show)));
    GoTo(u, 0);
    DragCamera(u, 30, 0);
    u.Menu("File", "Quit - DON'T Apply changes");
  });
  c.Check(second == 1 && clip.Record() == record, "leaving without applying changed the clip");
  c.Check(clip.Frames() == first, "the host's frames changed after an editing that was not applied");

  // And a third time: the change applied shows in the first frame, the last stays.
  c.Check(Setup(c, clip, [&](User& u) {
            GoTo(u, 0);
            DragCamera(u, 30, 0);
            u.Menu("File", "Apply Moves and Close/Q");
          }) == 0,
          "the third editing was not applied");
  const std::vector<uint8_t> third = clip.Frames();
  const size_t frameBytes = size_t(kFrameWidth) * kFrameHeight * 4;
  if (c.Check(third.size() == first.size() && !first.empty(), "no frames")) {
    c.Check(!std::equal(first.begin(), first.begin() + frameBytes, third.begin()), "the applied change is not in the first frame");
    c.Check(std::equal(first.end() - frameBytes, first.end(), third.end() - frameBytes), "the last frame changed");
  }
}

struct Scenario {
  const char* name;
  void (*run)(Context&);
};

const Scenario kScenarios[] = {
    {"a new show: picture, camera drags, three keys, play, stop, save, apply", NewShowPlayedAndApplied},
    {"undo and redo across a timeline drag, a stage drag with auto-add, Delete and Paste", UndoAndRedo},
    {"option forms changed and cancelled, changed and confirmed, and the settings file after",
     OptionFormsCancelledAndConfirmed},
    {"Load Show of damaged show files", LoadShowOfDamagedFiles},
    {"keys far out of range: loaded, painted, nudged, keyed and played", KeysFarOutOfRange},
    {"clips of 0 and 1 frames, and keys sharing a time", ZeroLengthClipsAndKeysAtOneTime},
    {"the editor opened three times in one host process, frames rendered between", EditorTwiceInOneHost},
};

}  // namespace

int RunEditorScenarios(const RunOptions& options) {
  SetSystemDirectoryOverride(options.folder);
  StartDesktop();
  Context shared;
  shared.folder = options.folder;
  shared.picture = shared.File("picture.tga");
  if (!MakePicture(shared.picture)) {
    std::printf("FAIL cannot write the picture %s\n", shared.picture.c_str());
    return 1;
  }
  int passed = 0, failed = 0;
  for (const Scenario& s : kScenarios) {
    if (!options.only.empty() && std::string(s.name).rfind(options.only, 0) != 0) continue;
    // Each begins with the settings of a fresh machine.
    std::remove(Settings().FilePath().c_str());
    Settings().SetTextFromBytes("", 0);
    Context c = shared;
    s.run(c);
    for (const std::string& p : SettleExpectations()) c.problems.push_back(p);
    for (const std::string& f : c.figures) std::printf("     figure: %s\n", f.c_str());
    if (c.problems.empty()) {
      std::printf("ok   %s\n", s.name);
      ++passed;
    } else {
      std::printf("FAIL %s\n", s.name);
      for (const std::string& p : c.problems) std::printf("       %s\n", p.c_str());
      ++failed;
    }
    std::fflush(stdout);
  }
  std::remove(Settings().FilePath().c_str());
  StopDesktop();
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed;
}

}  // namespace vdscenario
