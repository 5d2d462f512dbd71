/*
 * Tests the help in two independent halves: the command that opens the page, run on a bare editor
 * against the headless logs of opened documents and messages, and the page's own text, read from
 * the source tree and searched for the names the user sees in the editor.
 */
#include "Vellumdrifter/Main/HelpCommands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Common/CrossPlatform/Platform.h"
#include "Common/CrossPlatform/native/HeadlessDialogs.h"
#include "Common/CrossPlatform/native/HeadlessDocuments.h"
#include "Vellumdrifter/Doc/Show.h"
#include "TestSupport.h"
#include "Vellumdrifter/Main/EditorWindow.h"

namespace {

TEST(HelpCommands, ContentsAsksForThePageBesideTheProgramAndSaysWhenItIsMissing) {
  // Both logs outlive a single test, so they are emptied first for the counts of one below to
  // hold, and again at the end for whatever runs next.
  vd::headless::OpenedDocuments().clear();
  vd::headless::ResetDialogs();
  // The window writes the settings file when it goes: keep it out of the user's own folder
  // until after the window is gone.
  struct ScratchSettings {
    ScratchSettings() { vd::SetSystemDirectoryOverride(vdtest::ScratchDir()); }
    ~ScratchSettings() { vd::SetSystemDirectoryOverride(""); }
  } scratch;
  vd::Show show;
  // Locals go in reverse order: the editor first, then the show it was given, then scratch, whose
  // destructor ends the folder override. Declaring scratch after the editor would end it too
  // early.
  vd::EditorWindow editor(show);
  vd::HelpContents(editor);
  ASSERT_EQ(vd::headless::OpenedDocuments().size(), 1u);
  EXPECT_EQ(vd::headless::OpenedDocuments()[0], vd::ModuleFolder() + "Vellumdrifter.html");
  // The test program has no page beside it: the user hears about it.
  ASSERT_EQ(vd::headless::MessageLog().size(), 1u);
  EXPECT_EQ(vd::headless::MessageLog()[0], "The help page could not be opened: " + vd::HelpPagePath());
  vd::headless::ResetDialogs();
  vd::headless::OpenedDocuments().clear();
}

TEST(HelpCommands, ThePageTellsEveryMenuItemAndOption) {
  // A page that can't be opened leaves the text empty, so every item below is reported as missing.
  std::ifstream in(std::string(VD_SOURCE_DIR) + "/docs/help/Vellumdrifter.html");
  std::stringstream page;
  page << in.rdbuf();
  // The search is an exact, case-sensitive match on the HTML source, hence the &amp; in one name;
  // a tag or line break inside a name makes it fail.
  for (const char* item :
       {"Load Picture", "New Show", "Load Show", "Save Show", "Apply Moves and Close", "Quit - DON'T Apply changes",
        "Undo", "Redo", "Cut", "Copy", "Paste", "Delete All Keys", "Uniform Speed", "Prep Picture", "Auto-Add Keys",
        "Show Camera Path", "Auto-Rescale Show", "Slow-in &amp; Slow Out", "No Slows", "No Curves",
        "4:3 Aspect Ratio", "16:9 Aspect Ratio", "LetterBox 16:9", "Draft quality", "Add Motion Blur",
        "Multiple Processors", "Advanced Options", "Center Pic on Stage", "Show TV Safe Area", "Stage Zoom In",
        "Stage Zoom Out", "Enlarge Timeline", "Contract Timeline", "Contents", "About", "Video Safe Color",
        "Pre-Blur", "Border Size %", "Border/Tint Color", "Contrast", "Brightness", "Image Tint",
        "Ignore Alpha Channel", "Flop Field Order", "Flop Top Field", "Multi-Proc Offset", "Special Aspect Ratio",
        "Alternative Image Folder", "Show Pic Errors", "Viewer on 2nd Screen", "Make Still Image", "Ctrl+S"}) {
    EXPECT_NE(page.str().find(item), std::string::npos) << item;
  }
}

}  // namespace
