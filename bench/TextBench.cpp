// Text rendering (what a label costs each time its text changes) and the layout step of a screen full of
// buttons (input, arrangement and hit tests of every widget, as a route map with many cells has).

#include "../tests/support/GameFolder.hpp"
#include "engine/DefaultFont.hpp"
#include "engine/GameHost.hpp"
#include "engine/Text.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/data/WholeFile.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutScreen.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Path under the game root, also used as the font's id in the registry.
constexpr const char* kGameFont = "assets/fonts/lunatic.ttf";

/// A headless host whose registry holds the game font only.
struct Host {
    std::unique_ptr<engine::GameHost> host;
    Host() {
        engine::HostConfig config;
        config.display.headless = true;
        host = std::make_unique<engine::GameHost>(config);
        auto registry = std::make_shared<engine::AssetRegistry>(testsupport::gameRoot());
        const auto bytes = engine::data::readWholeFile(
            testsupport::gameRoot() + kGameFont, engine::maxAssetBytes(engine::AssetType::Font), kGameFont);
        // Static so the bytes stay alive after the Host and its registry. Each Host rewrites it
        // with the file's contents.
        static std::vector<std::uint8_t> font; // registerFont keeps a view: the bytes outlive every host
        font = bytes;
        registry->registerFont(kGameFont, font.data(), font.size());
        // The host's font loader reads non-default fonts from `globals().assets`, so formats
        // naming kGameFont resolve here.
        host->globals().assets = registry;
    }
};

void BM_TextSetText(benchmark::State& state) {
    Host h;
    engine::TextFormat format;
    format.font = kGameFont;
    // The font size comes from the benchmark argument, 16 or 32.
    format.size = static_cast<int>(state.range(0));
    format.borderSize = 1;
    engine::Text text(0, 0, 0, "Points: 0", format);
    int points = 0;
    for (auto _ : state) {
        std::string line = "Points: ";
        // A new number each pass, so every `setText` call gets a string that differs from the
        // previous one.
        line += std::to_string(++points);
        text.setText(std::move(line));
        // Reading `width` keeps the measured result from being optimised away.
        benchmark::DoNotOptimize(text.width);
    }
}
BENCHMARK(BM_TextSetText)->Arg(16)->Arg(32);

void BM_TextWrappedParagraph(benchmark::State& state) {
    Host h;
    engine::TextFormat format;
    format.font = kGameFont;
    format.size = 16;
    // Differs from BM_TextSetText in this third argument, 180 rather than 0, and in its long text.
    engine::Text text(0, 0, 180, "", format);
    const std::string paragraph = "Enemies deal less damage to the shield wall. The points bonus of the run "
                                  "drops a little in exchange.";
    int n = 0;
    for (auto _ : state) {
        text.setText(paragraph + std::to_string(++n));
        benchmark::DoNotOptimize(text.height);
    }
}
BENCHMARK(BM_TextWrappedParagraph);

void BM_LayoutStepWithButtons(benchmark::State& state) {
    Host h;
    auto screen = std::make_shared<engine::ui::LayoutScreen>();
    // Started before the buttons are added, so the screen's `create` and the first request pass
    // have already run.
    h.host->start(screen);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // Rows of 20 buttons, 42 px apart across and 30 px down, with a 2 px gap around each 40 ×
        // 28 button. Button 25 sits at (210, 30).
        auto button = std::make_shared<engine::ui::Button>((i % 20) * 42, (i / 20) * 30, "", nullptr, false);
        button->width = 40;
        button->height = 28;
        std::string id = "b";
        id += std::to_string(i);
        screen->layout().add(button, id);
    }
    double x = 0;
    for (auto _ : state) {
        // x sweeps 0, 7, … 805 and then restarts at 0. Row 6 spans y 180 to 208, which contains
        // 200, and it exists only when count exceeds 120.
        x = x > 800 ? 0 : x + 7;
        h.host->input().scriptMouseMove(x, 200);
        h.host->step();
    }
    // Items are buttons per step, so the 30 and 300 runs compare per widget.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LayoutStepWithButtons)->Arg(30)->Arg(300);

} // namespace
