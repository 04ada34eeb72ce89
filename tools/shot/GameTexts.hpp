#pragma once

#include "TextCatalogue.hpp"
#include "engine/ui/Catalogue.hpp"

#include <memory>
#include <optional>
#include <string>

namespace shot {

/// The game's texts of one locale as the layout toolkit's catalogue, for scenes that show the game's
/// layouts.
class GameTexts : public engine::ui::Catalogue {
public:
    explicit GameTexts(std::shared_ptr<const brakmor::TextCatalogue> texts) : texts_(std::move(texts)) {}
    std::optional<std::string> text(const std::string& key, const std::string& context) const override {
        return texts_->find(key, context);
    }
    std::string font(const std::string& name) const override { return texts_->font(name); }
    int fontSize(const std::string& name, int size) const override { return texts_->fontSize(name, size); }

private:
    std::shared_ptr<const brakmor::TextCatalogue> texts_;
};

} // namespace shot
