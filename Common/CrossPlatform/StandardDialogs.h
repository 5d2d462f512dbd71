// The text prompt (dialog resource 101 in the plug-in) and the open and save file dialogs on
// a FileSpec. Natively they answer from scripts that tests set, and log what they showed
// (Common/CrossPlatform/native/HeadlessDialogs.h).
#pragma once

#include <string>

#include "Common/CrossPlatform/FileSpec.h"

namespace vd {

class WindowBase;

constexpr int kPromptTextSize = 80;

// The window that owns the prompt (the editor's main window while it exists).
void SetPromptOwner(const WindowBase* owner);

// `text` is an 80-character buffer: the proposal on entry, the typed text (at most 79
// characters) on return. OK, Esc and the close box all keep what the box holds. Always 1.
int PromptText(char* text, const char* caption, const char* line1, const char* line2);

// `filter` is pairs of description and pattern, each followed by "|". True when a file was
// chosen; its path is then in the FileSpec. Either way volume and folderId become 0, and
// nothing else changes when the dialog is cancelled.
bool ChooseOpenFile(const WindowBase* owner, FileSpec& result, const char* filter, const char* defaultExtension,
                    const FileSpec* initialFolder);
bool ChooseSaveFile(const WindowBase* owner, FileSpec& file, const char* filter, const char* defaultExtension,
                    const FileSpec* initialFolder);

// Answers the next text prompt as a user would: natively the text joins the prompt script;
// in the plug-in's build it is typed into the prompt when it opens and OK is pressed. For
// tests that run on either backend.
void AnswerNextPrompt(const char* text);

// The platform's filter list: every "|" a zero, ending in two zeros.
std::string PlatformFilter(const char* filter);
// The file name the dialog proposes: the path without a trailing "\"; the open dialog
// proposes nothing for a path shorter than 4 characters.
std::string ProposedFileName(const FileSpec& file, bool forOpening);

}  // namespace vd
