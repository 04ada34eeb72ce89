// The normal play screen as a whole:
// - BM_PlayStep: one update step of a play screen with its 180 shield cells, the laser firing across the
//   field and n living enemies walking toward the wall at one density, as waves come: 400 fill the field
//   left of the wall, more queue further left (they are moved back before they reach the wall, and the
//   laser does no damage, so n stays n). Complexity is fitted over n.
// - BM_PlayStepAiTurrets: the same with two AI turrets beside the main one (above and below it, as the route
//   actions place them), tracking and firing by their own rules (a second of fire, a second of cooling);
//   the enemies shrug off every hit, so n stays n.
// - BM_PlayDrawEngineOverBare: the same scene drawn through the engine (GameHost::drawTo on the off-screen
//   SDL renderer) against bare SDL calls that draw the very same quads, alternately in one run; the counter
//   "engine/bare" is the ratio of their times.
// - BM_PlayStartup: a new headless host with the default library and the save, the play screen's create,
//   its first step and its first drawn frame; BM_PlayCreateToFirstFrame: the play screen's part alone.
// - BM_PlayFiveMinutes: 18000 steps of real runs at an enemy quantity factor of 4 with a scripted aim that
//   tracks the nearest enemy, taking the first cell on offer between stages (a lost run is followed by a
//   new one at the next stage); the counter "maxrss_MB" is the peak resident memory of the process
//   (getrusage) after it.
// - BM_PlayDeadEndStep: one update step of the dead-end stage at an enemy quantity factor of 4 after ten
//   minutes (36000 steps) of its waves, against the scripted aim, which burns the spiders and leaves the
//   giant alone (it takes no damage). The run's enemy damage factor is 0, so every attack does the least
//   damage and the wall holds: the giant never reaches the game-over strip. The counters give the living
//   enemies when timing ends, the peak over the whole run, the waves placed and the shield cells lost.
#include "../tests/support/AutoAim.hpp"
#include "../tests/support/GameFolder.hpp"
#include "../tests/support/RecordingRenderer.hpp"
#include "../tests/support/ScratchDir.hpp"
#include "EmbeddedAssets.hpp"
#include "Save.hpp"
#include "engine/GameHost.hpp"
#include "engine/Random.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/UniformRandom.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/platform/sdl/SdlRenderer.hpp"
#include "play/AbstractShield.hpp"
#include "play/AiTurret.hpp"
#include "play/DeadEndEnemySpawner.hpp"
#include "play/PlayState.hpp"
#include "play/Ray.hpp"
#include "play/enemy/BasicEnemy.hpp"
#include "play/enemy/FastEnemy.hpp"
#include "play/enemy/GiantBossEnemy.hpp"
#include "play/enemy/LargeEnemy.hpp"
#include "play/enemy/MediumEnemy.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <sys/resource.h>
#include <vector>

namespace {

/// The save the runs read their upgrades from: a scratch one, never the player's.
void useScratchSave() {
    static const testsupport::ScratchDir scratch;
    static const bool ready = [] {
        setenv("BRAKMOR_SAVE_DIR", scratch.path().c_str(), 1);
        brakmor::Save::init();
        return true;
    }();
    (void)ready;
}

/// A headless host with the game's default library, its sound reading from it.
struct Host {
    engine::GameHost host{engine::HostConfig{.display = {.headless = true}}};

    Host() {
        useScratchSave();
        brakmor_register_embedded_assets();
        auto registry = std::make_shared<engine::AssetRegistry>(testsupport::gameRoot());
        host.globals().assets = registry;
        registry->finish(*engine::loadManifestLibrary(*registry), "default library");
        host.globals().sound->setAssets(registry.get());
    }
};

/// A play screen without stages: the benchmark places the enemies itself.
class BenchPlay : public brakmor::PlayState {
public:
    void loadStage(int) override {}
};

/// The play screen with n enemies walking toward the wall, the laser firing toward them. As a stage's waves
/// do, the enemies keep one density: 400 fill the field left of the wall, more queue further left.
struct Scene : Host {
    std::shared_ptr<BenchPlay> play = std::make_shared<BenchPlay>();
    engine::UniformRandom random{77};
    static constexpr double RIGHT = 640; // enemies go back left before they reach the wall
    double span;

