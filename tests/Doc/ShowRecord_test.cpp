#include "Vellumdrifter/Doc/ShowRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <limits>
#include <vector>

#include "Common/CrossPlatform/ByteCursor.h"
#include "TestSupport.h"
#include "Vellumdrifter/Doc/Show.h"

namespace vd {
namespace {

// Holds the show that the tests write from. A test changes the fields it is about, calls Write for
// the bytes, and reads them into a second Show, so that a value left over in the source cannot
// pass for one that was read.
class ShowRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // timeScale is a global that other tests change too, so it is set again here, after the show
    // member has been built. It counts hundredths of a frame per second: 2997 is 29.97.
    timeScale = 2997;
    show.duration = 300;
    show.pictureCount = 1;
    show.track.file.SetPath("pictures/harbour.bmp");
    show.track.keyCount = 3;
    // The three keys get centres 1000, 1500 and 2000, widths 2000, 1700 and 1400, and times 0, 100
    // and 200. Distinct values make a key read from the wrong offset show up.
    for (int i = 0; i < 3; ++i) {
      KeyFrame& k = show.track.keys[i];
      k = KeyFrame();
      k.centerX = 1000.0f + 500 * i;
      k.centerY = 800.0f;
      k.width = 2000.0f - 300 * i;
      k.height = 1500.0f;
      // A roll on the last key alone is enough for the round trip to expect a rotated prepared
      // picture.
      k.roll = i == 2 ? 12.5f : 0;
      k.time = 100 * i;
    }
    // Key 1 has an ease code of its own, while keys 0 and 2 stay at 0 and take the show's default.
    show.track.keys[1].ease = 3020.0f;
    show.matteColor = 0x123456;
    show.borderSize = 7;
    show.preBlur = 1;
    // Two values share this number, one in each byte: 60 * 256 + 40 = 15400. Unequal halves reveal
    // an exchange of the two.
    show.contrastBrightness = (60 << 8) | 40;
  }

  // Returns just the bytes of the record. WriteShowRecord reports 4 more than the record holds, so
  // three keys give 462 for 458 bytes. The write must succeed, since a result of 0 has no size to
  // cut to. It can also change the show: a single key gains a second one.
  std::vector<uint8_t> Write() {
    std::vector<uint8_t> b(8192, 0);
    int32_t size = WriteShowRecord(show, b.data(), b.size());
    b.resize(size_t(size - 4));
    return b;
  }

  Show show;
};

// The same record with every number in the other byte order.
std::vector<uint8_t> Swapped(const std::vector<uint8_t>& le) {
  // Numbers are taken from the untouched input and stored in the copy, so the key count at 270 can
  // still be read in its old order. The path is text and stays as it is. Nothing between the last
  // key and the final 16 bytes is swapped, so the input must be a record without a sound block.
  std::vector<uint8_t> b = le;
  auto swap4 = [&](size_t at) { StoreLE32(b.data() + at, SwapWord(LoadLE32(le.data() + at))); };
  auto swap2 = [&](size_t at) { StoreLE16(b.data() + at, SwapHalf(LoadLE16(le.data() + at))); };
  swap2(0);
  swap2(2);
  swap4(4);
  int32_t n = int32_t(LoadLE32(le.data() + 270));
  swap4(270);
  for (int k = 0; k < n; ++k) {
    // A key is thirteen 4-byte numbers followed by two 2-byte ones: 13 * 4 + 2 * 2 = 56. Key 2
    // therefore starts at 274 + 112 = 386.
    size_t at = 274 + size_t(k) * 56;
    for (int f = 0; f < 13; ++f) swap4(at + 4 * f);
    swap2(at + 52);
    swap2(at + 54);
  }
  // The trailer is found from the end, not from the key count: three 4-byte numbers and two 2-byte
  // ones, 16 bytes in all.
  size_t t = le.size() - 16;
  swap4(t);
  swap4(t + 4);
  swap4(t + 8);
  swap2(t + 12);
  swap2(t + 14);
  return b;
}

