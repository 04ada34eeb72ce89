/*
 * The upgrade shop screen. The constructor reads the player's points from the save; `create`
 * builds one option per entry of `rows()` from its saved level and cap; each frame the held minus
 * and plus buttons step a level, charge or refund its price, and redraw the costs, levels and
 * points. Button visibility keeps a step within bounds: minus only above the level the screen
 * opened with, plus only below the highest level and when the points cover the next price. Levels
 * and points live only in this screen until "start" writes them into `mainMode`, saves and
 * switches to a new run; "back" discards them.
 */
#include "UpgradeMenuState.hpp"

#include "MainMenuState.hpp"
#include "MenuLinks.hpp"
#include "Save.hpp"
#include "TextCatalogue.hpp"
#include "UpgradeLevels.hpp"

#include "engine/Globals.hpp"
#include "engine/ui/Catalogue.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace brakmor {

using engine::G;
using engine::data::field;
using engine::data::Record;
using engine::data::toInt;

namespace {

constexpr int kLargest = std::numeric_limits<int>::max();

// The next price from the highest level of a row without a cap is still an Int; from one more it is not.
static_assert(UpgradeMenuState::BASE_COST +
                  std::int64_t{UpgradeMenuState::INCREMENT_COST} * UpgradeLevels::MAX_LEVEL <=
              kLargest);
// This pair pins `UpgradeLevels::MAX_LEVEL` to the last level whose next price still fits in an
// int, so changing `BASE_COST` or `INCREMENT_COST` without it fails the build; the products are
// formed in int64 so the check itself cannot overflow.
static_assert(UpgradeMenuState::BASE_COST +
                  std::int64_t{UpgradeMenuState::INCREMENT_COST} * (UpgradeLevels::MAX_LEVEL + 1) >
              kLargest);

/// The text of `key` in the context "ui" with "<x>" filled in, through the layouts' catalogue.
std::string uiText(const engine::ui::Catalogue* catalogue, const char* key, int x) {
    // Only "<x>" is filled, and the text goes through the layouts' catalogue via
    // `engine::ui::translate`.
    return TextCatalogue::replace(engine::ui::translate(catalogue, key, "ui"), {"<x>"}, {std::to_string(x)});
}

} // namespace

const std::vector<UpgradeMenuState::Row>& UpgradeMenuState::rows() {
    // Built once; the order of these entries is the order of `options`, which `option(key)`
    // searches.
    static const std::vector<Row> table = {
        {"turretStrength", "btn_turret_strength_minus", "btn_turret_strength_plus",
         "txt_turret_strength_cost", "txt_turret_strength_level"},
        {"turretEfficiency", "btn_turret_efficiency_minus", "btn_turret_efficiency_plus",
         "txt_turret_efficiency_cost", "txt_turret_efficiency_level"},
        {"pointsBonus", "btn_points_bonus_minus", "btn_points_bonus_plus", "txt_points_bonus_cost",
         "txt_points_bonus_level"},
        {"luck", "btn_luck_minus", "btn_luck_plus", "txt_luck_cost", "txt_luck_level"},
        {"defenseStrength", "btn_defense_strength_minus", "btn_defense_strength_plus",
         "txt_defense_strength_cost", "txt_defense_strength_level"},
    };
    return table;
}

UpgradeMenuState::UpgradeMenuState() : LayoutScreen(0xFF000000, "") {
    // Read with the same `toInt(field(...))` as the levels but without a clamp, so a negative
    // saved total stays negative.
    points = Save::withRecord(
        [](const Record& record) { return toInt(field(field(record, "mainMode"), "points")); });
}

void UpgradeMenuState::create() {
    layoutId = "UpgradeMenu";
    LayoutScreen::create();
    // A copy is taken under the lock so the rows are built without holding it.
    const Record mainMode = Save::withRecord([](const Record& record) { return field(record, "mainMode"); });
    options.clear();
    options.reserve(rows().size());
    for (const Row& row : rows())
        options.push_back(loadOption(row.key, UpgradeLevels::saved(mainMode, row.key), row.minusId,
                                     row.plusId, row.costId, row.levelId, UpgradeLevels::cap(row.key)));
    pointsText = find<engine::Text>(POINTS_TEXT);
    // Must come after `pointsText` is found, since `updateButtons` writes to it.
    updateButtons();
}

UpgradeMenuState::UpgradeOption
UpgradeMenuState::loadOption(std::string key, int startLevel, const std::string& minusId,
                             const std::string& plusId, const std::string& costId, const std::string& levelId,
                             std::optional<int> cap) {
    auto minus = find<engine::ui::Clickable>(minusId);
    auto plus = find<engine::ui::Clickable>(plusId);
    UpgradeOption option{std::move(key),
                         startLevel,
                         startLevel,
                         cap,
                         minus,
                         plus,
                         ButtonHoldHelper(minus),
                         ButtonHoldHelper(plus),
                         find<engine::Text>(costId),
                         find<engine::Text>(levelId)};
    updateDisplay(option);
    return option;
}

