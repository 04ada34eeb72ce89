/*
 * Exercises the upgrade shop screen on a headless host: its price rule, which plus and minus
 * buttons show, the repeat timing of a held button, what start and back write to the save, and how
 * levels from an edited save are clamped. The fixture writes points and levels into the save's
 * mainMode record, saves it, builds a fresh shop and steps once; each test then taps, clicks,
 * presses or scripts raw input, steps the host and reads the shop's options, texts and points.
 * Rows keep a fixed order in which turret strength is first, points bonus third and luck fourth.
 */
#include "MenuFixture.hpp"

#include "MainMenuState.hpp"
#include "UpgradeLevels.hpp"
#include "UpgradeMenuState.hpp"

#include "engine/Text.hpp"

#include <limits>
#include <map>
#include <string>

using brakmor::UpgradeMenuState;
using engine::data::Record;

namespace {

class UpgradeMenuTest : public menutest::MenuTest {
protected:
    /// Opens the shop over a save holding `points` and these levels.
    std::shared_ptr<UpgradeMenuState> open(const Record& points,
                                           const std::map<std::string, Record>& levels = {}) {
        edit([&](Record& record) {
            record["mainMode"]["points"] = points;
            for (const auto& [key, level] : levels)
                record["mainMode"][key] = level;
        });
        // Saving here makes the file match the edited record, so later tests can compare file
        // bytes against this state.
        brakmor::Save::save();
        shop = std::make_shared<UpgradeMenuState>();
        host.start(shop);
        step(); // the hold helpers' first look: nothing pressed
        return shop;
    }
    // Returns the row by reference, so a test can hold it across steps and see its value and
    // buttons change.
    UpgradeMenuState::UpgradeOption& row(const char* key) { return shop->option(key); }
    /// Which rows show their plus (or minus) button, in row order.
    std::vector<bool> plusShown() {
        std::vector<bool> out;
        for (auto& option : shop->options)
            out.push_back(option.plusButton->visible);
        return out;
    }
    std::vector<bool> minusShown() {
        std::vector<bool> out;
        for (auto& option : shop->options)
            out.push_back(option.minusButton->visible);
        return out;
    }
    std::string pointsText() { return shop->pointsText->text(); }

    std::shared_ptr<UpgradeMenuState> shop;
};

// One entry per shop row, to compare against the visibility masks.
const std::vector<bool> kNone(5, false);
const std::vector<bool> kAll(5, true);

} // namespace

// The next level costs 50 plus ten per level already held: level 99 costs 50 + 990 = 1040, and the
// first hundred levels together cost 100 × 50 + 10 × 4950 = 54500. The largest Int as a level
// yields the largest Int rather than an overflowed price.
TEST(UpgradeMenuPrices, EachLevelCostsTenMoreThanTheOneBefore) {
    EXPECT_EQ(UpgradeMenuState::calculateCost(0), 50);
    EXPECT_EQ(UpgradeMenuState::calculateCost(1), 60);
    EXPECT_EQ(UpgradeMenuState::calculateCost(99), 1040);
    EXPECT_EQ(UpgradeMenuState::calculateCost(100), 1050);
    long total = 0;
    for (int level = 0; level < 100; ++level)
        total += UpgradeMenuState::calculateCost(level);
    EXPECT_EQ(total, 54500);
    EXPECT_EQ(UpgradeMenuState::calculateCost(2147483647), 2147483647) << "kept within the Int range";
}

TEST_F(UpgradeMenuTest, FiftyPointsBuyOneLevelAndSellingItBackRefundsThem) {
    // 50 points buy exactly the first level at calculateCost(0) = 50; the 0 left is below the next
    // price of 60, so every plus hides.
    open(50);
    EXPECT_EQ(minusShown(), kNone) << "every row stands at its start level";
    EXPECT_EQ(plusShown(), kAll);
    EXPECT_EQ(pointsText(), "Points available: 50");
    EXPECT_EQ(row("luck").costText->text(), "Cost: 50 pts");

    tap(*row("luck").plusButton);
    EXPECT_EQ(shop->points, 0);
    EXPECT_EQ(row("luck").currentValue, 1);
    EXPECT_EQ(row("luck").valueText->text(), "1");
    EXPECT_EQ(row("luck").costText->text(), "Cost: 60 pts");
    EXPECT_EQ(pointsText(), "Points available: 0");
    EXPECT_EQ(plusShown(), kNone);
    EXPECT_EQ(minusShown(), (std::vector<bool>{false, false, false, true, false}));

    tap(*row("luck").minusButton);
    EXPECT_EQ(shop->points, 50);
    EXPECT_EQ(row("luck").currentValue, 0);
    EXPECT_EQ(minusShown(), kNone);
    EXPECT_EQ(plusShown(), kAll);
}

