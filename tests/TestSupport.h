// Shared helpers for the unit tests: a scratch directory per test program and small
// fixtures that reset the process-wide state.
#pragma once

#include <string>

namespace vdtest {

// A fresh directory under the build tree for this test program's files, removed with
// everything in it when the program ends.
std::string ScratchDir();
std::string WriteScratchFile(const std::string& name, const std::string& bytes);

}  // namespace vdtest
