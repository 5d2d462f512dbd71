/*
 * Builds a show from the words of a command line and saves it to a file. The argc form only
 * repacks its arguments for the vector form, which runs in stages: parse into a request, check the
 * paths, build the Show in memory, then save it. Saving comes last, so a bad argument or a failed
 * build returns before SaveShowFile is reached.
 */
#include "NewCommand.h"

#include "Commands.h"
#include "OutputFiles.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Common/CrossPlatform/Dialogs.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Common/CrossPlatform/FileSpec.h"
#include "Vellumdrifter/Doc/NewShow.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"

namespace vdtool {

using namespace vd;

int RunNewCommand(int argc, char** argv) {
  std::vector<std::string> words;
  // Starts at 1 to skip the command word. A null argument becomes an empty word, because
  // std::string cannot be built from a null pointer.
  for (int i = 1; i < argc; ++i) words.push_back(argv[i] ? argv[i] : "");
  return RunNewCommand(words);
}

int RunNewCommand(const std::vector<std::string>& words) {
  if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) {
    std::fputs(NewShowUsage(), stdout);
    return 0;
  }
  if (words.empty()) {
    std::fputs(NewShowUsage(), stderr);
    return 2;
  }

  NewShowRequest request;
  std::string error;
  if (!ParseNewShowArguments(words, request, error)) {
    std::fprintf(stderr, "vellumdrifter new: %s\n", error.c_str());
    return 2;
  }

  // The show would be written over the very picture it is made from.
  if (SameFile(request.output, request.picture)) {
    std::fprintf(stderr, "vellumdrifter new: -o %s is the picture itself\n", request.output.c_str());
    return 2;
  }

  // Cleared first so that log.back() below is a message of this build and not an older one.
  headless::MessageLog().clear();
  auto show = std::make_unique<Show>();
  if (!BuildNewShow(*show, request, error)) {
    // The picture loader says why in its message.
    const std::vector<std::string>& log = headless::MessageLog();
    // A missing JPEG library takes precedence over the logged message, and the hint about picture
    // formats is then left out.
    std::string missing = MissingJpegLibrary(request.picture, show->jpegAvailable);
    if (!missing.empty()) error += ": " + missing;
    else if (!log.empty()) error += ": " + log.back();
    std::fprintf(stderr, "vellumdrifter new: %s\n", error.c_str());
    if (missing.empty() && !log.empty()) ExplainPictureFailure(log.back());
    return 1;
  }

  if (show->lastLoadCutShort) WarnPictureCutShort(request.picture);

  FileSpec output;
  output.SetPath(request.output.c_str());
  if (!SaveShowFile(*show, output)) {
    std::fprintf(stderr, "vellumdrifter new: cannot write show file '%s'\n", request.output.c_str());
    return 1;
  }
  std::printf("%s: %d keys over %d frames\n", request.output.c_str(), int(show->KeyCount()), int(show->duration));
  return 0;
}

}  // namespace vdtool
