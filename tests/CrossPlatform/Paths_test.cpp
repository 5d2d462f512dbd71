/*
 * Checks the two helpers that cut a path in place, one down to its folder and the other to its
 * file name. Backslash, slash and colon all separate; without a separator the folder is empty and
 * the name is the whole path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Common/CDib/PictureStream.h"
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
      {"/home/ann/pics/a.bmp", "/home/ann/pics/"},
      {"C:/pics/a.bmp", "C:/pics/"},
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    path.push_back('\0');
    path += "tail";  // nothing after the terminator is looked at
    FolderOfPath(path.data());
    // c_str() is compared only up to the first terminator, so the shortened text counts, not the
    // string's unchanged size.
    EXPECT_STREQ(path.c_str(), c.folder) << c.path;
  }
  // Passes by returning: a null path must be tolerated.
  FolderOfPath(nullptr);
}

TEST(FileNameOf, KeepsThePartAfterTheLastSeparator) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"D:\\old\\pic.bmp", "pic.bmp"}, {"pic.bmp", "pic.bmp"}, {"C:pic.bmp", "pic.bmp"},
      {"/home/ann/pics/a.jpg", "a.jpg"}, {"C:/pics\\b.tga", "b.tga"}, {"D:\\dir\\", ""}, {"", ""},
  };
  for (const Case& c : cases) {
    char path[256];
    // The helper edits its argument, so the literal is copied to a writable array first.
    std::snprintf(path, sizeof path, "%s", c.path);
    FileNameOf(path);
    EXPECT_STREQ(path, c.name) << c.path;
  }
  FileNameOf(nullptr);
}

}  // namespace
}  // namespace vd
