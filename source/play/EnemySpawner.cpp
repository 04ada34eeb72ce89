/*
 * Loads an ordinary stage's waves from a JSON asset and places them one at a time. `parse` checks
 * every wave up front through WavePlan, so errors surface at load. `update` then advances `waveId`
 * whenever the kill counter reaches zero, until every wave has been placed.
 */
#include "play/EnemySpawner.hpp"

#include "play/WavePlan.hpp"

#include "engine/Globals.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <stdexcept>
#include <utility>

namespace brakmor {

std::shared_ptr<EnemySpawner> EnemySpawner::load(const std::string& path, ScoreCallback scoreCallback,
                                                 std::shared_ptr<const Buffs> buffs) {
    return std::make_shared<EnemySpawner>(read(path), std::move(scoreCallback), std::move(buffs));
}

std::vector<WaveDefinition> EnemySpawner::read(const std::string& path) {
    const auto& assets = engine::G().assets;
    // The asset registry may be absent; the error names the stage file.
    if (!assets)
        throw std::runtime_error("Stage file " + path + ": no asset registry to read it from");
    return parse(assets->text(path), path);
}

std::vector<WaveDefinition> EnemySpawner::parse(const std::string& text, const std::string& path) {
    WaveDefinition file;
    try {
        file = WaveDefinition::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw std::runtime_error("Stage file " + path + " is not valid JSON: " + error.what());
    }
    if (!file.is_array())
        throw std::runtime_error("Stage file " + path + " must hold a list of waves");
    std::vector<WaveDefinition> waves;
    waves.reserve(file.size());
    for (std::size_t i = 0; i < file.size(); ++i) {
        const std::string wave = "Stage file " + path + ": wave " + std::to_string(i + 1);
        if (!file[i].is_object())
            throw std::runtime_error(wave + " is not a record");
        // Read as its start will read it, so that nothing of it can fail then.
        try {
            // The result is thrown away; only whether it throws matters here.
            WavePlan::read(file[i], 1);
        } catch (const std::exception& error) {
            throw std::runtime_error(wave + ": " + error.what());
        }
        // Moving out of `file[i]` is fine, since `file` is local and each wave is read only once.
        waves.push_back(std::move(file[i]));
    }
    return waves;
}

EnemySpawner::EnemySpawner(std::vector<WaveDefinition> data, ScoreCallback scoreCallback,
                           std::shared_ptr<const Buffs> buffs)
    : AbstractEnemySpawner(std::move(scoreCallback), std::move(buffs)), data(std::move(data)) {}

bool EnemySpawner::allPlaced() const {
    // `waveId` is the index of the last placed wave, so with 3 waves this holds once `waveId`
    // reaches 2.
    return static_cast<std::size_t>(waveId + 1) >= data.size();
}

void EnemySpawner::update(double, const SharedGroups& groups) {
    // At most one wave per call, and only after the kill counter of the previous wave has run out.
    if (waveKillCounter <= 0 && !allPlaced()) {
        ++waveId;
        spawnWave(groups, data[static_cast<std::size_t>(waveId)]);
    }
}

bool EnemySpawner::isComplete() {
    return allPlaced() && alive <= 0;
}

} // namespace brakmor
