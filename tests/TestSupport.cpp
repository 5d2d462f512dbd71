/*
 * Creates one uniquely named folder per process through a function-local static and writes test
 * files into it, so each path returned shares that folder.
 */
#include "TestSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vdtest {

namespace {

// Made on first use and removed with everything in it when the test program ends.
class Scratch {
 public:
  Scratch() {
    std::string tmpl = std::string(VD_BINARY_DIR) + "/test-scratch-XXXXXX";
    // mkdtemp replaces the X's in place, so afterwards tmpl holds the real folder name.
    if (!mkdtemp(tmpl.data())) {
      std::perror("test scratch folder");
      std::abort();
    }
    dir_ = tmpl;
  }
  ~Scratch() {
    // The error_code overload reports failures here instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  const std::string& Dir() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace

std::string ScratchDir() {
  static const Scratch scratch;
  return scratch.Dir();
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
  std::string path = ScratchDir() + "/" + name;
  // Reusing a name replaces the earlier file's contents.
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

}  // namespace vdtest
