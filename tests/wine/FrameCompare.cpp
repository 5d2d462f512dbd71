// Frames rendered by the plug-in under Wine, through the test host, are the frames the
// native build renders for the same request: every byte of the destination, for a table
// of shows, destination layouts, clip timings and settings.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Common/CrossPlatform/Platform.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"
#include "Vellumdrifter/Edit/HostRequest.h"
#include "Vellumdrifter/Edit/MemoryHost.h"
#include "WineHost.h"

namespace {

using winetest::Plugin;

// A kind selects both a file name and a set of keys in ShowBlock. A new kind needs its picture
// written in SetUpTestSuite and its name in ShowBlock; without the name it silently renders
// compare.bmp. If a tool makes the picture, it also needs a skip condition in the test.
enum class ShowKind {
  kNone,     // the clip has no parameter block
  kPan,      // a pan and zoom over a 24-bit BMP
  kTurn,     // roll and both tilts: the rotating sampler
  kAlpha,    // a 32-bit Targa with alpha over three keys
  kMissing,  // the picture file is gone
  kJpeg,     // a JPEG, decoded by the run-time JPEG library
  kTiff,     // the BMP's picture as a TIFF written by ImageMagick (strips, big-endian)
  kPhotoshop,  // ... and as a run-length Photoshop file written by ImageMagick
  kDeepTiff,  // ... and as a 16-bit LZW TIFF written by ImageMagick (read through libtiff)
  kPng,       // the alpha Targa's picture as a PNG with alpha written by ImageMagick
};

// One row of the table in Cases, filled in by position, so the order of the members matters and
// only the trailing two may be left out. Each entry of parts is a time out of total and is
// requested repeat times, so a case yields parts.size() × repeat frames. A negative rowBytes means
// that the rows run bottom-up in memory.
struct FrameCase {
  const char* name;
  ShowKind show;
  const char* settings;  // "Key=Value" lines
  int width, height;
  int32_t rowBytes;
  std::vector<int32_t> parts;
  int32_t total;
  int16_t rate;
  int repeat = 1;
  uint8_t fill = 0;  // the destination's bytes before each request
};

// Test names carry the case's name, not its bytes.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

// --- Pictures and shows, written into the work folder both renderers run in. ---

void Put16(std::vector<uint8_t>& b, size_t at, unsigned v) {
  // Low byte first, whatever the machine's own order: 0x1234 is stored as 34 12. Bits above the
  // sixteenth are dropped, and the caller must leave room for both bytes.
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

// A picture with gradients, a ring and fine stripes, so that every sampler shows its hand.
void PicturePixel(int x, int y, int w, int h, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
  // The ring's centre lies off the middle, so a mirrored or flipped picture shows up as a
  // difference. For 300 × 220 it is at (180, 88), with radii between 44 and 66.
  double dx = x - w * 0.6, dy = y - h * 0.4;
  double d = std::sqrt(dx * dx + dy * dy);
  // Runs from 0 at the left edge to 255 at the right. Width and height must be at least 2, or the
  // divisions here and below are by zero.
  r = uint8_t(x * 255 / (w - 1));
  g = uint8_t(y * 255 / (h - 1));
  // Outside the ring, blue alternates between 0 and 90 in cells 3 wide and 5 high.
  b = uint8_t((d > h * 0.2 && d < h * 0.3) ? 255 : ((x / 3 + y / 5) % 2) * 90);
  // Alpha wraps round at 256, which gives sharp jumps as well as ramps: x = 40, y = 0 gives 280,
  // stored as 24.
  a = uint8_t((x * 7 + y * 3) & 255);
}

std::vector<uint8_t> BmpPicture(int w, int h) {
  // BMP rows are padded to a multiple of 4 bytes: 300 pixels take 900 and need no padding, while
  // 61 pixels would take 183 and be padded to 184. The buffer starts out zeroed, so the padding is
  // 0.
  int stride = (w * 3 + 3) & ~3;
  std::vector<uint8_t> f(54 + size_t(stride) * h, 0);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 2, uint32_t(f.size()));
  Put32(f, 10, 54);
  Put32(f, 14, 40);
  Put32(f, 18, uint32_t(w));
  Put32(f, 22, uint32_t(h));
  Put16(f, 26, 1);
  Put16(f, 28, 24);
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      uint8_t r, g, b, a;
      // Rows are stored from the bottom up, so with h = 220 the first row in the file is picture
      // row 219.
      PicturePixel(x, h - 1 - row, w, h, r, g, b, a);
      uint8_t* p = &f[54 + size_t(row) * stride + x * 3];
      p[0] = b, p[1] = g, p[2] = r;
    }
  }
  return f;
}

