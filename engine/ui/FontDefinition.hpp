#pragma once

#include "engine/TextFormat.hpp"

#include <string>

namespace engine::ui {

class Catalogue;

/// A font of the layout toolkit: a face name and a size. The face's file is the asset
/// "assets/fonts/" + catalogue.font(name) + extension and its size catalogue.fontSize(name, size), so a
/// locale can swap faces and sizes; without a catalogue the name and size stand as given. An explicit
/// `file` (an asset id) skips the face lookup; an empty name and file mean the framework's default font.
class FontDefinition {
public:
    FontDefinition() = default;
    FontDefinition(std::string name, int size, std::string extension = ".ttf")
        : name(std::move(name)), extension(std::move(extension)), size(size) {}

    std::string name;
    std::string extension = ".ttf";
    std::string file;
    int size = 16;

    std::string resolvedFile(const Catalogue* catalogue) const;
    int resolvedSize(const Catalogue* catalogue) const;
    /// A text format of this font; the other fields are those of `base`.
    TextFormat format(const Catalogue* catalogue, TextFormat base = {}) const;
};

} // namespace engine::ui
