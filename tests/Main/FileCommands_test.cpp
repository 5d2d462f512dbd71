#include "Vellumdrifter/Main/FileCommands.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "CDib/PictureFiles.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Main/EditorFixture.h"
#include "Vellumdrifter/Doc/Motion.h"
#include "Vellumdrifter/Doc/Show.h"
#include "Vellumdrifter/Doc/ShowRecord.h"
#include "Vellumdrifter/Main/CommandTable.h"

namespace vdtest {
namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileCommandsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    vd::headless::ResetStandardDialogs();
    vd::headless::ResetDialogs();
    Open();
  }
  void TearDown() override {
    for (const std::string& f : made) std::remove(f.c_str());
    vd::headless::ResetStandardDialogs();
    vd::headless::ResetDialogs();
    EditorTest::TearDown();
  }
  std::string Scratch(const std::string& name) {
    made.push_back(ScratchDir() + "/" + name);
    return made.back();
  }
  std::string Picture(const std::string& name, int w, int h) {
    Scratch(name);
    return WritePicture(name, UniformTarga(w, h, "\x10\x20\x30")).path;
  }
  static void Answer(const std::string& path) { vd::headless::FileAnswers().push_back({true, path}); }
  static void Cancel() { vd::headless::FileAnswers().push_back({false, ""}); }
  bool Asked(const std::string& text) const {
    for (const std::string& m : vd::headless::MessageLog())
      if (m == text) return true;
    return false;
  }
  std::string Title() const {
    vd::headless::WindowInfo info;
    vd::headless::GetWindowInfo(Window(), info);
    return info.title;
  }
  // Two keys, the second at 30 with its own camera.
  void TwoKeys() {
    show->track.keyCount = 2;
    show->track.keys[1] = show->track.keys[0];
    show->track.keys[1].time = 30;
    show->track.keys[1].centerX = 10.0f;
    show->track.keys[1].width = 8.0f;
  }

  std::vector<std::string> made;
};

TEST_F(FileCommandsTest, PictureFilterOffersJpegOnlyWithTheLibrary) {
  EXPECT_EQ(vd::PictureFilter(false),
            "All Graphics Files|*.bmp;*.tga;*.tif;*.psd|BMP Files (*.bmp)|*.bmp|Targa Files (*.tga)|*.tga|"
            "TIFF Files (*.tif)|*.tif|Photoshop Files (*.psd)|*.psd|All Files (*.*)|*.*|");
  EXPECT_EQ(vd::PictureFilter(true),
            "All Graphics Files|*.bmp;*.tga;*.tif;*.psd;*.jpg|BMP Files (*.bmp)|*.bmp|Targa Files (*.tga)|*.tga|"
            "TIFF Files (*.tif)|*.tif|Photoshop Files (*.psd)|*.psd|Jpeg Files (*.jpg)|*.jpg|All Files (*.*)|*.*|");
  // PNG pictures where the loader reads them; the whole filter still fits its 256-character buffer.
  std::string both = vd::PictureFilter(true, true);
  EXPECT_EQ(both,
            "All Graphics Files|*.bmp;*.tga;*.tif;*.psd;*.jpg;*.png|BMP Files (*.bmp)|*.bmp|Targa Files (*.tga)|*.tga|"
            "TIFF Files (*.tif)|*.tif|Photoshop Files (*.psd)|*.psd|Jpeg Files (*.jpg)|*.jpg|PNG Files (*.png)|*.png|"
            "All Files (*.*)|*.*|");
  EXPECT_LT(both.size(), 256u);
  // The open dialog gets it with the remembered folder; a cancelled one still shows the time.
  UseSettings("InitialFolder=/pictures/\r\n");
  show->jpegAvailable = false;
  vd::currentTime = 12;
  editor->RunCommand(1010);
  ASSERT_EQ(vd::headless::FileDialogLog().size(), 1u);
  const auto& d = vd::headless::FileDialogLog()[0];
  EXPECT_FALSE(d.save);
  EXPECT_EQ(d.filterParts.size(), 14u);  // seven pairs: PNG is read, JPEG is not
  EXPECT_EQ(d.initialFolder, "/pictures/");
  EXPECT_EQ(vd::currentTime, 12);
}

