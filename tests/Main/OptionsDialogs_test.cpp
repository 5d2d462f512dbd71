/*
 * Checks the three option forms as plain text slots, with no dialog shown. A Fill function writes
 * the show's values into the slots, the test edits them as a user would, and a Take function reads
 * them back into the show and, for the advanced and shape forms, into the settings. A ticked box
 * is "1" and a clear one is the empty string. The folder chooser, the settings and the processor
 * offset are global, so values left in them outlive a test.
 */
#include "Vellumdrifter/Main/OptionsDialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Common/CrossPlatform/SettingsStore.h"
#include "Vellumdrifter/Doc/Show.h"

namespace {

using namespace vd;

struct RenderForm {
  FormSlot v[render_row::kCount];
  // snprintf cuts text that is too long for the slot and still ends it with a zero.
  void Set(int row, const char* text) { std::snprintf(v[row], kFormSlotSize, "%s", text); }
};

TEST(RenderOptions, FormValuesFromTheShow) {
  Show show;
  show.videoColors = true;
  show.preBlur = 2;
  // A border size of -1 stands for tint, so the form shows the border choice clear and the tint
  // choice ticked.
  show.borderSize = -1;
  show.matteColor = 0x204060;
  // Contrast sits in the low byte and brightness in the next one, so 60 + 40 * 256 = 10300 comes
  // apart as "60" and "40".
  show.contrastBrightness = 60 + 40 * 256;
  show.ignoreAlpha = false;
  RenderForm f;
  FillRenderOptions(show, f.v);
  const char* expected[render_row::kCount] = {"1", "1", "-1", "2113632", "60", "40", "", "1", ""};
  for (int row = 0; row < render_row::kCount; ++row) EXPECT_STREQ(f.v[row], expected[row]) << row;
}

TEST(RenderOptions, TakingTheFormBackIntoTheShow) {
  struct Case {
    const char* name;
    int result;
    const char* border;
    bool borderMode;
    int32_t borderSize;
    const char* borderText;  // as the form shows it afterwards
  } cases[] = {
      {"border kept", form_result::kOk, "12", true, 12, "12"},
      {"tint to border turns -1 into 0", form_result::kOk, "-1", true, 0, "0"},
      {"any minus sign clears it", form_result::kApply, "3-", true, 0, "0"},
      {"tint marks the size -1", form_result::kApply, "25", false, -1, "-1"},
  };
  for (const Case& c : cases) {
    Show show;
    // Taken before anything is applied, because Cancel can only restore what this copy holds.
    const PreparationValues before = SavePreparation(show);
    RenderForm f;
    FillRenderOptions(show, f.v);
    f.Set(render_row::kVideoColors, "");
    f.Set(render_row::kPreBlur, "1");
    f.Set(render_row::kBorderSize, c.border);
    f.Set(render_row::kMatteColor, "255");
    f.Set(render_row::kContrast, "60");
    f.Set(render_row::kBrightness, "40");
    // Border and tint exclude each other, so the two rows are written as opposites.
    f.Set(render_row::kBorderMode, c.borderMode ? "1" : "");
    f.Set(render_row::kTintMode, c.borderMode ? "" : "1");
    f.Set(render_row::kIgnoreAlpha, "");
    TakeRenderOptions(show, f.v, c.result, before);
    EXPECT_EQ(show.borderSize, c.borderSize) << c.name;
    // Taking the form also writes the corrected size back into its slot, so a form that stays open
    // after Apply shows what the show really holds: "3-" becomes "0" and 25 under tint becomes
    // "-1".
    EXPECT_STREQ(f.v[render_row::kBorderSize], c.borderText) << c.name;
    EXPECT_EQ(show.contrastBrightness, 10300) << c.name;
    EXPECT_FALSE(show.videoColors) << c.name;
    EXPECT_EQ(show.preBlur, 1) << c.name;
    EXPECT_EQ(show.matteColor, 255) << c.name;
    EXPECT_FALSE(show.ignoreAlpha) << c.name;

    // Cancel puts back what the show had before the form opened, whatever was applied.
    TakeRenderOptions(show, f.v, form_result::kCancel, before);
    EXPECT_EQ(SavePreparation(show).borderSize, before.borderSize) << c.name;
    EXPECT_EQ(show.contrastBrightness, before.contrastBrightness) << c.name;
    EXPECT_EQ(show.videoColors, before.videoColors) << c.name;
    EXPECT_EQ(show.preBlur, before.preBlur) << c.name;
    EXPECT_EQ(show.matteColor, before.matteColor) << c.name;
    EXPECT_EQ(show.ignoreAlpha, before.ignoreAlpha) << c.name;
  }
}

TEST(AdvancedOptions, FolderFromTheChooserAndTheSettingsWritten) {
  Show show;
  show.altImageFolder.SetPath("/pictures/old/");
  // The volume is a marker: SetPath and the chooser must change the folder's text and leave this
  // number alone, as checked after the form is taken.
  show.altImageFolder.volume = 9991;
  FormSlot v[advanced_row::kCount];
  // The second argument fills the dual-screen row, and the call also loads the show's folder into
  // the chooser.
  FillAdvancedOptions(show, true, v);
  EXPECT_STREQ(v[advanced_row::kAltFolder], "/pictures/old/");
  EXPECT_STREQ(v[advanced_row::kDualScreen], "1");
  EXPECT_STREQ(v[advanced_row::kSpecialAspect], "");
  EXPECT_STREQ(FolderChooserSpec().path, "/pictures/old/");

  // A long folder shows its first 63 characters; the chooser keeps it whole.
  std::string longFolder = "/" + std::string(100, 'f') + "/";
  show.altImageFolder.SetPath(longFolder.c_str());
  FillAdvancedOptions(show, false, v);
  EXPECT_EQ(std::strlen(v[advanced_row::kAltFolder]), 63u);
  EXPECT_EQ(std::string(FolderChooserSpec().path), longFolder);

  // The user picked a file in another folder; its folder is what is kept.
  FolderChooserSpec().SetPath("/pictures/new/harbour.bmp");
  std::strcpy(v[advanced_row::kFieldSwap], "1");
  std::strcpy(v[advanced_row::kMultiProcOffset], "1");
  std::strcpy(v[advanced_row::kShowPicError], "");
  EXPECT_FALSE(TakeAdvancedOptions(show, v));
  // The folder row still holds the cut text of the long folder, so this result can only come from
  // the chooser, with the file name removed and the last slash kept.
  EXPECT_STREQ(show.altImageFolder.path, "/pictures/new/");
  EXPECT_EQ(show.altImageFolder.volume, 9991);
  EXPECT_TRUE(show.fieldSwap);
  EXPECT_FALSE(show.showPicError);
  EXPECT_EQ(multiProcOffset, 1);
  EXPECT_EQ(Settings().GetText("AltImageFolder", ""), "/pictures/new/");
  EXPECT_EQ(Settings().GetInt("FieldSwap", -1), 1);
  EXPECT_EQ(Settings().GetInt("MultiProcOffset", -1), 1);
  EXPECT_EQ(Settings().GetInt("ShowPicError", -1), 0);
  // The second fill passed false and cleared the dual-screen row; the stored 0 comes from that
  // row.
  EXPECT_EQ(Settings().GetInt("DualScreenViewer", -1), 0);
  // The offset is global, so it is put back for the tests that follow.
  multiProcOffset = 0;
}

TEST(ViewerShape, RowsAndTypedRatios) {
  Show show;
  // Ratios are height over width: 100 / 400 = 0.25.
  show.preparedPicture.Create(400, 100, 24);  // the picture's own shape is 0.25
  struct Open {
    float aspect;
    int row;
    const char* text;
  } opens[] = {{1.0f, shape_row::kSquare, "1.0000"},       {0.75f, shape_row::kVideo4x3, "0.7500"},
               {0.5625f, shape_row::kVideo16x9, "0.5625"}, {0.25f, shape_row::kImage, "0.2500"},
               {0.4f, shape_row::kSpecify, "0.4000"}};
  for (const Open& o : opens) {
    show.aspect = o.aspect;
    FormSlot v[shape_row::kCount];
    FillViewerShape(show, v);
    // The rows before the ratio are the choices, and exactly one may be filled. 0.4 matches
    // neither a fixed shape nor the picture, so it falls to the typed ratio.
    for (int row = 0; row < shape_row::kRatio; ++row) EXPECT_EQ(v[row][0] != 0, row == o.row) << o.aspect;
    EXPECT_STREQ(v[shape_row::kRatio], o.text);
  }

  struct Take {
    int row;
    // The typed text counts only with the specify row. "junk" beside 16:9 is ignored, while "abc"
    // with specify is refused.
    const char* typed;
    bool changed;
    float aspect;
    // The mode is the ratio times 10000, so 0.3 is stored as 3000.
    int32_t mode;
  } takes[] = {
      {shape_row::kSpecify, "0.5626", true, 0.5626f, 5626},  // the letter-box code
      {shape_row::kSpecify, "0.3", true, 0.3f, 3000},
      {shape_row::kVideo16x9, "junk", true, 0.5625f, 5625},
      {shape_row::kImage, "", true, 0.25f, 2500},
      {shape_row::kSpecify, "abc", false, 0, 0},
      {shape_row::kSpecify, "0", false, 0, 0},
      {shape_row::kSpecify, "-0.5", false, 0, 0},
      {shape_row::kSpecify, "nan", false, 0, 0},
      {shape_row::kSpecify, "1e300", false, 0, 0},  // its code would not fit
  };
  for (const Take& t : takes) {
    // All three places start at 4:3 each time, so refused text can be seen to leave the show's
    // ratio, its mode and the stored setting untouched.
    show.aspect = 0.75f;
    show.aspectMode = 7500;
    Settings().SetInt("AspectMode", 7500);
    // The slots start zeroed, so writing the single character '1' already makes a complete string.
    FormSlot v[shape_row::kCount] = {};
    v[t.row][0] = '1';
    std::snprintf(v[shape_row::kRatio], kFormSlotSize, "%s", t.typed);
    EXPECT_EQ(TakeViewerShape(show, v), t.changed) << t.typed;
    EXPECT_EQ(show.aspect, t.changed ? t.aspect : 0.75f) << t.typed;
    EXPECT_EQ(show.aspectMode, t.changed ? t.mode : 7500) << t.typed;
    EXPECT_EQ(Settings().GetInt("AspectMode", -1), t.changed ? t.mode : 7500) << t.typed;
  }
}

}  // namespace
