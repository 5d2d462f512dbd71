// vellumdrifter: render a show to frames, tell what a show holds, make a show from a picture.
#include <cstdio>
#include <cstring>

#include "Commands.h"

namespace {

const char kUsage[] =
    "usage: vellumdrifter render SHOW.vdx [options]   render the show's frames\n"
    "       vellumdrifter info SHOW.vdx               print the picture, keys and options\n"
    "       vellumdrifter new PICTURE -o SHOW.vdx [keys and options]\n"
    "run a command with --help for its options\n";

}  // namespace

int main(int argc, char** argv) {
  // Usage goes to stderr with code 2 when no command was given, and to stdout with code 0 when
  // help was asked for.
  if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    std::fputs(kUsage, argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  // argc is at least 2 here, so the range is valid and is empty when nothing follows the command.
  vdtool::Words words(argv + 2, argv + argc);
  std::string command = argv[1];
  if (command == "render") return vdtool::RunRender(words);
  if (command == "info") return vdtool::RunInfo(words);
  if (command == "new") return vdtool::RunNew(words);
  // Commands are matched exactly, with no abbreviations; another word ends here with code 2.
  return vdtool::Fail(2, "unknown command '" + command + "' (try --help)");
}
