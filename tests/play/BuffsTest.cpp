/*
 * Checks Buffs, the run's modifiers: four multipliers (enemyDamage, laserDamage, enemyQty,
 * laserCooldown) that are neutral at 1, and two additive values (pointsBonus, luck) that are
 * neutral at 0. fromSaveData reads the upgrade levels under "mainMode" as percentages, and add
 * sums another Buffs into this one field by field. getDescriptions and describe turn the fields
 * into text lines through the texts the base class provides. A run describes its change from
 * neutral, and a delta describes its fields as they stand.
 */
#include "TextsFixture.hpp"

#include "Save.hpp"
#include "UpgradeLevels.hpp"
#include "play/Buffs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using brakmor::Buffs;
using brakmor::Save;
using brakmor::UpgradeLevels;
using engine::data::Record;

namespace {

class BuffsTest : public playtest::TextsTest {};

using Lines = std::vector<std::string>;

/// A save record whose upgrade levels are `mainMode`.
Record saveWith(const Record& mainMode) {
    // Starts from a fresh save's defaults, so only the levels given here differ.
    Record save = Save::defaults();
    save["mainMode"] = mainMode;
    return save;
}

// Checks the four multipliers in the constructor's order, then the two additive fields.
void expectFields(const Buffs& b, double enemyDamage, double laserDamage, double enemyQty,
                  double laserCooldown, double pointsBonus, double luck) {
    EXPECT_DOUBLE_EQ(b.enemyDamage, enemyDamage);
    EXPECT_DOUBLE_EQ(b.laserDamage, laserDamage);
    EXPECT_DOUBLE_EQ(b.enemyQty, enemyQty);
    EXPECT_DOUBLE_EQ(b.laserCooldown, laserCooldown);
    EXPECT_DOUBLE_EQ(b.pointsBonus, pointsBonus);
    EXPECT_DOUBLE_EQ(b.luck, luck);
}

} // namespace

TEST_F(BuffsTest, ADescriptionIsTheKeysTextASpaceAndTheRoundedSignedPercent) {
    const struct {
        double value;
        const char* percent;
    } cases[] = {
        {0.15, "+15%"},  {-0.2, "-20%"}, {0, "0%"},       {0.004, "+0%"},   {-0.005, "0%"},
        {-0.006, "-1%"}, {2.0, "+200%"}, {0.125, "+13%"}, {-0.125, "-12%"}, {-0.0, "0%"},
    };
    // The cases show halves rounding upward (12.5 → 13, −12.5 → −12, −0.5 → 0). Any positive value
    // gets a "+" even when it rounds to 0, while 0, −0.0 and values that round to 0 from below
    // show no sign.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Buffs::percentText(c.value), c.percent);
        EXPECT_EQ(Buffs::makeDescription("$POINTS_BONUS", c.value), std::string("Points bonus ") + c.percent);
    }
    EXPECT_EQ(Buffs::makeDescription("$NOT_A_KEY", 0.5), "$NOT_A_KEY +50%")
        << "a key without a text shows itself";
    // Not-a-number and infinities are shown, never cast.
    EXPECT_EQ(Buffs::percentText(std::numeric_limits<double>::quiet_NaN()), "nan%");
    EXPECT_EQ(Buffs::percentText(std::numeric_limits<double>::infinity()), "+inf%");
    // 1e12 is 1e14 percent, printed in full digits.
    EXPECT_EQ(Buffs::percentText(1e12), "+100000000000000%");
}

TEST_F(BuffsTest, AFreshSaveGivesANeutralRunWhoseFourFactorsReadZeroPercent) {
    const Buffs run = Buffs::fromSaveData(Save::defaults());
    // Defence and efficiency read as 1 minus the multiplier, strength and numbers as the
    // multiplier minus 1, so neutral fields all show 0%; points bonus 0 has no line.
    expectFields(run, 1, 1, 1, 1, 0, 0);
    EXPECT_EQ(run.getDescriptions(true), (Lines{"Defence strength 0%", "Turret strength 0%",
                                                "Enemy numbers 0%", "Turret efficiency 0%"}));
    // An empty record and levels of the wrong kind also fall back to neutral.
    expectFields(Buffs::fromSaveData(Record::object()), 1, 1, 1, 1, 0, 0);
    expectFields(Buffs::fromSaveData(saveWith({{"luck", "lots"}, {"turretStrength", nullptr}})), 1, 1, 1, 1,
                 0, 0);
}

