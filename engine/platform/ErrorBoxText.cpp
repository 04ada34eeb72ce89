/*
 * Sizes error-box text: the column count is three quarters of the screen width divided by
 * kErrorBoxCharacterPixels and clamped to 30..100, so 800 px gives 60, 1920 px gives 100 and a
 * negative width gives 30.
 */
#include "engine/TextWrap.hpp"
#include "engine/platform/ErrorBox.hpp"

#include <algorithm>

namespace engine {

std::size_t errorBoxColumns(int screenWidth) {
    const int columns = std::max(screenWidth, 0) * 3 / 4 / kErrorBoxCharacterPixels;
    return static_cast<std::size_t>(std::clamp(columns, 30, 100));
}

std::string errorBoxText(const std::string& text, int screenWidth) {
    return wrapToColumns(text, errorBoxColumns(screenWidth));
}

} // namespace engine
