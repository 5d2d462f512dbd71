/*
 * Exercises the path from a file name to pixels and back: LoadFile with its messages, alternative
 * folder and placeholder, ReadStream's choice of reader, and SaveFile. Most tests write a small
 * picture into the scratch folder, load it into a 16 x 16 8-bit buffer, then check the result
 * code, the new dimensions and the message log. The starting size differs from what the files
 * hold, so leftover contents can't pass for a loaded picture. Two pieces of state outlive a single
 * call: the headless message log, cleared before each test, and the installed JPEG reader, which
 * the test that swaps it must put back.
 */
#include "Common/CDib/PictureLoading.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "CDib/PictureFiles.h"
#include "Common/CDib/PictureStream.h"
#include "Common/CDib/Readers.h"
#include "Common/CrossPlatform/Dialogs.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Common/CrossPlatform/Resources.h"

namespace vd {
namespace {

using vdtest::BmpFile;
using vdtest::SpecFor;
using vdtest::TargaFile;
using vdtest::UniformTarga;
using vdtest::WritePicture;

// Opened in binary mode so that the size and header checks see the exact bytes. A file that can't
// be opened gives an empty string, just like an empty file.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The message log is shared by the whole process, so it is cleared before each test. Messages()
// returns the live log by reference: it shows what has gathered since the last reset.
class PictureLoadingTest : public ::testing::Test {
 protected:
  void SetUp() override { headless::ResetDialogs(); }
  std::vector<std::string>& Messages() { return headless::MessageLog(); }
};

TEST_F(PictureLoadingTest, LoadsAPictureWithoutMessages) {
  FileSpec file = WritePicture("plain.tga", UniformTarga(5, 3, std::string("\x10\x20\x30", 3)));
  PixelBuffer buffer(16, 16, 8);
  EXPECT_EQ(buffer.LoadFile(file, nullptr, true), kLoadedPicture);
  EXPECT_EQ(buffer.Width(), 5);
  EXPECT_EQ(buffer.Height(), 3);
  EXPECT_EQ(buffer.BitCount(), 24);
  // Row 2 is the top row, as row 0 is the bottom one. Its last pixel, x = 4, starts at byte 4 * 3
  // = 12, stored blue, green, red.
  EXPECT_EQ(buffer.Row(2)[12], 0x10);
  EXPECT_EQ(buffer.Row(2)[14], 0x30);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PictureLoadingTest, MissingFileIsTriedInTheAlternativeFolder) {
  std::string folder = vdtest::ScratchDir() + "/alt/";
  mkdir(folder.c_str(), 0755);
  vdtest::WriteScratchFile("alt/pic.tga", UniformTarga(4, 2, std::string("\1\2\3", 3)));
  FileSpec gone = SpecFor("D:\\old\\pic.tga");
  FileSpec alternative = SpecFor(folder);
  alternative.volume = 7;
  alternative.folderId = 9;

  PixelBuffer buffer(16, 16, 8);
  EXPECT_EQ(buffer.LoadFile(gone, &alternative, true), kLoadedPicture);
  EXPECT_EQ(buffer.Width(), 4);
  EXPECT_TRUE(Messages().empty());
  // The folder as a user types it, without its final separator, is the same folder.
  FileSpec bare = SpecFor(folder.substr(0, folder.size() - 1));
  PixelBuffer again(16, 16, 8);
  EXPECT_EQ(again.LoadFile(gone, &bare, true), kLoadedPicture);
  EXPECT_EQ(again.Width(), 4);

  // Without an alternative folder, or with an empty one, the file stays missing.
  FileSpec empty;
  EXPECT_EQ(buffer.LoadFile(gone, &empty, true), kLoadFailed);
  EXPECT_EQ(buffer.LoadFile(gone, nullptr, true), kLoadFailed);
  // Each failed call logs its own message, hence two equal entries. The successful loads above
  // added none.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Can't open graphics file", "Can't open graphics file"}));
}

TEST_F(PictureLoadingTest, AlternativePathTooLongToNameIsNotTried) {
  // Folder and name together pass the 255 characters a path can hold. Cutting them would name
  // another file, which exists here: it must not be what gets loaded.
  const std::string folder = vdtest::ScratchDir() + "/";
  // The missing path is 5 + (256 - folder) + 4 characters long. It fits in 255 only if the folder
  // has at least 10.
  ASSERT_GE(folder.size(), 10u);
  // The name lengths below are unsigned subtractions from 256 and 255, so a very long folder would
  // make them wrap.
  if (folder.size() > 200) GTEST_SKIP() << "scratch folder path too long for this case";
  const std::string name(256 - folder.size(), 'n');
  // This is the file a cut path would name. With a folder of 20 characters the name has 236, and
  // folder, name and ".tga" make 260; the first 255 are the folder and 235 letters, exactly this
  // file.
  vdtest::WriteScratchFile(name.substr(0, 255 - folder.size()), UniformTarga(1, 1, std::string(3, '\0')));
  FileSpec gone = SpecFor("C:\\x\\" + name + ".tga");
  // Makes sure the FileSpec holds the missing path whole: 5 characters of "C:\x\", the name, and 4
  // of ".tga". Otherwise the test would be about a shortened name.
  ASSERT_EQ(std::strlen(gone.path), 5 + name.size() + 4);
  FileSpec alternative = SpecFor(folder);
  PixelBuffer buffer(16, 16, 8);
  EXPECT_EQ(buffer.LoadFile(gone, &alternative, true), kLoadFailed);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Can't open graphics file"});
}

TEST_F(PictureLoadingTest, MissingFileWithoutMessagesGivesThePlaceholder) {
  PixelBuffer buffer(16, 16, 8);
  EXPECT_EQ(buffer.LoadFile(SpecFor("/nonexistent/pic.bmp"), nullptr, false), kLoadedPlaceholder);
  EXPECT_EQ(buffer.Width(), 160);
  EXPECT_EQ(buffer.Height(), 120);
  EXPECT_EQ(buffer.BitCount(), 24);
  EXPECT_TRUE(Messages().empty());
}

// With no header there is nothing to load into, not even the placeholder, so the silent call fails
// too. Neither call logs a message.
TEST_F(PictureLoadingTest, BufferWithoutHeaderLoadsNothing) {
  FileSpec file = WritePicture("noheader.tga", UniformTarga(2, 2, std::string(3, '\0')));
  PixelBuffer buffer(0, 0, 24);
  ASSERT_FALSE(buffer.HasHeader());
  EXPECT_EQ(buffer.LoadFile(file, nullptr, true), kLoadFailed);
  EXPECT_EQ(buffer.LoadFile(file, nullptr, false), kLoadFailed);
  EXPECT_TRUE(Messages().empty());
}

// Each reader failure has its own message; silence gives the placeholder instead.
TEST_F(PictureLoadingTest, ReadFailuresShowTheirMessageOrThePlaceholder) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"rle.bmp", BmpFile(4, 4, 8, 1), "Can't read compressed images"},
      {"four.bmp", BmpFile(4, 4, 4), "Images must have 256 colors or more"},
      {"wide.bmp", BmpFile(9000, 10, 24), "Images must be smaller than 8192 pixels"},
      {"empty.bmp", BmpFile(0, 4, 24), "Not enough memory to load image"},
      {"shallow.tga", TargaFile(2, 2, 4, std::string(8, '\0')), "Can't read image file  [ 3 ]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileSpec file = WritePicture(c.name, c.bytes);
    PixelBuffer loud(16, 16, 8);
    // The fixture resets once per test, not per case, so without this the messages of earlier
    // cases would pile up and break the exact comparison.
    headless::ResetDialogs();
    EXPECT_EQ(loud.LoadFile(file, nullptr, true), kLoadFailed);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});

    PixelBuffer quiet(16, 16, 8);
    headless::ResetDialogs();
    EXPECT_EQ(quiet.LoadFile(file, nullptr, false), kLoadedPlaceholder);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(quiet.Width(), 160);
    EXPECT_EQ(quiet.Height(), 120);
  }
}

