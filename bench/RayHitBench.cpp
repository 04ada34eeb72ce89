// The main turret's pixel-accurate hit test: a ray from (828, 240) across the field against n enemies
// spread over the beam's bounding box. The figures are the cost per test and how it grows with n
// (Complexity, fitted over the n of each benchmark).
#include "EmbeddedAssets.hpp"
#include "engine/GameHost.hpp"
#include "engine/Group.hpp"
#include "engine/UniformRandom.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "play/Ray.hpp"
#include "play/RayCollision.hpp"
#include "play/enemy/AbstractEnemy.hpp"
#include "play/enemy/BasicEnemy.hpp"
#include "play/enemy/LargeEnemy.hpp"
#include "play/enemy/MediumEnemy.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

/// A headless host with the default library: the enemies' frames are the game's own.
struct Field {
    engine::GameHost host{engine::HostConfig{.display = {.headless = true}}};
    engine::Group<brakmor::AbstractEnemy> enemies;
    brakmor::Ray ray;

    Field(int n, bool faded) {
        brakmor_register_embedded_assets();
        auto registry = std::make_shared<engine::AssetRegistry>(std::string(BRAKMOR_GAME_DIR) + "/");
        host.globals().assets = registry;
        registry->finish(*engine::loadManifestLibrary(*registry), "default library");

        // Aimed at (0, 120) and extended to the laser's full length, as the play screen does.
        const double theta = std::atan2(120.0 - 240.0, 0.0 - 828.0);
        ray.set(828, 240, 828 + 863 * std::cos(theta), 240 + 863 * std::sin(theta));
        const double x0 = std::min(ray.a->x, ray.b->x), x1 = std::max(ray.a->x, ray.b->x);
        const double y0 = std::min(ray.a->y, ray.b->y), y1 = std::max(ray.a->y, ray.b->y);

        engine::UniformRandom random(23);
        for (int i = 0; i < n; ++i) {
            std::shared_ptr<brakmor::AbstractEnemy> enemy;
            switch (i % 3) {
            case 0:
                enemy = std::make_shared<brakmor::BasicEnemy>();
                break;
            case 1:
                enemy = std::make_shared<brakmor::MediumEnemy>();
                break;
            default:
                enemy = std::make_shared<brakmor::LargeEnemy>();
                break;
            }
            enemy->reset(x0 + random.next() * (x1 - x0 - enemy->width), y0 + random.next() * (y1 - y0));
            // Animation frames spread out as in a running stage.
            for (int k = static_cast<int>(random.next() * 12); k > 0; --k)
                enemy->animation.update(1.0 / 12);
            if (faded)
                enemy->setAlpha(0.99); // never hit: every crossed enemy is walked to its end
            enemies.add(enemy);
        }
    }
};

void run(benchmark::State& state, bool faded) {
    const int n = static_cast<int>(state.range(0));
    Field field(n, faded);
    int hits = 0, crossed = 0;
    brakmor::RayCollision::checkObjectHit(field.ray, field.enemies, [&](engine::Point* point, auto&) {
        ++crossed;
        engine::G().points().put(point);
    });
    for (auto _ : state) {
        brakmor::RayCollision::pixelPerfectRayCheck(field.ray, field.enemies, 1.0,
                                                    [&](engine::Point* point, brakmor::AbstractEnemy&) {
                                                        ++hits;
                                                        engine::G().points().put(point);
                                                    });
    }
    benchmark::DoNotOptimize(hits);
    state.SetComplexityN(n);
    state.counters["crossed"] = crossed;
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    // Share of one 1/60 s frame, in percent: elapsed / (iterations / 6000).
    state.counters["frame_pct"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 6000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RayHitMainTurret(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(RayHitMainTurret)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Nothing is hit: every enemy whose box the ray crosses is walked through.
void RayHitMainTurretNothingOpaque(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(RayHitMainTurretNothingOpaque)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace
