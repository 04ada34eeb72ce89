// N animated sprites through the engine (Group update: Sprite + AnimationSet; Group draw through the
// SdlRenderer) against a hand-written SDL loop that advances the same frame counters and draws the same
// frames with SDL_RenderCopyEx, on the same SDL renderer and texture.
//
// Second argument: 0 = the off-screen software renderer (always there); 1 = a window's renderer (hardware
// where the system has one; run under a display, e.g. xvfb-run, else the case is skipped).
// BM_SpritesEngineOverBare runs both loops alternately in one run; its counter "engine/bare" is the ratio of
// their times.

#include "engine/Graphic.hpp"
#include "engine/Group.hpp"
#include "engine/Image.hpp"
#include "engine/Sprite.hpp"
#include "engine/platform/sdl/SdlRenderer.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 853, kHeight = 480;
constexpr int kFrame = 16, kFrames = 8; // a sheet like the wasp's: 8 frames of 16 x 16
constexpr double kFps = 24, kStep = 1.0 / 60;

/// Where a sprite sits and how it looks; both loops draw from this.
struct Placement {
    double x, y, angle;
    int startFrame;
    std::uint32_t rgb;
};

std::vector<Placement> place(int n) {
    std::vector<Placement> out;
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int i = 0; i < n; ++i)
        out.push_back({static_cast<double>(next() % (kWidth - kFrame)),
                       static_cast<double>(next() % (kHeight - kFrame)), static_cast<double>(next() % 360),
                       static_cast<int>(next() % kFrames), next() & 0xFFFFFF});
    return out;
}

std::shared_ptr<engine::Image> makeSheet() {
    auto sheet = std::make_shared<engine::Image>(kFrame * kFrames, kFrame);
    for (int y = 0; y < sheet->height(); ++y)
        for (int x = 0; x < sheet->width(); ++x)
            sheet->pixels()[static_cast<std::size_t>(y) * sheet->width() + x] =
                (x + y) % 5 == 0 ? 0 : 0xFF000000u | static_cast<std::uint32_t>((x * 2) << 16 | y * 16);
    sheet->touch();
    return sheet;
}

/// The renderer of one case: off-screen software, or a window's (drawing into its logical-size target).
struct Target {
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;

    explicit Target(int kind) {
        if (kind == 0) {
            renderer = engine::SdlRenderer::offscreen(kWidth, kHeight);
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(SDL_GetError());
        window =
            SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
        SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
        if (!r) {
            const std::string error = SDL_GetError();
            if (window)
                SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error(error);
        }
        renderer = std::make_unique<engine::SdlRenderer>(r, kWidth, kHeight, true);
    }
    ~Target() {
        renderer.reset();
        if (window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    std::string name() const {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer->sdl(), &info);
        return info.name ? info.name : "?";
    }
};

struct Scene {
    Target target;
    std::shared_ptr<engine::Graphic> graphic = std::make_shared<engine::Graphic>(makeSheet(), kFrame, kFrame);
    std::vector<Placement> placements;
    engine::Group<engine::Sprite> sprites;

    // The hand-written loop's own state: a frame counter and timer per sprite.
    struct Bare {
        int frame;
        double timer = 0;
    };
    std::vector<Bare> bare;
    SDL_Texture* texture = nullptr;

    Scene(int n, int kind) : target(kind), placements(place(n)) {
        for (const auto& p : placements) {
            auto s = std::make_shared<engine::Sprite>(p.x, p.y);
            s->loadGraphic(graphic);
            s->angle = p.angle;
            s->setColor(p.rgb);
            s->animation.add("fly", {0, 1, 2, 3, 4, 5, 6, 7}, kFps, true);
            s->animation.play("fly", false, false, p.startFrame);
            sprites.add(s);
            bare.push_back({p.startFrame});
        }
        texture = target.renderer->textureFor(*graphic->image());
    }

    void engineFrame() {
        sprites.update(kStep);
        target.renderer->beginFrame();
        sprites.draw(*target.renderer);
        finish();
    }

    /// Waits until the frame has been drawn: a GPU renderer only queues the work otherwise, and its cost
    /// would land in whichever loop runs next.
    void finish() {
        std::uint32_t pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(target.renderer->sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }

    void bareFrame() {
        target.renderer->beginFrame(); // the same target and clear as the engine's frame
        SDL_Renderer* r = target.renderer->sdl();
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, 255);
        const SDL_FPoint centre{kFrame / 2.0f, kFrame / 2.0f};
        for (std::size_t i = 0; i < bare.size(); ++i) {
            Bare& b = bare[i];
            b.timer += kStep;
            while (b.timer + 1e-9 >= 1 / kFps) {
                b.timer -= 1 / kFps;
                b.frame = (b.frame + 1) % kFrames;
            }
            const Placement& p = placements[i];
            SDL_SetTextureColorMod(texture, p.rgb >> 16 & 0xFF, p.rgb >> 8 & 0xFF, p.rgb & 0xFF);
            const SDL_Rect src{b.frame * kFrame, 0, kFrame, kFrame};
            const SDL_FRect dst{static_cast<float>(p.x), static_cast<float>(p.y), kFrame, kFrame};
            SDL_RenderCopyExF(r, texture, &src, &dst, p.angle, &centre, SDL_FLIP_NONE);
        }
        finish();
    }
};

template <class Body> void withScene(benchmark::State& state, Body&& body) {
    try {
        Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        state.SetLabel(scene.target.name());
        body(scene);
        state.SetItemsProcessed(state.iterations() * state.range(0));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void BM_SpritesEngine(benchmark::State& state) {
    withScene(state, [&](Scene& scene) {
        for (auto _ : state)
            scene.engineFrame();
    });
}

void BM_SpritesBareSdl(benchmark::State& state) {
    withScene(state, [&](Scene& scene) {
        for (auto _ : state)
            scene.bareFrame();
    });
}

void BM_SpritesEngineOverBare(benchmark::State& state) {
    withScene(state, [&](Scene& scene) {
        using Clock = std::chrono::steady_clock;
        Clock::duration engineTime{}, bareTime{};
        for (auto _ : state) {
            const auto t0 = Clock::now();
            scene.engineFrame();
            const auto t1 = Clock::now();
            scene.bareFrame();
            const auto t2 = Clock::now();
            engineTime += t1 - t0;
            bareTime += t2 - t1;
        }
        state.counters["engine/bare"] = std::chrono::duration<double>(engineTime).count() /
                                        std::chrono::duration<double>(bareTime).count();
    });
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int kind : {0, 1})
        for (int n : {500, 2000})
            b->Args({n, kind});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_SpritesEngine)->Apply(sizes);
BENCHMARK(BM_SpritesBareSdl)->Apply(sizes);
BENCHMARK(BM_SpritesEngineOverBare)->Apply(sizes);