// The reader is chosen by the first bytes, then by a case-sensitive ".jp"/".JP" in the
// name; everything else is taken for a Targa picture.
TEST_F(PictureLoadingTest, ReaderIsChosenBySignatureThenName) {
  const std::string targa = UniformTarga(3, 2, "\7\7\7");
  std::string swappedBmp = BmpFile(3, 2, 24);
  swappedBmp[0] = 'M';
  swappedBmp[1] = 'B';
  std::string bmpWithJfif = BmpFile(3, 2, 24);
  // Bytes 6 to 9 of a BMP are reserved, so the picture stays readable. It shows that the BMP
  // signature is tested before "JFIF".
  std::memcpy(&bmpWithJfif[6], "JFIF", 4);
  // A sound Targa apart from "JFIF" at bytes 6 to 9 (colour map fields), padded so that a
  // Targa reader could read it: it must go to the JPEG reader all the same.
  std::string targaWithJfif = targa;
  std::memcpy(&targaWithJfif[6], "JFIF", 4);
  // 'J' (0x4A) lands in the high byte of the colour map length, giving 0x4A00 entries, and 'F'
  // (0x46) in the entry size, giving 70 bits or 9 whole bytes. The last 18 bytes stand for the 3 x
  // 2 pixels of 3 bytes.
  targaWithJfif += std::string(0x4A00 * 9 + 18, '\0');

  // The table holds references, so the strings must be named variables that outlive it. Of the
  // names, ".Jpg" and ".jPG" match neither spelling, while "x.jp.tga" matches although ".jp" is
  // not its extension.
  struct Case {
    const char* name;
    const std::string& bytes;
    bool loads;
  } cases[] = {
      {"a.tga", targa, true},          {"a.Jpg", targa, true},         {"a.jPG", targa, true},
      {"a.jpg", targa, false},         {"a.JPEG", targa, false},       {"x.jp.tga", targa, false},
      {"swapped.tga", swappedBmp, true}, {"jfif.bmp", bmpWithJfif, true}, {"jfif.tga", targaWithJfif, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileSpec file = WritePicture(c.name, c.bytes);
    PixelBuffer buffer(16, 16, 8);
    PictureStream stream;
    ASSERT_TRUE(stream.Open(file, PictureStream::kRead));
    EXPECT_EQ(buffer.ReadStream(stream) == kPictureOk, c.loads);
    if (c.loads) EXPECT_EQ(buffer.Width(), 3);
  }
}

// JPEG files reach whichever reader the JPEG unit installed; with none they read as damaged.
int g_jpegReads = 0;
// Ignores the stream and makes a picture 7 wide. The test files are 3 wide, so the width alone
// tells which reader ran.
int CountingJpegReader(PixelBuffer& buffer, PictureStream&) {
  ++g_jpegReads;
  return buffer.Create(7, 5, 24) ? kPictureOk : kPictureNoMemory;
}

TEST_F(PictureLoadingTest, JpegFilesGoToTheInstalledReader) {
  const std::string targa = UniformTarga(3, 2, "\7\7\7");
  std::string jfif = targa;
  std::memcpy(&jfif[6], "JFIF", 4);
  const FileSpec byName = WritePicture("named.jpg", targa);
  const FileSpec bySignature = WritePicture("signed.tga", jfif);
  const FileSpec plain = WritePicture("plain.tga", targa);
  // Packs both outcomes into one number: the width on success, the negated result code on failure.
  auto read = [](const FileSpec& file) {
    PixelBuffer buffer(16, 16, 8);
    PictureStream stream;
    EXPECT_TRUE(stream.Open(file, PictureStream::kRead));
    int code = buffer.ReadStream(stream);
    return code == kPictureOk ? buffer.Width() : -code;
  };

  // The reader is a process-wide setting, and the call returns the previous one for restoring at
  // the end. The checks in between are EXPECT, not ASSERT, because an early return would leave the
  // counting reader installed for later tests.
  PictureReader before = SetJpegReader(CountingJpegReader);
  g_jpegReads = 0;
  EXPECT_EQ(read(byName), 7);
  EXPECT_EQ(read(bySignature), 7);
  EXPECT_EQ(read(plain), 3);
  EXPECT_EQ(g_jpegReads, 2);

  SetJpegReader(nullptr);
  EXPECT_EQ(read(byName), -kPictureDamaged);
  EXPECT_EQ(read(plain), 3);
  SetJpegReader(before);
}

// Files shorter than the signature are judged by the bytes they have, and fail cleanly.
TEST_F(PictureLoadingTest, FilesShorterThanTheSignatureAreRefused) {
  // Each is shorter than the 18-byte Targa header, so the fall-back has to refuse them as well.
  // The last one stops one byte before "JFIF" would be complete.
  const char* shortFiles[] = {"", "B", "BM", "II", "MM", "8BP", "8BPS", "SPB8xxxxxxxxx", "abcdefJFI"};
  int n = 0;
  for (const char* bytes : shortFiles) {
    SCOPED_TRACE(bytes);
    FileSpec file = WritePicture("short" + std::to_string(n++) + ".tga", bytes);
    PixelBuffer buffer(16, 16, 8);
    PictureStream stream;
    ASSERT_TRUE(stream.Open(file, PictureStream::kRead));
    EXPECT_NE(buffer.ReadStream(stream), kPictureOk);
  }
}

TEST_F(PictureLoadingTest, StillFrameIsWrittenAsTargaAndReadsBack) {
  PixelBuffer frame(720, 486, 32);
  for (int i = 0; i < 486; ++i)
    for (int x = 0; x < 720; ++x) {
      uint8_t* p = frame.Row(i) + x * 4;
      p[0] = uint8_t(x);
      p[1] = uint8_t(i);
      p[2] = uint8_t(x ^ i);
      p[3] = uint8_t(255 - i);
    }
  std::string path = vdtest::ScratchDir() + "/still.tga";
  // The name chooses Targa whatever format is asked for.
  ASSERT_TRUE(frame.SaveFile(SpecFor(path), 0));
  std::string bytes = ReadWholeFile(path);
  ASSERT_EQ(bytes.size(), 18u + 720u * 486u * 4u);
  // An uncompressed true-colour header. Sizes are low byte first: 208 + 2 * 256 = 720 and 230 + 1
  // * 256 = 486. Then come 32 bits per pixel and a descriptor of 8, meaning eight alpha bits and a
  // bottom-left origin.
  const uint8_t expected[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 208, 2, 230, 1, 32, 8};
  EXPECT_EQ(std::memcmp(bytes.data(), expected, 18), 0);
  // Row 0 (the bottom row) comes first.
  EXPECT_EQ(uint8_t(bytes[18 + 3]), 255);
  // The second row starts 720 * 4 bytes after the header, and its green byte holds the row number,
  // 1.
  EXPECT_EQ(uint8_t(bytes[18 + 720 * 4 + 1]), 1);

  PixelBuffer back(16, 16, 8);
  ASSERT_EQ(back.LoadFile(SpecFor(path), nullptr, true), kLoadedPicture);
  ASSERT_EQ(back.Width(), 720);
  ASSERT_EQ(back.Height(), 486);
  ASSERT_EQ(back.BitCount(), 32);
  EXPECT_EQ(std::memcmp(back.Pixels(), frame.Pixels(), frame.RowBytes() * 486), 0);
  EXPECT_TRUE(Messages().empty());
}

// A row has 3 * 3 = 9 pixel bytes, which a DIB pads to 12 in memory. The file must hold 18 pixel
// bytes, not 24. Format 2 alone would write nothing, so this also shows that an upper-case ".TGA"
// selects Targa.
TEST_F(PictureLoadingTest, TargaRowsCarryNoAlignmentBytes) {
  PixelBuffer picture(3, 2, 24);
  std::memset(picture.Pixels(), 0xAB, picture.RowBytes() * 2);
  std::string path = vdtest::ScratchDir() + "/odd.TGA";
  ASSERT_TRUE(picture.SaveFile(SpecFor(path), 2));
  std::string bytes = ReadWholeFile(path);
  ASSERT_EQ(bytes.size(), 18u + 3u * 3u * 2u);
  EXPECT_EQ(uint8_t(bytes[16]), 24);
  EXPECT_EQ(uint8_t(bytes[17]), 0);
  EXPECT_EQ(bytes.substr(18), std::string(18, '\xAB'));
}

TEST_F(PictureLoadingTest, SaveFileFailuresAndTheEmptyFormat) {
  PixelBuffer picture(4, 4, 24);
  EXPECT_FALSE(picture.SaveFile(SpecFor("/nonexistent/dir/still.tga"), 1));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error opening graphics file"});

  // Format 2 makes the file and writes nothing into it.
  std::string path = vdtest::ScratchDir() + "/empty.still";
  EXPECT_TRUE(picture.SaveFile(SpecFor(path), 2));
  EXPECT_EQ(ReadWholeFile(path).size(), 0u);

  PixelBuffer empty(0, 0, 24);
  EXPECT_FALSE(empty.SaveFile(SpecFor(vdtest::ScratchDir() + "/never.tga"), 1));
}

// /dev/full can be opened, but writes to it fail for lack of space. The failure therefore comes
// after the open and must give the writing message, not the opening one.
TEST_F(PictureLoadingTest, FullDiskIsNotASavedStill) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  PixelBuffer picture(64, 64, 32);
  headless::ResetDialogs();
  EXPECT_FALSE(picture.SaveFile(SpecFor("/dev/full"), 1));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error writing graphics file"});
}

