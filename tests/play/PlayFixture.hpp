#pragma once

#include "EmbeddedAssets.hpp"
#include "engine/GameHost.hpp"
#include "engine/Graphic.hpp"
#include "engine/Image.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace playtest {

/// A headless host: the framework globals with its point pool, overlap check and random source.
class HostTest : public ::testing::Test {
protected:
    /// Out of the point pool now.
    static std::size_t pointsOut() {
        auto& points = engine::G().points();
        return points.created() - points.available();
    }

    engine::GameHost host{engine::HostConfig{.display = {.headless = true}}};
};

/// A headless host whose asset registry holds the default library (the tests run in the game folder).
class AssetTest : public HostTest {
protected:
    AssetTest() {
        brakmor_register_embedded_assets();
        auto registry = std::make_shared<engine::AssetRegistry>("./");
        host.globals().assets = registry;
        registry->finish(*engine::loadManifestLibrary(*registry), "default library");
    }
};

/// A graphic of one w × h frame whose pixel (x, y) is `argb(x, y)`.
template <class Fn> std::shared_ptr<engine::Graphic> fixtureGraphic(int w, int h, Fn&& argb) {
    auto image = std::make_shared<engine::Image>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image->setPixel(x, y, argb(x, y));
    return std::make_shared<engine::Graphic>(image);
}

inline std::shared_ptr<engine::Graphic> opaqueGraphic(int w, int h) {
    return fixtureGraphic(w, h, [](int, int) { return std::uint32_t{0xFFFFFFFF}; });
}

} // namespace playtest
