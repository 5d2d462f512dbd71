/*
 * Gives a test program one scratch directory, made on first use and kept for later calls, and
 * writes binary files into it.
 */
#include "TestSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace vdtest {

std::string ScratchDir() {
  static std::string dir;
  if (dir.empty()) {
    std::string tmpl = std::string(VD_BINARY_DIR) + "/test-scratch-XXXXXX";
    // mkdtemp fills in the X's in place, so it needs the string's own writable buffer.
    char* made = mkdtemp(tmpl.data());
    dir = made ? made : "/tmp";
  }
  return dir;
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
  std::string path = ScratchDir() + "/" + name;
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

}  // namespace vdtest
