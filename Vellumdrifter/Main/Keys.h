// The editor's keys: key-down and character messages, translated and looked up in one
// table of (message, code) -> command.
#pragma once

#include <cstdint>

namespace vd {

// The command run for a key-down (virtual-key code) or character message (character code);
// 0 when the key does nothing. The close request is command 2001.
int32_t KeyCommand(uint32_t message, int code);

}  // namespace vd
