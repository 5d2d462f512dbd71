/*
 * Keeps the settings as one zero-terminated text in a fixed buffer and searches it afresh on each
 * lookup, so there is no parsed copy to keep in step. The typed getters all go through GetText,
 * and SetInt goes through SetText. The application name supplies both the file name and the
 * section header, so it must be set before Load.
 */
#include "Common/CrossPlatform/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Common/CrossPlatform/MemoryFile.h"
#include "Common/CrossPlatform/Platform.h"

namespace vd {

namespace {
SettingsStore g_settings;
char g_applicationName[64] = "Vellumdrifter";

// Finds key + "=" and returns the position just after "=", or null.
const char* FindValue(const char* text, const char* key) {
  std::string needle = std::string(key) + "=";
  const char* at = std::strstr(text, needle.c_str());
  return at ? at + needle.size() : nullptr;
}

// Where a value ends: lines end in CR LF as the plug-in writes them, or in a bare LF as a
// file written by hand on Linux has them.
const char* ValueEnd(const char* value) { return value ? std::strpbrk(value, "\r\n") : nullptr; }
}  // namespace

SettingsStore& Settings() { return g_settings; }

void SetApplicationName(const char* name) {
  std::snprintf(g_applicationName, sizeof g_applicationName, "%s", name ? name : "");
}
const char* ApplicationName() { return g_applicationName; }

std::string SettingsStore::FilePath() const {
  std::string dir;
  if (!SystemDirectory(dir, 128)) dir = FallbackDirectory();
  return dir + PathSeparator() + ApplicationName() + ".ini";
}

// Load and SetTextFromBytes can fill all 1024 bytes, so the last one is zeroed before any string
// search runs. A text that nowhere contains the application name is replaced whole by the header
// line.
void SettingsStore::EnsureSection() {
  text_[kCapacity - 1] = 0;
  if (std::strstr(text_, ApplicationName()) == nullptr)
    std::snprintf(text_, kCapacity, "[%s]\r\n", ApplicationName());
}

void SettingsStore::Load() {
  std::memset(text_, 0, kCapacity);
  if (FILE* f = OpenRegularFileForReading(FilePath().c_str())) {
    size_t n = std::fread(text_, 1, kCapacity, f);
    (void)n;
    std::fclose(f);
  }
  EnsureSection();
}

void SettingsStore::SetTextFromBytes(const char* bytes, size_t count) {
  std::memset(text_, 0, kCapacity);
  std::memcpy(text_, bytes, count < kCapacity ? count : kCapacity);
  EnsureSection();
}

bool SettingsStore::Save() const {
  FILE* f = OpenRegularFileForWriting(FilePath().c_str());
  if (!f) return false;
  const size_t length = std::strlen(text_);
  const bool written = std::fwrite(text_, 1, length, f) == length;
  // fclose comes first so that the file is closed even after a short write; its result counts
  // because buffered bytes may fail only when flushed.
  return std::fclose(f) == 0 && written;
}

// A value counts only when a line end follows it; otherwise the default is used. An empty value,
// as in "Key=" and CR LF, gives an empty text, not the default.
void SettingsStore::GetText(const char* key, const char* defaultText, char dest[kValueLimit]) const {
  const char* value = FindValue(text_, key);
  const char* end = ValueEnd(value);
  if (!end) {
    std::snprintf(dest, kValueLimit, "%s", defaultText ? defaultText : "");
    return;
  }
  size_t n = size_t(end - value);
  if (n > kValueLimit - 1) n = kValueLimit - 1;
  std::memcpy(dest, value, n);
  dest[n] = 0;
}

std::string SettingsStore::GetText(const char* key, const char* defaultText) const {
  char buf[kValueLimit];
  GetText(key, defaultText, buf);
  return buf;
}

// The default travels as text through the same lookup. A stored value without leading digits gives
// 0, not the default; "12px" gives 12.
int32_t SettingsStore::GetInt(const char* key, int32_t defaultValue) const {
  char def[16];
  std::snprintf(def, sizeof def, "%ld", long(defaultValue));
  char buf[kValueLimit];
  GetText(key, def, buf);
  // Decimal conversion with leading blanks and a sign; out-of-range text saturates
  // instead of overflowing.
  long long v = std::strtoll(buf, nullptr, 10);
  if (v > INT32_MAX) v = INT32_MAX;
  if (v < INT32_MIN) v = INT32_MIN;
  return int32_t(v);
}

// The default is limited too: with 1 to 10, a missing key and default 0 give 1.
int32_t SettingsStore::GetIntInRange(const char* key, int32_t defaultValue, int32_t lo, int32_t hi) const {
  int32_t v = GetInt(key, defaultValue);
  return v < lo ? lo : v > hi ? hi : v;
}

bool SettingsStore::GetSwitch(const char* key, bool defaultValue) const {
  return GetInt(key, defaultValue ? 1 : 0) != 0;
}

void SettingsStore::SetText(const char* key, const char* value) {
  std::string clean;
  // A line break inside a value would end it early when read back.
  for (size_t i = 0; value && value[i] && i < 512; ++i)
    if (value[i] != '\r' && value[i] != '\n') clean += value[i];

  size_t length = std::strlen(text_);
  const char* found = FindValue(text_, key);
  if (found) {
    const char* end = ValueEnd(found);
    if (!end) return;
    size_t start = size_t(found - text_);
    size_t oldLen = size_t(end - found);
    // A replacement observes the same capacity as an append.
    if (length - oldLen + clean.size() > kCapacity - 1) return;
    // The tail moves with its terminator before the new value is copied in, or a longer value
    // would overwrite it: "5" to "120" shifts it two bytes right.
    std::memmove(text_ + start + clean.size(), end, length - size_t(end - text_) + 1);
    std::memcpy(text_ + start, clean.data(), clean.size());
    return;
  }
  size_t keyLen = std::strlen(key) + 1;
  // The 3 bytes kept free are for CR, LF and the terminator; keyLen already counts the "=". A line
  // that does not fit leaves the text unchanged.
  if (length + keyLen + clean.size() > kCapacity - 3) return;
  std::string line = std::string(key) + "=" + clean + "\r\n";
  std::memcpy(text_ + length, line.c_str(), line.size() + 1);
}

void SettingsStore::SetInt(const char* key, int32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%ld", long(value));
  SetText(key, buf);
}

}  // namespace vd
