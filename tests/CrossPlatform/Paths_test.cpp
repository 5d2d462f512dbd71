#include <gtest/gtest.h>

#include <string>

#include "Common/CrossPlatform/Dialogs.h"

namespace vd {
namespace {

TEST(FolderOfPath, KeepsUpToTheLastSeparator) {
  struct Case {
    const char* path;
    const char* folder;
  } cases[] = {
      {"C:\\pics\\a.bmp", "C:\\pics\\"},
      {"a.bmp", ""},
      {"", ""},
      {"C:a.bmp", "C:"},
      {"C:\\pics\\", "C:\\pics\\"},
      {"D:\\x\\y:f.tga", "D:\\x\\y:"},
      {"\\\\server\\share\\f", "\\\\server\\share\\"},
      // The first character is never taken for a separator.
      {"\\a.bmp", ""},
      {":", ""},
      {"\\\\", "\\\\"},
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    path.push_back('\0');
    path += "tail";  // nothing after the terminator is looked at
    FolderOfPath(path.data());
    EXPECT_STREQ(path.c_str(), c.folder) << c.path;
  }
  FolderOfPath(nullptr);
}

}  // namespace
}  // namespace vd