TEST_F(ShowRecordTest, RoundTripBothByteOrders) {
  std::vector<uint8_t> rec = Write();
  EXPECT_EQ(rec.size(), 8u + 266 + 3 * 56 + 16);
  EXPECT_EQ(LoadLE16(rec.data()), 0x1234);
  // The tag is compared with the show after the write, so both sides hold whatever value the write
  // left there.
  EXPECT_EQ(int16_t(LoadLE16(rec.data() + 2)), show.changeTag);
  EXPECT_FALSE(show.modified);
  for (const auto& bytes : {rec, Swapped(rec)}) {
    Show back;
    // The last key is at 200. With a shorter duration the read would move it, as
    // RescaleAndTrimOnRead shows.
    back.duration = 300;
    ASSERT_EQ(ReadShowRecord(back, bytes.data(), bytes.size(), false), 1);
    EXPECT_STREQ(back.track.file.path, "pictures/harbour.bmp");
    ASSERT_EQ(back.track.keyCount, 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(back.track.keys[i].centerX, show.track.keys[i].centerX);
      EXPECT_EQ(back.track.keys[i].width, show.track.keys[i].width);
      EXPECT_EQ(back.track.keys[i].time, show.track.keys[i].time);
      EXPECT_EQ(back.track.keys[i].roll, show.track.keys[i].roll);
    }
    EXPECT_EQ(back.track.keys[0].ease, 0.0f);     // the default code reads back as "follow the show"
    EXPECT_EQ(back.track.keys[1].ease, 3020.0f);  // an explicit code stays
    EXPECT_EQ(back.track.keys[0].formatVersion, 110.0f);
    EXPECT_EQ(back.matteColor, 0x123456);
    EXPECT_EQ(back.borderSize, 7);
    EXPECT_EQ(back.preBlur, 1);
    EXPECT_EQ(back.contrastBrightness, (60 << 8) | 40);
    EXPECT_EQ(back.changeTag, show.changeTag);
    EXPECT_TRUE(back.preparedPicture.useRotation);  // key 2 rolls
  }
}

TEST_F(ShowRecordTest, DefaultEaseWrittenAsCodeAndComparedOnRead) {
  show.easeType = 2 | 16;
  std::vector<uint8_t> rec = Write();
  EXPECT_EQ(BitsToFloat(LoadLE32(rec.data() + 274 + 32)), 3001.0f);
  struct Case {
    int32_t readerEase;
    float keyEase;
  } const cases[] = {
      {2 | 16, 0.0f},  // the same default: the key follows the show again
      {0, 3001.0f},    // the user's default changed in between: the key keeps the explicit code
  };
  for (const Case& c : cases) {
    Show back;
    back.easeType = c.readerEase;
    ReadShowRecord(back, rec.data(), rec.size(), false);
    EXPECT_EQ(back.track.keys[0].ease, c.keyEase) << c.readerEase;
  }
}

TEST_F(ShowRecordTest, OneKeyGainsSecondKeyOneSecondLater) {
  show.track.keyCount = 1;
  for (int32_t scale : {2997, 3000}) {
    timeScale = scale;
    // The write itself adds the second key to the show, so the count has to go back to 1 for each
    // scale.
    show.track.keyCount = 1;
    std::vector<uint8_t> rec = Write();
    EXPECT_EQ(show.track.keyCount, 2);
    // One second is 30 frames at both scales: 29.97 rounds up to 30, and 3000 gives 30 exactly.
    EXPECT_EQ(show.track.keys[1].time, 30);
    Show back;
    back.duration = 300;
    ReadShowRecord(back, rec.data(), rec.size(), false);
    EXPECT_EQ(back.track.keyCount, 2);
  }
}

TEST_F(ShowRecordTest, OlderVersionsAndClampedBorder) {
  // Each case puts a version into key 0 of a current record. Version 110 takes the trailer's
  // values, with the border held between -1 and 100. Version 100 takes the border and matte colour
  // but gets the neutral 12850, which is 50 * 256 + 50. Version 90 also gets border 0 and leaves
  // the matte colour of the reading show.
  struct Case { float version; int32_t border; int32_t expectBorder; int32_t expectCb; int32_t expectMatte; };
  const Case cases[] = {
      {110.0f, 250, 100, (60 << 8) | 40, 0x123456},
      {110.0f, -7, -1, (60 << 8) | 40, 0x123456},
      {100.0f, 5, 5, 12850, 0x123456},
      {90.0f, 5, 0, 12850, 0x777},
  };
  for (const Case& c : cases) {
    show.borderSize = c.border;
    std::vector<uint8_t> rec = Write();
    // The version is the second number of a key, 4 bytes in, and is stored as a float.
    StoreLE32(rec.data() + 274 + 4, FloatToBits(c.version));
    Show back;
    back.duration = 300;
    // Values that occur nowhere in the record show whether a field was read, reset or left alone.
    back.matteColor = 0x777;
    back.contrastBrightness = 1;
    ReadShowRecord(back, rec.data(), rec.size(), false);
    EXPECT_EQ(back.borderSize, c.expectBorder) << c.version;
    EXPECT_EQ(back.contrastBrightness, c.expectCb) << c.version;
    EXPECT_EQ(back.matteColor, c.expectMatte) << c.version;
  }
}

