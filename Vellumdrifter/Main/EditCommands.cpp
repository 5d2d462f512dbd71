#include "Vellumdrifter/Main/EditCommands.h"

#include <algorithm>

#include "Common/CrossPlatform/Dialogs.h"
#include "Vellumdrifter/Doc/EditorLink.h"
#include "Vellumdrifter/Doc/Editing.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vd {

namespace {

// A paste takes the camera of the clipboard key: the fields from centerX up to the ease.
// The target keeps its picture start, reserve, duration, time and history words.
constexpr int kPastedFields = kFieldEase + 1;

void RefreshAtCurrentTime(Show& show) { Seek(show, currentTime, true); }

bool ClipboardHoldsKey(const Show& show) { return show.clipboardKey.time != kEmptyClipboardTime; }

// Cut and Delete: the first key stays, whatever is selected.
void RemoveSelectedKey(Show& show, bool keepCopy) {
  int s = show.selectedKey;
  if (s <= 0) return;
  if (keepCopy) show.GetKey(s, show.clipboardKey);
  DeleteKey(show, s, show.PictureAt(currentTime));
  // The next key takes the deleted one's place; past the last key nothing stays selected.
  if (show.selectedKey >= show.KeyCount()) show.selectedKey = -1;
  RefreshAtCurrentTime(show);
  EditorBeep();
}

}  // namespace

void CopyKey(Show& show) {
  if (show.selectedKey < 0) return;
  show.GetKey(show.selectedKey, show.clipboardKey);
}

void CutKey(Show& show) { RemoveSelectedKey(show, true); }

void DeleteSelectedKey(Show& show) { RemoveSelectedKey(show, false); }

void PasteKey(Show& show) {
  if (!ClipboardHoldsKey(show)) return;
  int s = show.selectedKey;
  if (s < 0) {
    // Setting a key with "Auto-Add Keys" off moves the time a second on: the new key is
    // found where it was set.
    int32_t keyTime = std::clamp(currentTime, int32_t(0), std::max(show.duration - 1, int32_t(0)));
    SetKeyAtCurrentTime(show);
    s = KeyNear(show, keyTime);
  } else {
    EditorBeep();
  }
  if (s >= 0 && s < show.KeyCount()) {
    KeyFrame key;
    show.GetKey(s, key);
    for (int field = 0; field < kPastedFields; ++field) key.SetField(field, show.clipboardKey.Field(field));
    show.SetKey(s, key);
  }
  RefreshAtCurrentTime(show);
}

void UndoEdit(Show& show) {
  Undo(show);
  RefreshAtCurrentTime(show);
}

void RedoEdit(Show& show) {
  Redo(show);
  RefreshAtCurrentTime(show);
}

void DeleteAllKeys(Show& show) {
  if (AskYesNo("Are you sure?", "Delete All Keys")) {
    int picture = show.PictureAt(currentTime);
    while (show.KeyCount(picture) > 1) DeleteKey(show, show.KeyCount(picture) - 1, picture);
    // With one key left, preparing the picture again sets that key to frame all of it. That
    // change is recorded too, so that undoing the command brings back the first key's camera.
    const KeyFrame first = show.track.keys[0];
    show.LoadPicture(show.track.file, picture, show.PictureStart(picture));
    if (!SameKey(first, show.track.keys[0])) PushHistory(show, first, 0, picture);
  }
  RefreshAtCurrentTime(show);
}

void UniformSpeedCommand(Show& show) {
  if (AskYesNo("Space keys at a uniform speed?", "Uniform Speed")) UniformSpeed(show, show.PictureAt(currentTime));
  Seek(show, 0, true);
}

}  // namespace vd
