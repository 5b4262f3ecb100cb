// The desktop's save folder moved: older versions kept it one folder deeper
// (trickrooms/trickrooms under the data folder). What they left there comes
// up on the first start, and nothing is ever written over on the way.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tr {

// Moves every file in `old` into `folder` (which holds `old`, or not), then
// removes `old` once it is empty. A file `folder` already has stays as it
// is and so does the old one beside it: both are kept, neither lost. The
// lines say what stayed behind and why, for standard error; none when all
// went or there was nothing to move.
std::vector<std::string> moveOldSaves(const std::filesystem::path& old, const std::filesystem::path& folder);

}  // namespace tr
