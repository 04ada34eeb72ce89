#include "play/AbstractEnemySpawner.hpp"

#include "play/WavePlan.hpp"

#include "engine/Globals.hpp"
#include "engine/Random.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace brakmor {

namespace {

/// A dead member of exactly the class `data` names, revived; otherwise a new enemy added to the group.
std::shared_ptr<AbstractEnemy> recycle(engine::Group<AbstractEnemy>& group, const EnemyData& data) {
    for (const auto& member : group.members()) {
        if (!member || member->exists)
            continue;
        const AbstractEnemy& enemy = *member;
        if (std::type_index(typeid(enemy)) == data.type) {
            member->revive();
            return member;
        }
    }
    return group.add(data.constructor());
}

} // namespace

AbstractEnemySpawner::AbstractEnemySpawner(ScoreCallback scoreCallback, std::shared_ptr<const Buffs> buffs)
    : scoreCallback(std::move(scoreCallback)), buffs(std::move(buffs)) {}

void AbstractEnemySpawner::update(double, const SharedGroups&) {}

double AbstractEnemySpawner::number(const WaveDefinition& wave, const char* key) {
    const auto& value = engine::data::field(wave, key);
    if (value.is_boolean())
        return value.get<bool>() ? 1.0 : 0.0;
    return engine::data::toNumber(value);
}

void AbstractEnemySpawner::spawnWave(const SharedGroups& groups, const WaveDefinition& wave) {
    const WavePlan plan = WavePlan::read(wave, buffs ? buffs->enemyQty : 1.0);
    if (!groups.enemy)
        throw std::invalid_argument("A wave needs the enemy group to place its enemies in");

    const int count = plan.count;
    if (count <= 0) {
        waveKillCounter = 0;
        return;
    }

    auto& globals = engine::G();
    const double usable = globals.height() - RESERVED_HEIGHT;
    const double size = plan.data.size;
    const double cell = size + (1 - plan.density) * size * 2;
    const double total = count * cell;
    const double band = plan.width ? *plan.width * usable : (total < usable ? total : usable);
    const double shift = plan.shift ? *plan.shift * usable : 0;
    // A cell side of 0 or below, or a band of 0 or below, still places its enemies; only values that
    // cannot place anything anywhere (a number too large for a double, say) leave the wave empty.
    if (!std::isfinite(cell) || !std::isfinite(total) || !std::isfinite(band) || !std::isfinite(shift)) {
        waveKillCounter = 0;
        return;
    }
    const auto self = weak_from_this().lock();
    if (!self)
        throw std::logic_error("A spawner must be owned by a std::shared_ptr to place enemies");
    if (!globals.random)
        throw std::logic_error("Placing a wave needs the random source");
    engine::Random& random = *globals.random;

    // A band of 0 gives endless columns and so one enemy per column (a single row); a band below 0 also
    // one per column. A cell side of 0 gives no extent at all: 0 / 0 or count / 0 enemies per column,
    // which one column of the whole wave stands for (every slot of such a column lies at the same place).
    const double share = std::floor(count / std::ceil(total / band));
    const int perColumn = std::isnan(share) || share > count ? count : static_cast<int>(std::max(share, 1.0));

    double top = shift;
    if (!plan.shift && band < usable)
        top = random.float_(0, usable - band);
    top += (band - perColumn * cell) * 0.5 + TOP_MARGIN;

    std::vector<int> slots;
    const auto refill = [&] {
        slots.clear();
        for (int i = 0; i < perColumn; ++i)
            slots.push_back(i);
        random.shuffle(slots);
    };
    refill();
    int column = 0;
    for (int i = 0; i < count; ++i) {
        if (slots.empty()) {
            refill();
            ++column;
        }
        const int slot = slots.back();
        slots.pop_back();
        const double left = -(column + 1) * cell;
        const double x = random.float_(left, left + cell - size);
        const double y = random.float_(slot * cell, slot * cell + cell - size) + top;

        const std::shared_ptr<AbstractEnemy> enemy = recycle(*groups.enemy, plan.data);
        enemy->reset(x, y);
        enemy->setKillCallback([self](int wave, int value) { self->onEnemyKill(wave, value); }, waveId);
        enemy->setExplosionGroup(groups.explosion);
    }

    waveKillCounter = plan.killsWanted();
    alive += count;
}

void AbstractEnemySpawner::onEnemyKill(int wave, int value) {
    if (wave == waveId && waveKillCounter > 0)
        --waveKillCounter;
    --alive;
    if (scoreCallback)
        scoreCallback(value);
}

} // namespace brakmor
