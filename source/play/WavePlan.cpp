#include "play/WavePlan.hpp"

#include "play/enemy/EnemyLibrary.hpp"

#include "engine/Globals.hpp"
#include "engine/assets/AssetRegistry.hpp"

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
    const nlohmann::json type(engine::data::field(wave, "type"));
    EnemyData data = EnemyLibrary::getEnemyData(type);
    // So is what building the kind needs: its image, in a library that is loaded now. The beach's kinds
    // cannot be built in a normal run, which never loads the beach's library.
    const engine::Globals* globals = engine::Globals::find();
    if (!globals || !globals->assets || !globals->assets->exists(data.image, engine::AssetType::Image))
        throw std::runtime_error("Enemy type " + type.get<std::string>() +
                                 " cannot be built here: its image " + data.image + " is not loaded");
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

int WavePlan::killsWanted() const {
    const double wanted = std::floor(complete * count + 0.5);
    if (!(wanted > 0)) // also NaN
        return 0;
    return wanted >= count ? count : static_cast<int>(wanted);
}

} // namespace brakmor
