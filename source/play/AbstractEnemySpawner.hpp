#pragma once

#include "play/Buffs.hpp"
#include "play/SharedGroups.hpp"

#include "engine/data/Record.hpp"

#include <functional>
#include <memory>

namespace brakmor {

/// One wave of a stage: a record read by key. "qty" (enemies before the run's quantity factor), "type"
/// (an enemy id of the library), "density" (1: cells of the enemy's size; 0: three times its size),
/// "width" (band height as a share of the usable height), "shift" (band top as a share of it) and
/// "complete" (share of the wave that must die before the next may start). Numbers may be integers,
/// floats or booleans (true is 1); anything else reads 0. "width" and "shift" may be absent or null.
using WaveDefinition = engine::data::Record;

/// The base of the objects that run the enemies of one stage: places whole waves in a formation left of
/// the playfield, counts the current wave's kills and the enemies still alive, and passes each killed
/// enemy's score value on to the play screen.
///
/// Rules chosen here:
/// - Own spawners through std::shared_ptr (std::make_shared): every placed enemy's kill callback holds
///   its spawner, so a spawner lives as long as one of its enemies may still report a death.
/// - A wave of no enemies (count 0 or less), or one whose cell side, band or band top is not a finite
///   number, places nothing, leaves `alive` as it is and sets `waveKillCounter` to 0. A band of 0 or
///   below places one enemy per column (a single row); a cell side of 0 or below (density 1.5 or more)
///   places the enemies at the playfield's left edge, where they may overlap.
/// - A formation without extent (cell side 0) is one column of the whole wave: its share per column
///   (0 / 0 or count / 0) is no number of slots.
/// - The kills a wave waits for are never more than the enemies it placed ("complete" above 1 counts as
///   1), so a stage cannot stall with nothing left to kill, and never fewer than none (a negative
///   "complete" counts as 0); further kills of the wave leave the counter at 0.
/// - A wave over MAX_WAVE_COUNT at factor 1 is refused; one over it only by the run's factor places the cap.
class AbstractEnemySpawner : public std::enable_shared_from_this<AbstractEnemySpawner> {
public:
    using ScoreCallback = std::function<void(int value)>;

    /// Usable height below the playfield height: the band that formations fill.
    static constexpr double RESERVED_HEIGHT = 64;
    /// Clear pixels kept above every formation.
    static constexpr double TOP_MARGIN = 32;
    static constexpr int MAX_WAVE_COUNT = 10000;

    /// `buffs` is the run's set, shared with the play screen: its `enemyQty` is read as each wave is
    /// placed. Without one every wave places its "qty" as it stands (a factor of 1).
    AbstractEnemySpawner(ScoreCallback scoreCallback, std::shared_ptr<const Buffs> buffs);
    virtual ~AbstractEnemySpawner() = default;
    AbstractEnemySpawner(const AbstractEnemySpawner&) = delete;
    AbstractEnemySpawner& operator=(const AbstractEnemySpawner&) = delete;

    ScoreCallback scoreCallback;
    std::shared_ptr<const Buffs> buffs;
    /// Index of the current wave; -1 until the first. Only the derived spawners advance it.
    int waveId = -1;
    /// Kills of the current wave still wanted before the next wave may start; between 0 and the wave's
    /// count.
    int waveKillCounter = 0;
    /// Placed enemies that have not yet reported their death.
    int alive = 0;

    /// Called by the play screen every frame step; the base does nothing.
    virtual void update(double elapsed, const SharedGroups& groups);
    /// Whether the stage is over; the base never is.
    virtual bool isComplete() { return false; }

    /// Places one wave, read by WavePlan under `buffs`' factor, left of the playfield, recycling enemies of
    /// `groups.enemy` by exact class. Throws what WavePlan::read refuses, and std::invalid_argument when
    /// `groups.enemy` is missing; nothing is placed then.
    void spawnWave(const SharedGroups& groups, const WaveDefinition& wave);

    /// The kill callback of every placed enemy: a death of the current wave lowers `waveKillCounter` (to 0
    /// at the least), every death lowers `alive`; then the score callback gets `value`.
    void onEnemyKill(int wave, int value);

    /// A wave key read as a number: integers and floats as they are, true as 1, anything else 0.
    static double number(const WaveDefinition& wave, const char* key);
};

} // namespace brakmor
