#pragma once

#include "TextCatalogue.hpp"

#include "engine/ui/Catalogue.hpp"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace brakmor {

/// The game's text catalogue as the layout toolkit asks for it (install it once as G().catalogue). Layout
/// files name fonts by face ("lunatic"); the catalogue's font rules name font asset ids
/// ("assets/fonts/lunatic.ttf"), so a face is looked up as its asset id and a rule that names another
/// font file of that folder gives that face.
class LayoutCatalogue : public engine::ui::Catalogue {
public:
    explicit LayoutCatalogue(std::shared_ptr<const TextCatalogue> texts);

    std::optional<std::string> text(const std::string& key, const std::string& context) const override;
    std::string font(const std::string& name) const override;
    int fontSize(const std::string& name, int size) const override;

    const std::shared_ptr<const TextCatalogue>& texts() const { return texts_; }

    /// The text of `key` in the context "ui" through `catalogue` (the key itself when it has none), with
    /// "<x>" and "<y>" filled with the numbers, as TextCatalogue::uiText does.
    static std::string uiText(const engine::ui::Catalogue* catalogue, std::string_view key,
                              std::initializer_list<TextCatalogue::Number> numbers = {});

private:
    std::shared_ptr<const TextCatalogue> texts_;
};

} // namespace brakmor
