/*
 * Holds the run's modifiers and turns them into display text. `fromSaveData` builds the run's set
 * from saved upgrade levels, and `add` folds a route action's delta into it. `getDescriptions`
 * picks the fields to show and the signed value for each, then `makeDescription` joins each key's
 * catalogue text with `percentText`.
 */
#include "play/Buffs.hpp"

#include "UpgradeLevels.hpp"

#include "engine/Globals.hpp"
#include "engine/ui/Catalogue.hpp"

#include <cmath>
#include <cstdio>

namespace brakmor {

using engine::data::field;
using engine::data::Record;

namespace {

/// The text of `key` in the context "ui"; the key itself when there is none.
std::string uiText(std::string_view key) {
    // Either the globals or their catalogue may be absent; both cases fall back to the key.
    const engine::Globals* globals = engine::Globals::find();
    if (!globals || !globals->catalogue)
        return std::string(key);
    return globals->catalogue->text(std::string(key), "ui").value_or(std::string(key));
}

} // namespace

void Buffs::add(const Buffs& other) {
    // Luck is added as well, though it is never described.
    enemyDamage += other.enemyDamage;
    laserDamage += other.laserDamage;
    enemyQty += other.enemyQty;
    laserCooldown += other.laserCooldown;
    pointsBonus += other.pointsBonus;
    luck += other.luck;
}

Buffs& Buffs::withPointsBonus(double value) {
    pointsBonus = value;
    return *this;
}

Buffs& Buffs::withLuck(double value) {
    luck = value;
    return *this;
}

Buffs Buffs::fromSaveData(const Record& save) {
    const Record& m = field(save, "mainMode");
    // A saved level 15 reads as 0.15, giving an enemy damage of 0.85, a laser damage of 1.15, an
    // enemy quantity of 1 and a laser cooldown of 0.85.
    auto level = [&](std::string_view key) { return UpgradeLevels::saved(m, key) / 100.0; };
    Buffs buffs(1 - level("defenseStrength"), 1 + level("turretStrength"), 1.0,
                1 - level("turretEfficiency"));
    buffs.pointsBonus = level("pointsBonus");
    buffs.luck = level("luck");
    return buffs;
}

std::string Buffs::describe() const {
    std::string text;
    for (const auto& line : getDescriptions(false)) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

std::vector<std::string> Buffs::getDescriptions(bool absolute) const {
    struct Line {
        double own;
        std::string_view key;
        double described;
    };
    // A NaN compares unequal to 0, so a field that is not a number is described too.
    const Line lines[] = {
        {enemyDamage, "$DEFENSE_STRENGTH", absolute ? 1 - enemyDamage : -enemyDamage},
        {laserDamage, "$TURRET_STRENGTH", absolute ? laserDamage - 1 : laserDamage},
        {enemyQty, "$ENEMY_QUANTITY", absolute ? enemyQty - 1 : enemyQty},
        {laserCooldown, "$TURRET_EFFICIENCY", absolute ? 1 - laserCooldown : -laserCooldown},
        {pointsBonus, "$POINTS_BONUS", pointsBonus},
    };
    // The filter checks the field itself, not the described value. So a run's enemy quantity of 1
    // is listed as "0%", while an enemy damage of 0.85 reads "+15%". A delta enemy damage of -0.1
    // reads "+10%".
    std::vector<std::string> descriptions;
    for (const auto& line : lines)
        if (line.own != 0)
            descriptions.push_back(makeDescription(line.key, line.described));
    return descriptions;
}

std::string Buffs::makeDescription(std::string_view key, double value) {
    return uiText(key) + " " + percentText(value);
}

std::string Buffs::percentText(double value) {
    std::string text = value > 0 ? "+" : "";
    // Rounding examples: 0.155 gives floor(16) = 16, and -0.2 gives floor(-19.5) = -20.
    const double whole = std::floor(value * 100 + 0.5) + 0.0; // + 0.0: no "-0"
    // Infinities and NaN are handed to `toText` instead of being printed as digits.
    if (!std::isfinite(whole))
        return text + engine::data::toText(whole) + "%";
    // Room for the longest finite double under "%.0f", which is about 309 digits plus a sign.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", whole);
    return text + digits + "%";
}

} // namespace brakmor
