#pragma once

#include "play/AbstractEnemySpawner.hpp"
#include "play/enemy/HermitCrabBossEnemy.hpp"

#include <array>
#include <memory>

namespace brakmor {

/// Runs the beach boss wave: one big hermit crab whose health (15) the spawner keeps. Below 9.9 and
/// again below 4.95 the boss withdraws and two bands of reinforcements come (40 crabs, then 20 hermit
/// crabs with neutral buffs); it comes out when every one of them is dead. At 0 the boss is killed where
/// it stands and five explosions of 2 points each follow, 0.2 s apart. Complete when the health is used
/// up.
///
/// Rules chosen here:
/// - The boss reports damage through a weak handle on the spawner: damage after the spawner is gone is
///   dropped, and the boss does not keep it alive.
/// - The death explosions run on a framework timer started from `update`, so it belongs to the play
///   screen and ends with it; the timer holds the spawner, so the explosions still come after the screen
///   has dropped it.
class BeachBossSpawner : public AbstractEnemySpawner {
public:
    static constexpr double BOSS_HEALTH = 15;
    static constexpr double PHASE1_HEALTH = 9.9;
    static constexpr double PHASE2_HEALTH = 4.95;
    /// Share of the boss's frame damage taken off `bossHealth`.
    static constexpr double DAMAGE_SHARE = 0.2;
    static constexpr int DEATH_EXPLOSIONS = 5;
    static constexpr double DEATH_EXPLOSION_INTERVAL = 0.2;
    static constexpr int DEATH_EXPLOSION_SCORE = 2;
    /// Greatest distance of a death explosion from the boss's corner on each axis.
    static constexpr double DEATH_EXPLOSION_SPREAD = 15;

    /// Orders for the next update.
    enum Order { NOTHING = 0, CRABS = 1, HERMITS = 2, DEATH = 3 };

    BeachBossSpawner(ScoreCallback scoreCallback, std::shared_ptr<const Buffs> buffs);

    double bossHealth = BOSS_HEALTH;
    /// Made by the first update.
    std::shared_ptr<HermitCrabBossEnemy> boss;
    /// Phases passed: 0, 1 or 2.
    int bossProgress = 0;
    double bossPhase1Health = PHASE1_HEALTH;
    double bossPhase2Health = PHASE2_HEALTH;
    int toSpawn = NOTHING;
    /// The boss was sent into its shell and waits for the reinforcements to die.
    bool hidden = false;

    void update(double elapsed, const SharedGroups& groups) override;
    bool isComplete() override { return bossHealth <= 0; }
    /// The boss's damage callback: a fifth of it comes off `bossHealth`; starts at most one phase, and
    /// kills the boss when the health is used up.
    void onDamage(double damage);

    /// The two reinforcement waves of an order (CRABS or HERMITS), top band first.
    static std::array<WaveDefinition, 2> reinforcements(int order);

private:
    void createBoss(const SharedGroups& groups);
    void startDeathExplosions(const SharedGroups& groups);
};

} // namespace brakmor
