// The editor's command table: one row per command, filled as the commands land.
#include "Vellumdrifter/Main/CommandTable.h"

namespace vd {

namespace {
const CommandEntry kCommands[] = {
    {0, nullptr},
};
}  // namespace

const CommandEntry* FindCommand(int32_t command) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.run && entry.command == command) return &entry;
  }
  return nullptr;
}

}  // namespace vd
