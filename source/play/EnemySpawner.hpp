#pragma once

#include "play/AbstractEnemySpawner.hpp"

#include <memory>
#include <string>
#include <vector>

namespace brakmor {

/// Runs an ordinary stage: the waves of a stage file, one after another, each once the share "complete"
/// of the previous one has died; complete when every wave has been placed and none of its enemies lives.
///
/// Stage file: a JSON array of wave records (WaveDefinition), run in array order. `load` refuses, with a
/// std::runtime_error naming the file, a text that is not JSON, a top level that is not an array, and a
/// wave that is not a record or that WavePlan refuses ("Stage file <path>: wave <n>: <reason>", waves
/// counted from 1), so none of a loaded file's waves fails as it starts.
class EnemySpawner : public AbstractEnemySpawner {
public:
    /// The stage file with the asset id `path`, read from the asset registry.
    static std::shared_ptr<EnemySpawner> load(const std::string& path, ScoreCallback scoreCallback,
                                              std::shared_ptr<const Buffs> buffs);
    /// The waves of the stage file with the asset id `path`, read from the asset registry; throws as load().
    static std::vector<WaveDefinition> read(const std::string& path);
    /// The waves of a stage file's text; `path` names it in errors.
    static std::vector<WaveDefinition> parse(const std::string& text, const std::string& path);

    EnemySpawner(std::vector<WaveDefinition> data, ScoreCallback scoreCallback,
                 std::shared_ptr<const Buffs> buffs);

    /// The stage's waves in file order; `waveId` indexes the one placed last.
    std::vector<WaveDefinition> data;

    /// Starts the next wave, at most one per call, once the current one has lost the share it waits for.
    void update(double elapsed, const SharedGroups& groups) override;
    /// Every wave placed and no placed enemy alive.
    bool isComplete() override;

private:
    bool allPlaced() const;
};

} // namespace brakmor
