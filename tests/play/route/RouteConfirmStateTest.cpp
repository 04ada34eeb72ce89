/*
 * Tests the route confirmation overlay opened over a plain screen. The fixture starts the host on
 * that screen and gives cell (1, 0) a neutral points-bonus action. open() builds the overlay with
 * a callback that records each answer, then steps once. One test checks the shown title,
 * description and background colour. The other sends click_button events with various parameters
 * and checks which answers were recorded and whether the overlay closed.
 */
#include "RouteFixture.hpp"

#include "engine/Text.hpp"
#include "play/route/RouteConfirmState.hpp"
#include "play/route/action/BuffsRouteAction.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace brakmor;

namespace {

class RouteConfirmStateTest : public routetest::RouteTest {
protected:
    RouteConfirmStateTest() {
        host.start(play);
        // The 0.1 bonus is what the first test expects to read back as "Points bonus +10%".
        cell->action =
            std::make_shared<BuffsRouteAction>(RouteActionType::NONE, Buffs().withPointsBonus(0.1));
    }
    std::shared_ptr<RouteConfirmState> open() {
        confirm = std::make_shared<RouteConfirmState>(
            cell, [this](bool confirmed) { answers.push_back(confirmed); });
        play->openOverlay(confirm);
        host.step();
        return confirm;
    }

    std::shared_ptr<engine::Screen> play = std::make_shared<engine::Screen>();
    std::shared_ptr<Choice> cell = grid->get(1, 0);
    std::shared_ptr<RouteConfirmState> confirm;
    std::vector<bool> answers;
};

TEST_F(RouteConfirmStateTest, ShowsTheTitleAndDescriptionOfTheCellsCurrentAction) {
    open();
    EXPECT_EQ(confirm->layout().find<engine::Text>("txt-title")->text(), "Neutral route");
    EXPECT_EQ(confirm->layout().find<engine::Text>("txt-desc")->text(), "Points bonus +10%");
    EXPECT_EQ(confirm->backgroundColour, 0x88000000u);
}

TEST_F(RouteConfirmStateTest, ButtonsAnswerThenClose) {
    const struct {
        std::vector<std::string> params;
        std::vector<bool> answers;
        bool closes;
    } cases[] = {
        {{"ok"}, {true}, true}, {{"back"}, {false}, true},       {{"other"}, {}, true},
        {{}, {}, false},        {{"ok", "extra"}, {true}, true},
    };
    // With no parameter nothing is answered and the overlay stays open. "other" closes it without
    // an answer, and only the first parameter matters when there are more.
    for (const auto& c : cases) {
        answers.clear();
        open();
        confirm->getEvent("click_button", nullptr, nullptr, c.params);
        // An event of another name carrying "ok" follows each click; the expected answers show it
        // records nothing.
        confirm->getEvent("other_event", nullptr, nullptr, {"ok"});
        host.step();
        EXPECT_EQ(answers, c.answers) << (c.params.empty() ? "(none)" : c.params[0]);
        EXPECT_EQ(play->overlay() == nullptr, c.closes) << (c.params.empty() ? "(none)" : c.params[0]);
        // An overlay left open is closed by hand, and the step after lets the close take effect so
        // the next case opens over a bare screen.
        if (play->overlay())
            play->closeOverlay();
        host.step();
    }
}

} // namespace
