#pragma once

#include "input/ButtonHoldHelper.hpp"

#include "engine/Text.hpp"
#include "engine/data/Record.hpp"
#include "engine/ui/Clickable.hpp"
#include "engine/ui/LayoutScreen.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brakmor {

/// The upgrade shop (layout "UpgradeMenu"): saved points buy levels of five upgrades with held plus and
/// minus buttons; "start" stores points and levels in the save record, saves and starts a run; "back"
/// forgets every change. Only levels bought during this visit can be sold back, each for what it cost.
/// Rule chosen here: levels keep within the bounds of UpgradeLevels (a row without a cap stops at
/// UpgradeLevels::MAX_LEVEL, the last level whose next price is still an Int) and are read from the save
/// through it; so a hand-edited save can neither make a purchase pay the player nor make the sums overflow.
class UpgradeMenuState : public engine::ui::LayoutScreen {
public:
    static constexpr int BASE_COST = 50;
    static constexpr int INCREMENT_COST = 10;

    /// One upgrade row.
    struct UpgradeOption {
        /// Its key in the save record's `mainMode`.
        std::string key;
        int startValue = 0;
        int currentValue = 0;
        std::optional<int> cap;
        std::shared_ptr<engine::ui::Clickable> minusButton;
        std::shared_ptr<engine::ui::Clickable> plusButton;
        ButtonHoldHelper minusHoldHelper;
        ButtonHoldHelper plusHoldHelper;
        std::shared_ptr<engine::Text> costText;
        std::shared_ptr<engine::Text> valueText;
    };

    /// The rows in the order they are built, updated and saved: save key and widget ids.
    struct Row {
        const char* key;
        const char* minusId;
        const char* plusId;
        const char* costId;
        const char* levelId;
    };
    static const std::vector<Row>& rows();
    static constexpr const char* POINTS_TEXT = "available_points";

    UpgradeMenuState();

    void create() override;
    void update(double elapsed) override;
    void getEvent(const std::string& name, engine::ui::Widget* sender, const nlohmann::json& data,
                  const std::vector<std::string>& params) override;

    UpgradeOption loadOption(std::string key, int startLevel, const std::string& minusId,
                             const std::string& plusId, const std::string& costId, const std::string& levelId,
                             std::optional<int> cap);
    void checkOption(UpgradeOption& option, double elapsed);
    void checkOptionButton(UpgradeOption& option, ButtonHoldHelper& holdHelper, double elapsed, int delta);
    void onPointsAdd(int delta, UpgradeOption& option);
    static int calculateCost(int level);
    void updateDisplay(UpgradeOption& option);
    void updateButton(UpgradeOption& option);
    void updateButtons();
    void onClickButton(const std::vector<std::string>& params);
    void onStart();
    void onBack();

    /// Points not spent yet.
    int points = 0;
    /// The five rows (after `create`), in the order of `rows()`.
    std::vector<UpgradeOption> options;
    std::shared_ptr<engine::Text> pointsText;

    /// The row saved under `key`; throws std::out_of_range when there is none.
    UpgradeOption& option(std::string_view key);
};

} // namespace brakmor
