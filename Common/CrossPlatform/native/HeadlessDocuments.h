// The documents the headless build was asked to show (it shows none), for tests. Native
// backend only.
#pragma once

#include <string>
#include <vector>

namespace vd::headless {

// In the order asked for.
std::vector<std::string>& OpenedDocuments();

}  // namespace vd::headless
