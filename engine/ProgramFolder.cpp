/*
 * Finds the running program's folder by reading the /proc/self/exe link, falling back to the
 * current folder.
 */
#include "engine/ProgramFolder.hpp"

#include <system_error>

namespace engine {

std::filesystem::path programFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty())
        return ".";
    return self.parent_path();
}

} // namespace engine
