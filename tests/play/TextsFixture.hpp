#pragma once

#include "PlayFixture.hpp"

#include "TextCatalogue.hpp"
#include "engine/ui/Catalogue.hpp"

#include <memory>
#include <optional>
#include <string>

namespace playtest {

/// The game's en-GB texts as the layout toolkit's catalogue.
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

/// A headless host with the default library and the game's en-GB texts installed as G().catalogue.
class TextsTest : public AssetTest {
protected:
    TextsTest() {
        auto texts = std::make_shared<brakmor::TextCatalogue>();
        texts->init(*host.globals().assets, "en-GB", {});
        if (!texts->problems().empty())
            throw std::runtime_error("texts: " + texts->problems().front());
        host.globals().catalogue = std::make_shared<GameTexts>(texts);
    }
};

} // namespace playtest
