/*
 * Runs the beach boss fight. The spawner keeps the boss's health, and the boss reports each hit
 * through a callback into onDamage. onDamage lowers the health, sends the boss into its shell at
 * each phase threshold and leaves an order in toSpawn. The next update carries that order out,
 * spawning two reinforcement bands or starting the death explosions, and clears it. update also
 * brings the boss out once `alive` falls to 0 while it is hidden.
 */
#include "play/event/beach/BeachBossSpawner.hpp"

#include "play/Explosion.hpp"

#include "engine/Globals.hpp"
#include "engine/Random.hpp"

#include <stdexcept>
#include <string>
#include <utility>

namespace brakmor {

namespace {

WaveDefinition band(const char* type, double qty, double shift) {
    return {{"type", type},   {"qty", qty},     {"width", 0.4},
            {"density", 0.3}, {"shift", shift}, {"complete", 0}};
}

} // namespace

BeachBossSpawner::BeachBossSpawner(ScoreCallback scoreCallback, std::shared_ptr<const Buffs> buffs)
    : AbstractEnemySpawner(std::move(scoreCallback), std::move(buffs)) {}

std::array<WaveDefinition, 2> BeachBossSpawner::reinforcements(int order) {
    if (order == CRABS)
        return {band("crab", 20, 0), band("crab", 20, 0.6)};
    if (order == HERMITS)
        return {band("hermit", 10, 0), band("hermit", 10, 0.6)};
    throw std::invalid_argument("No reinforcements for order " + std::to_string(order));
}

void BeachBossSpawner::createBoss(const SharedGroups& groups) {
    if (!groups.enemy)
        throw std::invalid_argument("The beach boss needs the enemy group");
    const std::weak_ptr<AbstractEnemySpawner> weak = weak_from_this();
    // weak_from_this is empty unless a std::shared_ptr owns the spawner, and then the boss's
    // reports could never reach it.
    if (weak.expired())
        throw std::logic_error("A spawner must be owned by a std::shared_ptr to place enemies");
    auto report = [weak](double damage) {
        if (const auto self = weak.lock())
            static_cast<BeachBossSpawner&>(*self).onDamage(damage);
    };
    // Placed at x -48, with its top 24 pixels above the screen's vertical middle.
    boss = std::make_shared<HermitCrabBossEnemy>(-48, engine::G().height() * 0.5 - 24, std::move(report));
    // The kill callback does nothing, so killing the boss adds no score here; the explosions'
    // points come from the timer.
    boss->setKillCallback([](int, int) {}, 0);
    boss->setExplosionGroup(groups.explosion);
    groups.enemy->add(boss);
}

void BeachBossSpawner::startDeathExplosions(const SharedGroups& groups) {
    auto self = std::static_pointer_cast<BeachBossSpawner>(shared_from_this());
    auto explosions = groups.explosion;
    // The timer fires DEATH_EXPLOSIONS times, DEATH_EXPLOSION_INTERVAL apart, and each firing adds
    // DEATH_EXPLOSION_SCORE points even without an explosion group.
    engine::G().timers().start(
        DEATH_EXPLOSION_INTERVAL,
        [self, explosions](engine::Timer&) {
            if (explosions) {
                auto& random = *engine::G().random;
                const double x = random.float_(self->boss->x - DEATH_EXPLOSION_SPREAD,
                                               self->boss->x + DEATH_EXPLOSION_SPREAD);
                const double y = random.float_(self->boss->y - DEATH_EXPLOSION_SPREAD,
                                               self->boss->y + DEATH_EXPLOSION_SPREAD);
                explosions->recycleDerived<Explosion>([] { return std::make_shared<Explosion>(); })
                    ->reset(x, y);
            }
            if (self->scoreCallback)
                self->scoreCallback(DEATH_EXPLOSION_SCORE);
        },
        DEATH_EXPLOSIONS);
}

void BeachBossSpawner::update(double, const SharedGroups& groups) {
    if (!boss)
        createBoss(groups);
    switch (toSpawn) {
    case CRABS:
    case HERMITS:
        // Both bands spawn in the same update. Resetting toSpawn afterwards makes each order spawn
        // once.
        for (const WaveDefinition& wave : reinforcements(toSpawn))
            spawnWave(groups, wave);
        toSpawn = NOTHING;
        break;
    case DEATH:
        startDeathExplosions(groups);
        toSpawn = NOTHING;
        break;
    default:
        break;
    }
    // The boss stays hidden until `alive` drops to 0 or below, then comes out once.
    if (hidden && alive <= 0) {
        boss->reveal();
        hidden = false;
    }
}

void BeachBossSpawner::onDamage(double damage) {
    // Example: from 15, the health goes below 9.9 only after more than 25.5 damage, since each
    // unit counts 0.2.
    bossHealth -= DAMAGE_SHARE * damage;
    // The health drops before this check, so damage reported before the boss exists still counts.
    if (!boss)
        return; // only the boss reports damage
    // else-if: one report that crosses both thresholds starts only phase 1, and phase 2 waits for
    // the next report.
    if (bossProgress == 0 && bossHealth < bossPhase1Health) {
        boss->hide();
        bossProgress = 1;
        toSpawn = CRABS;
        hidden = true;
    } else if (bossProgress == 1 && bossHealth < bossPhase2Health) {
        boss->hide();
        bossProgress = 2;
        toSpawn = HERMITS;
        hidden = true;
    }
    // The `boss->alive` guard makes the kill and the DEATH order happen once.
    if (bossHealth <= 0 && boss->alive) {
        boss->kill();
        toSpawn = DEATH;
    }
}

} // namespace brakmor
