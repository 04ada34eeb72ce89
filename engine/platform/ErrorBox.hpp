#pragma once

#include <string>

namespace engine {

/// Shows `text` in a message box titled `title` when a display is there, and always writes it to stderr.
void showErrorBox(const std::string& title, const std::string& text);

} // namespace engine
