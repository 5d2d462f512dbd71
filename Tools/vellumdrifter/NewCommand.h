// vellumdrifter new PICTURE -o SHOW.vdx [options] [--key KEY]...: makes a show file from a
// picture and camera keys given on the command line.
#pragma once

#include <string>
#include <vector>

namespace vdtool {

// The words after "new". Returns 0 when the show was written, 1 when the picture could not
// be loaded or the file not written, 2 for bad arguments (one line on stderr).
int RunNewCommand(const std::vector<std::string>& words);
// The same with argv[0] the command word "new".
int RunNewCommand(int argc, char** argv);

}  // namespace vdtool
