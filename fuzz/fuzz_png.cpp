/*
 * Feeds each input to the PNG reader; an out-of-range result code aborts.
 */
#include "Common/CDib/Readers.h"
#include "FuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return vdfuzz::RunReader(vd::ReadPng, data, size);
}
