// The commands of the vellumdrifter tool. Each returns the process exit code: 0 done,
// 1 the work failed (a file could not be read or written), 2 bad arguments.
#pragma once

#include <string>
#include <vector>

namespace vdtool {

using Words = std::vector<std::string>;

int RunRender(const Words& words);
int RunInfo(const Words& words);
int RunNew(const Words& words);

// One-line error on stderr, prefixed with the tool's name.
int Fail(int code, const std::string& message);

// Writes a top-down BGRA image as an 8-bit RGB(A) PNG; false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const unsigned char* bgraTopDown, bool alpha);

}  // namespace vdtool
