#pragma once

#include <optional>
#include <string>

namespace engine::ui {

/// The layout toolkit's view of the game's localisation catalogue. The game installs one as
/// G().catalogue; layouts translate every text that begins with "$" through it.
class Catalogue {
public:
    virtual ~Catalogue() = default;

    /// The text of `key` in `context`, or nullopt when the catalogue holds none (the toolkit then keeps
    /// the text as written).
    virtual std::optional<std::string> text(const std::string& key, const std::string& context) const = 0;
    /// The font face to use for the face `name` (a locale may swap faces); `name` itself by default.
    virtual std::string font(const std::string& name) const { return name; }
    /// The size to use for face `name` at `size`; `size` itself by default.
    virtual int fontSize(const std::string& name, int size) const {
        (void)name;
        return size;
    }
};

/// `text` translated through `catalogue` in `context` when it begins with "$" and the catalogue holds it;
/// otherwise `text` unchanged.
inline std::string translate(const Catalogue* catalogue, const std::string& text,
                             const std::string& context) {
    if (!catalogue || text.empty() || text[0] != '$')
        return text;
    return catalogue->text(text, context).value_or(text);
}

} // namespace engine::ui
