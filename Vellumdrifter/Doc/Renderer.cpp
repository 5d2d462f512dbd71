#include "Vellumdrifter/Doc/Renderer.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "Common/CDib/Samplers.h"
#include "Common/CrossPlatform/Worker.h"
#include "Common/CDib/PictureLoading.h"
#include "Vellumdrifter/Doc/AspectModes.h"
#include "Vellumdrifter/Doc/FieldModes.h"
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

// Each bar is an eighth of the height, rounded: a 640 by 480 frame loses 60 rows at either end and
// keeps 360, which is 0.5625 of its width. The row arithmetic needs a 32-bit output.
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

namespace {

void RenderRowsOn(PixelBuffer& output, const PixelBuffer& source, float x, float y, float w, float h, float roll,
                  float tiltY, float tiltX, int quality, int lineCode, bool twoThreads) {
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
  if (!twoThreads) {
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

}  // namespace

void RenderRows(PixelBuffer& output, const PixelBuffer& source, float x, float y, float w, float h, float roll,
                float tiltY, float tiltX, int quality, int lineCode) {
  RenderRowsOn(output, source, x, y, w, h, roll, tiltY, tiltX, quality, lineCode, multiProcess);
}

void EndRenderingThread() { SecondRenderingThread().End(); }

void BlendFrames(PixelBuffer& target, const PixelBuffer& other, double position) {
  if (!target.HasHeader() || !other.HasHeader()) return;
  if (other.Width() < target.Width() || other.Height() < target.Height()) return;
  // Position 0 keeps only the other frame, position 1 nearly only the target. At 0.5 the weight is
  // just under a half, so 200 blended with 100 gives 149.99 and is cut to 149.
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

namespace {

// How a frame is rendered: on one thread or two, and whether the picture cache may bring a
// picture in (a render of a show that others read at the same time only reads it).
struct RenderWay {
  Show* cache;  // null: the show must hold the picture already
  bool twoThreads;
};

// One frame, with the motion blur asked for passed down rather than read from (and
// switched off in) the show: rendering leaves the show as it found it.
bool RenderView(const Show& show, int32_t time, int fieldMode, bool firstField, int width, int height,
                PixelBuffer& output, bool motionBlur, RenderWay way) {
  if (show.lastLoadResult == kLoadedPlaceholder && !show.showPicError) return RenderPlaceholderFrame(output);
  int quality = show.draftRender ? 0 : 100;
  if (width < 1 || width > PixelBuffer::kMaxSize || height < 1 || height > PixelBuffer::kMaxSize) return false;
  if (output.Width() != width || output.Height() != height || output.BitCount() != 32) return false;
  int index = show.PictureAt(time);
  if (way.cache ? !EnsurePicture(*way.cache, index, true) : index != show.cacheSlotPicture[0]) return false;
  bool secondField = (fieldMode == field_mode::kSecondField) != show.fieldSwap;
  if (time < 1) time = 0;
  float a = show.aspectMode == kAspectLetterbox ? kLetterboxFrameShape : show.aspect;

  KeyFrame camera;
  EvaluateCamera(show, camera, index, time, secondField);
  bool shifted = firstField != show.flopTopField;
  int lineCode = (fieldMode != field_mode::kProgressive && !shifted) ? 1 : 0;

  float H = float(show.preparedPicture.Height());
  float x = camera.centerX - camera.width / 2.0f;
  float y = H - camera.centerY - a * camera.width / 2.0f;
  float w = camera.width;
  float h = a * camera.width;
  RenderRowsOn(output, show.preparedPicture, x, y, w, h, camera.roll, camera.tiltY, camera.tiltX, quality, lineCode,
               way.twoThreads);

  if (motionBlur) {
    // The same view half a frame earlier (the other field), blended in.
    PixelBuffer earlier(16, 16, 8);
    if (!earlier.Create(width, height, 32)) return false;
    int32_t earlierTime = fieldMode == field_mode::kSecondField ? time : time - 1;
    int earlierMode = fieldMode == field_mode::kSecondField ? field_mode::kFirstField : field_mode::kSecondField;
    if (earlierTime < 1) earlierTime = 0;
    if (!RenderView(show, earlierTime, earlierMode, firstField, width, height, earlier, false, way)) return false;
    BlendFrames(output, earlier, 0.5);
  }

  if (show.aspectMode == kAspectLetterbox) DrawLetterbox(output, height);
  return true;
}

// The host frame for a time in half frames (each one field when fieldRendering is set).
bool RenderHostTime(const Show& show, PixelBuffer& frame, int width, int height, int32_t time, bool fieldRendering,
                    RenderWay way) {
  int fieldMode = !fieldRendering ? field_mode::kProgressive
                  : time % 2 != 0 ? field_mode::kSecondField
                                  : field_mode::kFirstField;
  int32_t showTime = time / 2;
  bool firstField = fieldMode != field_mode::kSecondField;
  return RenderView(show, showTime, fieldMode, firstField, width, height, frame, show.blurFrames != 0, way);
}

}  // namespace

bool RenderFrame(Show& show, int32_t time, int fieldMode, bool firstField, int width, int height, PixelBuffer& output) {
  return RenderView(show, time, fieldMode, firstField, width, height, output, show.blurFrames != 0, RenderWay{&show, multiProcess});
}

bool RenderHostFrameInto(const Show& show, PixelBuffer& frame, int width, int height, int32_t time,
                         bool fieldRendering) {
  if (!frame.Create(width, height, 32)) return false;
  return RenderHostTime(show, frame, width, height, time, fieldRendering, RenderWay{nullptr, false});
}

void RenderHostFrame(Show& show, FrameRows& destination, int width, int height, int32_t time, bool fieldRendering) {
  PixelBuffer& frame = HostFrameBuffer();
  if (!frame.Create(width, height, 32)) return;
  RenderHostTime(show, frame, width, height, time, fieldRendering, RenderWay{&show, multiProcess});
  size_t bytes = size_t(width) * 4;
  for (int i = 0; i < height; ++i)
    if (uint8_t* row = destination.Row(i, bytes)) std::memcpy(row, frame.Row(i), bytes);
}

}  // namespace vd
