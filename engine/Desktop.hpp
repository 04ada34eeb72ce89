#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The per-user folder where this application may store its files, derived from the company and the
/// product name (on Linux under $XDG_DATA_HOME or ~/.local/share), ending in "/". The folder is created
/// when missing. Throws std::runtime_error when the system names none.
std::string applicationStorageFolder(const std::string& company, const std::string& product);

/// Opens `address` in the system's web browser. False when the system could not start one.
bool openUrl(const std::string& address);

} // namespace engine