    explicit Scene(int n, int aiTurrets = 0) : span(RIGHT * std::max(1.0, n / 400.0)) {
        host.start(play);
        play->buffs->laserDamage = 0;
        for (int i = 0; i < aiTurrets; ++i)
            play->aiTurretGroup->add(std::make_shared<brakmor::AiTurret>(
                853 - 25, 480 * (i % 2 ? 0.75 : 0.25), play->sharedGroups.enemy));
        auto& enemies = *play->sharedGroups.enemy;
        for (int i = 0; i < n; ++i) {
            std::shared_ptr<brakmor::AbstractEnemy> enemy;
            switch (i % 4) {
            case 0:
                enemy = std::make_shared<brakmor::BasicEnemy>();
                break;
            case 1:
                enemy = std::make_shared<brakmor::MediumEnemy>();
                break;
            case 2:
                enemy = std::make_shared<brakmor::LargeEnemy>();
                break;
            default:
                enemy = std::make_shared<brakmor::FastEnemy>();
                break;
            }
            enemies.add(enemy);
            enemy->reset(RIGHT - random.next() * span, 8 + random.next() * 440);
            enemy->setExplosionGroup(play->sharedGroups.explosion);
            if (aiTurrets > 0)
                enemy->resistance = 1; // the AI turrets ignore the run's buffs: their hits do nothing here
        }
        host.input().scriptMouse(300, 250, true);
        for (int i = 0; i < 30; ++i)
            step();
    }

