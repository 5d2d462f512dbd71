#include "Vellumdrifter/Doc/Renderer.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "Common/CDib/Samplers.h"
#include "Common/CrossPlatform/Worker.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/PictureCache.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vd {

namespace {

// The half of the rows handed to the second rendering thread.
struct RowJob {
  PixelBuffer* output;
  const PixelBuffer* source;
  SampleArgs args;
};

void RenderRowJob(void* p) {
  auto* job = static_cast<RowJob*>(p);
  SampleAxisAligned(*job->output, *job->source, job->args);
}

// The second rendering thread, started by the first frame that wants it and kept until
// the library ends.
WorkerThread& SecondRenderingThread() {
  static WorkerThread worker;
  return worker;
}

void DrawLetterbox(PixelBuffer& output, int height) {
  int bands = int(double(height) / 8.0 + 0.5);
  size_t bytes = size_t(output.Width()) * 4;
  for (int i = 0; i < bands && i < height; ++i) {
    for (int row : {i, height - 1 - i}) {
      uint8_t* p = output.Row(row);
      std::memset(p, 17, bytes);
      for (size_t k = 3; k < bytes; k += 4) p[k] = 255;
    }
  }
}

}  // namespace

PixelBuffer& HostFrameBuffer() {
  static PixelBuffer buffer(16, 16, 8);
  return buffer;
}

void RenderRows(PixelBuffer& output, const PixelBuffer& source, float x, float y, float w, float h, float roll,
                float tiltY, float tiltX, int quality, int lineCode) {
  SampleArgs args;
  args.x = x;
  args.y = y;
  args.w = w;
  args.h = h;
  args.roll = roll;
  args.tiltY = tiltY;
  args.tiltX = tiltX;
  args.quality = quality;
  args.lineCode = lineCode;
  // The second thread starts at the middle row or the one after it, never anywhere else.
  args.rowOffset = multiProcOffset < 0 ? 0 : multiProcOffset > 1 ? 1 : multiProcOffset;
  if (!multiProcess) {
    args.part = 0;
    SampleAxisAligned(output, source, args);
    return;
  }
  RowJob job{&output, &source, args};
  job.args.part = 1;
  WorkerThread& worker = SecondRenderingThread();
  bool handedOver = worker.Run(RenderRowJob, &job);
  args.part = 2;
  SampleAxisAligned(output, source, args);
  if (!handedOver) {
    // No second thread: the calling thread renders the first half as well.
    SampleAxisAligned(output, source, job.args);
    return;
  }
  worker.Wait();
}

void EndRenderingThread() { SecondRenderingThread().End(); }

void BlendFrames(PixelBuffer& target, const PixelBuffer& other, double position) {
  if (!target.HasHeader() || !other.HasHeader()) return;
  if (other.Width() < target.Width() || other.Height() < target.Height()) return;
  double weight = 1.0 - (1.0 + std::cos(3.1414 * position)) / 2.0;
  int tb = target.BytesPerPixel(), ob = other.BytesPerPixel();
  if (tb < 3 || ob < 3) return;
  int channels = (tb == 4 && ob == 4) ? 4 : 3;
  for (int r = 0; r < target.Height(); ++r) {
    uint8_t* t = target.Row(r);
    const uint8_t* o = other.Row(r);
    for (int i = 0; i < target.Width(); ++i, t += tb, o += ob)
      for (int c = 0; c < channels; ++c) t[c] = uint8_t(int(weight * t[c] + (1.0 - weight) * o[c]));
  }
}

bool RenderFrame(Show& show, int32_t time, int fieldMode, bool firstField, int width, int height, PixelBuffer& output) {
  if (show.lastLoadResult == 2 && !show.showPicError) return RenderPlaceholderFrame(output);
  int quality = show.draftRender ? 0 : 100;
  if (width < 1 || width > PixelBuffer::kMaxSize || height < 1 || height > PixelBuffer::kMaxSize) return false;
  if (output.Width() != width || output.Height() != height || output.BitCount() != 32) return false;
  int index = show.PictureAt(time);
  if (!EnsurePicture(show, index, true)) return false;
  bool secondField = (fieldMode == 2) != show.fieldSwap;
  if (time < 1) time = 0;
  float a = show.aspectMode == 5626 ? 0.75f : show.aspect;

  KeyFrame camera;
  EvaluateCamera(show, camera, index, time, secondField);
  bool shifted = firstField != show.flopTopField;
  int lineCode = (fieldMode != 0 && !shifted) ? 1 : 0;

  float H = float(show.preparedPicture.Height());
  float x = camera.centerX - camera.width / 2.0f;
  float y = H - camera.centerY - a * camera.width / 2.0f;
  float w = camera.width;
  float h = a * camera.width;
  RenderRows(output, show.preparedPicture, x, y, w, h, camera.roll, camera.tiltY, camera.tiltX, quality, lineCode);

  if (show.blurFrames != 0) {
    int32_t saved = show.blurFrames;
    show.blurFrames = 0;
    PixelBuffer earlier(16, 16, 8);
    if (!earlier.Create(width, height, 32)) {
      show.blurFrames = saved;
      return false;
    }
    int32_t earlierTime = fieldMode == 2 ? time : time - 1;
    int earlierMode = fieldMode == 1 ? 2 : fieldMode == 2 ? 1 : 2;
    if (earlierTime < 1) earlierTime = 0;
    if (!RenderFrame(show, earlierTime, earlierMode, firstField, width, height, earlier)) {
      show.blurFrames = saved;
      return false;
    }
    BlendFrames(output, earlier, 0.5);
    show.blurFrames = saved;
  }

  if (show.aspectMode == 5626) DrawLetterbox(output, height);
  return true;
}

void RenderHostFrame(Show& show, FrameRows& destination, int width, int height, int32_t time, bool fieldRendering) {
  int fieldMode = fieldRendering ? ((time % 2 != 0) ? 2 : 1) : 0;
  int32_t showTime = time / 2;
  bool firstField = fieldMode != 2;
  PixelBuffer& frame = HostFrameBuffer();
  if (!frame.Create(width, height, 32)) return;
  RenderFrame(show, showTime, fieldMode, firstField, width, height, frame);
  size_t bytes = size_t(width) * 4;
  for (int i = 0; i < height; ++i)
    if (uint8_t* row = destination.Row(i, bytes)) std::memcpy(row, frame.Row(i), bytes);
}

}  // namespace vd
