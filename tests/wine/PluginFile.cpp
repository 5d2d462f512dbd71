// The plug-in file as a host sees it: its one export, its imports (the host library by
// ordinal, nothing of the compiler's run-time DLLs) and the resources the host lists it by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "Common/CrossPlatform/Resources.h"
#include "WineHost.h"

namespace {

using winetest::Plugin;

// What `objdump -p` says of the plug-in's import and export tables.
struct PeTables {
  std::map<std::string, std::vector<std::string>> imports;  // DLL name -> "ordinal name" lines
  std::vector<std::string> exports;
};

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  size_t b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

bool ReadPeTables(PeTables& t, std::string& error) {
  std::string out;
  if (winetest::RunCommand("'" + Plugin().objdump + "' -p '" + Plugin().binDir + "/Vellumdrifter.dll'", out) != 0) {
    error = "objdump failed: " + out;
    return false;
  }
  std::istringstream lines(out);
  std::string line, dll;
  bool inExports = false;
  while (std::getline(lines, line)) {
    std::string s = Trim(line);
    if (s.rfind("DLL Name:", 0) == 0) {
      dll = Trim(s.substr(9));
      t.imports[dll];
      continue;
    }
    if (s.empty()) dll.clear(), inExports = false;
    if (s == "[Ordinal/Name Pointer] Table") {
      inExports = true;
      continue;
    }
    if (inExports && s.size() > 2 && s[0] == '[') {
      t.exports.push_back(Trim(s.substr(s.find(']') + 1)));
    } else if (!dll.empty() && s.rfind("vma:", 0) != 0) {
      // "<thunk>  <hint or ordinal>  <name or <none>>"
      std::istringstream fields(s);
      std::string thunk, ordinal, name;
      fields >> thunk >> ordinal >> name;
      t.imports[dll].push_back(ordinal + " " + name);
    }
  }
  return true;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

TEST(PluginFile, ExportsOnlyTheEntryPoint) {
  REQUIRE_PLUGIN();
  PeTables t;
  std::string error;
  ASSERT_TRUE(ReadPeTables(t, error)) << error;
  EXPECT_EQ(t.exports, std::vector<std::string>{"xEffect"});
}

TEST(PluginFile, ImportsTheHostServicesByOrdinalOnly) {
  REQUIRE_PLUGIN();
  PeTables t;
  std::string error;
  ASSERT_TRUE(ReadPeTables(t, error)) << error;
  ASSERT_EQ(t.imports.count("PREMINFO.dll"), 1u);
  std::vector<std::string> services = t.imports["PREMINFO.dll"];
  std::sort(services.begin(), services.end());
  EXPECT_EQ(services, (std::vector<std::string>{"287 <none>", "291 <none>", "378 <none>"}));
}

TEST(PluginFile, NeedsNoCompilerRuntimeLibraries) {
  REQUIRE_PLUGIN();
  PeTables t;
  std::string error;
  ASSERT_TRUE(ReadPeTables(t, error)) << error;
  // Everything but the host library must come with Windows itself.
  const std::set<std::string> system = {"kernel32.dll", "user32.dll", "gdi32.dll", "comdlg32.dll", "msvcrt.dll",
                                        "advapi32.dll", "shell32.dll", "comctl32.dll", "winmm.dll"};
  for (const auto& [dll, entries] : t.imports) {
    std::string name = Lower(dll);
    EXPECT_FALSE(name.rfind("lib", 0) == 0) << dll << " is a compiler run-time library";
    if (name != "preminfo.dll") {
      EXPECT_TRUE(system.count(name)) << dll << " is not a Windows system library";
    }
  }
}

// Runs `vdhost.exe resources` once for the tests below.
const std::string& ResourceListing() {
  static std::string out;
  static const int rc = winetest::RunVdhost({"resources"}, out);
  if (rc != 0 && out.rfind("vdhost failed", 0) != 0) out = "vdhost failed (" + std::to_string(rc) + "): " + out;
  return out;
}

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& start) {
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(start, 0) == 0) found.push_back(Trim(line));
  return found;
}

TEST(PluginResources, ListingEntriesHoldTheirBytes) {
  REQUIRE_PLUGIN();
  std::vector<std::string> named = LinesStartingWith(ResourceListing(), "resource \"");
  std::sort(named.begin(), named.end());
  const std::vector<std::string> expected = {
      "resource \"FOPT\" #1000 lang 1033 size 10: 00 00 00 00 02 00 00 00 00 00",
      "resource \"FXDF\" #10 lang 1033 size 7: 00 00 57 49 30 38 00",
      "resource \"FXDF\" #5 lang 1033 size 7: 00 00 57 49 30 39 00",
      "resource \"FXVS\" #1000 lang 1033 size 4: 00 00 02 00",
      // " Vellumdrifter" and four zero bytes
      "resource \"TEXT\" #1000 lang 1033 size 20: 00 00 20 56 65 6c 6c 75 6d 64 72 69 66 74 65 72 00 00 00 00",
      // "A tool for creating pans and zooms on hi-res images." and its terminator
      "resource \"TEXT\" #1001 lang 1033 size 55: 00 00 41 20 74 6f 6f 6c 20 66 6f 72 20 63 72 65 61 74 69 6e 67 "
      "20 70 61 6e 73 20 61 6e 64 20 7a 6f 6f 6d 73 20 6f 6e 20 68 69 2d 72 65 73 20 69 6d 61 67 65 73 2e 00",
      "resource \"TYPE\" #1000 lang 1033 size 6: 00 00 58 46 50 53",
  };
  EXPECT_EQ(named, expected) << ResourceListing();
  for (const std::string& line : LinesStartingWith(ResourceListing(), "resource "))
    EXPECT_NE(line.find(" lang 1033 "), std::string::npos) << line;
}

uint32_t Checksum(const std::vector<uint8_t>& bytes) {
  uint32_t h = 2166136261u;
  for (uint8_t b : bytes) h = (h ^ b) * 16777619u;
  return h;
}

TEST(PluginResources, PicturesCursorsAndIconLoad) {
  REQUIRE_PLUGIN();
  const std::string& out = ResourceListing();
  // The placeholder as the plug-in's own loader sees it is the native build's, bit for bit.
  vd::ResourceBitmap native;
  ASSERT_TRUE(vd::LoadBitmapResource(133, native));
  char bitmap[96];
  std::snprintf(bitmap, sizeof bitmap, "bitmap 133 160x120 bpp 1 stride 20 bits %08x", unsigned(Checksum(native.bits)));
  EXPECT_EQ(LinesStartingWith(out, "bitmap "), std::vector<std::string>{bitmap}) << out;
  EXPECT_EQ(LinesStartingWith(out, "cursor "), (std::vector<std::string>{"cursor 106 32x32 hotspot 9,16",
                                                                         "cursor 135 32x32 hotspot 17,16",
                                                                         "cursor 136 32x32 hotspot 16,15"}))
      << out;
  EXPECT_EQ(LinesStartingWith(out, "icon "), std::vector<std::string>{"icon 101 32x32"}) << out;
}

}  // namespace

// Setup requests through the DLL open the editor's window, which waits for its user: they
// are driven from outside by tests/wine/editor-setup.sh.
