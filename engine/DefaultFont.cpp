/*
 * Embeds the font file bytes into a read-only section with assembler and exposes them as a pointer
 * and a length taken between two labels.
 */
#include "engine/DefaultFont.hpp"

#include "engine/assets/AssetRegistry.hpp"

// The font file is assembled into the program; the build names it in BRAKMOR_DEFAULT_FONT_FILE.
asm(".pushsection .rodata.brakmor_default_font, \"a\"\n"
    ".balign 16\n"
    ".hidden brakmor_default_font_begin\n"
    ".hidden brakmor_default_font_end\n"
    ".global brakmor_default_font_begin\n"
    ".global brakmor_default_font_end\n"
    "brakmor_default_font_begin:\n"
    ".incbin \"" BRAKMOR_DEFAULT_FONT_FILE "\"\n"
    "brakmor_default_font_end:\n"
    ".byte 0\n"
    ".popsection\n");

// The labels are declared as byte arrays, so end − begin is the file size. The trailing `.byte 0`
// sits after the end label and is not counted.
extern "C" const std::uint8_t brakmor_default_font_begin[];
extern "C" const std::uint8_t brakmor_default_font_end[];

namespace engine {

const std::uint8_t* defaultFontData() {
    return brakmor_default_font_begin;
}

std::size_t defaultFontSize() {
    return static_cast<std::size_t>(brakmor_default_font_end - brakmor_default_font_begin);
}

void registerDefaultFont(AssetRegistry& registry) {
    // The registry receives a pointer into the program image, which exists for the whole run.
    registry.registerFont(kDefaultFontId, defaultFontData(), defaultFontSize());
}

} // namespace engine
