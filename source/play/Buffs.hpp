#pragma once

#include "engine/data/Record.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace brakmor {

/// The six modifiers of a run. The run's set (neutral: factors 1, bonus and luck 0) is shared by the play
/// screen, its spawners, the route context and the game-over overlay; a delta set (neutral: all 0) is what
/// a route action adds to it. Nothing clamps the fields.
///
/// Descriptions read "<text of the key> <+><whole percent>%": the key's text in the context "ui" comes from
/// the framework's catalogue (G().catalogue, the game's text catalogue); without one, or without a text,
/// the key itself stands.
class Buffs {
public:
    /// An absent argument is 0; the points bonus and luck start at 0.
    explicit Buffs(double enemyDamage = 0, double laserDamage = 0, double enemyQty = 0,
                   double laserCooldown = 0)
        : enemyDamage(enemyDamage), laserDamage(laserDamage), enemyQty(enemyQty),
          laserCooldown(laserCooldown) {}

    /// Factor of the damage an enemy attack does to a defence.
    double enemyDamage;
    /// Factor of the main laser's damage.
    double laserDamage;
    /// Factor of every wave's enemy count.
    double enemyQty;
    /// Factor of the laser's power drain.
    double laserCooldown;
    /// Extra fraction of the run's points awarded at its end.
    double pointsBonus = 0;
    /// 0 to 1: raises the chance of better route options.
    double luck = 0;

    /// Adds each field of `other` to the same field of this set.
    void add(const Buffs& other);
    Buffs& withPointsBonus(double value);
    Buffs& withLuck(double value);

    /// The run's set from the upgrade levels under `mainMode` of the save record (absent levels read 0).
    static Buffs fromSaveData(const engine::data::Record& save);

    /// `getDescriptions(false)` joined with line feeds; empty when there are none.
    std::string describe() const;
    /// One line per field that is not 0 (luck never), in field order. `absolute` describes a run's set
    /// (distance from neutral, signed so that lower enemy damage and lower drain read as gains), otherwise
    /// a delta.
    std::vector<std::string> getDescriptions(bool absolute) const;
    /// The key's text, a space and `percentText(value)`.
    static std::string makeDescription(std::string_view key, double value);
    /// "+" when value > 0, then floor(value × 100 + 0.5) in decimal, then "%" ("+15%", "-20%", "0%").
    static std::string percentText(double value);
};

} // namespace brakmor
