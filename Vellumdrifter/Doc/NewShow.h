// A show made from a picture and keys given as words, the way the command-line tool's
// "new" command takes them. The keys are set through the editing operations exactly as
// the editor sets them, so they are sorted, limited and stored as the editor's are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vd {

class Show;

// One key: its time and whichever camera values were given. A value left out keeps what
// the camera has at that time (the previous key's value, or the picture-framing first key).
struct NewShowKey {
  int32_t time = 0;
  std::optional<float> centerX, centerY, width, roll, tiltX, tiltY;
  std::optional<float> ease;  // key ease code; 0 follows the show's ease
};

struct NewShowRequest {
  std::string picture;
  std::string output;
  int32_t duration = 1800;
  int32_t easeType = 0;      // kind 0..3, plus 16 for "No Curves"
  std::vector<NewShowKey> keys;  // in time order
};

// Parses the words after "new". False with a one-line message (no trailing newline) when a
// word is unknown, a value does not parse in full or lies outside its range.
bool ParseNewShowArguments(const std::vector<std::string>& words, NewShowRequest& request,
                           std::string& error);

// Loads the picture into the show (so the first key frames it) and sets the keys: for each,
// seek to its time, put its values into the working camera and set the key at the current
// time. False with a message when the picture cannot be loaded.
bool BuildNewShow(Show& show, const NewShowRequest& request, std::string& error);

// The usage text of the "new" command.
const char* NewShowUsage();

}  // namespace vd
