// The user's preferences: one block of ini-style text, read from the settings file at
// start, searched and edited in place, written back at the end. Keys are found anywhere
// in the text by plain substring search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vd {

class SettingsStore {
 public:
  static constexpr size_t kCapacity = 1024;  // text of at most 1023 characters + terminator
  static constexpr size_t kValueLimit = 256;

  // Reads the settings file named after the application into the text.
  void Load();
  // Writes the text back (replacing the file); silently skipped when it cannot be created.
  // False when the file could not be written whole, for a caller that can say so.
  bool Save() const;

  // Copies the value of key (or the default) into dest, at most 255 characters + terminator.
  void GetText(const char* key, const char* defaultText, char dest[kValueLimit]) const;
  std::string GetText(const char* key, const char* defaultText) const;
  void SetText(const char* key, const char* value);
  int32_t GetInt(const char* key, int32_t defaultValue) const;
  // A settings file may have been written by hand: these bring what it holds into the
  // range the reader can use. GetIntInRange limits the value to lo … hi; GetSwitch reads a
  // 0/1 switch, any value other than 0 being on.
  int32_t GetIntInRange(const char* key, int32_t defaultValue, int32_t lo, int32_t hi) const;
  bool GetSwitch(const char* key, bool defaultValue) const;
  void SetInt(const char* key, int32_t value);

  const char* Text() const { return text_; }
  // Replaces the text as if it had been read from a file of these bytes (tests).
  void SetTextFromBytes(const char* bytes, size_t count);
  std::string FilePath() const;

 private:
  void EnsureSection();
  char text_[kCapacity] = {0};
};

// The one process-wide store, and the name it files the settings under.
SettingsStore& Settings();
void SetApplicationName(const char* name);
const char* ApplicationName();

}  // namespace vd