TEST_F(ShowRecordTest, HeaderAndTrailerOnlyKeepsKeys) {
  show.pictureCount = 0;
  std::vector<uint8_t> rec = Write();
  EXPECT_EQ(rec.size(), 8u + 16);
  Show back;
  // A record without a picture block brings no version number, so the show's own first key is
  // given one here.
  back.track.keys[0].formatVersion = 110.0f;
  back.track.keys[0].centerX = 77;
  ASSERT_EQ(ReadShowRecord(back, rec.data(), rec.size(), false), 1);
  EXPECT_EQ(back.track.keys[0].centerX, 77);
  EXPECT_EQ(back.matteColor, 0x123456);
}

// A show whose picture cannot be found keeps its keys, and writing it again keeps them too
// (applying the editor to such a clip must not empty its parameter block).
TEST_F(ShowRecordTest, MissingPictureKeepsKeysThroughTheNextWrite) {
  show.track.file.SetPath((vdtest::ScratchDir() + "/no-such-picture.bmp").c_str());
  std::vector<uint8_t> rec = Write();
  // The setting for reporting picture errors must not affect whether the keys survive.
  for (bool reportErrors : {true, false}) {
    Show middle;
    middle.showPicError = reportErrors;
    middle.duration = 300;
    ASSERT_EQ(ReadShowRecord(middle, rec.data(), rec.size(), false), 1);
    ASSERT_EQ(middle.track.keyCount, 3);
    std::vector<uint8_t> again(8192, 0);
    int32_t size = WriteShowRecord(middle, again.data(), again.size());
    // The second record must be as long as the first; an emptied one would have only its 24 bytes
    // of header and trailer.
    EXPECT_EQ(size_t(size), rec.size() + 4) << reportErrors;
    Show back;
    back.duration = 300;
    ASSERT_EQ(ReadShowRecord(back, again.data(), again.size(), false), 1);
    EXPECT_STREQ(back.track.file.path, show.track.file.path);
    ASSERT_EQ(back.track.keyCount, 3) << reportErrors;
    EXPECT_EQ(back.track.keys[2].time, 200);
    EXPECT_EQ(back.track.keys[1].centerX, 1500.0f);
  }
}

TEST_F(ShowRecordTest, SoundBlockTravels) {
  show.soundTrack.SetPath("music/theme.wav");
  std::vector<uint8_t> withPicture = Write();
  EXPECT_EQ(withPicture.size(), 8u + 266 + 3 * 56 + 266 + 16);
  Show back;
  back.duration = 300;
  ReadShowRecord(back, withPicture.data(), withPicture.size(), false);
  EXPECT_STREQ(back.soundTrack.path, "music/theme.wav");
  EXPECT_EQ(back.borderSize, 7);

  // With sound but no picture, the read clears the old picture path, and the trailer still
  // arrives.
  show.pictureCount = 0;
  std::vector<uint8_t> soundOnly = Write();
  Show s;
  s.track.file.SetPath("old.bmp");
  s.track.keys[0].formatVersion = 110.0f;
  ReadShowRecord(s, soundOnly.data(), soundOnly.size(), false);
  EXPECT_STREQ(s.soundTrack.path, "music/theme.wav");
  EXPECT_STREQ(s.track.file.path, "");
  EXPECT_EQ(s.matteColor, 0x123456);
}

