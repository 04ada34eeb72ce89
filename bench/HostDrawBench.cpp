// Textured quads through the engine's Renderer against bare SDL_RenderCopyExF calls on the same
// software renderer, with the same texture, positions, angles and frames.

#include "engine/Image.hpp"
#include "engine/platform/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 853, kHeight = 480;
constexpr int kFrame = 16, kFrames = 4; // an animated sprite sheet of 4 frames of 16 x 16

struct Sprite {
    double x, y, angle;
    int frame;
    std::uint32_t tint;
};

std::vector<Sprite> makeSprites(int n) {
    std::vector<Sprite> sprites;
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < n; ++i)
        sprites.push_back({static_cast<double>(next() % (kWidth - kFrame)),
                           static_cast<double>(next() % (kHeight - kFrame)),
                           static_cast<double>(next() % 360), static_cast<int>(next() % kFrames),
                           0xFF000000u | (next() & 0xFFFFFF)});
    return sprites;
}

struct Setup {
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::offscreen(kWidth, kHeight);
    engine::Image sheet{kFrame * kFrames, kFrame};
    std::vector<Sprite> sprites;

    explicit Setup(int n) : sprites(makeSprites(n)) {
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                sheet.setPixel(
                    x, y,
                    (x + y) % 5 == 0 ? 0 : 0xFF000000u | static_cast<std::uint32_t>(x * 4 << 16 | y * 16));
    }

    void engineFrame() {
        renderer->beginFrame();
        for (const auto& s : sprites) {
            engine::DrawQuad q;
            q.image = &sheet;
            q.src = {s.frame * kFrame, 0, kFrame, kFrame};
            q.dst = {s.x, s.y, kFrame, kFrame};
            q.angle = s.angle;
            q.originX = q.originY = kFrame / 2.0;
            q.tint = s.tint;
            renderer->drawQuad(q);
        }
        renderer->flush();
    }

    void bareFrame(SDL_Texture* texture) {
        SDL_Renderer* r = renderer->sdl();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const auto& s : sprites) {
            SDL_SetTextureColorMod(texture, s.tint >> 16 & 0xFF, s.tint >> 8 & 0xFF, s.tint & 0xFF);
            const SDL_Rect src{s.frame * kFrame, 0, kFrame, kFrame};
            const SDL_FRect dst{static_cast<float>(s.x), static_cast<float>(s.y), kFrame, kFrame};
            const SDL_FPoint centre{kFrame / 2.0f, kFrame / 2.0f};
            SDL_RenderCopyExF(r, texture, &src, &dst, s.angle, &centre, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(r);
    }
};

void BM_EngineQuads(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)));
    for (auto _ : state)
        setup.engineFrame();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BareSdlQuads(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)));
    SDL_Texture* texture = setup.renderer->textureFor(setup.sheet);
    for (auto _ : state)
        setup.bareFrame(texture);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Both paths alternately in one run; the counter "engine/bare" is their time ratio.
void BM_EngineOverBareRatio(benchmark::State& state) {
    Setup setup(static_cast<int>(state.range(0)));
    SDL_Texture* texture = setup.renderer->textureFor(setup.sheet);
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, bareTime{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        setup.engineFrame();
        auto t1 = Clock::now();
        setup.bareFrame(texture);
        auto t2 = Clock::now();
        engineTime += t1 - t0;
        bareTime += t2 - t1;
    }
    state.counters["engine/bare"] =
        std::chrono::duration<double>(engineTime).count() / std::chrono::duration<double>(bareTime).count();
}

} // namespace

BENCHMARK(BM_EngineQuads)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlQuads)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOverBareRatio)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
