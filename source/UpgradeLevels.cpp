/*
 * Gives each of the five upgrade keys its cap and reads a saved level into the range 0 to its
 * highest level, throwing for an unknown key.
 */
#include "UpgradeLevels.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace brakmor {

std::optional<int> UpgradeLevels::cap(std::string_view key) {
    if (key == "turretStrength" || key == "pointsBonus")
        return std::nullopt;
    if (key == "turretEfficiency" || key == "luck" || key == "defenseStrength")
        return 100;
    throw std::logic_error("No upgrade named " + std::string(key));
}

int UpgradeLevels::clamp(int level, std::optional<int> cap) {
    return std::clamp(level, 0, highest(cap));
}

int UpgradeLevels::saved(const engine::data::Record& mainMode, std::string_view key) {
    // A saved -3 reads as 0, and a saved `luck` of 250 as 100.
    return clamp(engine::data::toInt(engine::data::field(mainMode, key)), cap(key));
}

} // namespace brakmor