TEST_F(FileCommandsTest, LoadPictureAsksToMatchTheMovesOnlyWhenTheSizeChanged) {
  struct Case {
    int w0, h0, w, h;
    bool asked;
  } cases[] = {
      {40, 30, 40, 30, false}, {40, 30, 60, 30, true}, {40, 30, 40, 50, true},
      {16, 30, 16, 50, false},  // a new height alone asks only after a picture over 16 wide
      {17, 30, 17, 50, true},
  };
  for (const Case& c : cases) {
    std::string label = std::to_string(c.w0) + "x" + std::to_string(c.h0) + " to " + std::to_string(c.w) + "x" +
                        std::to_string(c.h);
    show->Reset();
    vd::headless::ResetDialogs();
    Answer(Picture("first.tga", c.w0, c.h0));
    editor->RunCommand(1010);
    ASSERT_EQ(show->preparedPicture.Width(), c.w0) << label;
    TwoKeys();
    vd::currentTime = 20;
    vd::headless::AnswerScript() = {1};
    Answer(Picture("second.tga", c.w, c.h));
    editor->RunCommand(1010);
    EXPECT_EQ(Asked("Match moves to new Picture size?"), c.asked) << label;
    EXPECT_EQ(show->track.keys[1].centerX, c.asked ? 10.0f * float(c.w) / float(c.w0) : 10.0f) << label;
    EXPECT_EQ(vd::currentTime, 20) << label;
  }
  // The folder of the picture is where the next dialog opens.
  EXPECT_EQ(vd::Settings().GetText("InitialFolder", ""), ScratchDir() + "/");
  editor->RunCommand(1010);
  EXPECT_EQ(vd::headless::FileDialogLog().back().initialFolder, ScratchDir() + "/");
}

TEST_F(FileCommandsTest, QuickSaveAsksOnlyUntilTheShowHasAFileThenWritesInPlace) {
  Answer(Picture("harbour.tga", 40, 30));
  editor->RunCommand(1010);
  vd::headless::FileDialogLog().clear();
  std::string path = Scratch("harbour.move.vdx");
  show->modified = true;
  Answer(path);
  editor->RunCommand(vd::action::kQuickSave);
  ASSERT_EQ(vd::headless::FileDialogLog().size(), 1u);
  EXPECT_TRUE(vd::headless::FileDialogLog()[0].save);
  EXPECT_EQ(vd::headless::FileDialogLog()[0].defaultExtension, ".vdx");
  EXPECT_STREQ(show->showFile.path, path.c_str());
  EXPECT_EQ(Title(), "Vellumdrifter - harbour");
  EXPECT_FALSE(show->modified);
  std::string first = FileBytes(path);
  ASSERT_FALSE(first.empty());

  TwoKeys();
  show->modified = true;
  vd::currentTime = 45;
  editor->RunCommand(vd::action::kQuickSave);
  EXPECT_EQ(vd::headless::FileDialogLog().size(), 1u);  // no dialog this time
  EXPECT_NE(FileBytes(path), first);
  EXPECT_FALSE(show->modified);
  EXPECT_EQ(vd::currentTime, 45);
  // The saved file holds the show: it reads back with both keys.
  vd::Show loaded;
  ASSERT_EQ(vd::LoadShowFile(loaded, show->showFile, false), 1);
  EXPECT_EQ(loaded.track.keyCount, 2);

  // Saved, so New Show asks nothing (a question would be answered No here) and starts again.
  editor->RunCommand(2005);
  EXPECT_TRUE(vd::headless::MessageLog().empty());
  EXPECT_FALSE(show->showFile.HasPath());
  EXPECT_EQ(Title(), "Vellumdrifter");
}

TEST_F(FileCommandsTest, ASaveThatFailsTellsTheUserAndNeverTakesTheFile) {
  std::string path = Scratch("kept.vdx");
  Answer(path);
  editor->RunCommand(2003);
  ASSERT_STREQ(show->showFile.path, path.c_str());

  // Save Show to a folder that is not there.
  show->modified = true;
  Answer("/nonexistent/folder/lost.vdx");
  editor->RunCommand(2003);
  EXPECT_TRUE(Asked("The show could not be saved to /nonexistent/folder/lost.vdx"));
  EXPECT_STREQ(show->showFile.path, path.c_str());
  EXPECT_EQ(Title(), "Vellumdrifter - kept");
  EXPECT_TRUE(show->modified);

  // The quick save onto a full disk.
  show->showFile.SetPath("/dev/full");
  vd::headless::ResetDialogs();
  editor->RunCommand(vd::action::kQuickSave);
  EXPECT_TRUE(Asked("The show could not be saved to /dev/full"));
  EXPECT_TRUE(show->modified);
}