TEST_F(ShowRecordTest, LargestShowWithSoundFitsParameterBlockWithoutSound) {
  show.track.keyCount = 64;
  for (int i = 0; i < 64; ++i) show.track.keys[i].time = i;
  show.soundTrack.SetPath("music/theme.wav");
  std::vector<uint8_t> block(4096, 0xEE);
  std::vector<uint8_t> guard(block);
  // With sound, 64 keys need 8 + 266 + 64 * 56 + 266 + 16 = 4140 bytes, more than the 4096 given.
  // Without the sound block they need 3874, so the write leaves that block out and still succeeds.
  int32_t size = WriteShowRecord(show, block.data(), 4096);
  EXPECT_EQ(size, 3874 + 4);
  EXPECT_STREQ(show.soundTrack.path, "music/theme.wav");  // the show keeps its reference
  std::vector<uint8_t> big(8192, 0);
  EXPECT_EQ(WriteShowRecord(show, big.data(), big.size()), 4140 + 4);
  // Even the shortest record takes 24 bytes, so a buffer of 20 gets nothing and the result is 0.
  EXPECT_EQ(WriteShowRecord(show, big.data(), 20), 0);
}

TEST_F(ShowRecordTest, RescaleAndTrimOnRead) {
  // A 100-frame show with keys at 0, 40 and 100, read into clips of other lengths.
  show.duration = 100;
  show.track.keys[1].time = 40;
  show.track.keys[2].time = 100;
  std::vector<uint8_t> rec = Write();
  struct Case {
    bool rescale;
    int32_t duration;
    int32_t middle, last;
  } const cases[] = {
      {true, 200, 80, 200},   // stretched to the longer clip
      {false, 200, 40, 100},  // held: the keys stay where they were
      {false, 50, 40, 50},    // cut: the last key moves to the clip's end
  };
  for (const Case& c : cases) {
    Show back;
    back.rescaleShow = c.rescale;
    back.duration = c.duration;
    ReadShowRecord(back, rec.data(), rec.size(), false);
    ASSERT_EQ(back.track.keyCount, 3) << c.duration;
    EXPECT_EQ(back.track.keys[1].time, c.middle) << c.rescale << " " << c.duration;
    EXPECT_EQ(back.track.keys[2].time, c.last) << c.rescale << " " << c.duration;
  }
}

TEST_F(ShowRecordTest, BadRecordsNeverReadPastTheirBytes) {
  std::vector<uint8_t> rec = Write();
  Show target;
  // A marker value: as long as it is there, none of the refused records has touched the first key.
  target.track.keys[0].centerX = 4242;
  // Wrong magic, too short, cut inside the file reference: refused, show unchanged.
  std::vector<uint8_t> bad = rec;
  bad[0] = 0x99;
  EXPECT_EQ(ReadShowRecord(target, bad.data(), bad.size(), false), 0);
  EXPECT_EQ(ReadShowRecord(target, rec.data(), 0, false), 0);
  EXPECT_EQ(ReadShowRecord(target, nullptr, 100, false), 0);
  // The cuts fall in the header, in the path, one byte before the end of the key count, and 26
  // bytes into the first key. With no whole key present, the last one is refused as well.
  for (size_t cut : {size_t(5), size_t(100), size_t(273), size_t(300)})
    EXPECT_EQ(ReadShowRecord(target, rec.data(), cut, false), 0) << cut;
  EXPECT_EQ(target.track.keys[0].centerX, 4242);
  // Cut inside the keys: the whole keys that are there are read.
  std::vector<uint8_t> two(rec.begin(), rec.begin() + 274 + 2 * 56 + 10);
  ASSERT_EQ(ReadShowRecord(target, two.data(), two.size(), false), 1);
  EXPECT_EQ(target.track.keyCount, 2);
  // A key count far above 64 and a size far beyond the bytes.
  std::vector<uint8_t> huge = rec;
  // After offset 274 there are 3 * 56 + 16 = 184 bytes, room for three whole keys. The bytes that
  // are there limit the count; neither the 100000 nor the size field does.
  StoreLE32(huge.data() + 270, 100000);
  StoreLE32(huge.data() + 4, 0x7FFFFFF0);
  ASSERT_EQ(ReadShowRecord(target, huge.data(), huge.size(), false), 1);
  EXPECT_EQ(target.track.keyCount, 3);
  // More keys counted than the record holds: the whole ones are read, and so is the
  // trailer at its place before the end.
  std::vector<uint8_t> overcounted = rec;
  StoreLE32(overcounted.data() + 270, 5);
  Show options;
  ASSERT_EQ(ReadShowRecord(options, overcounted.data(), overcounted.size(), false), 1);
  EXPECT_EQ(options.track.keyCount, 3);
  EXPECT_EQ(options.matteColor, 0x123456);
  EXPECT_EQ(options.borderSize, 7);
  EXPECT_EQ(options.contrastBrightness, (60 << 8) | 40);
  // A negative count is refused outright, where one that is too large is cut down.
  StoreLE32(huge.data() + 270, uint32_t(-5));
  EXPECT_EQ(ReadShowRecord(target, huge.data(), huge.size(), false), 0);
}