// The same picture as a JPEG, written by the system's cjpeg; false without it.
bool WriteJpegPicture(const std::string& path, int w, int h) {
  // A binary PPM holds its rows top-down in red, green, blue order, so unlike the BMP and Targa
  // writers this one does not flip y.
  std::string ppm = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t r, g, b, a;
      PicturePixel(x, y, w, h, r, g, b, a);
      ppm += char(r), ppm += char(g), ppm += char(b);
    }
  }
  std::string source = path + ".ppm", output;
  if (!winetest::WriteBytes(source, ppm.data(), ppm.size())) return false;
  // The result is held until the intermediate file has been removed, so that file goes whether or
  // not cjpeg worked. The paths stand in single quotes and must not contain one themselves. The
  // loss in JPEG does no harm, since both renderers read the same file.
  int rc = winetest::RunCommand("cjpeg -quality 85 -outfile '" + path + "' '" + source + "'", output);
  std::remove(source.c_str());
  return rc == 0;
}

std::vector<uint8_t> TargaPicture(int w, int h) {
  std::vector<uint8_t> f(18 + size_t(w) * h * 4, 0);
  f[2] = 2;
  Put16(f, 12, unsigned(w));
  Put16(f, 14, unsigned(h));
  f[16] = 32;
  // Eight alpha bits per pixel, with the origin bits left clear, which means bottom-up rows as in
  // the loop below. Rows are not padded.
  f[17] = 8;
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      uint8_t r, g, b, a;
      PicturePixel(x, h - 1 - row, w, h, r, g, b, a);
      uint8_t* p = &f[18 + (size_t(row) * w + x) * 4];
      p[0] = b, p[1] = g, p[2] = r, p[3] = a;
    }
  }
  return f;
}

// The height is fixed at three quarters of the width, so a width of 200 gives 150. Left-out angles
// mean no rotation.
vd::KeyFrame Key(float x, float y, float width, int32_t time, float roll = 0, float tiltX = 0, float tiltY = 0) {
  vd::KeyFrame k;
  k.centerX = x;
  k.centerY = y;
  k.width = width;
  k.height = width * 0.75f;
  k.time = time;
  k.roll = roll;
  k.tiltX = tiltX;
  k.tiltY = tiltY;
  return k;
}

// The parameter block of a show (4096 bytes), or nothing for kNone.
std::vector<uint8_t> ShowBlock(ShowKind kind) {
  // An empty result also stands for a record that could not be written, further down; the test
  // tells the two apart by the kind.
  if (kind == ShowKind::kNone) return {};
  vd::Show s;
  s.duration = 100;
  s.pictureCount = 1;
  // Bare file names, so each renderer looks in the folder it runs in. kPan and kTurn share the
  // last choice.
  const char* file = kind == ShowKind::kAlpha     ? "compare-alpha.tga"
                     : kind == ShowKind::kMissing ? "gone.bmp"
                     : kind == ShowKind::kJpeg    ? "compare.jpg"
                     : kind == ShowKind::kTiff    ? "compare.tif"
                     : kind == ShowKind::kPhotoshop ? "compare.psd"
                     : kind == ShowKind::kDeepTiff ? "compare-deep.tif"
                     : kind == ShowKind::kPng     ? "compare-alpha.png"
                                                  : "compare.bmp";
  s.track.file.SetPath(file);
  std::vector<vd::KeyFrame> keys;
  switch (kind) {
    case ShowKind::kTurn:
      keys = {Key(150, 110, 200, 0, 0, 0, 0), Key(120, 90, 120, 40, 35, 25, -20), Key(180, 120, 160, 90, -20, -10, 30)};
      break;
    case ShowKind::kAlpha:
    case ShowKind::kPng:
      keys = {Key(100, 80, 180, 0), Key(140, 100, 90, 50), Key(90, 70, 150, 99)};
      break;
    default:
      // The last key is at 75 of a duration of 100, which leaves a stretch after the final key to
      // be rendered too.
      keys = {Key(150, 110, 280, 0), Key(70, 60, 90, 30), Key(220, 160, 130, 75)};
      break;
  }
  s.track.keyCount = int32_t(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) s.track.keys[i] = keys[i];
  // The block is zeroed to its full size, so bytes the record does not write are the same for both
  // renderers and from run to run.
  std::vector<uint8_t> block(vd::host_record::kParameterBlockSize, 0);
  if (vd::WriteShowRecord(s, block.data(), block.size()) == 0) return {};
  return block;
}