    void step() {
        host.step();
        for (const auto& enemy : play->sharedGroups.enemy->members()) {
            if (enemy->x > RIGHT) {
                enemy->x -= span;
                enemy->last.x -= span;
            }
        }
    }
};

void BM_PlayStep(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.step();
    if (scene.play->sharedGroups.enemy->countLiving() != state.range(0) || scene.play->overlay())
        state.SkipWithError("the scene did not keep its enemies");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayStep)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_PlayStepAiTurrets(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 2);
    int firing = 0;
    for (auto _ : state) {
        scene.step();
        for (const auto& turret : scene.play->aiTurretGroup->members())
            firing += turret->firing ? 1 : 0;
    }
    if (scene.play->sharedGroups.enemy->countLiving() != state.range(0) || scene.play->overlay())
        state.SkipWithError("the scene did not keep its enemies");
    state.counters["firing"] = static_cast<double>(firing) / (2.0 * static_cast<double>(state.iterations()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PlayStepAiTurrets)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond)->Complexity();

/// Waits until the frame has been drawn (a software target draws at once; this also keeps the two loops
/// comparable on any renderer).
void finish(engine::SdlRenderer& renderer) {
    std::uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer.sdl(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

void BM_PlayDrawEngineOverBare(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    auto renderer = engine::SdlRenderer::offscreen(853, 480);

    // The quads the engine draws for this frame, each with its texture, for the bare loop.
    testsupport::RecordingRenderer recorder;
    scene.host.drawTo(recorder);
    struct Bare {
        engine::DrawQuad quad;
        SDL_Texture* texture;
    };
    std::vector<Bare> bare;
    for (const auto& quad : recorder.quads)
        bare.push_back({quad, renderer->textureFor(*quad.image, quad.silhouette)});
    SDL_Renderer* sdl = renderer->sdl();

    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, bareTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        renderer->beginFrame();
        scene.host.drawTo(*renderer);
        finish(*renderer);
        const auto t1 = Clock::now();
        renderer->beginFrame();
        for (const auto& [rect, argb] : recorder.rects)
            renderer->fillRect(rect, argb);
        for (const Bare& b : bare) {
            const engine::DrawQuad& q = b.quad;
            SDL_SetTextureColorMod(b.texture, q.tint >> 16 & 0xFF, q.tint >> 8 & 0xFF, q.tint & 0xFF);
            SDL_SetTextureAlphaMod(b.texture, q.tint >> 24);
            SDL_SetTextureBlendMode(b.texture, q.blend == engine::BlendMode::Add ? SDL_BLENDMODE_ADD
                                                                                 : SDL_BLENDMODE_BLEND);
            const SDL_Rect src{q.src.x, q.src.y, q.src.w, q.src.h};
            const SDL_FRect dst{static_cast<float>(q.dst.x), static_cast<float>(q.dst.y),
                                static_cast<float>(q.dst.w), static_cast<float>(q.dst.h)};
            const SDL_FPoint centre{static_cast<float>(q.originX), static_cast<float>(q.originY)};
            const int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyExF(sdl, b.texture, &src, &dst, q.angle, &centre,
                              static_cast<SDL_RendererFlip>(flip));
        }
        finish(*renderer);
        const auto t2 = Clock::now();
        engineTime += t1 - t0;
        bareTime += t2 - t1;
    }
    state.counters["quads"] = static_cast<double>(bare.size());
    state.counters["engine/bare"] =
        std::chrono::duration<double>(engineTime).count() / std::chrono::duration<double>(bareTime).count();
}
BENCHMARK(BM_PlayDrawEngineOverBare)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_PlayStartup(benchmark::State& state) {
    for (auto _ : state) {
        Host fresh;
        fresh.host.start(std::make_shared<brakmor::PlayState>());
        fresh.host.step();
        fresh.host.draw();
        benchmark::DoNotOptimize(fresh.host.steps());
    }
}
BENCHMARK(BM_PlayStartup)->Unit(benchmark::kMillisecond);

/// The play screen alone: its create, first step and first drawn frame on a host whose library has loaded.
void BM_PlayCreateToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<Host>();
        state.ResumeTiming();
        fresh->host.start(std::make_shared<brakmor::PlayState>());
        fresh->host.step();
        fresh->host.draw();
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayCreateToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_PlayFiveMinutes(benchmark::State& state) {
    for (auto _ : state) {
        Host fresh;
        fresh.host.globals().random->seed(5); // the same formations and route options every run
        testsupport::AutoAim aim;
        int runs = 0, stages = 0, peak = 0;
        std::shared_ptr<brakmor::PlayState> play;
        auto newRun = [&](int stage) {
            play = std::make_shared<brakmor::PlayState>();
            play->stage = stage;
            fresh.host.start(play); // at once for the first run, at the end of the next step after that
            if (runs++ > 0)
                fresh.host.step();
            play->buffs->enemyQty = 4;
        };
        newRun(0);
        for (int step = 0; step < 5 * 60 * 60; ++step) {
            if (play->runOver()) {
                stages += play->stagesComplete;
                newRun((play->stage + 1) % static_cast<int>(brakmor::PlayState::STAGE_LIST.size()));
            }
            testsupport::AutoAim::pickFirstRouteCell(*play);
            aim.apply(*play, fresh.host.input(), 853);
            fresh.host.step();
            peak = std::max(peak, play->sharedGroups.enemy->countLiving());
        }
        state.counters["runs"] = runs;
        state.counters["stagesComplete"] = stages + play->stagesComplete;
        state.counters["peakEnemies"] = peak;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["maxrss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PlayFiveMinutes)->Iterations(1)->Unit(benchmark::kSecond);

void BM_PlayDeadEndStep(benchmark::State& state) {
    Host fresh;
    fresh.host.globals().random->seed(9); // the same formations every run
    auto play = std::make_shared<brakmor::PlayState>();
    play->stage = -99; // the dead end, as after a portal
    fresh.host.start(play);
    play->buffs->enemyQty = 4;
    play->buffs->enemyDamage = 0;
    auto spawner = std::dynamic_pointer_cast<brakmor::DeadEndEnemySpawner>(play->spawner);
    if (!spawner) {
        state.SkipWithError("stage -99 is not the dead end");
        return;
    }
    testsupport::AutoAim aim;
    aim.ignore = [](const brakmor::AbstractEnemy& enemy) {
        return dynamic_cast<const brakmor::GiantBossEnemy*>(&enemy) != nullptr;
    };
    int peak = 0;
    auto step = [&] {
        aim.apply(*play, fresh.host.input(), 853);
        fresh.host.step();
        peak = std::max(peak, play->sharedGroups.enemy->countLiving());
    };
    for (int i = 0; i < 10 * 60 * 60; ++i)
        step();
    for (auto _ : state)
        step();
    if (play->overlay() || play->spawner != spawner)
        state.SkipWithError("the dead end ended");
    int cellsLost = 0;
    for (const auto& cell : play->shieldGroup->members())
        cellsLost += cell && cell->alive ? 0 : 1;
    state.counters["alive"] = play->sharedGroups.enemy->countLiving();
    state.counters["peak"] = peak;
    state.counters["waves"] = spawner->waveId + 1;
    state.counters["cellsLost"] = cellsLost;
}
BENCHMARK(BM_PlayDeadEndStep)->Unit(benchmark::kMicrosecond);

} // namespace
