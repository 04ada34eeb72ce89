#include "../tests/support/OggBytes.hpp"
#include "../tests/support/ScratchDir.hpp"

#include "engine/assets/AssetRegistry.hpp"
#include "engine/assets/PackLibrary.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

// Loads a pack of the beach bundle's size (26 slices, 8 MB, each a sound: a short Ogg file and zero padding,
// which the load opens with the decoder) at the default budget: the figures are the whole load and the
// number of frames (polls) it spreads over.
static void BM_PackLoadBeachSized(benchmark::State& state) {
    const testsupport::ScratchDir scratch;
    const auto& dir = scratch.path();
    std::filesystem::create_directories(dir / "lib");
    const std::uint64_t slice = 7973623 / 26;
    nlohmann::json records = nlohmann::json::array();
    for (int i = 0; i < 26; ++i)
        records.push_back({{"id", "asset_" + std::to_string(i)},
                           {"type", "SOUND"},
                           {"position", 15 + i * slice},
                           {"length", slice}});
    { std::ofstream(dir / "lib" / "beach.pak", std::ios::binary) << "header"; }
    std::filesystem::resize_file(dir / "lib" / "beach.pak", 15 + 26 * slice);
    {
        std::fstream pack(dir / "lib" / "beach.pak", std::ios::binary | std::ios::in | std::ios::out);
        for (int i = 0; i < 26; ++i) {
            pack.seekp(static_cast<std::streamoff>(15 + i * slice));
            pack.write(testsupport::oggBytes().data(),
                       static_cast<std::streamsize>(testsupport::oggBytes().size()));
        }
    }
    const auto manifest = engine::parsePackManifest(
        nlohmann::json{{"assets", records}, {"libraryArgs", {"lib/beach.pak", "pak"}}}.dump());

    std::int64_t polls = 0;
    for (auto _ : state) {
        engine::AssetRegistry registry(dir.string());
        registry.addLibrary(std::make_shared<engine::PackLibrary>("beach", manifest, registry.rootPath()));
        auto pending = registry.loadLibrary("beach");
        polls = 0;
        while (registry.loading()) {
            registry.poll();
            ++polls;
        }
        benchmark::DoNotOptimize(pending->isComplete());
    }
    state.counters["polls"] = static_cast<double>(polls);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(26 * slice));
}
BENCHMARK(BM_PackLoadBeachSized)->Unit(benchmark::kMillisecond);