// Turns "A=1\nB=2" into a section header and two lines, each ended by CR LF. With no lines only
// the header remains, and writing that still replaces the settings of the case before.
std::string SettingsText(const char* lines) {
  std::string text = "[Vellumdrifter]\r\n";
  for (const char* p = lines; *p; ++p) {
    if (*p == '\n') {
      text += "\r\n";
    } else {
      text += *p;
    }
  }
  if (*lines) text += "\r\n";
  return text;
}

// Renders each case twice, in the plug-in under Wine and in this process, and compares the memory.
// The pictures are made once for the suite, as the cases only read them.
class FrameCompare : public ::testing::TestWithParam<FrameCase> {
 protected:
  static void SetUpTestSuite() {
    // Without the plug-in there is no work to prepare; each test then reports the skip itself
    // through REQUIRE_PLUGIN.
    if (!Plugin().skipReason.empty()) return;
    const std::string& dir = Plugin().workDir;
    std::vector<uint8_t> bmp = BmpPicture(300, 220), tga = TargaPicture(240, 180);
    winetest::WriteBytes(dir + "/compare.bmp", bmp.data(), bmp.size());
    winetest::WriteBytes(dir + "/compare-alpha.tga", tga.data(), tga.size());
    // A file of this name left in the folder would turn the missing-picture case into an ordinary
    // one.
    std::remove((dir + "/gone.bmp").c_str());
    haveJpeg_ = WriteJpegPicture(dir + "/compare.jpg", 320, 240);
    std::string output;
    // The conversions read the BMP and Targa written above, so they must come after them. The
    // chain stops at the first failure, and one flag covers all four files: if one cannot be made,
    // the TIFF, Photoshop and PNG cases are skipped together.
    haveConverted_ =
        winetest::RunCommand("convert '" + dir + "/compare.bmp' -endian MSB -define tiff:rows-per-strip=16 -compress none '" +
                                 dir + "/compare.tif'", output) == 0 &&
        winetest::RunCommand("convert '" + dir + "/compare.bmp' -compress RLE '" + dir + "/compare.psd'", output) == 0 &&
        winetest::RunCommand("convert '" + dir + "/compare.bmp' -depth 16 -compress LZW '" + dir + "/compare-deep.tif'",
                             output) == 0 &&
        winetest::RunCommand("convert '" + dir + "/compare-alpha.tga' PNG32:'" + dir + "/compare-alpha.png'", output) == 0;
    // The show names its pictures by file name alone: both renderers run in the work folder.
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }

  // Set once in SetUpTestSuite and read by the cases to decide whether their picture exists; they
  // stay false if the set-up returns early.
  static bool haveJpeg_;
  static bool haveConverted_;

