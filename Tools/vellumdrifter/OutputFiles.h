// Files the tool writes, so that a user can trust what is on disk: each file is written
// under a temporary name beside its final one and renamed only when complete, an
// interrupted run stops cleanly, and outputs never overwrite the run's own inputs.
#pragma once

#include <string>
#include <vector>

namespace vdtool {

// A hidden name in the same folder, unique to this process.
std::string TemporaryNameFor(const std::string& path);
// Renames a complete temporary file to its final name; on failure removes it.
bool CommitFile(const std::string& temporary, const std::string& path, std::string& why);

// Creates a folder and the folders above it that are missing.
bool MakeFolders(const std::string& dir, std::string& why);
// Only regular files are read: a FIFO or a device would hang or never end.
bool IsRegularFile(const std::string& path);
// True when both name the same existing file (by device and inode).
bool SameFile(const std::string& a, const std::string& b);
// The path ends in `extension` (".png"), letter case aside.
bool HasExtension(const std::string& path, const char* extension);

// Whether `path` is a frame file the tool names (frame_NNNNN.png or .tga, see FramesOutside)
// inside the folder `dir`: its number and extension (".png") when it is.
bool IsFrameFileIn(const std::string& dir, const std::string& path, long& number, std::string& extension);

// The frame files the tool itself names (frame_NNNNN.png or .tga) in a folder whose number
// lies outside first..last.
std::vector<std::string> FramesOutside(const std::string& dir, int first, int last);

// Ctrl-C and SIGTERM stop the run after the frame in hand instead of killing it mid-file; a
// second one kills at once.
void CatchInterrupts();
bool Interrupted();

}  // namespace vdtool