TEST_F(UpgradeMenuTest, TheNextLevelMustBeAffordableAndCappedRowsStopAtAHundred) {
    // 109 points cover turret strength's first level at 50 and leave 59, one short of its second
    // at 60.
    open(109, {{"turretStrength", 0},
               {"turretEfficiency", 100},
               {"luck", 100},
               {"defenseStrength", 100},
               {"pointsBonus", 7}});
    EXPECT_EQ(plusShown(), (std::vector<bool>{true, false, false, false, false}))
        << "capped rows hide their plus whatever the points; points bonus level 8 costs 120";
    EXPECT_EQ(row("luck").costText->text(), "Cost: 1050 pts") << "a capped row still shows its next price";
    EXPECT_EQ(row("pointsBonus").valueText->text(), "7");

    tap(*row("turretStrength").plusButton);
    EXPECT_EQ(shop->points, 59);
    EXPECT_FALSE(row("turretStrength").plusButton->visible) << "59 < 60: the second level is refused";

    // updateButtons recomputes visibility from the new points; with far more points than any
    // price, only the cap decides.
    shop->points = 1000000;
    shop->updateButtons();
    EXPECT_EQ(plusShown(), (std::vector<bool>{true, false, true, false, false}))
        << "turret strength and points bonus have no cap";
}

TEST_F(UpgradeMenuTest, HoldingPlusBuysAtOnceAfterThirteenStepsThenEveryFourthUntilThePointsRunOut) {
    // 260 points pay levels 0 to 3 of one row exactly, so the fourth purchase leaves 0 and the
    // next price of 90 is out of reach.
    open(50 + 60 + 70 + 80); // exactly four levels of one row
    auto& strength = row("turretStrength");
    pressOn(*strength.plusButton);
    std::vector<int> bought;
    // Records the steps on which the level rose: the first step buys at once, the next buy waits
    // until step 14, and later ones come every 4 steps, at 18 and 22, after which the points are
    // spent.
    for (int i = 1; i <= 40; ++i) {
        const int before = strength.currentValue;
        step();
        if (strength.currentValue != before)
            bought.push_back(i);
    }
    EXPECT_EQ(bought, (std::vector<int>{1, 14, 18, 22}));
    EXPECT_EQ(shop->points, 0);
    EXPECT_FALSE(strength.plusButton->visible);
    EXPECT_EQ(strength.plusButton->state(), engine::ui::ButtonState::Normal) << "hidden while held";

    // Holding minus sells down to the start level and stops there.
    releaseMouse();
    step();
    pressOn(*strength.minusButton);
    // Four sales refund 50 + 60 + 70 + 80 = 260, and at level 0 minus hides.
    step(40);
    EXPECT_EQ(strength.currentValue, 0);
    EXPECT_EQ(shop->points, 260);
    EXPECT_FALSE(strength.minusButton->visible);
}

TEST_F(UpgradeMenuTest, QuickClicksOnPlusAndMinusGiveOneStepEachAndStartStoresThem) {
    // A press and its release between two steps, as a touchpad tap or a fast mouse gives them.
    open(1000);
    auto& strength = row("turretStrength");
    for (int level = 1; level <= 3; ++level) {
        // A click presses and releases before the next step, so it gives a single step with no
        // hold that could repeat.
        click(*strength.plusButton);
        EXPECT_EQ(strength.currentValue, level);
        step(30);
        EXPECT_EQ(strength.currentValue, level) << "no repeat follows";
    }
    click(*strength.minusButton);
    EXPECT_EQ(strength.currentValue, 2);
    EXPECT_EQ(shop->points, 1000 - 50 - 60);

    // A touch tap; then two whole clicks between two steps: one step each, on consecutive steps.
    const auto plus = centre(*strength.plusButton);
    // The touch with id 4 goes down and up before the step and still counts as one purchase,
    // taking level 2 to 3.
    host.input().scriptTouch(4, plus.x, plus.y, true);
    host.input().scriptTouch(4, plus.x, plus.y, false);
    step();
    EXPECT_EQ(strength.currentValue, 3);
    for (int i = 0; i < 2; ++i) {
        host.input().scriptMouse(plus.x, plus.y, true);
        host.input().scriptMouse(plus.x, plus.y, false);
    }
    // Two whole mouse clicks queued before one step become two purchases on consecutive steps, so
    // level 3 becomes 5.
    step(20);
    EXPECT_EQ(strength.currentValue, 5);

    click(*buttonWithParam(shop->layout(), "start"));
    EXPECT_EQ(saved().at("mainMode").at("turretStrength"), 5);
    // The sale and re-purchase of level 3 cancel out, so levels 1 to 5 cost 50 + 60 + 70 + 80 + 90
    // = 350, leaving 650.
    EXPECT_EQ(saved().at("mainMode").at("points"), 1000 - 50 - 60 - 70 - 80 - 90);
}