  // The frames of one case from the native build, in request order.
  std::vector<uint8_t> RenderNative(const FrameCase& c, const std::vector<uint8_t>& block,
                                    const std::string& settingsDir) {
    // Detaching before and after the requests keeps library state from passing between cases. The
    // settings folder is set before the first request, so that the requests run under this case's
    // options.
    vd::LibraryDetach();
    vd::SetSystemDirectoryOverride(settingsDir);
    vd::MemoryHost host;
    // Handle 0 tells the library that the clip has no parameter block.
    uint32_t parameters = block.empty() ? 0 : host.HandleWith(block, vd::host_record::kParameterBlockSize);
    // Widened to 64 bits before the sign is changed, so that even the smallest 32-bit value can be
    // negated. For BottomUpRows, -264 gives a stride of 264 and 264 × 48 = 12672 bytes a frame.
    size_t stride = size_t(c.rowBytes < 0 ? -int64_t(c.rowBytes) : c.rowBytes);
    size_t frameBytes = stride * size_t(c.height);
    std::vector<uint8_t> frames;
    // Repeats run inside parts, so two parts with two repeats come out as first, first, second,
    // second. The plug-in's file is compared as one run of bytes and must follow the same order.
    for (int32_t part : c.parts) {
      for (int r = 0; r < c.repeat; ++r) {
        auto q = host.MakeRequest(parameters, c.width, c.height, c.rowBytes, part, c.total, c.rate);
        // Filled anew before each request, so that bytes the renderer leaves alone have a known
        // value, including those between rows.
        std::memset(host.Address(q.frameBlock, q.frameBytes), c.fill, frameBytes);
        EXPECT_EQ(vd::HandleEffectRequest(host, 0, q.record), 0);
        // The address is asked for again after the request instead of relying on the pointer used
        // for the fill.
        const uint8_t* frame = host.Address(q.frameBlock, q.frameBytes);
        frames.insert(frames.end(), frame, frame + frameBytes);
      }
    }
    // Every lock the library takes on a host block must be released; the plug-in's side is checked
    // through the "locks outstanding" text.
    EXPECT_EQ(host.Locks(), host.Unlocks());
    vd::LibraryDetach();
    vd::SetSystemDirectoryOverride("");
    return frames;
  }
};

bool FrameCompare::haveJpeg_ = false;
bool FrameCompare::haveConverted_ = false;

std::string Join(const std::vector<int32_t>& parts) {
  std::string s;
  for (int32_t p : parts) {
    if (!s.empty()) s += ',';
    s += std::to_string(p);
  }
  return s;
}