TEST_F(FileCommandsTest, LoadShowOnAModifiedShow) {
  Answer(Picture("three.tga", 40, 30));
  editor->RunCommand(1010);
  vd::headless::FileDialogLog().clear();
  std::string path = Scratch("three.vdx");
  TwoKeys();
  Answer(path);
  editor->RunCommand(2003);
  show->Reset();
  show->modified = true;

  // Cancel: nothing opens.
  vd::headless::AnswerScript() = {-1};
  editor->RunCommand(2004);
  EXPECT_TRUE(vd::headless::FileDialogLog().size() == 1u);

  // Yes, then the save dialog cancelled: the open dialog still comes and the show loads.
  vd::headless::AnswerScript() = {1};
  Cancel();
  Answer(path);
  editor->RunCommand(2004);
  ASSERT_EQ(vd::headless::FileDialogLog().size(), 3u);
  EXPECT_TRUE(vd::headless::FileDialogLog()[1].save);
  EXPECT_FALSE(vd::headless::FileDialogLog()[2].save);
  EXPECT_EQ(vd::headless::FileDialogLog()[2].filterParts.size(), 4u);
  EXPECT_EQ(show->track.keyCount, 2);
  EXPECT_STREQ(show->showFile.path, path.c_str());
  EXPECT_EQ(Title(), "Vellumdrifter - three");
  EXPECT_FALSE(show->modified);

  // Yes, and the save fails (a folder that is not there): the user is told, no open dialog
  // comes and the unsaved show stays, so that it can still be saved elsewhere.
  show->track.keys[1].centerX = 77.0f;
  show->modified = true;
  vd::headless::AnswerScript() = {1};
  Answer("/nonexistent/folder/edited.vdx");
  Answer(path);  // left over: the open dialog must not take it
  editor->RunCommand(2004);
  EXPECT_TRUE(Asked("The show could not be saved to /nonexistent/folder/edited.vdx"));
  EXPECT_EQ(vd::headless::FileDialogLog().size(), 4u);
  EXPECT_EQ(show->track.keys[1].centerX, 77.0f);
  EXPECT_TRUE(show->modified);
  EXPECT_STREQ(show->showFile.path, path.c_str());
  vd::headless::FileAnswers().clear();
  show->modified = false;

  // A file that holds no show leaves the show and its title as they were.
  std::string junk = Scratch("junk.vdx");
  WriteScratchFile("junk.vdx", "not a show");
  Answer(junk);
  editor->RunCommand(2004);
  EXPECT_EQ(show->track.keyCount, 2);
  EXPECT_STREQ(show->showFile.path, path.c_str());
  // ... and says so, where the file dialog's choice would otherwise seem to do nothing.
  EXPECT_TRUE(Asked("The show could not be loaded from " + junk));

  // A file cut inside its second key gives the first key, and the user hears of the loss.
  std::string cut = Scratch("cut.vdx");
  WriteScratchFile("cut.vdx", FileBytes(path).substr(0, 8 + 266 + 56 + 20));
  Answer(cut);
  editor->RunCommand(2004);
  EXPECT_EQ(show->track.keyCount, 1);
  EXPECT_STREQ(show->showFile.path, cut.c_str());
  EXPECT_TRUE(Asked("The show file " + cut + " is damaged: only 1 of its 2 keys could be read"));
}

TEST_F(FileCommandsTest, MakeStillImageWritesA720By486Targa) {
  Answer(Picture("scene.tga", 64, 48));
  editor->RunCommand(1010);
  UseSettings("InitialFolder=/stills/\r\n");
  std::string still = Scratch("still.tga");
  Answer(still);
  editor->RunCommand(1037);
  const auto& d = vd::headless::FileDialogLog().back();
  EXPECT_TRUE(d.save);
  EXPECT_EQ(d.defaultExtension, ".tga");
  EXPECT_EQ(d.initialFolder, "/stills/");
  EXPECT_EQ(d.proposed, "");
  std::string bytes = FileBytes(still);
  ASSERT_GE(bytes.size(), 18u);
  EXPECT_EQ(uint8_t(bytes[12]) | uint8_t(bytes[13]) << 8, 720);
  EXPECT_EQ(uint8_t(bytes[14]) | uint8_t(bytes[15]) << 8, 486);
  EXPECT_EQ(vd::Settings().GetText("InitialFolder", ""), "/stills/");  // a still does not move it
}

}  // namespace
}  // namespace vdtest
