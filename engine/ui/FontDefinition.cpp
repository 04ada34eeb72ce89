/*
 * Resolves a layout font into the asset file and size of a text format, asking the catalogue only
 * when one is given and the font has a name.
 */
#include "engine/ui/FontDefinition.hpp"

#include "engine/ui/Catalogue.hpp"

namespace engine::ui {

std::string FontDefinition::resolvedFile(const Catalogue* catalogue) const {
    // An explicit file wins even when a catalogue is given.
    if (!file.empty())
        return file;
    if (name.empty())
        return kDefaultFontId;
    return "assets/fonts/" + (catalogue ? catalogue->font(name) : name) + extension;
}

int FontDefinition::resolvedSize(const Catalogue* catalogue) const {
    return catalogue && !name.empty() ? catalogue->fontSize(name, size) : size;
}

TextFormat FontDefinition::format(const Catalogue* catalogue, TextFormat base) const {
    base.font = resolvedFile(catalogue);
    base.size = resolvedSize(catalogue);
    return base;
}

} // namespace engine::ui
