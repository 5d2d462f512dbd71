/*
 * Puts the word "new" back in front of the arguments and passes them on in argc/argv form,
 * null-terminated. The pointers refer to the strings in words, which outlive the call.
 */
#include <vector>

#include "Commands.h"
#include "NewCommand.h"

namespace vdtool {

int RunNew(const Words& words) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>("new"));
  for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  return RunNewCommand(int(words.size() + 1), argv.data());
}

}  // namespace vdtool
