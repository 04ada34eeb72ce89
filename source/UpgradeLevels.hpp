#pragma once

#include "engine/data/Record.hpp"

#include <optional>
#include <string_view>

namespace brakmor {

/// The levels of the five upgrades that the save record keeps under `mainMode`: the highest level each
/// can reach and how a saved level is read. The upgrade shop sells within these bounds and a run's buffs
/// are built from the same reading, so a hand-edited save gives the run the levels that the shop shows:
/// never below 0 and never past the highest level.
class UpgradeLevels {
public:
    /// The highest level of an upgrade without a cap: the last level whose next price in the shop
    /// (50 + 10 × level) is still an Int.
    static constexpr int MAX_LEVEL = 214'748'359;

    /// The cap of upgrade `key`: 100 for `turretEfficiency`, `luck` and `defenseStrength`, none for
    /// `turretStrength` and `pointsBonus`. Throws std::logic_error for any other key.
    static std::optional<int> cap(std::string_view key);
    /// The highest level of an upgrade with this cap.
    static int highest(std::optional<int> cap) { return cap.value_or(MAX_LEVEL); }
    /// `level` kept within 0 and the highest level of an upgrade with this cap.
    static int clamp(int level, std::optional<int> cap);
    /// The level of upgrade `key` as `mainMode` holds it (read as an Int: a fraction cut toward zero,
    /// absent or not a number 0), kept within its bounds.
    static int saved(const engine::data::Record& mainMode, std::string_view key);
};

} // namespace brakmor
