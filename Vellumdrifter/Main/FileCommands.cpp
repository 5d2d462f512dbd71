/*
 * Puts the file dialogs in front of the show's load, save and render calls, then brings the title,
 * the remembered folder and the current time into line with the result. Saving by dialog, from the
 * menu or before another show is loaded, goes through SaveShowThroughDialog, and it shares
 * WriteShowFileOrTell with the quick save, so a failed write is reported in one place. The
 * commands that open a picture or a show hide the viewer before their open dialog and must show it
 * again whatever the user chose.
 */
#include "Vellumdrifter/Main/FileCommands.h"

#include <cstring>
#include <string>

#include "Common/CDib/PictureLoading.h"
#include "Common/CDib/PixelBuffer.h"
#include "Common/CDib/Readers.h"
#include "Common/CrossPlatform/Dialogs.h"
#include "Common/CrossPlatform/SettingsStore.h"
#include "Common/CrossPlatform/StandardDialogs.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Renderer.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"
#include "Vellumdrifter/Main/EditorWindow.h"
#include "Vellumdrifter/View/ViewerPane.h"

namespace vd {

const char kShowFileFilter[] = "Vellumdrifter Files (*.vdx)|*.vdx|All Files (*.*)|*.*|";
const char kStillFilter[] = "Targa Image (*.tga)|*.tga|";

namespace {

constexpr int kStillWidth = 720;
constexpr int kStillHeight = 486;
// Below this width a picture is the empty placeholder, so a new height alone asks nothing.
constexpr int kMatchQuestionMinWidth = 16;

// The file dialogs are modal over the main window; the floating viewer would stay on top.
void ShowViewer(bool visible) {
  if (ViewerPane* viewer = WindowSlot<ViewerPane>::Live()) viewer->Show(visible ? 1 : 0);
}

}  // namespace

// Labels and patterns alternate, each closed by "|", and a format added here has to keep that
// pairing. It also belongs in the first entry: with PNG alone available, that pattern ends in
// "*.psd;*.png".
std::string PictureFilter(bool jpegAvailable, bool pngAvailable) {
  std::string filter = "All Graphics Files|*.bmp;*.tga;*.tif;*.psd";
  if (jpegAvailable) filter += ";*.jpg";
  if (pngAvailable) filter += ";*.png";
  filter += "|BMP Files (*.bmp)|*.bmp|Targa Files (*.tga)|*.tga|TIFF Files (*.tif)|*.tif";
  filter += "|Photoshop Files (*.psd)|*.psd";
  if (jpegAvailable) filter += "|Jpeg Files (*.jpg)|*.jpg";
  if (pngAvailable) filter += "|PNG Files (*.png)|*.png";
  filter += "|All Files (*.*)|*.*|";
  return filter;
}

FileSpec RememberedFolder() {
  FileSpec folder;
  char path[SettingsStore::kValueLimit];
  Settings().GetText("InitialFolder", "", path);
  folder.SetPath(path);
  folder.volume = int16_t(Settings().GetInt("InitialVrefnum", 0));
  folder.folderId = Settings().GetInt("InitialParID", 0);
  return folder;
}

// Works on a local copy, because FolderOfPath cuts the path in place while the caller's file must
// keep its full one. The copy has a fixed size, so its last byte is set to 0 to guarantee an end.
void RememberFolder(const FileSpec& chosen) {
  char folder[FileSpec::kPathSize];
  std::memcpy(folder, chosen.path, sizeof folder);
  folder[sizeof folder - 1] = 0;
  FolderOfPath(folder);
  Settings().SetText("InitialFolder", folder);
  Settings().SetInt("InitialVrefnum", chosen.volume);
  Settings().SetInt("InitialParID", chosen.folderId);
}

bool WriteShowFileOrTell(Show& show, const FileSpec& file) {
  if (SaveShowFile(show, file)) return true;
  std::string text = "The show could not be saved to ";
  text += file.path;
  ShowMessage(text.c_str());
  return false;
}

namespace {

// A file that gives no show leaves the current one as it was; the user must hear why
// nothing happened, and that a show read from a damaged file lost keys.
void TellUnreadableShowFile(const FileSpec& file) {
  std::string text = "The show could not be loaded from ";
  text += file.path;
  ShowMessage(text.c_str());
}

void TellDamagedShowFile(const FileSpec& file, const ShowFileReading& reading) {
  std::string text = "The show file " + std::string(file.path) + " is damaged: only " +
                     std::to_string(reading.keysRead) + " of its " + std::to_string(reading.keysInRecord) +
                     " keys could be read";
  ShowMessage(text.c_str());
}

}  // namespace

void LoadPictureCommand(EditorWindow& editor) {
  Show& show = editor.show;
  int32_t t0 = currentTime;
  FileSpec folder = RememberedFolder();
  std::string filter = PictureFilter(show.jpegAvailable, PngAvailable());
  ShowViewer(false);
  FileSpec chosen;
  if (ChooseOpenFile(&editor, chosen, filter.c_str(), ".bmp", &folder)) {
    int w0 = show.preparedPicture.Width();
    int h0 = show.preparedPicture.Height();
    show.LoadPicture(chosen, 0, 0);
    RememberFolder(chosen);
    int w = show.preparedPicture.Width();
    int h = show.preparedPicture.Height();
    // A new width always counts as another size, a new height only when the old width was above
    // 16. Going from 640 x 480 to 640 x 400 can raise the question; going from 16 x 16 to 16 x 400
    // cannot. A show with a single key is never asked about.
    bool otherSize = w != w0 || (h != h0 && w0 > kMatchQuestionMinWidth);
    if (show.KeyCount() > 1 && otherSize && AskYesNo("Match moves to new Picture size?", "Match Moves")) {
      show.MatchMoves(0, w0, h0, w, h);
    }
  }
  editor.Paint();
  ShowViewer(true);
  // Goes back to the time noted at the start, whether a picture was loaded or the dialog was
  // cancelled.
  Seek(show, t0, true);
}

void NewShowCommand(EditorWindow& editor) {
  Show& show = editor.show;
  if (show.modified && !AskYesNo("Are you sure?", "New Show")) return;
  editor.ShowFileInTitle(nullptr);
  show.Reset();
  Seek(show, 0, true);
}

namespace {

// Cancelled and not written are kept apart because LoadShowCommand goes on after the first and
// stops after the second.
enum class SaveOutcome { kWritten, kCancelled, kNotWritten };

SaveOutcome SaveShowThroughDialog(EditorWindow& editor) {
  Show& show = editor.show;
  FileSpec chosen = show.showFile;  // the dialog proposes the show's own file
  FileSpec folder = RememberedFolder();
  if (!ChooseSaveFile(&editor, chosen, kShowFileFilter, ".vdx", &folder)) return SaveOutcome::kCancelled;
  // A file that was not written never becomes the show's file.
  const bool written = WriteShowFileOrTell(show, chosen);
  if (written) editor.ShowFileInTitle(chosen.path);
  RememberFolder(chosen);
  return written ? SaveOutcome::kWritten : SaveOutcome::kNotWritten;
}

}  // namespace

void LoadShowCommand(EditorWindow& editor) {
  Show& show = editor.show;
  if (show.modified) {
    // A negative answer abandons the load, 1 saves first, and anything else goes on without
    // saving.
    int answer = AskYesNoCancel("Do you want to save current show?", "New Show");
    if (answer < 0) return;
    // With the save dialog cancelled the user goes on to pick the show to load; a show that
    // could not be written stays, since loading another would lose it.
    if (answer == 1 && SaveShowThroughDialog(editor) == SaveOutcome::kNotWritten) return;
  }
  FileSpec folder = RememberedFolder();
  ShowViewer(false);
  FileSpec chosen;
  if (ChooseOpenFile(&editor, chosen, kShowFileFilter, ".vdx", &folder)) {
    ShowFileReading reading;
    if (LoadShowFile(show, chosen, true, &reading)) {
      editor.ShowFileInTitle(chosen.path);
      if (reading.keysRead < reading.keysInRecord) TellDamagedShowFile(chosen, reading);
    } else {
      TellUnreadableShowFile(chosen);
    }
    RememberFolder(chosen);
  }
  editor.Paint();
  ShowViewer(true);
}

void SaveShowCommand(EditorWindow& editor) { SaveShowThroughDialog(editor); }

// The show is written with the time at 0, and the user's time comes back afterwards even if the
// write failed. A show without a file goes to the dialog before the time is touched.
void QuickSave(EditorWindow& editor) {
  Show& show = editor.show;
  if (!show.showFile.HasPath()) {
    SaveShowCommand(editor);
    return;
  }
  int32_t t0 = currentTime;
  Seek(show, 0, true);
  FileSpec file = show.showFile;
  WriteShowFileOrTell(show, file);
  Seek(show, t0, true);
}

// Takes only the path of the remembered folder, without its volume and folder numbers, and does
// not remember the folder chosen here.
void MakeStillImage(EditorWindow& editor) {
  Show& show = editor.show;
  FileSpec folder;
  folder.SetPath(Settings().GetText("InitialFolder", "").c_str());
  FileSpec chosen;
  if (!ChooseSaveFile(&editor, chosen, kStillFilter, ".tga", &folder)) return;
  PixelBuffer frame(16, 16, 8);
  if (!frame.Create(kStillWidth, kStillHeight, 32)) return;
  // Saving is tried only after the frame has rendered, so the beep confirms both steps.
  if (RenderFrame(show, currentTime, field_mode::kProgressive, true, kStillWidth, kStillHeight, frame) &&
      frame.SaveFile(chosen, kFormatTarga)) {
    EditorBeep();
  }
}

}  // namespace vd
