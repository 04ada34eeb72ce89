#include "play/AbstractEnemySpawner.hpp"

#include "play/enemy/EnemyLibrary.hpp"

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
    using engine::data::field;
    using engine::data::toInt;

    const double factor = buffs ? buffs->enemyQty : 1.0;
    const int count = toInt(std::floor(number(wave, "qty") * factor + 0.5));
    // The id is checked even for a wave that places nobody.
    const EnemyData data = EnemyLibrary::getEnemyData(nlohmann::json(field(wave, "type")));
    if (!groups.enemy)
        throw std::invalid_argument("A wave needs the enemy group to place its enemies in");

    auto& globals = engine::G();
    const double usable = globals.height() - RESERVED_HEIGHT;
    const double size = data.size;
    const double cell = size + (1 - number(wave, "density")) * size * 2;
    const double total = count * cell;
    const double band =
        field(wave, "width").is_null() ? std::min(total, usable) : number(wave, "width") * usable;

    if (count <= 0 || !(cell > 0) || !(band > 0) || !std::isfinite(total) || !std::isfinite(band)) {
        waveKillCounter = 0;
        return;
    }
    if (count > MAX_WAVE_COUNT)
        throw std::runtime_error("A wave of " + std::to_string(count) + " enemies is more than the " +
                                 std::to_string(MAX_WAVE_COUNT) + " a wave may place");
    const auto self = weak_from_this().lock();
    if (!self)
        throw std::logic_error("A spawner must be owned by a std::shared_ptr to place enemies");
    if (!globals.random)
        throw std::logic_error("Placing a wave needs the random source");
    engine::Random& random = *globals.random;

    const double columns = std::max(std::ceil(total / band), 1.0);
    const int perColumn = static_cast<int>(std::max(std::floor(count / columns), 1.0));

    double top = 0;
    if (!field(wave, "shift").is_null())
        top = number(wave, "shift") * usable;
    else if (band < usable)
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

        const std::shared_ptr<AbstractEnemy> enemy = recycle(*groups.enemy, data);
        enemy->reset(x, y);
        enemy->setKillCallback([self](int wave, int value) { self->onEnemyKill(wave, value); }, waveId);
        enemy->setExplosionGroup(groups.explosion);
    }

    waveKillCounter = std::min(toInt(std::floor(number(wave, "complete") * count + 0.5)), count);
    alive += count;
}

void AbstractEnemySpawner::onEnemyKill(int wave, int value) {
    if (wave == waveId)
        --waveKillCounter;
    --alive;
    if (scoreCallback)
        scoreCallback(value);
}

} // namespace brakmor
