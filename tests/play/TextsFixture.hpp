#pragma once

#include "PlayFixture.hpp"

#include "TextCatalogue.hpp"

#include <memory>
#include <string>

namespace playtest {

/// A headless host with the default library and the game's en-GB texts installed as G().catalogue.
class TextsTest : public AssetTest {
protected:
    TextsTest() {
        auto texts = std::make_shared<brakmor::TextCatalogue>();
        texts->init(*host.globals().assets, "en-GB", {});
        if (!texts->problems().empty())
            throw std::runtime_error("texts: " + texts->problems().front());
        host.globals().catalogue = texts;
    }
};

} // namespace playtest
