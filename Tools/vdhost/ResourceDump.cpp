// Lists the plug-in's resources as the host finds them: every type, name and language
// with its bytes (the listing entries in full, pictures by size and checksum), then loads
// the pictures, cursors and icon through the system the way the editor does.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Common/CrossPlatform/win32/ScopedGdi.h"
#include "Tools/vdhost/Commands.h"
#include "Tools/vdhost/Plugin.h"

namespace vdhost {

namespace {

// Windows passes a resource type or name either as a string pointer or as a small integer packed
// into the pointer. The integer form must be recognised first, as following it as a pointer would
// crash. Id 133 becomes #133, while a string keeps quotes around it, and PrintEntry relies on that
// leading quote to tell named types from numbered ones.
std::string NameOf(LPCSTR name) {
  char number[16];
  if (IS_INTRESOURCE(name)) {
    std::snprintf(number, sizeof number, "#%u", unsigned(uintptr_t(name)));
    return number;
  }
  std::string quoted = "\"";
  quoted += name;
  quoted += '"';
  return quoted;
}

// 32-bit FNV-1a, to name a block of bytes in one word.
uint32_t Checksum(const uint8_t* p, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
  return h;
}

// Holds copies of the text and bytes, so printing needs nothing from the enumeration callbacks'
// pointers.
struct Entry {
  std::string type, name;
  WORD language;
  std::vector<uint8_t> bytes;
};

struct Listing {
  HMODULE module;
  std::vector<Entry> entries;
};

// Innermost of three nested enumerations: types, then names, then languages, with param carrying
// the Listing through all of them. A resource that cannot be found or loaded is still pushed, with
// no bytes, so it shows up as size 0 instead of vanishing from the list. Returning TRUE keeps the
// enumeration going.
BOOL CALLBACK OnLanguage(HMODULE module, LPCSTR type, LPCSTR name, WORD language, LONG_PTR param) {
  auto* listing = reinterpret_cast<Listing*>(param);
  Entry e{NameOf(type), NameOf(name), language, {}};
  HRSRC found = FindResourceExA(module, type, name, language);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* data = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
  if (data) e.bytes.assign(data, data + SizeofResource(module, found));
  listing->entries.push_back(e);
  return TRUE;
}
BOOL CALLBACK OnName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param) {
  EnumResourceLanguagesA(module, type, name, OnLanguage, param);
  return TRUE;
}
BOOL CALLBACK OnType(HMODULE module, LPSTR type, LONG_PTR param) {
  EnumResourceNamesA(module, type, OnName, param);
  return TRUE;
}

void PrintEntry(const Entry& e) {
  std::printf("resource %s %s lang %u size %u", e.type.c_str(), e.name.c_str(), unsigned(e.language),
              unsigned(e.bytes.size()));
  // The listing entries are named types: show them in full. Pictures by checksum.
  if (e.type[0] == '"') {
    std::printf(":");
    for (uint8_t b : e.bytes) std::printf(" %02x", b);
  } else {
    // With no bytes the checksum is the FNV starting value, 811c9dc5.
    std::printf(" checksum %08x", unsigned(Checksum(e.bytes.data(), e.bytes.size())));
  }
  std::printf("\n");
}

// LR_CREATEDIBSECTION is what makes bmBits point at readable pixels; an ordinary device bitmap
// leaves it null and would be reported missing.
void PrintBitmap(HMODULE module, int id) {
  vd::ScopedGdiObject<HANDLE> image(LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  BITMAP bm{};
  if (!image || !GetObjectA(image.Get(), sizeof bm, &bm) || !bm.bmBits) {
    std::printf("bitmap %d missing\n", id);
    return;
  }
  // The stride includes row padding, so the checksum covers padding too: 5 pixels at 24 bits take
  // 15 bytes, padded to 16, and 3 such rows give 48 bytes.
  size_t bytes = size_t(bm.bmWidthBytes) * size_t(bm.bmHeight);
  std::printf("bitmap %d %ldx%ld bpp %u stride %ld bits %08x\n", id, long(bm.bmWidth), long(bm.bmHeight),
              unsigned(bm.bmBitsPixel), long(bm.bmWidthBytes),
              unsigned(Checksum(static_cast<const uint8_t*>(bm.bmBits), bytes)));
}

// Cursors and icons share one handle type in Windows, so GetIconInfo serves both kinds.
void PrintCursor(HMODULE module, int id, UINT kind) {
  const char* what = kind == IMAGE_CURSOR ? "cursor" : "icon";
  HANDLE image = LoadImageA(module, MAKEINTRESOURCEA(id), kind, 0, 0, 0);
  ICONINFO info{};
  if (!image || !GetIconInfo(static_cast<HICON>(image), &info)) {
    std::printf("%s %d missing\n", what, id);
    return;
  }
  // GetIconInfo creates new bitmaps that the caller has to delete, hence the scoped holders. The
  // colour one is null for a monochrome image.
  vd::ScopedGdiObject<HBITMAP> maskBits(info.hbmMask), colourBits(info.hbmColor);
  BITMAP mask{};
  GetObjectA(info.hbmMask, sizeof mask, &mask);
  // A monochrome image stacks its AND and XOR masks in one bitmap, so a 32x64 mask means a 32x32
  // cursor.
  long height = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
  std::printf("%s %d %ldx%ld", what, id, long(mask.bmWidth), height);
  if (kind == IMAGE_CURSOR) std::printf(" hotspot %lu,%lu", info.xHotspot, info.yHotspot);
  std::printf("\n");
  if (kind == IMAGE_CURSOR) {
    DestroyCursor(static_cast<HCURSOR>(image));
  } else {
    DestroyIcon(static_cast<HICON>(image));
  }
}

}  // namespace

int RunResources(const Options& options) {
  Plugin plugin;
  std::string error;
  // The plug-in's imports must resolve as in the host, so its host library comes first.
  if (!LoadLibraryA((ExeFolder() + "PREMINFO.dll").c_str()) || !plugin.Load(options.Text("plugin"), error)) {
    // An empty error means the first load failed, because the || then skips plugin.Load.
    std::fprintf(stderr, "vdhost: %s\n", error.empty() ? "cannot load PREMINFO.dll" : error.c_str());
    return 2;
  }
  HMODULE module = static_cast<HMODULE>(plugin.Module());
  Listing listing{module, {}};
  // The enumeration finishes before this call returns, so passing a pointer to a local is sound.
  EnumResourceTypesA(module, OnType, reinterpret_cast<LONG_PTR>(&listing));
  for (const Entry& e : listing.entries) PrintEntry(e);

  std::vector<int64_t> bitmaps{133}, cursors{106, 135, 136}, icons{101};
  // An option replaces the built-in ids only when present. The lists are read after the listing is
  // printed, so a malformed one returns 1 with that output already made.
  if ((options.Has("bitmaps") && !options.IntList("bitmaps", 0, bitmaps)) ||
      (options.Has("cursors") && !options.IntList("cursors", 0, cursors)) ||
      (options.Has("icons") && !options.IntList("icons", 0, icons)))
    return 1;
  for (int64_t b : bitmaps) PrintBitmap(module, int(b));
  for (int64_t c : cursors) PrintCursor(module, int(c), IMAGE_CURSOR);
  for (int64_t i : icons) PrintCursor(module, int(i), IMAGE_ICON);
  // Must stay last, since the loads above take their images from this module.
  plugin.Unload();
  return 0;
}

}  // namespace vdhost
