// vdhost.exe: loads the plug-in as the host does and makes its requests from the command
// line. See Commands.h for the commands and exit codes.
#include <cstdio>
#include <cstring>
#include <string>

#include "Tools/vdhost/Commands.h"

namespace {

// Printed to stderr on misuse, which keeps stdout for the commands' own results.
const char kUsage[] =
    "usage: vdhost.exe render [--record show.bin] --width W --height H [--rowbytes R]\n"
    "                         [--left L] [--top T] [--part P[,P...]] [--total T] [--rate F]\n"
    "                         [--repeat N] [--selector S] [--fill BYTE] --out frame.raw\n"
    "                         [--record-out block.bin] [--plugin Vellumdrifter.dll]\n"
    "       vdhost.exe setup [--record show.bin] [--total T] [--rate F] [--record-out block.bin]\n"
    "       vdhost.exe soak --record A.bin --record2 B.bin --record2-changed B2.bin --out frames.raw\n"
    "                       [--requests N] [--sizes WxH,...] [--total T] [--change-every N]\n"
    "                       [--setup-every N] [--checkpoint-every N] [--use-every N]\n"
    "       vdhost.exe resources [--bitmaps ID,...] [--cursors ID,...] [--icons ID,...]\n"
    "Frames are appended to --out in request order, |rowbytes| x height bytes each (a\n"
    "negative rowbytes puts the first row last in memory).\n";

}  // namespace

// Options are parsed before the command name is looked at, so a malformed option is reported even
// when the command is unknown too. Success of the parse says nothing about the values: each
// command checks its own numbers.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  std::string command = argv[1];
  vdhost::Options options;
  std::string error;
  // Parsing starts at index 2, past the program name and the command.
  if (!options.Parse(argc, argv, 2, error)) {
    std::fprintf(stderr, "vdhost: %s\n%s", error.c_str(), kUsage);
    return 1;
  }
  // Stays 1, the code for a bad command line, when no branch below matches; every known command
  // overwrites it.
  int rc = 1;
  if (command == "render") {
    rc = vdhost::RunRender(options);
  } else if (command == "setup") {
    rc = vdhost::RunSetup(options);
  } else if (command == "soak") {
    rc = vdhost::RunSoak(options);
  } else if (command == "resources") {
    rc = vdhost::RunResources(options);
  } else {
    std::fputs(kUsage, stderr);
  }
  // Pushes out buffered result lines before the exit code is handed back, whichever command ran.
  std::fflush(stdout);
  return rc;
}
