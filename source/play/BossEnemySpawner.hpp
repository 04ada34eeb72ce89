#pragma once

#include "play/AbstractEnemySpawner.hpp"
#include "play/enemy/BossEnemySegment.hpp"

#include <memory>
#include <vector>

namespace brakmor {

/// Runs the boss stage: a centipede of 50 segments sharing one health pool, shedding a segment from its
/// tail end (with an explosion and 10 points) each time the health drops by another 0.2, while waves of
/// three wasps come every 2 s after the first at 5 s. Complete when the health is used up.
///
/// Rules chosen here:
/// - Segments report damage through a weak handle on the spawner: damage after the spawner is gone is
///   dropped, and segments do not keep it alive (the spawner holds the segments).
/// - Once every segment is shed, nothing more is shed (the list is never read past its end).
/// - The enemy group is sorted by y every step (stable, empty slots last).
class BossEnemySpawner : public AbstractEnemySpawner {
public:
    static constexpr int SEGMENT_COUNT = 50;
    static constexpr double SEGMENT_SPACING = 6;
    /// Health per segment beyond the head.
    static constexpr double HEALTH_PER_SEGMENT = 0.2;
    static constexpr double FIRST_WAVE_DELAY = 5;
    static constexpr double WAVE_INTERVAL = 2;
    static constexpr int SHED_SCORE = 10;

    BossEnemySpawner(ScoreCallback scoreCallback, std::shared_ptr<const Buffs> buffs);

    double bossHealth = 10;
    /// The living segments, head first; filled by the first update.
    std::vector<std::shared_ptr<BossEnemySegment>> boss;
    /// The segment that reported damage last since the previous update; held by `boss` and the enemy group.
    BossEnemySegment* damagedSegment = nullptr;
    /// Seconds until the next wasp wave.
    double spawnTimer = FIRST_WAVE_DELAY;

    void update(double elapsed, const SharedGroups& groups) override;
    bool isComplete() override { return bossHealth <= 0; }
    /// A tenth of the damage comes off the shared health.
    void onDamage(double damage, BossEnemySegment& segment);

    /// The wasp wave: one column of three small enemies across the usable height.
    static WaveDefinition waspWave();

private:
    void createBoss(const SharedGroups& groups);
    void shed(const SharedGroups& groups);
    bool created_ = false;
};

} // namespace brakmor
