#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// Shows `text` in a message box titled `title` when a display is there, and always writes it to stderr
/// (as it stands). The box shows it wrapped to the screen (errorBoxText), as the system's message box
/// makes itself as wide as the longest line and would put the start of a long one off screen.
void showErrorBox(const std::string& title, const std::string& text);

/// The characters a line of the message box may hold on a screen `screenWidth` pixels wide: three quarters
/// of the screen at kErrorBoxCharacterPixels a character (the box's font is the system's, of about 12
/// points; this is a generous width for it), from 30 to 100 characters.
std::size_t errorBoxColumns(int screenWidth);
constexpr int kErrorBoxCharacterPixels = 10;
/// `text` wrapped to errorBoxColumns(screenWidth) characters a line.
std::string errorBoxText(const std::string& text, int screenWidth);

} // namespace engine
