// The words of the standalone editor, `vellumdrifter-edit.exe [SHOW.vdx] [--picture FILE]
// [--size WxH] [--rate R] [--frames N]`, and of the tool's `vellumdrifter edit`, which hands
// them on: read once here, so both refuse the same words with the same line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vdedit {

struct EditArguments {
  std::string show;     // empty: a new show, named with the save dialog on apply
  std::string picture;  // empty: the show's own picture
  int32_t width = 0, height = 0;  // 0: the output shape stays the "AspectMode" setting
  int32_t rate = 30;              // the clip's frame rate, a whole number as a host gives it
  int32_t frames = 0;             // 0: the show's stored duration, else 300
  bool help = false;
};

// The highest whole frame rate and the longest clip the editor is opened with.
constexpr int32_t kMaxRate = 120;
constexpr int32_t kMaxFrames = 1000000;
constexpr int32_t kDefaultFrames = 300;

// False with a one-line message (no trailing newline) for an unknown option, a value that
// does not parse in full or lies outside its range, or a second show.
bool ParseEditArguments(const std::vector<std::string>& words, EditArguments& out, std::string& error);

// The usage text; `command` is how the user called it.
std::string EditUsage(const std::string& command);

// What a show file holds as the editor needs it: "" when `bytes` hold a show record,
// otherwise why not. The duration stored with the show goes to `duration` (0 when none).
std::string CheckShowBytes(const std::vector<uint8_t>& bytes, int32_t& duration);

}  // namespace vdedit
