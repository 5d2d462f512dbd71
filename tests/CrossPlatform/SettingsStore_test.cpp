/*
 * Pins down the settings store through its text form: a test feeds bytes with SetTextFromBytes,
 * changes values with SetInt or SetText, then compares the whole Text() or a value read back. The
 * fixture hands each test a new store, so the tests need no order among themselves. The last test
 * goes through the disk instead, in a scratch folder set as the system directory override, which
 * it clears at its end.
 */
#include "Common/CrossPlatform/SettingsStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "Common/CrossPlatform/Platform.h"
#include "TestSupport.h"

namespace vd {
namespace {

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Zero bytes leave the store with one section line, the application's name in brackets, so the
  // name is set before the text.
  void SetUp() override {
    SetApplicationName("Vellumdrifter");
    store.SetTextFromBytes("", 0);
  }
  SettingsStore store;
};

TEST_F(SettingsStoreTest, EmptyStoreHoldsSectionAndGivesDefaults) {
  EXPECT_STREQ(store.Text(), "[Vellumdrifter]\r\n");
  EXPECT_EQ(store.GetInt("AspectMode", 7500), 7500);
  store.SetInt("AspectMode", 5625);
  EXPECT_STREQ(store.Text(), "[Vellumdrifter]\r\nAspectMode=5625\r\n");
  EXPECT_EQ(store.GetInt("AspectMode", 7500), 5625);
}

TEST_F(SettingsStoreTest, ReplacingKeepsOrderAndOtherValues) {
  store.SetInt("EaseType", 3);
  store.SetInt("AspectMode", 7500);
  store.SetInt("FieldSwap", 1);
  // The new value is longer than the old one, so the lines behind it have to move without being
  // damaged.
  store.SetInt("AspectMode", 123456);
  EXPECT_STREQ(store.Text(), "[Vellumdrifter]\r\nEaseType=3\r\nAspectMode=123456\r\nFieldSwap=1\r\n");
  // Line breaks inside a value are dropped; kept, they would end its line after "C:\pi".
  store.SetText("AltImageFolder", "C:\\pi\r\ncs\\");
  EXPECT_EQ(store.GetText("AltImageFolder", ""), "C:\\pics\\");
}

TEST_F(SettingsStoreTest, OddValuesAndLinesWithoutCarriageReturn) {
  std::string text = "[Vellumdrifter]\r\nStageScale=abc\r\nPreBlur= -12x\r\nLast=5";
  store.SetTextFromBytes(text.data(), text.size());
  // The default stands in for a missing key, not for a bad number: "abc" reads as 0, and " -12x"
  // skips the space and stops at the x.
  EXPECT_EQ(store.GetInt("StageScale", 50), 0);
  EXPECT_EQ(store.GetInt("PreBlur", 0), -12);
  EXPECT_EQ(store.GetInt("Last", 9), 9);  // no line end: default, and unchangeable
  store.SetInt("Last", 7);
  EXPECT_EQ(store.GetInt("Last", 9), 9);
  EXPECT_EQ(store.GetInt("Huge", 0), 0);
  // Too large for 32 bits, so the number is held at the maximum instead of wrapping.
  store.SetText("Huge", "99999999999999999999");
  EXPECT_EQ(store.GetInt("Huge", 0), INT32_MAX);
}

TEST_F(SettingsStoreTest, LinesEndingInLineFeedAloneAreRead) {
  std::string text = "[Vellumdrifter]\nAspectMode=5625\nAltImageFolder=/home/me/pics\n";
  store.SetTextFromBytes(text.data(), text.size());
  EXPECT_EQ(store.GetInt("AspectMode", 7500), 5625);
  EXPECT_EQ(store.GetText("AltImageFolder", ""), "/home/me/pics");
  store.SetInt("AspectMode", 7500);  // replaced in place, up to the line feed
  EXPECT_STREQ(store.Text(), "[Vellumdrifter]\nAspectMode=7500\nAltImageFolder=/home/me/pics\n");
}

// The name is searched for without its brackets, so a folder path containing it counts as the
// section and no section line is added.
TEST_F(SettingsStoreTest, SectionFoundAsPlainSubstring) {
  std::string text = "Folder=C:\\Vellumdrifter\\\r\n";
  store.SetTextFromBytes(text.data(), text.size());
  EXPECT_STREQ(store.Text(), text.c_str());
}

TEST_F(SettingsStoreTest, NeverGrowsPastCapacity) {
  // The 23 are 17 for the section line, 4 for "Pad=" and 2 for the last CR LF, which leaves 977 of
  // padding.
  std::string text = "[Vellumdrifter]\r\nPad=" + std::string(1000 - 23, 'x') + "\r\n";
  ASSERT_EQ(text.size(), 1000u);
  store.SetTextFromBytes(text.data(), text.size());
  store.SetText("Key30", std::string(24, 'y').c_str());  // 30 characters with "=" and CR LF
  EXPECT_EQ(std::string(store.Text()), text);
  store.SetText("K", "zz");  // fits: 1000 + 2 + 2 + 2 = 1006
  EXPECT_EQ(std::strlen(store.Text()), 1006u);
  // The length would be 1006 - 2 + 30 = 1034, over the limit of 1023, so the old line stays whole.
  store.SetText("K", std::string(30, 'w').c_str());  // a replacement beyond capacity is refused
  EXPECT_EQ(std::strlen(store.Text()), 1006u);
  // "N0=0" with CR LF takes 6 characters, so two such lines bring 1006 to 1018 and a third would
  // make 1024.
  for (int i = 0; i < 200; ++i) store.SetInt(("N" + std::to_string(i)).c_str(), i);
  EXPECT_LE(std::strlen(store.Text()), 1023u);
}

TEST_F(SettingsStoreTest, OversizedAndBinaryFilesAreCut) {
  std::string big(5000, 'a');
  big.replace(0, 15, "[Vellumdrifter]");
  store.SetTextFromBytes(big.data(), big.size());
  EXPECT_EQ(std::strlen(store.Text()), 1023u);
  // The length 28 is given because a string built from the literal alone would end at the zero
  // byte. The store's text does end there, so B is not found.
  std::string withNul("[Vellumdrifter]\r\nA=1\r\n\0B=2\r\n", 28);
  store.SetTextFromBytes(withNul.data(), withNul.size());
  EXPECT_EQ(store.GetInt("A", 0), 1);
  EXPECT_EQ(store.GetInt("B", 0), 0);
}

// A settings file that is a FIFO (or a folder) is neither read nor written: the tool neither
// waits for a writer at start nor for a reader at the end.
TEST_F(SettingsStoreTest, OnlyARegularFileIsReadOrWritten) {
  const std::string dir = vdtest::ScratchDir() + "/settings-not-a-file";
  // A file left from an earlier run would make mkfifo fail.
  std::remove((dir + "/Vellumdrifter.ini").c_str());
  mkdir(dir.c_str(), 0755);
  SetSystemDirectoryOverride(dir);
  ASSERT_EQ(mkfifo(store.FilePath().c_str(), 0644), 0);
  // Opening a FIFO for reading normally waits for a writer, so a mistake here would show as a
  // hang, not as a failed check.
  store.Load();
  EXPECT_EQ(store.GetInt("EaseType", 7), 7);
  store.SetInt("EaseType", 2);
  EXPECT_FALSE(store.Save());
  std::remove(store.FilePath().c_str());
  // The same store saves and loads an ordinary file there.
  EXPECT_TRUE(store.Save());
  // Emptied first, so that the 2 read below can only come from the file.
  store.SetTextFromBytes("", 0);
  store.Load();
  EXPECT_EQ(store.GetInt("EaseType", 7), 2);
  std::remove(store.FilePath().c_str());
  SetSystemDirectoryOverride("");
}

}  // namespace
}  // namespace vd
