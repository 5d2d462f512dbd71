// Frames of a show file, made exactly as the host gets them from the plug-in: the show's
// record in a 4096-byte parameter block, a request record and a destination pixel map in
// host memory of our own, and the plug-in's request answered for each frame. The
// command-line tool and the frei0r source both render through this one place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Common/CDib/PixelBuffer.h"
#include "Vellumdrifter/Edit/MemoryHost.h"

namespace vd {

class ShowFrames {
 public:
  // Reads a show file into a parameter block as a host keeps it with a clip. False with a
  // one-line reason when it cannot be read, holds no show, or its record holds no picture.
  bool Open(const std::string& path, std::string& error);
  // The clip length the show was made for (its first key's duration).
  float StoredDuration() const { return storedDuration_; }

  // Gives the block a change tag of its own, before Prepare: the plug-in reads a block again
  // only when its tag or duration differ from the show's, so sources that share the one show
  // of the process must not share a tag.
  void TagBlock(uint16_t tag);

  // Lays out the request: frames of width × height, a clip of `total` positions at the
  // host's whole frame rate (48 and more means fields to the plug-in).
  void Prepare(int width, int height, int32_t total, int16_t hostRate);
  // Answers one render request for clip position `part`; the frame's rows, bottom row
  // first, width × 4 bytes each.
  const uint8_t* Render(int32_t part);
  // The frame for clip position `part` rendered into a buffer of the caller's, without a
  // request: for rendering several frames at once, each into its own buffer, once Render
  // has answered a request for this block (so the show is read and its picture prepared)
  // and while nothing else uses the show. The same frame as Render's; false, with nothing
  // rendered, when the show is not this block's as read by that request.
  bool RenderInto(int32_t part, PixelBuffer& frame) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  std::vector<uint8_t> block_;
  float storedDuration_ = 0;
  MemoryHost host_;
  MemoryHost::Request request_{};
  uint8_t* recordBytes_ = nullptr;
  const uint8_t* frame_ = nullptr;
  int width_ = 0, height_ = 0;
  int32_t total_ = 0;
  int16_t hostRate_ = 0;
};

}  // namespace vd