TEST_F(PictureLoadingTest, PlaceholderIsTheResourceInBlackAndWhite) {
  ResourceBitmap bitmap;
  ASSERT_TRUE(LoadBitmapResource(kPlaceholderBitmap, bitmap));
  PixelBuffer buffer(16, 16, 8);
  ASSERT_TRUE(LoadResourceBitmap(buffer, kPlaceholderBitmap));
  ASSERT_EQ(buffer.Width(), 160);
  ASSERT_EQ(buffer.Height(), 120);
  ASSERT_EQ(buffer.BitCount(), 24);
  int white = 0;
  for (int i = 0; i < 120; ++i)
    for (int x = 0; x < 160; ++x) {
      const uint8_t* p = buffer.Row(i) + x * 3;
      // The resource has one bit per pixel, leftmost pixel in the highest bit. For x = 10 that is
      // byte 1, shifted right by 7 - 2 = 5. Resource row i is compared with buffer row i, with no
      // vertical flip.
      bool set = (bitmap.bits[size_t(i) * bitmap.stride + x / 8] >> (7 - x % 8)) & 1;
      ASSERT_EQ(p[0], set ? 255 : 0) << x << "," << i;
      ASSERT_TRUE(p[0] == p[1] && p[1] == p[2]);
      white += set;
    }
  // The drawing is there: neither all black nor all white.
  EXPECT_GT(white, 0);
  EXPECT_LT(white, 160 * 120);
  // An id with no bitmap behind it must be reported as a failure.
  EXPECT_FALSE(LoadResourceBitmap(buffer, 4242));
}

}  // namespace
}  // namespace vd
