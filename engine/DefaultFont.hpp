#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class AssetRegistry;

/// The framework's default font carried in the program: DejaVu Sans (fonts-dejavu-core), taken at build
/// time. Text without a font of its own uses it; it needs no library load.
inline constexpr const char* kDefaultFontId = "fonts/default.ttf";

const std::uint8_t* defaultFontData();
std::size_t defaultFontSize();

/// Registers the default font with `registry` under kDefaultFontId (the game does it once at start-up, so
/// the registry lists it; text finds it without that too).
void registerDefaultFont(AssetRegistry& registry);

} // namespace engine
