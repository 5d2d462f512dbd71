// editorcheck: the editor's scenarios, each a user's steps through a setup request and the
// checks after it; one line per scenario, the figures measured, and a total.
//   editorcheck FOLDER [--only NAME]
// FOLDER takes the scratch files, the settings file and, for the scripts, the saved show
// and the host's frames of the first scenario ("new-show.vdx", "new-show.frames").
#include <cstdio>
#include <cstring>

#include "Common/CrossPlatform/Fonts.h"
#include "Tools/editorcheck/EditorScenarios.h"

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: editorcheck FOLDER [--only NAME]\n");
    return 2;
  }
  vdscenario::RunOptions options;
  options.folder = argv[1];
  for (int i = 2; i + 1 < argc; i += 2)
    if (std::strcmp(argv[i], "--only") == 0) options.only = argv[i + 1];
  vd::MakeStandardFonts();
  int failed = vdscenario::RunEditorScenarios(options);
  vd::DeleteStandardFonts();
  return failed == 0 ? 0 : 1;
}
