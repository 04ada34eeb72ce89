#include "play/WavePlan.hpp"

#include "play/enemy/EnemyLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace brakmor {

namespace {

int countOf(double qty, double factor) {
    return engine::data::toInt(std::floor(qty * factor + 0.5));
}

std::optional<double> optionalNumber(const WaveDefinition& wave, const char* key) {
    if (engine::data::field(wave, key).is_null())
        return std::nullopt;
    return AbstractEnemySpawner::number(wave, key);
}

} // namespace

WavePlan WavePlan::read(const WaveDefinition& wave, double factor) {
    constexpr int most = AbstractEnemySpawner::MAX_WAVE_COUNT;
    // The id is checked even for a wave that places nobody.
    EnemyData data = EnemyLibrary::getEnemyData(nlohmann::json(engine::data::field(wave, "type")));
    const double qty = AbstractEnemySpawner::number(wave, "qty");
    const int own = countOf(qty, 1);
    if (own > most)
        throw std::runtime_error("A wave of " + std::to_string(own) + " enemies is more than the " +
                                 std::to_string(most) + " a wave may place");
    return {std::min(countOf(qty, factor), most),
            std::move(data),
            AbstractEnemySpawner::number(wave, "density"),
            optionalNumber(wave, "width"),
            optionalNumber(wave, "shift"),
            AbstractEnemySpawner::number(wave, "complete")};
}

} // namespace brakmor
