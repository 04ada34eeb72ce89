#pragma once

#include <filesystem>

namespace engine {

/// The folder the running program lies in (from /proc/self/exe), so that a program finds the files shipped
/// beside it whatever folder it was started from. The current folder when the system cannot tell.
std::filesystem::path programFolder();

} // namespace engine
