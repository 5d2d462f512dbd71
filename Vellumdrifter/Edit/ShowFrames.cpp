#include "Vellumdrifter/Edit/ShowFrames.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Common/CrossPlatform/ByteCursor.h"
#include "Common/CrossPlatform/MemoryFile.h"
#include "Common/Utilities/Numbers.h"
#include "Vellumdrifter/Doc/Renderer.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"
#include "Vellumdrifter/Edit/HostRequest.h"

namespace vd {

namespace {
// Narrower than this, in picture pixels, a camera shows one flat colour.
constexpr float kNarrowestCamera = 0.01f;
}  // namespace

bool ShowFrames::Open(const std::string& path, std::string& error) {
  FILE* f = OpenRegularFileForReading(path.c_str());
  if (!f) {
    error = "cannot open " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  std::vector<uint8_t> bytes(show_record::kShowFileReadLimit);
  size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  bytes.resize(n);
  ShowRecordContents contents;
  if (!ParseShowRecord(bytes.data(), bytes.size(), contents)) {
    error = path + " holds no show";
    return false;
  }
  // The plug-in shows an empty stage for such a record; frames of nothing are no use to anyone.
  if (!contents.hasPictureBlock || contents.keys.empty()) {
    error = path + ": the record was refused (it holds no picture and no keys); nothing to render";
    return false;
  }
  // A camera of no width sees nothing: a show none of whose keys has one renders flat frames
  // (a record whose byte order is mistaken reads so). A lone key is made to frame the whole
  // picture when the picture loads.
  if (contents.keys.size() > 1 && std::none_of(contents.keys.begin(), contents.keys.end(), [](const KeyFrame& k) {
        return std::isfinite(k.width) && k.width >= kNarrowestCamera;
      })) {
    error = path + ": the record was refused (none of its keys has a camera of any width); nothing to render";
    return false;
  }
  storedDuration_ = contents.keys[0].duration;
  block_.assign(host_record::kParameterBlockSize, 0);
  std::copy(bytes.begin(), bytes.begin() + std::min(bytes.size(), block_.size()), block_.begin());
  if (n > block_.size() && int64_t(LoadLE32(bytes.data() + 4)) - 4 > int64_t(block_.size())) {
    // Too big for a clip's block: store it as the plug-in would, without the sound reference.
    Show temp;
    FileSpec file;
    file.SetPath(path.c_str());
    temp.showPicError = false;
    if (!LoadShowFile(temp, file, false)) {
      error = path + " holds no show";
      return false;
    }
    temp.duration = TruncToInt32(storedDuration_);
    if (!WriteShowRecord(temp, block_.data(), block_.size())) {
      error = path + " is too large";
      return false;
    }
  }
  return true;
}

void ShowFrames::TagBlock(uint16_t tag) {
  if (block_.size() >= 4) StoreLE16(block_.data() + 2, tag);
}

void ShowFrames::Prepare(int width, int height, int32_t total, int16_t hostRate) {
  width_ = width;
  height_ = height;
  total_ = total;
  hostRate_ = hostRate;
  uint32_t parameters = host_.HandleWith(block_, host_record::kParameterBlockSize);
  request_ = host_.MakeRequest(parameters, width, height, width * 4, 0, total, hostRate);
  recordBytes_ = host_.Block(request_.record, host_record::kRecordBytes);
  frame_ = host_.Address(request_.frameBlock, request_.frameBytes);
}

const uint8_t* ShowFrames::Render(int32_t part) {
  StoreLE32(recordBytes_ + host_record::kPart, uint32_t(part));
  HandleEffectRequest(host_, 0, request_.record);
  return frame_;
}

bool ShowFrames::RenderInto(int32_t part, PixelBuffer& frame) const {
  const Show* show = CurrentShow();
  if (!show || block_.size() < 4) return false;
  // What a request would find: the show read from this block, for a clip of this length.
  int32_t length = IsFieldRate(hostRate_) ? total_ / 2 : total_;
  if (RecordChangeTag(block_.data(), block_.size()) != int32_t(show->changeTag) || show->duration != length ||
      TruncToInt32(show->track.keys[0].duration) != show->duration)
    return false;
  int32_t time = HostFrameTime(part, total_, show->track.keys[0].duration);
  return RenderHostFrameInto(*show, frame, width_, height_, time, IsFieldRate(hostRate_));
}

}  // namespace vd