void UpgradeMenuState::update(double elapsed) {
    LayoutScreen::update(elapsed);
    for (auto& option : options)
        checkOption(option, elapsed);
}

void UpgradeMenuState::checkOption(UpgradeOption& option, double elapsed) {
    // Minus is checked before plus, and both may fire in the same frame.
    checkOptionButton(option, option.minusHoldHelper, elapsed, -1);
    checkOptionButton(option, option.plusHoldHelper, elapsed, +1);
}

void UpgradeMenuState::checkOptionButton(UpgradeOption& option, ButtonHoldHelper& holdHelper, double elapsed,
                                         int delta) {
    if (holdHelper.update(elapsed))
        onPointsAdd(delta, option);
}

// Buying from level `old` costs `calculateCost(old)`; selling back from `old` refunds
// `calculateCost(old - 1)`, the price paid to reach it. With 50 + 10 × level, buying at level 3
// costs 80, and selling level 4 refunds the same 80. No bounds are checked here; `updateButtons`
// then decides which buttons show.
void UpgradeMenuState::onPointsAdd(int delta, UpgradeOption& option) {
    const int old = option.currentValue;
    option.currentValue = old + delta;
    updateDisplay(option);
    const int price = delta > 0 ? calculateCost(old) : calculateCost(old - 1);
    // Computed in int64 so the difference cannot overflow an int, then clamped back into the int
    // range.
    const std::int64_t left = points - static_cast<std::int64_t>(delta) * price;
    points = static_cast<int>(std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), kLargest));
    updateButtons();
}

int UpgradeMenuState::calculateCost(int level) {
    // At `MAX_LEVEL` the price is 50 + 10 × 214,748,359 = 2,147,483,640, still within an int; the
    // clamp covers anything larger.
    const std::int64_t cost = BASE_COST + static_cast<std::int64_t>(INCREMENT_COST) * level;
    return static_cast<int>(std::clamp<std::int64_t>(cost, std::numeric_limits<int>::min(), kLargest));
}

void UpgradeMenuState::updateDisplay(UpgradeOption& option) {
    option.valueText->setText(std::to_string(option.currentValue));
    // The cost shown is the price of the next level from the current one.
    option.costText->setText(uiText(catalogue.get(), "$COST_X", calculateCost(option.currentValue)));
}

void UpgradeMenuState::updateButton(UpgradeOption& option) {
    // Minus shows only above the level the screen opened with, so refunds never go below what was
    // saved.
    option.minusButton->visible = option.currentValue > option.startValue;
    const bool atCap = option.currentValue >= UpgradeLevels::highest(option.cap);
    // Plus needs both room below the cap and enough points: with 80 points a price of 80 shows the
    // button, a price of 81 hides it.
    option.plusButton->visible = !atCap && points >= calculateCost(option.currentValue);
}

void UpgradeMenuState::updateButtons() {
    for (auto& option : options)
        updateButton(option);
    pointsText->setText(uiText(catalogue.get(), "$AVAILABLE_POINTS_X", points));
}

void UpgradeMenuState::getEvent(const std::string& name, engine::ui::Widget*, const nlohmann::json&,
                                const std::vector<std::string>& params) {
    if (name == "click_button")
        onClickButton(params);
}

void UpgradeMenuState::onClickButton(const std::vector<std::string>& params) {
    if (params.empty())
        return;
    if (params[0] == "start")
        onStart();
    else if (params[0] == "back")
        onBack();
}

void UpgradeMenuState::onStart() {
    // Points and every row's level are written together under the lock, so a save never holds one
    // without the other.
    Save::withRecord([&](Record& record) {
        Record& mainMode = record["mainMode"];
        mainMode["points"] = points;
        for (const auto& option : options)
            mainMode[option.key] = option.currentValue;
    });
    // The switch below happens whatever the save returns.
    Save::save();
    // When no run can be made the screen stays, and the record has already been saved.
    if (auto run = MenuLinks::newPlayState())
        G().switchScreen(std::move(run));
}

void UpgradeMenuState::onBack() {
    // Nothing is written, so the purchases made on this screen are dropped.
    G().switchScreen(std::make_shared<MainMenuState>());
}

UpgradeMenuState::UpgradeOption& UpgradeMenuState::option(std::string_view key) {
    for (auto& option : options)
        if (option.key == key)
            return option;
    // An unknown key throws std::out_of_range instead of returning a row.
    throw std::out_of_range("The upgrade shop has no row \"" + std::string(key) + "\"");
}

} // namespace brakmor
