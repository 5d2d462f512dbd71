/*
 * Converts a camera key to and from its 56-byte record and gives access to its floats by index.
 * One table of member pointers drives Field and SetField, and through them Finite and both
 * conversions, so the index order is also the record order.
 */
#include "Vellumdrifter/Doc/KeyFrame.h"

#include <cmath>

#include "Common/CrossPlatform/ByteCursor.h"

namespace vd {

namespace {
// Entry i lies at byte 4 * i of the record and must agree with the KeyField numbers: ease is entry
// 8, so byte 32. Reordering entries changes how stored shows are read.
constexpr float KeyFrame::*kFloatMembers[KeyFrame::kFloatFields] = {
    &KeyFrame::centerX, &KeyFrame::formatVersion, &KeyFrame::centerY,      &KeyFrame::width,
    &KeyFrame::height,  &KeyFrame::tiltY,         &KeyFrame::tiltX,        &KeyFrame::roll,
    &KeyFrame::ease,    &KeyFrame::pictureStart,  &KeyFrame::reserve,      &KeyFrame::duration};
}  // namespace

float KeyFrame::Field(int index) const {
  return (index >= 0 && index < kFloatFields) ? this->*kFloatMembers[index] : 0.0f;
}

bool KeyFrame::Finite() const {
  for (int i = 0; i < kFloatFields; ++i)
    if (!std::isfinite(Field(i))) return false;
  return true;
}

void KeyFrame::SetField(int index, float value) {
  if (index >= 0 && index < kFloatFields) this->*kFloatMembers[index] = value;
}

void KeyFrame::ToBytes(uint8_t out[kRecordSize]) const {
  for (int i = 0; i < kFloatFields; ++i) StoreLE32(out + 4 * i, FloatToBits(Field(i)));
  StoreLE32(out + 48, uint32_t(time));
  StoreLE16(out + 52, uint16_t(historyPicture));
  StoreLE16(out + 54, uint16_t(historyOperation));
}

KeyFrame KeyFrame::FromBytes(const uint8_t in[kRecordSize], bool swapped) {
  KeyFrame k;
  ByteReader r(in, kRecordSize, swapped);
  for (int i = 0; i < kFloatFields; ++i) k.SetField(i, r.F32());
  k.time = r.I32();
  k.historyPicture = r.I16();
  k.historyOperation = r.I16();
  return k;
}

static_assert(sizeof(float) == 4, "key fields are 32-bit floats");

}  // namespace vd
