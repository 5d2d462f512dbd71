// The 56-byte camera key: where the camera rectangle lies at one time of the show. The same
// bytes are stored in show records and in the undo history.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vd {

struct KeyFrame {
  static constexpr size_t kRecordSize = 56;
  static constexpr int kFloatFields = 12;

  float centerX = 0;
  float formatVersion = 0;  // first key only: the record version
  float centerY = 0;
  float width = 0;
  float height = 0;
  float tiltY = 0;
  float tiltX = 0;
  float roll = 0;
  float ease = 0;
  float pictureStart = 0;
  float reserve = 0;
  float duration = 0;  // first key only: the show's duration when written
  int32_t time = 0;
  int16_t historyPicture = 0;
  int16_t historyOperation = 0;

  // The 4-byte fields by index (0 centerX ... 11 duration); motion evaluation walks them so.
  float Field(int index) const;
  void SetField(int index, float value);
  // Whether every number of the key is finite (no NaN, no infinity).
  bool Finite() const;

  void ToBytes(uint8_t out[kRecordSize]) const;
  static KeyFrame FromBytes(const uint8_t in[kRecordSize], bool swapped = false);
};

// Field indexes the motion evaluation uses.
enum KeyField {
  kFieldCenterX = 0,
  kFieldCenterY = 2,
  kFieldWidth = 3,
  kFieldTiltY = 5,
  kFieldTiltX = 6,
  kFieldRoll = 7,
  kFieldEase = 8,
};

}  // namespace vd
