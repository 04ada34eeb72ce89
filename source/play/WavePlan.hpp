#pragma once

#include "play/AbstractEnemySpawner.hpp"
#include "play/enemy/EnemyData.hpp"

#include <optional>

namespace brakmor {

/// A wave record read as placing it needs it: the one reading of a wave. The spawner places what it
/// gives, and a stage file is checked by reading each of its waves through it (at a factor of 1), so a
/// file that passes the check never fails as one of its waves starts.
///
/// Rules chosen here:
/// - A wave over MAX_WAVE_COUNT at factor 1 is refused; one over it only by the run's factor places the cap.
struct WavePlan {
    /// floor("qty" × factor + 0.5), at most AbstractEnemySpawner::MAX_WAVE_COUNT; 0 or below places nobody.
    int count;
    /// The kind of "type".
    EnemyData data;
    double density;
    /// "width" and "shift", when present and not null.
    std::optional<double> width;
    std::optional<double> shift;
    double complete;

    /// The kills of a wave of `count` enemies that the next wave waits for: floor(complete × count + 0.5)
    /// kept between 0 (a negative or NaN "complete": the next wave starts at once) and `count` (above 1).
    int killsWanted() const;

    /// Reads `wave` under the run's quantity factor. Throws std::invalid_argument "Unknown enemy type" for
    /// a "type" the enemy library does not hold, and std::runtime_error for a kind whose image is not
    /// loaded now (the kinds of a library that this mode never loads) or a "qty" that places more than
    /// MAX_WAVE_COUNT enemies by itself; all of them also when the wave places nobody.
    static WavePlan read(const WaveDefinition& wave, double factor);
};

} // namespace brakmor
