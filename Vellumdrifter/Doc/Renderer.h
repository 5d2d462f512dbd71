// The frame renderer: a time of the show in, the camera's view of the prepared picture out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Common/CDib/PixelBuffer.h"
#include "Vellumdrifter/Doc/FieldModes.h"

namespace vd {

class Show;

// Where RenderHostFrame puts the rows: the host's destination frame, row by row.
class FrameRows {
 public:
  virtual ~FrameRows() = default;
  // The memory of destination row i (bytes long), or null when it cannot be written.
  virtual uint8_t* Row(int i, size_t bytes) = 0;
};

// The library-wide buffer every host frame is rendered into.
PixelBuffer& HostFrameBuffer();

// time is in half frames; with fieldRendering each half frame is one field.
void RenderHostFrame(Show& show, FrameRows& destination, int width, int height, int32_t time, bool fieldRendering);

// The same frame rendered into a buffer of the caller's, on the calling thread alone, for
// callers that render several frames of one show at once: the show must be current (a
// request has read it and prepared its picture) and left alone while they render. False,
// with nothing rendered, when the show's picture is not the one prepared.
bool RenderHostFrameInto(const Show& show, PixelBuffer& frame, int width, int height, int32_t time,
                         bool fieldRendering);

// fieldMode is a field_mode code (FieldModes.h). output must be width × height × 32. Motion blur
// follows show.blurFrames; the show itself is not changed.
bool RenderFrame(Show& show, int32_t time, int fieldMode, bool firstField, int width, int height, PixelBuffer& output);

// With the multiple-processor setting on, the first half of the rows is rendered on the
// second rendering thread while the calling thread renders the second half.
void RenderRows(PixelBuffer& output, const PixelBuffer& source, float x, float y, float w, float h, float roll,
                float tiltY, float tiltX, int quality, int lineCode);
// Stops the second rendering thread (the library's end); the next two-thread frame starts it again.
void EndRenderingThread();

// The placeholder picture stretched over the whole frame (a picture that could not be
// loaded, with its errors kept quiet).
bool RenderPlaceholderFrame(PixelBuffer& output);

// target = weight × target + (1 − weight) × other, the weight following a cosine of position.
void BlendFrames(PixelBuffer& target, const PixelBuffer& other, double position);

}  // namespace vd
