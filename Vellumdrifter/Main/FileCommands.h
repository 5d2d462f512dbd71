// The File menu and its keys: the picture, new, loaded and saved shows (".vdx" files holding
// the same record as the host's parameter block), the quick save and the still frame. Every
// file dialog opens in the one folder the user last picked a file in.
#pragma once

#include <string>

#include "Common/CrossPlatform/FileSpec.h"

namespace vd {

class EditorWindow;
class Show;

extern const char kShowFileFilter[];
extern const char kStillFilter[];
// The picture formats; JPEG files only when the JPEG library is there.
std::string PictureFilter(bool jpegAvailable, bool pngAvailable = false);

// The folder the file dialogs open in, as the settings keep it.
FileSpec RememberedFolder();
// Remembers the folder of a file the user chose.
void RememberFolder(const FileSpec& chosen);

// Writes the show to a file; false, with the user told and the show's file unchanged, when
// it cannot be written.
bool WriteShowFileOrTell(Show& show, const FileSpec& file);

void LoadPictureCommand(EditorWindow& editor);
void NewShowCommand(EditorWindow& editor);
void LoadShowCommand(EditorWindow& editor);
void SaveShowCommand(EditorWindow& editor);
// Ctrl+S: the show's own file without a dialog, or Save Show when it has none yet.
void QuickSave(EditorWindow& editor);
// Ctrl+T: the frame at the current time as a 720 x 486 Targa file.
void MakeStillImage(EditorWindow& editor);

}  // namespace vd
