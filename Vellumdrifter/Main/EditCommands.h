// The Edit menu: the clipboard key, deleting keys, undo and redo, and the two questions that
// change every key at once. Each leaves the show and the panes at the current time.
#pragma once

namespace vd {

class Show;

void CopyKey(Show& show);
void CutKey(Show& show);
void PasteKey(Show& show);
void DeleteSelectedKey(Show& show);
void UndoEdit(Show& show);
void RedoEdit(Show& show);
// Behind "Are you sure?": every key but the first goes, and the first frames the picture.
void DeleteAllKeys(Show& show);
// Behind "Space keys at a uniform speed?"; the time goes to 0 whatever the answer.
void UniformSpeedCommand(Show& show);

}  // namespace vd