TEST_F(BuffsTest, UpgradeLevelsArePercentagesAndAFullUpgradeDropsItsLine) {
    const Buffs run = Buffs::fromSaveData(saveWith({{"defenseStrength", 100},
                                                    {"turretStrength", 25},
                                                    {"turretEfficiency", 100},
                                                    {"pointsBonus", 30},
                                                    {"luck", 12}}));
    // Trace: defence 100 → enemyDamage 1 − 1 = 0, turret strength 25 → 1.25, efficiency 100 →
    // laserCooldown 0, points 30 → 0.3, luck 12 → 0.12.
    expectFields(run, 0, 1.25, 1, 0, 0.3, 0.12);
    EXPECT_EQ(run.getDescriptions(true),
              (Lines{"Turret strength +25%", "Enemy numbers 0%", "Points bonus +30%"}))
        << "enemy damage 0 and drain 0 leave their lines out; luck is never listed";

    const Buffs some = Buffs::fromSaveData(saveWith({{"defenseStrength", 20}, {"turretEfficiency", 15}}));
    // Partial levels keep all four factor lines.
    EXPECT_EQ(some.getDescriptions(true), (Lines{"Defence strength +20%", "Turret strength 0%",
                                                 "Enemy numbers 0%", "Turret efficiency +15%"}));
}

TEST_F(BuffsTest, HandEditedLevelsGiveTheRunTheSameLevelsTheShopShows) {
    // A negative level would turn the defence into a weakness and the laser into a healer; a level past a
    // row's cap would give more than the shop sells. The run reads each level as the shop does.
    const Buffs run = Buffs::fromSaveData(saveWith({{"defenseStrength", -50},
                                                    {"turretStrength", -300},
                                                    {"turretEfficiency", 250},
                                                    {"pointsBonus", -1e300},
                                                    {"luck", 42.9}}));
    // Negative levels read as 0, efficiency 250 is capped so the cooldown reaches 0, and luck 42.9
    // loses its fraction and reads as 42.
    expectFields(run, 1, 1, 1, 0, 0, 0.42);
    const Buffs top = Buffs::fromSaveData(saveWith({{"turretStrength", 1e300}, {"luck", 1e9}}));
    // Turret strength is capped at MAX_LEVEL, whatever that constant holds.
    EXPECT_DOUBLE_EQ(top.laserDamage, 1 + UpgradeLevels::MAX_LEVEL / 100.0);
    // Luck is capped at a level of 100, which gives 1.
    EXPECT_DOUBLE_EQ(top.luck, 1);
}

TEST_F(BuffsTest, DeltasDescribeTheirChangesAndAddFieldByField) {
    // A default Buffs adds nothing to a run and describes as the empty string.
    EXPECT_EQ(Buffs().describe(), "");
    EXPECT_EQ(Buffs().withPointsBonus(2.0).describe(), "Points bonus +200%");
    // As a delta, defence shows −enemyDamage and efficiency −laserCooldown. Zero fields and luck
    // are left out, and the lines are joined by newlines.
    EXPECT_EQ(Buffs(-0.1, 0.2, 0, 0.05).withPointsBonus(-0.15).withLuck(0.3).describe(),
              "Defence strength +10%\nTurret strength +20%\nTurret efficiency -5%\nPoints bonus -15%");

    Buffs run = Buffs::fromSaveData(saveWith({{"turretStrength", 10}, {"luck", 5}}));
    run.add(Buffs().withPointsBonus(0.25));
    expectFields(run, 1, 1.1, 1, 1, 0.25, 0.05);
    run.add(Buffs(0.5, -0.5, 2, -1).withLuck(1));
    // Trace: 1 + 0.5, 1.1 − 0.5, 1 + 2, 1 − 1, 0.25 + 0, 0.05 + 1.
    expectFields(run, 1.5, 0.6, 3, 0, 0.25, 1.05);

    // The wrap after the fourteenth stage adds 1 to the run's enemy quantity.
    Buffs wrapped(1, 1, 1, 1);
    wrapped.enemyQty += 1.0;
    // Index 2 is the enemy numbers line, where 2 − 1 shows as +100%.
    EXPECT_EQ(wrapped.getDescriptions(true)[2], "Enemy numbers +100%");
}

TEST_F(BuffsTest, AFieldThatIsNotANumberIsStillDescribed) {
    Buffs delta;
    delta.enemyQty = std::numeric_limits<double>::quiet_NaN();
    // Described as a delta, so only the one set field has a line, and the NaN it holds still gets
    // one.
    EXPECT_EQ(delta.getDescriptions(false), (Lines{"Enemy numbers nan%"}));
}

TEST(BuffsWithoutTexts, KeysStandForTheirTextsWithoutAHost) {
    // Without the texts of the base class, a key has no text and stands for itself.
    EXPECT_EQ(Buffs::makeDescription("$POINTS_BONUS", 0.1), "$POINTS_BONUS +10%");
}
