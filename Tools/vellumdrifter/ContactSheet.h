// The contact sheet of a render: twelve frames spread over the range, each reduced by box
// averaging and labelled with its frame number and timecode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vdtool {

class ContactSheet {
 public:
  static constexpr int kColumns = 4, kRows = 3, kThumbWidth = 320, kGutter = 8, kLabelHeight = 12;

  ContactSheet(int frameWidth, int frameHeight, int first, int count);
  // Whether frame i is one of the twelve.
  bool Wants(int frame) const;
  void Add(int frame, const uint8_t* topDownBgra, const std::string& label);
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

 private:
  void DrawText(int x, int y, const std::string& text);

  int frameWidth_, frameHeight_, thumbHeight_, width_, height_;
  std::vector<int> frames_;
  std::vector<uint8_t> pixels_;
};

}  // namespace vdtool
