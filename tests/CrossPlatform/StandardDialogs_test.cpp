/*
 * Checks message texts, file filters, file choices and prompts against headless dialogs that wait
 * for no user. A test queues an answer in FileAnswers or PromptAnswers, calls the dialog function
 * and then reads from FileDialogLog or PromptLog what the dialog was asked. With nothing queued, a
 * file dialog counts as cancelled and a prompt as accepted with its proposed text.
 */
#include "Common/CrossPlatform/StandardDialogs.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"

#include "Common/CrossPlatform/Dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vd {
namespace {

class StandardDialogsTest : public ::testing::Test {
 protected:
  // The queues and logs outlive a test; an answer left over would be handed to the next test's
  // dialog.
  void SetUp() override { headless::ResetStandardDialogs(); }
  void TearDown() override { headless::ResetStandardDialogs(); }
};

TEST_F(StandardDialogsTest, MessagesCarryTheirCodeUnlessTheyHaveNone) {
  EXPECT_EQ(MessageText("Can't read image file", kNoCode), "Can't read image file");
  EXPECT_EQ(MessageText("Can't read image file", 3), "Can't read image file  [ 3 ]");
  EXPECT_EQ(MessageText("Failed", -2), "Failed  [ -2 ]");
  // A null text counts as empty, and 0 is a code like any other: it is shown.
  EXPECT_EQ(MessageText(nullptr, 0), "  [ 0 ]");
  // The text is cut to 255 characters before the code is added.
  std::string longText(300, 'x');
  EXPECT_EQ(MessageText(longText.c_str(), 7), std::string(255, 'x') + "  [ 7 ]");
}

TEST_F(StandardDialogsTest, FilterBecomesZeroSeparatedPairs) {
  const char* show = "Vellumdrifter Files (*.vdx)|*.vdx|All Files (*.*)|*.*|";
  std::string list = PlatformFilter(show);
  // Each of the four bars becomes a zero byte and two more end the list. The length 56 is spelled
  // out because the text has zeros inside.
  EXPECT_EQ(list, std::string("Vellumdrifter Files (*.vdx)\0*.vdx\0All Files (*.*)\0*.*\0\0\0", 56));
  FileSpec file;
  headless::FileAnswers().push_back({true, "C:\\shows\\a.vdx"});
  ASSERT_TRUE(ChooseSaveFile(nullptr, file, show, ".vdx", nullptr));
  const auto& rec = headless::FileDialogLog().back();
  ASSERT_EQ(rec.filterParts.size(), 4u);  // two choices
  EXPECT_EQ(rec.filterParts[2], "All Files (*.*)");
  EXPECT_EQ(rec.defaultExtension, ".vdx");
  EXPECT_TRUE(rec.confirmReplace);
  EXPECT_STREQ(file.path, "C:\\shows\\a.vdx");
}

TEST_F(StandardDialogsTest, ProposalsDropATrailingSeparatorAndShortOpenPaths) {
  FileSpec file;
  file.SetPath("C:\\pics\\");
  EXPECT_EQ(ProposedFileName(file, true), "C:\\pics");
  file.SetPath("a.b");
  // With true, a path of three characters gives no proposal while the four of "abcd" do; with
  // false the short one is kept.
  EXPECT_EQ(ProposedFileName(file, true), "");
  EXPECT_EQ(ProposedFileName(file, false), "a.b");
  file.SetPath("abcd");
  EXPECT_EQ(ProposedFileName(file, true), "abcd");
}

TEST_F(StandardDialogsTest, CancelChangesOnlyVolumeAndFolder) {
  FileSpec file;
  file.volume = 3;
  file.folderId = 77;
  file.SetPath("C:\\old\\pic.bmp");
  FileSpec folder;
  folder.SetPath("D:\\start\\");
  // No answer is queued, so this is a cancel: the volume and folder id are cleared all the same,
  // but the path stays.
  EXPECT_FALSE(ChooseOpenFile(nullptr, file, "All Files (*.*)|*.*|", ".bmp", &folder));
  EXPECT_EQ(file.volume, 0);
  EXPECT_EQ(file.folderId, 0);
  EXPECT_STREQ(file.path, "C:\\old\\pic.bmp");
  const auto& rec = headless::FileDialogLog().back();
  EXPECT_TRUE(rec.mustExist);
  EXPECT_EQ(rec.defaultExtension, "");  // the open dialog does not pass it
  EXPECT_EQ(rec.initialFolder, "D:\\start\\");
  EXPECT_EQ(rec.proposed, "C:\\old\\pic.bmp");
}

TEST_F(StandardDialogsTest, PromptKeepsProposalOrTakesTheTypedTextCutTo79) {
  char text[kPromptTextSize] = "00:00:01:00";
  EXPECT_EQ(PromptText(text, "Go To", nullptr, "Timecode"), 1);
  EXPECT_STREQ(text, "00:00:01:00");
  ASSERT_EQ(headless::PromptLog().size(), 1u);
  EXPECT_EQ(headless::PromptLog()[0].line1, "");
  EXPECT_EQ(headless::PromptLog()[0].line2, "Timecode");
  char guard[8] = "GUARD";
  char buffer[kPromptTextSize + 8];
  // The guard sits directly behind the prompt's own space, so a write of even one character too
  // many changes it.
  std::memcpy(buffer + kPromptTextSize, guard, sizeof guard);
  // The rest of the buffer is uninitialised; this makes the proposal an empty string.
  buffer[0] = 0;
  headless::PromptAnswers().push_back(std::string(120, 'x'));
  EXPECT_EQ(PromptText(buffer, "", "", ""), 1);
  EXPECT_EQ(std::strlen(buffer), 79u);
  EXPECT_STREQ(buffer + kPromptTextSize, "GUARD");
}

}  // namespace
}  // namespace vd
