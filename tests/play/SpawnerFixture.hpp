#pragma once

#include "PlayFixture.hpp"

#include "play/AbstractEnemySpawner.hpp"
#include "play/SharedGroups.hpp"

#include "engine/ScriptedRandom.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace playtest {

/// The default library, a scripted random source, the two shared groups and a record of the scores that
/// reach the play screen.
class SpawnerTest : public AssetTest {
protected:
    SpawnerTest() { host.globals().random = random; }

    /// Every later raw draw returns `u` (until the script runs out after `count` draws).
    void scriptAll(double u, int count = 2000) {
        for (int i = 0; i < count; ++i)
            random->push(u);
    }

    std::vector<std::shared_ptr<brakmor::AbstractEnemy>> living() const {
        std::vector<std::shared_ptr<brakmor::AbstractEnemy>> out;
        for (const auto& enemy : groups.enemy->members())
            if (enemy && enemy->exists && enemy->alive)
                out.push_back(enemy);
        return out;
    }

    /// The explosions still playing.
    std::vector<std::shared_ptr<brakmor::Explosion>> explosions() const {
        std::vector<std::shared_ptr<brakmor::Explosion>> out;
        for (const auto& explosion : groups.explosion->members())
            if (explosion && explosion->alive)
                out.push_back(explosion);
        return out;
    }

    /// Kills every living enemy (each reports its death).
    void killAll() {
        for (const auto& enemy : living())
            enemy->kill();
    }

    brakmor::AbstractEnemySpawner::ScoreCallback recordScores() {
        return [this](int value) { scores.push_back(value); };
    }

    std::shared_ptr<engine::ScriptedRandom> random = std::make_shared<engine::ScriptedRandom>();
    brakmor::SharedGroups groups{std::make_shared<engine::Group<brakmor::AbstractEnemy>>(),
                                 std::make_shared<engine::Group<brakmor::Explosion>>()};
    std::vector<int> scores;
    /// The run's set: neutral factors.
    std::shared_ptr<brakmor::Buffs> buffs = std::make_shared<brakmor::Buffs>(1, 1, 1, 1);
};

} // namespace playtest
