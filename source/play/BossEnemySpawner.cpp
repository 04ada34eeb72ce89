/*
 * Runs the boss stage. The first update builds the centipede chain and adds every segment to the
 * enemy group. Segments report damage through `onDamage`, which lowers `bossHealth` and remembers
 * the segment. The next update then sheds at most one tail segment if the health has fallen below
 * the current threshold. Each update also counts down to the next wasp wave and re-sorts the enemy
 * group by y.
 */
#include "play/BossEnemySpawner.hpp"

#include "engine/Globals.hpp"

#include <stdexcept>
#include <utility>

namespace brakmor {

BossEnemySpawner::BossEnemySpawner(ScoreCallback scoreCallback, std::shared_ptr<const Buffs> buffs)
    : AbstractEnemySpawner(std::move(scoreCallback), std::move(buffs)) {}

WaveDefinition BossEnemySpawner::waspWave() {
    return {{"width", 1}, {"qty", 3}, {"density", 0.09}, {"type", "small"}, {"complete", 0}};
}

void BossEnemySpawner::onDamage(double damage, BossEnemySegment& segment) {
    damagedSegment = &segment;
    // For example, damage 2 costs the shared pool 0.2, which is one segment's worth.
    bossHealth -= damage * 0.1;
}

void BossEnemySpawner::createBoss(const SharedGroups& groups) {
    if (!groups.enemy)
        throw std::invalid_argument("The centipede needs the enemy group");
    // `weak_from_this` is empty unless the spawner is owned by a shared_ptr, so construction
    // without one throws here.
    const std::weak_ptr<AbstractEnemySpawner> weak = weak_from_this();
    if (weak.expired())
        throw std::logic_error("A spawner must be owned by a std::shared_ptr to place enemies");
    auto report = [weak](double damage, BossEnemySegment& segment) {
        if (const auto self = weak.lock())
            static_cast<BossEnemySpawner&>(*self).onDamage(damage, segment);
    };
    boss.clear();
    const double y = engine::G().height() * 0.5;
    std::shared_ptr<BossEnemySegment> parent;
    // The head is built first at x = 8 and mid-height. Each later segment follows its parent 6 px
    // further left, so segment 49 starts at x = -286.
    for (int i = 0; i < SEGMENT_COUNT; ++i) {
        auto segment = std::make_shared<BossEnemySegment>(parent, 8 - SEGMENT_SPACING * i, y, report);
        boss.push_back(segment);
        groups.enemy->add(segment);
        parent = std::move(segment);
    }
    created_ = true;
}

void BossEnemySpawner::shed(const SharedGroups& groups) {
    // A segment is shed once the health drops below (segments - 1) × 0.2. With 50 segments the
    // threshold is 9.8; health 9.79 sheds one, and the next threshold is 9.6. Because
    // `damagedSegment` is cleared after each call, a drop past two thresholds sheds the second
    // only on the next damage report.
    if (boss.empty() || static_cast<double>(boss.size() - 1) * HEALTH_PER_SEGMENT <= bossHealth)
        return;
    boss.back()->kill();
    boss.pop_back();
    if (groups.explosion) {
        auto explosion =
            groups.explosion->recycleDerived<Explosion>([] { return std::make_shared<Explosion>(); });
        // The burst appears where the damaged segment is, not at the removed tail.
        explosion->reset(damagedSegment->x, damagedSegment->y);
    }
    if (scoreCallback)
        scoreCallback(SHED_SCORE);
}

void BossEnemySpawner::update(double elapsed, const SharedGroups& groups) {
    if (!created_)
        createBoss(groups);
    if (damagedSegment) {
        shed(groups);
        damagedSegment = nullptr;
    }
    spawnTimer -= elapsed;
    if (spawnTimer < 0) {
        spawnWave(groups, waspWave());
        spawnTimer = WAVE_INTERVAL;
    }
    // Lower enemies are drawn over higher ones.
    groups.enemy->sort([](const AbstractEnemy& a, const AbstractEnemy& b) { return a.y < b.y; });
}

} // namespace brakmor
