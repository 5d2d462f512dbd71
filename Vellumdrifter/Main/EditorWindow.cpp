// Placeholder: the main window is being written; until then a session makes no window and
// leaves without applying.
#include "Vellumdrifter/Main/EditorWindow.h"

namespace vd {

EditorWindow::EditorWindow(vd::Show& s, WindowBase* owner) : show(s) { parent_ = owner; }
EditorWindow::~EditorWindow() = default;
intptr_t EditorWindow::HandleMessage(uint32_t, uintptr_t, intptr_t) { return 1; }
void EditorWindow::Paint() {}
void EditorWindow::DrawStatusPanel(const KeyFrame&) {}
void EditorWindow::RefreshEditMenu() {}
void EditorWindow::ShowFileInTitle(const char*) {}
void EditorWindow::RunCommand(int32_t) {}
EditorWindow* CurrentEditorWindow() { return nullptr; }
EditorWindow* MessageTarget() { return nullptr; }
int RunEditorSession(Show&) { return 1; }

}  // namespace vd
