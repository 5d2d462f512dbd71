// What one rendered image is: a whole frame, or one of the two interlaced fields.
#pragma once

namespace vd {

namespace field_mode {
constexpr int kProgressive = 0;
constexpr int kFirstField = 1;
constexpr int kSecondField = 2;
}  // namespace field_mode

}  // namespace vd