// Builds one parameter block and one settings text, gives both to the plug-in and then to the
// native build, and compares the results byte by byte. Anything that affects rendering has to
// reach both sides: a new FrameCase member belongs in the arguments below and in RenderNative.
TEST_P(FrameCompare, PluginFramesMatchNative) {
  REQUIRE_PLUGIN();
  const FrameCase& c = GetParam();
  if (c.show == ShowKind::kJpeg && !haveJpeg_) {
    WINE_TEST_CANNOT_RUN("cjpeg is not installed: no JPEG picture to render");
  }
  if ((c.show == ShowKind::kTiff || c.show == ShowKind::kPhotoshop || c.show == ShowKind::kDeepTiff ||
       c.show == ShowKind::kPng) &&
      !haveConverted_) {
    WINE_TEST_CANNOT_RUN("ImageMagick's convert is not installed: no TIFF, Photoshop or PNG picture to render");
  }
  const std::string& dir = Plugin().workDir;
  std::vector<uint8_t> block = ShowBlock(c.show);
  // An empty block is right only for kNone; for any other kind it means that the record could not
  // be written.
  if (c.show != ShowKind::kNone) {
    ASSERT_FALSE(block.empty()) << "the show record did not fit";
  }
  std::string settings = SettingsText(c.settings);

  // Under Wine the settings live in the prefix's Windows directory.
  ASSERT_TRUE(winetest::WriteBytes(winetest::WindowsDirectory() + "/Vellumdrifter.ini", settings.data(),
                                   settings.size()));
  std::vector<std::string> args = {"render", "--width", std::to_string(c.width), "--height",
                                   std::to_string(c.height), "--rowbytes", std::to_string(c.rowBytes),
                                   "--part", Join(c.parts), "--total", std::to_string(c.total),
                                   "--rate", std::to_string(c.rate), "--repeat", std::to_string(c.repeat),
                                   "--fill", std::to_string(c.fill),
                                   "--out", "plugin-frames.raw"};
  if (!block.empty()) {
    ASSERT_TRUE(winetest::WriteBytes(dir + "/show-block.bin", block.data(), block.size()));
    args.insert(args.end(), {"--record", "show-block.bin"});
  }
  // Removes the frames of the previous case, so that a run which writes nothing fails at ReadBytes
  // instead of being compared with old output.
  std::remove((dir + "/plugin-frames.raw").c_str());
  std::string output;
  ASSERT_EQ(winetest::RunVdhost(args, output), 0) << output;
  // Catches a negative result from any request, which the exit code need not show.
  EXPECT_EQ(output.find("result -"), std::string::npos) << output;
  if (!block.empty()) {
    // The leading space matters: without it "10 locks outstanding" would match as well.
    EXPECT_NE(output.find(" 0 locks outstanding"), std::string::npos) << output;
  }
  std::vector<uint8_t> plugin;
  ASSERT_TRUE(winetest::ReadBytes(dir + "/plugin-frames.raw", plugin));

  std::string nativeSettings = dir + "/native-settings";
  // The result is not looked at because the folder already exists from the second case on; if it
  // could not be made, the write that follows fails.
  mkdir(nativeSettings.c_str(), 0755);
  ASSERT_TRUE(winetest::WriteBytes(nativeSettings + "/Vellumdrifter.ini", settings.data(), settings.size()));
  std::vector<uint8_t> native = RenderNative(c, block, nativeSettings);

  // Must stop the test here, since the loop below indexes both buffers up to the native size.
  ASSERT_EQ(plugin.size(), native.size());
  size_t stride = size_t(c.rowBytes < 0 ? -int64_t(c.rowBytes) : c.rowBytes);
  size_t frameBytes = stride * size_t(c.height);
  // The size serves as "no difference yet", as no valid index can equal it.
  size_t differing = 0, first = native.size();
  for (size_t i = 0; i < native.size(); ++i) {
    if (plugin[i] != native[i]) {
      if (first == native.size()) first = i;
      ++differing;
    }
  }
  if (differing) {
    // Turns the offset into a place. With a stride of 2880 and 486 rows a frame is 1399680 bytes,
    // so offset 1405540 is request 1, memory row 2, byte 100. Requests count from 0 and include
    // repeats; for bottom-up rows the memory row is not the picture row.
    size_t frame = first / frameBytes, inFrame = first % frameBytes;
    ADD_FAILURE() << differing << " bytes differ; the first in request " << frame << " at memory row "
                  << inFrame / stride << ", byte " << inFrame % stride << ": plugin "
                  << int(plugin[first]) << ", native " << int(native[first]);
  }
  // A destination left as it was would make the comparison say little (but for the narrow
  // destination, which draws nothing at all).
  bool drawn = false;
  // Only the native frames need looking at: any difference from the plug-in's has been reported
  // above.
  for (uint8_t b : native) drawn |= b != c.fill;
  // Holds in both directions: a width of 39 must leave every byte at the fill value, and a width
  // of 40 must change at least one.
  EXPECT_EQ(drawn, c.width >= 40);
}

