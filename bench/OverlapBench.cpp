// Group-against-itself overlap with separation, as the enemy crowd does every frame step.
#include "engine/Group.hpp"
#include "engine/Overlap.hpp"
#include "engine/UniformRandom.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Crowd {
    engine::Group<engine::Object> group;
    struct Start {
        engine::Point position, velocity;
    };
    std::vector<Start> start;

    /// n enemies of 16 x 16 spread over a field `fieldWidth` wide and 480 high.
    Crowd(int n, double fieldWidth) {
        engine::UniformRandom random(17);
        for (int i = 0; i < n; ++i) {
            auto enemy = std::make_shared<engine::Object>(random.next() * (fieldWidth - 16),
                                                          random.next() * (480 - 16), 16, 16);
            // The kinds' speeds, and some held by a defence.
            const double speeds[] = {0, 96, 128, 200};
            const double speed = speeds[static_cast<int>(random.next() * 4)];
            enemy->velocity = {speed, 0};
            enemy->last = {enemy->x - speed / 60, enemy->y};
            group.add(enemy);
        }
        for (const auto& enemy : group.members())
            start.push_back({{enemy->x, enemy->y}, enemy->velocity});
    }
    // Every iteration separates the same crowd.
    void restore() {
        for (std::size_t i = 0; i < start.size(); ++i) {
            auto& enemy = *group.at(i);
            enemy.x = start[i].position.x;
            enemy.y = start[i].position.y;
            enemy.velocity = start[i].velocity;
        }
    }
};

void separateCrowd(benchmark::State& state, double fieldWidth) {
    Crowd crowd(static_cast<int>(state.range(0)), fieldWidth);
    engine::Overlap overlap;
    std::size_t separated = 0;
    for (auto _ : state) {
        crowd.restore();
        separated = 0;
        overlap.collide(crowd.group, crowd.group, [&](engine::Object&, engine::Object&) { ++separated; });
        benchmark::DoNotOptimize(separated);
    }
    state.counters["separated"] = static_cast<double>(separated);
}

// The playfield: the crowd gets denser with n, and so does the number of overlapping pairs.
void OverlapSelfSeparate(benchmark::State& state) {
    separateCrowd(state, 853);
}
BENCHMARK(OverlapSelfSeparate)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

// The density of 400 enemies on the playfield at every n: the cost of the broad phase alone.
void OverlapSelfSeparateSameDensity(benchmark::State& state) {
    separateCrowd(state, 853.0 * static_cast<double>(state.range(0)) / 400);
}
BENCHMARK(OverlapSelfSeparateSameDensity)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

// For comparison: every pair tested.
void AllPairsSeparate(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), 853);
    for (auto _ : state) {
        crowd.restore();
        std::size_t separated = 0;
        const auto& members = crowd.group.members();
        for (std::size_t i = 0; i < members.size(); ++i)
            for (std::size_t j = i + 1; j < members.size(); ++j)
                if (engine::Overlap::boxesOverlap(*members[i], *members[j]) &&
                    engine::Overlap::separate(*members[i], *members[j]))
                    ++separated;
        benchmark::DoNotOptimize(separated);
    }
}
BENCHMARK(AllPairsSeparate)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);

} // namespace