TEST_F(ShowRecordTest, KeysWithNumbersThatAreNotFiniteAreDamaged) {
  const std::vector<uint8_t> rec = Write();
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  // Every 4-byte number of a key: centre, version, width, height, angles, ease, start, duration.
  for (int field = 0; field < KeyFrame::kFloatFields; ++field)
    for (float value : bad)
      for (bool swapped : {false, true}) {
        SCOPED_TRACE("field " + std::to_string(field) + " value " + std::to_string(value) + (swapped ? " swapped" : ""));
        // Damaged third key: the first two are read, the options after the keys as well.
        std::vector<uint8_t> third = rec;
        StoreLE32(third.data() + 274 + 2 * 56 + 4 * size_t(field), FloatToBits(value));
        if (swapped) third = Swapped(third);
        Show target;
        ASSERT_EQ(ReadShowRecord(target, third.data(), third.size(), false), 1);
        EXPECT_EQ(target.track.keyCount, 2);
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(target.track.keys[i].Finite()) << i;
        EXPECT_EQ(target.track.keys[1].time, 100);
        EXPECT_EQ(target.matteColor, 0x123456);
        // Damaged first key: no whole key, no show; the show is left as it was.
        std::vector<uint8_t> first = rec;
        StoreLE32(first.data() + 274 + 4 * size_t(field), FloatToBits(value));
        if (swapped) first = Swapped(first);
        Show kept;
        kept.track.keys[0].centerX = 4242;
        EXPECT_EQ(ReadShowRecord(kept, first.data(), first.size(), false), 0);
        EXPECT_EQ(kept.track.keys[0].centerX, 4242);
        EXPECT_EQ(kept.track.keyCount, 1);
      }
}

TEST_F(ShowRecordTest, ShowFileLengthEqualsSizeField) {
  FileSpec file;
  file.SetPath((vdtest::ScratchDir() + "/move.vdx").c_str());
  ASSERT_TRUE(SaveShowFile(show, file));
  FILE* f = std::fopen(file.path, "rb");
  ASSERT_NE(f, nullptr);
  std::vector<uint8_t> bytes(10000);
  size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  // In a saved file the size field at offset 4 equals the file's length.
  EXPECT_EQ(n, LoadLE32(bytes.data() + 4));
  Show loaded;
  loaded.duration = 300;
  ASSERT_EQ(LoadShowFile(loaded, file, false), 1);
  EXPECT_EQ(loaded.track.keyCount, 3);
  EXPECT_STREQ(loaded.showFile.path, file.path);
  // A file that is no show is refused and the current show kept.
  FileSpec junk;
  junk.SetPath(vdtest::WriteScratchFile("junk.vdx", "not a show at all").c_str());
  EXPECT_EQ(LoadShowFile(loaded, junk, false), 0);
  EXPECT_EQ(loaded.track.keyCount, 3);
  FileSpec missing;
  missing.SetPath("/nonexistent/dir/x.vdx");
  EXPECT_EQ(LoadShowFile(loaded, missing, false), 0);
}

TEST_F(ShowRecordTest, AShowFileThatCannotBeWrittenLeavesTheShowUnsaved) {
  // A folder that is not there cannot be opened; a full disk fails only when the file is
  // closed. Either way the show stays modified, keeps its file and its one key.
  show.track.keyCount = 1;
  FileSpec saved;
  saved.SetPath("/earlier/show.vdx");
  for (const char* path : {"/nonexistent/dir/x.vdx", "/dev/full"}) {
    show.modified = true;
    show.showFile = saved;
    FileSpec target;
    target.SetPath(path);
    EXPECT_FALSE(SaveShowFile(show, target)) << path;
    EXPECT_TRUE(show.modified) << path;
    EXPECT_STREQ(show.showFile.path, "/earlier/show.vdx") << path;
    // The unopened file is refused before the record is made (which gives one key a second).
    if (path[1] == 'n') EXPECT_EQ(show.track.keyCount, 1);
  }
}

}  // namespace
}  // namespace vd