const std::vector<FrameCase>& Cases() {
  // Built on first use, so the table is ready when the suite is registered during static
  // initialisation, whatever the order of other globals. Rows that leave bytes untouched carry a
  // non-zero fill to make them recognisable: OddRowBytes has 61 × 4 + 3 = 247 bytes a row, three
  // of them outside the picture.
  static const std::vector<FrameCase> cases = {
      {"FullFrame720", ShowKind::kPan, "", 720, 486, 2880, {0, 40, 100}, 100, 30},
      {"Fields720", ShowKind::kPan, "", 720, 486, 2880, {0, 1, 57, 99}, 100, 60},
      {"FieldRate48", ShowKind::kPan, "", 320, 240, 1280, {0, 33, 50}, 100, 48},
      {"FrameRate47", ShowKind::kPan, "", 320, 240, 1280, {13, 50}, 100, 47},
      {"PAL25", ShowKind::kPan, "", 360, 288, 1440, {0, 77}, 120, 25},
      {"Narrow39", ShowKind::kPan, "", 39, 30, 39 * 4, {10}, 100, 30, 1, 0xA5},
      {"Width40", ShowKind::kPan, "", 40, 30, 40 * 4, {10, 90}, 100, 30},
      // The bytes between rows keep what the host had there.
      {"OddRowBytes", ShowKind::kPan, "", 61, 37, 61 * 4 + 3, {5, 70}, 100, 30, 1, 0xA5},
      {"WideRowBytes", ShowKind::kPan, "", 100, 50, 1024, {20}, 100, 30, 1, 0x5A},
      {"BottomUpRows", ShowKind::kPan, "", 64, 48, -(64 * 4 + 8), {20, 80}, 100, 30, 1, 0xC3},
      {"NoParameterBlock", ShowKind::kNone, "", 160, 120, 640, {0, 50}, 100, 30},
      {"Rotation", ShowKind::kTurn, "", 360, 243, 1440, {0, 25, 50, 99}, 100, 30},
      {"RotationFields", ShowKind::kTurn, "", 360, 243, 1440, {0, 1, 2, 3, 150}, 200, 60},
      {"AlphaTarga", ShowKind::kAlpha, "IgnoreAlpha=0", 240, 180, 960, {0, 49}, 100, 30},
      {"AlphaIgnored", ShowKind::kAlpha, "", 240, 180, 960, {30}, 100, 30},
      {"JpegPicture", ShowKind::kJpeg, "", 320, 240, 1280, {0, 50, 99}, 100, 30},
      {"TiffPicture", ShowKind::kTiff, "", 320, 240, 1280, {0, 50, 99}, 100, 30},
      {"PhotoshopPicture", ShowKind::kPhotoshop, "", 320, 240, 1280, {0, 50, 99}, 100, 30},
      {"DeepTiffPicture", ShowKind::kDeepTiff, "", 320, 240, 1280, {0, 50, 99}, 100, 30},
      {"PngPicture", ShowKind::kPng, "IgnoreAlpha=0", 240, 180, 960, {0, 49}, 100, 30},
      {"Placeholder", ShowKind::kMissing, "ShowPicError=0", 200, 150, 800, {0, 60}, 100, 30},
      {"TwoThreads", ShowKind::kPan, "MultiProcess=1\nMultiProcOffset=0", 720, 486, 2880, {0, 50}, 100, 30},
      {"TwoThreadsOffset", ShowKind::kPan, "MultiProcess=1\nMultiProcOffset=1", 720, 486, 2880, {0, 51}, 100, 60},
      {"TwoThreadsRotation", ShowKind::kTurn, "MultiProcess=1\nMultiProcOffset=1", 360, 243, 1440, {33}, 100, 30},
      {"Draft", ShowKind::kPan, "DraftRender=1", 720, 486, 2880, {0, 50}, 100, 30},
      {"DraftRotation", ShowKind::kTurn, "DraftRender=1", 360, 243, 1440, {10, 70}, 100, 30},
      {"DraftFields", ShowKind::kPan, "DraftRender=1", 360, 243, 1440, {3, 4}, 100, 60},
      {"MotionBlur", ShowKind::kPan, "BlurFrames=1", 320, 240, 1280, {10, 50}, 100, 30},
      {"MotionBlurFields", ShowKind::kTurn, "BlurFrames=1", 320, 240, 1280, {10, 11}, 100, 60},
      {"Letterbox", ShowKind::kPan, "AspectMode=5626", 720, 486, 2880, {0, 45}, 100, 30},
      {"Widescreen", ShowKind::kPan, "AspectMode=5625", 360, 243, 1440, {45}, 100, 30},
      {"FieldSwap", ShowKind::kPan, "FieldSwap=1", 360, 243, 1440, {0, 1, 2, 3}, 100, 60},
      {"FlopTopField", ShowKind::kPan, "FlopTopField=1", 360, 243, 1440, {0, 1, 2, 3}, 100, 60},
      {"SwapAndFlop", ShowKind::kPan, "FieldSwap=1\nFlopTopField=1", 360, 243, 1440, {5, 6}, 100, 50},
      {"EveryOption", ShowKind::kTurn,
       "MultiProcess=1\nMultiProcOffset=1\nDraftRender=1\nBlurFrames=1\nAspectMode=5626\nFieldSwap=1\nFlopTopField=1",
       720, 486, 2880, {0, 1, 64}, 100, 60},
      {"RepeatedRequests", ShowKind::kPan, "", 160, 120, 640, {30}, 100, 30, 3},
  };
  return cases;
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Requests, FrameCompare, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace
