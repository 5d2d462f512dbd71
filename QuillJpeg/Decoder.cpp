#include "QuillJpeg/Decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace quill {

namespace {

// A progressive file may hold any number of scans, each re-reading the whole picture; real
// files have a dozen or so. Past this many the file is treated as damaged rather than
// letting a small file keep the decoder busy for minutes.
constexpr int kMaxScans = 500;
// Whole-picture buffers (progressive and multi-scan files) beyond this are refused: the
// largest picture the product takes, 8192 x 8192 with three components, needs 400 MB.
constexpr long kMaxDecoderMemory = 1L << 30;
// Rows handed to libjpeg per call when it writes straight into the output.
constexpr int kRowBatch = 16;

struct ErrorTrap {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
  void (*countMessage)(j_common_ptr, int) = nullptr;
  // What was noticed while the picture's rows were decoded: the file ran out, and the
  // decoder wanted bits it did not find.
  bool decodingRows = false;
  bool sawEnd = false;
  bool lackedData = false;
};

// libjpeg's default handler ends the process; ours jumps back to Decode.
void LeaveDecoder(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->escape, 1);
}
// Warnings (a truncated file, a corrupt segment) are not printed; decoding goes on.
void KeepQuiet(j_common_ptr) {}

// libjpeg goes on past the end of a truncated file as if the rest of it were flat grey; that
// much is noted for whoever wants to say so. Running out of file alone is no loss: the
// decoder reads ahead, and a file may lack only its end marker.
void NoteMessage(j_common_ptr cinfo, int level) {
  auto* trap = reinterpret_cast<ErrorTrap*>(cinfo->err);
  if (level < 0 && trap->decodingRows) {
    if (cinfo->err->msg_code == JWRN_JPEG_EOF) trap->sawEnd = true;
    if (cinfo->err->msg_code == JWRN_HIT_MARKER) trap->lackedData = true;
  }
  trap->countMessage(cinfo, level);
}

void LimitScans(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) LeaveDecoder(cinfo);
}

// One row of decoded CMYK pixels to blue, green, red. Files written by Adobe programs store
// the inks inverted.
void CmykToBgr(const JSAMPLE* cmyk, uint8_t* bgr, int pixels, bool inverted) {
  for (int x = 0; x < pixels; ++x, cmyk += 4, bgr += 3) {
    unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) {
      c = 255 - c; m = 255 - m; y = 255 - y; k = 255 - k;
    }
    bgr[0] = uint8_t((y * k + 127) / 255);
    bgr[1] = uint8_t((m * k + 127) / 255);
    bgr[2] = uint8_t((c * k + 127) / 255);
  }
}

}  // namespace

Status Decode(const char* fileName, const OutputRows* out, PictureInfo& info) {
  if (!fileName || !*fileName) return kCannotOpen;
  std::FILE* file = std::fopen(fileName, "rb");
  if (!file) return kCannotOpen;

  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  ErrorTrap trap;
  jpeg_progress_mgr progress;
  std::memset(&progress, 0, sizeof progress);
  // Written after setjmp and needed after the jump: must live in memory.
  JSAMPLE* volatile scratch = nullptr;

  cinfo.err = jpeg_std_error(&trap.manager);
  trap.manager.error_exit = LeaveDecoder;
  trap.manager.output_message = KeepQuiet;
  trap.countMessage = trap.manager.emit_message;
  trap.manager.emit_message = NoteMessage;
  if (setjmp(trap.escape)) {
    jpeg_destroy_decompress(&cinfo);
    std::free(scratch);
    std::fclose(file);
    return kDamaged;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  progress.progress_monitor = LimitScans;
  cinfo.progress = &progress;
  jpeg_stdio_src(&cinfo, file);
  jpeg_read_header(&cinfo, TRUE);
  info.width = int(cinfo.image_width);
  info.height = int(cinfo.image_height);
  info.channels = cinfo.num_components;

  if (out) {
    // libjpeg-turbo converts grey, YCbCr and RGB files straight to blue-green-red; CMYK
    // files come out as inks and are converted here.
    bool inks = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGR;
    cinfo.dct_method = JDCT_ISLOW;
    // A progressive file's scans are all read here, before the first row comes out.
    trap.decodingRows = true;
    jpeg_start_decompress(&cinfo);

    const int width = int(cinfo.output_width);
    const int rows = out->height < int(cinfo.output_height) ? out->height : int(cinfo.output_height);
    const int columns = out->width < width ? out->width : width;
    // Straight into the output when a decoded row fits in an output row; through one
    // scratch row otherwise.
    const bool direct = !inks && width <= out->width;
    if (!direct) {
      scratch = static_cast<JSAMPLE*>(std::malloc(size_t(width) * size_t(cinfo.output_components)));
      if (!scratch) LeaveDecoder(reinterpret_cast<j_common_ptr>(&cinfo));
    }
    int row = 0;
    while (row < rows) {
      JSAMPROW lines[kRowBatch];
      int want = 1;
      if (direct) {
        want = rows - row < kRowBatch ? rows - row : kRowBatch;
        for (int i = 0; i < want; ++i) lines[i] = out->first + size_t(row + i) * out->stride;
      } else {
        lines[0] = scratch;
      }
      int got = int(jpeg_read_scanlines(&cinfo, lines, JDIMENSION(want)));
      if (got <= 0) {
        trap.lackedData = true;
        break;
      }
      if (!direct) {
        uint8_t* dest = out->first + size_t(row) * out->stride;
        if (inks) CmykToBgr(scratch, dest, columns, cinfo.saw_Adobe_marker);
        else std::memcpy(dest, scratch, size_t(columns) * 3);
      }
      row += got;
    }
    trap.decodingRows = false;
    // The arithmetic decoder reads zeros past the end without a word.
    info.endedEarly = trap.sawEnd && (trap.lackedData || cinfo.arith_code);
    if (cinfo.output_scanline == cinfo.output_height) jpeg_finish_decompress(&cinfo);
    else jpeg_abort_decompress(&cinfo);
  }

  jpeg_destroy_decompress(&cinfo);
  std::free(scratch);
  std::fclose(file);
  return kOk;
}

}  // namespace quill