TEST_F(UpgradeMenuTest, AReleaseAndANewPressBetweenTwoStepsStartTheHoldAfresh) {
    open(5000);
    auto& strength = row("turretStrength");
    // Holding six steps buys level 1 on the first step only, since the next repeat comes at step
    // 14.
    pressOn(*strength.plusButton);
    step(6);
    ASSERT_EQ(strength.currentValue, 1);
    const auto at = centre(*strength.plusButton);
    // Up then down before the next step must start a new hold that counts from zero, not continue
    // the old one.
    host.input().scriptMouse(at.x, at.y, false);
    host.input().scriptMouse(at.x, at.y, true);
    std::vector<int> bought;
    for (int i = 1; i <= 20; ++i) {
        const int before = strength.currentValue;
        step();
        if (strength.currentValue != before)
            bought.push_back(i);
    }
    EXPECT_EQ(bought, (std::vector<int>{1, 14, 18})) << "the new press steps at once, then repeats anew";
}

TEST_F(UpgradeMenuTest, MinusAndPlusOfOneRowInOneStepSellFirstThenBuyEachAtItsOwnPrice) {
    // At level 2 with 70 points, plus buys level 3 at calculateCost(2) = 70, leaving nothing.
    open(70, {{"turretStrength", 2}});
    auto& strength = row("turretStrength");
    tap(*strength.plusButton); // level 3 for 70
    ASSERT_EQ(shop->points, 0);
    ASSERT_FALSE(strength.plusButton->visible);
    // Both fire in one step: the sale refunds 70 and shows plus again, then plus buys level 3 again.
    strength.minusButton->setState(engine::ui::ButtonState::Pressed);
    strength.plusButton->setState(engine::ui::ButtonState::Pressed);
    shop->checkOption(strength, kStep);
    EXPECT_EQ(strength.currentValue, 3);
    EXPECT_EQ(shop->points, 0);
    EXPECT_TRUE(strength.minusButton->visible);
}

TEST_F(UpgradeMenuTest, StartStoresWholeNumbersAndSaves) {
    // Points 1234.9, luck 3.7 and a null points bonus test cutting toward zero and the null
    // default.
    open(1234.9, {{"luck", 3.7}, {"pointsBonus", Record()}});
    EXPECT_EQ(shop->points, 1234) << "a stored Float is cut toward zero";
    EXPECT_EQ(row("luck").startValue, 3);
    EXPECT_EQ(row("pointsBonus").startValue, 0) << "an absent or null level is 0";
    // Two defence purchases cost 50 + 60 = 110, leaving 1124.
    tap(*row("defenseStrength").plusButton);
    tap(*row("defenseStrength").plusButton);

    click(*buttonWithParam(shop->layout(), "start"));
    const Record mainMode = saved().at("mainMode");
    EXPECT_TRUE(mainMode.at("points").is_number_integer());
    EXPECT_EQ(mainMode.at("points"), 1234 - 50 - 60);
    const std::map<std::string, int> levels{{"turretStrength", 0},
                                            {"turretEfficiency", 0},
                                            {"pointsBonus", 0},
                                            {"luck", 3},
                                            {"defenseStrength", 2}};
    for (const auto& [key, level] : levels) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(mainMode.at(key).is_number_integer());
        EXPECT_EQ(mainMode.at(key), level);
    }
}

TEST_F(UpgradeMenuTest, StartWithoutChangesWritesTheSameValues) {
    open(300, {{"luck", 4}});
    // Deleting the file shows that start writes the save again even when nothing changed.
    std::filesystem::remove(savePath());
    click(*buttonWithParam(shop->layout(), "start"));
    ASSERT_TRUE(std::filesystem::exists(savePath()));
    EXPECT_EQ(saved().at("mainMode").at("points"), 300);
    EXPECT_EQ(saved().at("mainMode").at("luck"), 4);
}

