// vellumdrifter new PICTURE -o SHOW.vdx [options] [--key KEY]...: makes a show file from a
// picture and camera keys given on the command line.
#pragma once

namespace vdtool {

// argv[0] is the command word "new". Returns 0 when the show was written, 1 when the
// picture could not be loaded or the file not written, 2 for bad arguments.
int RunNewCommand(int argc, char** argv);

}  // namespace vdtool
