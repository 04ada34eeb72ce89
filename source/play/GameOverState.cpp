/*
 * The end-of-run overlay: `create` picks the layout and fills its four value texts. The "continue"
 * button travels through `getEvent` and `onClickButton` to `onContinue`, which writes the results
 * into the save record once, saves, and switches to the screen made by `makeMainMenu`.
 */
#include "play/GameOverState.hpp"

#include "MainMenuState.hpp"
#include "Save.hpp"
#include "engine/Globals.hpp"
#include "engine/data/Record.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brakmor {

using engine::data::Record;
using engine::data::toInt;
using engine::data::toNumber;

// The default factory; it can be replaced, as the header says tests do.
GameOverState::ScreenFactory GameOverState::makeMainMenu = [] { return std::make_shared<MainMenuState>(); };

GameOverState::GameOverState(int stagesComlete, std::shared_ptr<const Buffs> buffs, int score, bool complete)
    : LayoutOverlay(BACKGROUND), stagesComlete(stagesComlete), buffs(std::move(buffs)), score(score),
      complete(complete) {
    if (!this->buffs)
        throw std::invalid_argument("GameOverState needs the run's buff set");
}

void GameOverState::create() {
    // The layout is chosen before the base `create`, and the texts are filled only after it has
    // run.
    layoutId = complete ? LAYOUT_COMPLETE : LAYOUT_OVER;
    LayoutOverlay::create();
    layout().setText(VAL_STAGES, std::to_string(stagesComlete));
    layout().setText(VAL_EARNED, std::to_string(score));
    layout().setText(VAL_BONUS, Buffs::percentText(buffs->pointsBonus));
    layout().setText(VAL_TOTAL, std::to_string(calculateTotalPoints(score)));
}

void GameOverState::getEvent(const std::string& name, engine::ui::Widget*, const nlohmann::json&,
                             const std::vector<std::string>& params) {
    if (name == "click_button")
        onClickButton(params);
}

void GameOverState::onClickButton(const std::vector<std::string>& params) {
    if (!params.empty() && params.front() == CONTINUE)
        onContinue();
}

int GameOverState::calculateTotalPoints(int points) const {
    // For example, 1000 points with a bonus of 0.15 give 1150. A bonus of -2 gives -1000, which is
    // raised to 0.
    const double withBonus = points + points * buffs->pointsBonus;
    // toInt: a NaN bonus gives 0 and a total beyond the Int range its nearest end.
    return toInt(std::floor(std::max(withBonus, 0.0) + 0.5));
}

void GameOverState::onContinue() {
    // Repeated clicks before the screen changes must not add the points twice.
    if (continued_)
        return;
    continued_ = true;
    const int total = calculateTotalPoints(score);
    Save::withRecord([&](Record& save) {
        Record& m = save["mainMode"];
        // The bonus total is added to the unspent points, while the best score compares the raw
        // score without the bonus.
        m["points"] = toNumber(engine::data::field(m, "points")) + total;
        if (complete)
            m["complete"] = true;
        m["bestScore"] = std::max(score, toInt(engine::data::field(m, "bestScore")));
        m["bestStage"] = std::max(stagesComlete, toInt(engine::data::field(m, "bestStage")));
    });
    // The record is saved before the screen switch.
    Save::save();
    engine::G().switchScreen(makeMainMenu());
}

} // namespace brakmor