TEST_F(UpgradeMenuTest, BackForgetsEveryChangeAndSavesNothing) {
    open(500, {{"luck", 2}});
    // Both file bytes and the in-memory record are captured, so back must leave each untouched.
    const std::string before = saveBytes();
    const Record record = brakmor::Save::withRecord([](const Record& r) { return r; });
    tap(*row("luck").plusButton);
    tap(*row("turretStrength").plusButton);
    click(*buttonWithParam(shop->layout(), "back"));
    EXPECT_NE(stepUntilScreen<brakmor::MainMenuState>(), nullptr);
    EXPECT_EQ(saveBytes(), before);
    EXPECT_EQ(brakmor::Save::withRecord([](const Record& r) { return r; }), record);
}

TEST_F(UpgradeMenuTest, LevelsFromAHandEditedSaveAreKeptWithinWhatTheShopCanReach) {
    // MAX_LEVEL is the highest level whose price fits an Int: 50 + 10 × 214748359 = 2147483640,
    // while one more level would cost 2147483650, past 2147483647.
    constexpr int kMax = brakmor::UpgradeLevels::MAX_LEVEL;
    ASSERT_EQ(kMax, 214748359);
    ASSERT_EQ(UpgradeMenuState::calculateCost(kMax), 2147483640) << "the top level's price is still an Int";
    struct Case {
        const char* what;
        Record saved;
        int uncapped; // turret strength, points bonus
        int capped;   // turret efficiency, luck, defence strength
    };
    // Each saved value goes to all five rows; uncapped rows clamp to 0 and kMax, capped rows to 0
    // and 100, fractions are cut toward zero and a non-number reads as 0.
    const Case cases[] = {
        {"negative", -3, 0, 0},
        {"the lowest Int", std::numeric_limits<int>::min(), 0, 0},
        {"far below any Int", -1e300, 0, 0},
        {"a negative fraction", -0.5, 0, 0},
        {"in range", 42.9, 42, 42},
        {"above the cap", 150, 150, 100},
        {"the largest Int", std::numeric_limits<int>::max(), kMax, 100},
        {"far above any Int", 1e300, kMax, 100},
        {"not a number", "many", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        edit([&](Record& record) {
            record["mainMode"]["points"] = 1000;
            for (const auto& r : UpgradeMenuState::rows())
                record["mainMode"][r.key] = c.saved;
        });
        shop = std::make_shared<UpgradeMenuState>();
        host.start(shop);
        ASSERT_EQ(stepUntilScreen<UpgradeMenuState>(), shop);
        for (auto& option : shop->options) {
            EXPECT_EQ(option.startValue, option.cap ? c.capped : c.uncapped) << option.key;
            EXPECT_EQ(option.valueText->text(), std::to_string(option.currentValue));
        }
        EXPECT_EQ(minusShown(), kNone);
        // A purchase costs what the shown price says, and selling it back evens out.
        auto& strength = row("turretStrength");
        if (c.uncapped == kMax) {
            EXPECT_FALSE(strength.plusButton->visible) << "the top level has no next one";
            continue;
        }
        // Levels whose next price exceeds the 1000 points, such as 150 at 1550, skip the
        // buy-and-sell check.
        if (UpgradeMenuState::calculateCost(c.uncapped) > 1000)
            continue;
        tap(*strength.plusButton);
        EXPECT_EQ(shop->points, 1000 - UpgradeMenuState::calculateCost(c.uncapped));
        tap(*strength.minusButton);
        EXPECT_EQ(shop->points, 1000);
        EXPECT_EQ(strength.currentValue, c.uncapped);
    }

    // One below the top: the last purchase fits an Int, then the row stops; its sale refunds it whole.
    edit([](Record& record) {
        record["mainMode"]["points"] = std::numeric_limits<int>::max();
        record["mainMode"]["pointsBonus"] = kMax - 1;
    });
    shop = std::make_shared<UpgradeMenuState>();
    host.start(shop);
    ASSERT_EQ(stepUntilScreen<UpgradeMenuState>(), shop);
    auto& bonus = row("pointsBonus");
    tap(*bonus.plusButton);
    EXPECT_EQ(bonus.currentValue, kMax);
    EXPECT_EQ(shop->points, std::numeric_limits<int>::max() - UpgradeMenuState::calculateCost(kMax - 1));
    EXPECT_FALSE(bonus.plusButton->visible);
    tap(*bonus.minusButton);
    EXPECT_EQ(shop->points, std::numeric_limits<int>::max());
}
