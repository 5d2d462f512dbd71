/*
 * Checks the way from command-line words to a finished show: ParseNewShowArguments turns the words
 * into a request or a one-line error, and BuildNewShow loads the picture and fills a Show from
 * that request. The argument tests look only at the request and the error. The build tests run
 * both steps through the fixture's Build on a small grey picture written to the scratch directory,
 * so an error from either step arrives in the same string. One test also saves the built show and
 * loads it again to compare the keys.
 */
#include "Vellumdrifter/Doc/NewShow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"

namespace {

using Words = std::vector<std::string>;

// An uncompressed 24-bit Targa of one grey, width × height.
std::string GreyTarga(int width, int height) {
  // The header is 18 bytes, zero except for the fields set here. Sizes are stored low byte first,
  // so a width of 64 becomes 64, 0, and a 64 × 48 picture is 18 + 9216 bytes long.
  std::string s(18, '\0');
  s[2] = 2;
  s[12] = char(width & 255);
  s[13] = char(width >> 8);
  s[14] = char(height & 255);
  s[15] = char(height >> 8);
  s[16] = 24;
  return s + std::string(size_t(width) * height * 3, char(128));
}

// Puts the extra words behind a valid picture and output, so that a refusal can only come from the
// extra words.
Words With(Words extra) {
  Words w = {"/pictures/photo.tga", "-o", "out.vdx"};
  w.insert(w.end(), extra.begin(), extra.end());
  return w;
}

// Frames run from 0 to the duration less one: without --duration the last is 1799, with 300 it is
// 299. Keys too close together are refused too, and the message names the earlier frame first
// whatever order they came in. A lone key at 2 clashes with the first key, which is added at frame
// 0 when none is given there.
TEST(NewShowArguments, RefusesBadWordsWithOneLine) {
  struct Case {
    Words words;
    std::string message;  // part of the error
  };
  const Case cases[] = {
      {{"-o", "out.vdx"}, "no picture"},
      {{"a.tga"}, "no show file"},
      {{"a.tga", "b.tga", "-o", "x.vdx"}, "more than one picture"},
      {With({"--frobnicate"}), "unknown option '--frobnicate'"},
      {With({"--duration"}), "needs a value"},
      {With({"--duration", "12x"}), "duration '12x'"},
      {With({"--duration", "0"}), "duration '0'"},
      {With({"--duration", "99999999999999999999"}), "duration"},
      {With({"--ease-type", "wobbly"}), "ease type 'wobbly'"},
      {With({"--aspect", "16:9"}), "not stored in a show"},
      {With({"--key", "x=10"}), "has no time"},
      {With({"--key", "t=abc"}), "key time 'abc'"},
      {With({"--key", "t=1.5"}), "key time '1.5'"},
      {With({"--key", "t=-1"}), "outside 0..1799"},
      {With({"--duration", "300", "--key", "t=300"}), "outside 0..299"},
      {With({"--key", "t=10,x=3e"}), "key x '3e'"},
      {With({"--key", "t=10,x=nan"}), "key x 'nan'"},
      {With({"--key", "t=10,y=1e39"}), "key y"},
      {With({"--key", "t=10,y= 5"}), "key y"},
      {With({"--key", "t=10,w=0"}), "width 0"},
      {With({"--key", "t=10,tiltx=91"}), "outside -90..90"},
      {With({"--key", "t=10,zoom=2"}), "unknown key item 'zoom'"},
      {With({"--key", "t=10,x"}), "NAME=VALUE"},
      {With({"--key", "t=10,t=20"}), "t twice"},
      {With({"--key", "t=10,ease=in:21"}), "even"},
      {With({"--key", "t=10,ease=sideways"}), "ease 'sideways'"},
      {With({"--key", "t=40", "--key", "t=37"}), "frames 37 and 40"},
      {With({"--key", "t=2"}), "frames 0 and 2"},
      {With({"--key", "t=0", "--key", "t=0"}), "frames 0 and 0"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& w : c.words) joined += w + " ";
    SCOPED_TRACE(joined);
    vd::NewShowRequest request;
    std::string error;
    EXPECT_FALSE(vd::ParseNewShowArguments(c.words, request, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The error must stay on one line even where it quotes the user's words.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

// The keys lie 10 frames apart, so neither the spacing rule nor the default duration can refuse
// them before the count does.
TEST(NewShowArguments, LimitsTheShowToSixtyThreeKeys) {
  Words words = With({});
  for (int i = 1; i <= 62; ++i) words.insert(words.end(), {"--key", "t=" + std::to_string(i * 10)});
  vd::NewShowRequest request;
  std::string error;
  EXPECT_TRUE(vd::ParseNewShowArguments(words, request, error)) << error;  // 62 + the first key
  // Now 63 keys are given, and the added key at frame 0 would make 64.
  words.insert(words.end(), {"--key", "t=700"});
  EXPECT_FALSE(vd::ParseNewShowArguments(words, request, error));
  EXPECT_NE(error.find("at most 63"), std::string::npos);
  words.insert(words.end(), {"--key", "t=0"});  // 64 given: one too many even with frame 0
  EXPECT_FALSE(vd::ParseNewShowArguments(words, request, error));
}

// Both ways of giving a value, --name=value and --name value, are mixed here, with the picture
// between options and the later key first.
TEST(NewShowArguments, ReadsOptionsAndKeysInTimeOrder) {
  vd::NewShowRequest request;
  std::string error;
  ASSERT_TRUE(vd::ParseNewShowArguments(
      {"--duration=300", "--key", "t=100,x=50.5,ease=out:20:nocurves", "pic.tga", "--ease-type", "in",
       "--no-curves", "--output=show.vdx", "--key", "t=0,w=640,roll=-12.5,tilty=90"},
      request, error))
      << error;
  EXPECT_EQ(request.output, "show.vdx");
  EXPECT_TRUE(request.picture.size() > 8 && request.picture[0] == '/');  // made absolute
  EXPECT_EQ(request.picture.substr(request.picture.size() - 8), "/pic.tga");
  EXPECT_EQ(request.duration, 300);
  // Kind 1 for "in", with 16 added by --no-curves.
  EXPECT_EQ(request.easeType, 1 | 16);
  ASSERT_EQ(request.keys.size(), 2u);
  EXPECT_EQ(request.keys[0].time, 0);
  EXPECT_EQ(*request.keys[0].width, 640.0f);
  EXPECT_EQ(*request.keys[0].roll, -12.5f);
  EXPECT_EQ(*request.keys[0].tiltY, 90.0f);
  // A value left out of a key stays empty in the request; it is BuildNewShow that fills it in.
  EXPECT_FALSE(request.keys[0].centerX.has_value());
  EXPECT_EQ(request.keys[1].time, 100);
  EXPECT_EQ(*request.keys[1].centerX, 50.5f);
  // An ease code is (kind + 1) × 1000 + speed, plus 1 for no curves: out is kind 2, so 3000 + 20 +
  // 1 = 3021. The odd unit is taken by the curve flag, which is why a speed has to be even.
  EXPECT_EQ(*request.keys[1].ease, 3021.0f);
}

class NewShowBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    show = std::make_unique<vd::Show>();
    // A global that outlives the test, so it is set anew for each one.
    vd::timeScale = 3000;
    picture = vdtest::WriteScratchFile("newshow-64x48.tga", GreyTarga(64, 48));
  }
  bool Build(Words words, std::string& error) {
    vd::NewShowRequest request;
    // The fixed words go in front, so a test passes only its options and keys. The output is just
    // named here; the test that needs the file saves it itself.
    words.insert(words.begin(), {picture, "-o", vdtest::ScratchDir() + "/newshow.vdx"});
    if (!vd::ParseNewShowArguments(words, request, error)) return false;
    return vd::BuildNewShow(*show, request, error);
  }
  std::unique_ptr<vd::Show> show;
  std::string picture;
};

// The key at 150 is given first but must be filled in after the one at 50, because it takes its y
// of 30 and roll of 5 from there. Past the last key the camera holds that key's values, which is
// how they carry over.
TEST_F(NewShowBuild, SetsKeysSortedWithLeftOutValuesFromThePath) {
  std::string error;
  ASSERT_TRUE(Build({"--duration", "200", "--ease-type", "none", "--no-curves", "--key", "t=150,x=10,ease=in",
                     "--key", "t=50,x=40,y=30,roll=5"},
                    error))
      << error;
  const vd::PictureTrack& track = show->track;
  ASSERT_EQ(track.keyCount, 3);
  // The first key frames the picture.
  EXPECT_EQ(track.keys[0].time, 0);
  EXPECT_EQ(track.keys[0].width, 64.0f);
  EXPECT_EQ(track.keys[0].centerX, 32.0f);
  EXPECT_EQ(track.keys[1].time, 50);
  EXPECT_EQ(track.keys[1].centerX, 40.0f);
  EXPECT_EQ(track.keys[1].centerY, 30.0f);
  EXPECT_EQ(track.keys[1].width, 64.0f);  // kept from the camera at frame 50
  EXPECT_EQ(track.keys[1].roll, 5.0f);
  // The ease is not carried along the path: a key without one gets 0. The key at 150 asked for
  // "in", kind 1 with no speed, which gives 2000.
  EXPECT_EQ(track.keys[1].ease, 0.0f);
  EXPECT_EQ(track.keys[2].time, 150);
  EXPECT_EQ(track.keys[2].centerX, 10.0f);
  EXPECT_EQ(track.keys[2].centerY, 30.0f);  // the previous key's value
  EXPECT_EQ(track.keys[2].roll, 5.0f);
  EXPECT_EQ(track.keys[2].ease, 2000.0f);
  EXPECT_EQ(show->duration, 200);
  EXPECT_EQ(show->easeType, 3 | 16);
  EXPECT_EQ(vd::currentTime, 0);
}

// No framing key is added beside a given key at frame 0, so the show has one key and not two.
TEST_F(NewShowBuild, AKeyAtFrameZeroReplacesThePictureFraming) {
  std::string error;
  ASSERT_TRUE(Build({"--key", "t=0,x=5,y=6,w=20"}, error)) << error;
  ASSERT_EQ(show->track.keyCount, 1);
  EXPECT_EQ(show->track.keys[0].centerX, 5.0f);
  EXPECT_EQ(show->track.keys[0].width, 20.0f);
}

TEST_F(NewShowBuild, WrittenShowReadsBackWithTheSameKeys) {
  std::string error;
  ASSERT_TRUE(Build({"--duration", "100", "--key", "t=40,x=11,w=30", "--key", "t=90,y=7"}, error)) << error;
  vd::FileSpec out;
  out.SetPath((vdtest::ScratchDir() + "/newshow.vdx").c_str());
  ASSERT_TRUE(vd::SaveShowFile(*show, out));

  // The second show starts out apart from the built one, so the keys and picture path below can
  // only come from the file. It is given the same duration of 100 before loading.
  vd::Show back;
  back.duration = 100;
  ASSERT_EQ(vd::LoadShowFile(back, out, false), 1);
  ASSERT_EQ(back.track.keyCount, 3);
  EXPECT_EQ(back.track.keys[1].time, 40);
  EXPECT_EQ(back.track.keys[1].centerX, 11.0f);
  EXPECT_EQ(back.track.keys[2].time, 90);
  EXPECT_EQ(back.track.keys[2].centerY, 7.0f);
  // The key at 90 named no width; the 30 it took from the key at 40 was stored as its own value.
  EXPECT_EQ(back.track.keys[2].width, 30.0f);
  EXPECT_STREQ(back.track.file.path, picture.c_str());
}

// Parsing accepts the path without looking for the file, so the picture's absence shows only when
// the show is built.
TEST_F(NewShowBuild, AMissingPictureIsAnError) {
  vd::NewShowRequest request;
  std::string error;
  ASSERT_TRUE(vd::ParseNewShowArguments({vdtest::ScratchDir() + "/no-such.tga", "-o", "x.vdx"}, request, error));
  EXPECT_FALSE(vd::BuildNewShow(*show, request, error));
  EXPECT_NE(error.find("cannot load picture"), std::string::npos);
}

}  // namespace
