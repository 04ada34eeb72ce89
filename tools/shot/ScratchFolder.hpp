#pragma once

#include <filesystem>

namespace shot {

/// This run's own folder in the temporary folder ($TMPDIR, else /tmp), made by mkdtemp on first use and
/// removed with everything in it when the tool ends. Scenes keep their scratch saves and packs in it, so
/// no name is shared with another run or another user and nothing is left behind.
const std::filesystem::path& scratchFolder();

} // namespace shot
