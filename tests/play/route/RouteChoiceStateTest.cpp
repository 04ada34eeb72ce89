/*
 * Checks the route map overlay shown through the overlay fixture's `open`. It centres the player's
 * cell, draws a sprite for each chosen or disabled cell and a button for each offered cell, lists
 * the run's buffs and plays the menu music. A mouse click picks a cell at once. A tap first opens
 * a RouteConfirmState whose buttons decide between picking and going back. A pick is handed back
 * through the fixture's `picks`, `pickedAction` and `pickedType`, and the overlay then closes.
 */
#include "RouteFixture.hpp"

#include "engine/SoundSystem.hpp"
#include "engine/Text.hpp"
#include "engine/ui/Button.hpp"
#include "play/route/RouteChoiceButton.hpp"
#include "play/route/RouteConfirmState.hpp"
#include "play/route/action/BuffsRouteAction.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace brakmor;

namespace {

using RouteChoiceStateTest = routetest::RouteOverlayTest;

// Layout id of a cell. Negative coordinates keep their sign, as in "btn-route-choice--1-0".
std::string id(int x, int y) {
    return RouteChoiceState::cellId(x, y);
}

// The start cell is placed at (401.5, 218.349…). Its side neighbours are 25 pixels to either side,
// and the cell below is one CELL_HEIGHT (43.30…) lower and flipped because it points down.
TEST_F(RouteChoiceStateTest, TheFirstOpeningCentresTheStartCellAndOffersItsThreeNeighbours) {
    open();
    auto start = route->find<engine::Sprite>(id(0, 0));
    EXPECT_DOUBLE_EQ(start->x, 401.5);
    EXPECT_DOUBLE_EQ(start->y, 218.34936490538902);
    EXPECT_FALSE(start->flipY);
    EXPECT_EQ(start->graphic()->image(),
              host.globals().assets->image("assets/images/choice_selected_dark.png"));

    const char* ids[] = {"btn-route-choice--1-0", "btn-route-choice-1-0", "btn-route-choice-0-1"};
    for (const char* buttonId : ids)
        EXPECT_TRUE(route->find<RouteChoiceButton>(buttonId)) << buttonId;
    auto below = route->find<RouteChoiceButton>(id(0, 1));
    EXPECT_DOUBLE_EQ(below->x, 401.5);
    EXPECT_DOUBLE_EQ(below->y, 218.34936490538902 + 43.30127018922193);
    EXPECT_TRUE(below->flipY);
    EXPECT_DOUBLE_EQ(route->find<RouteChoiceButton>(id(-1, 0))->x, 376.5);
    EXPECT_DOUBLE_EQ(route->find<RouteChoiceButton>(id(1, 0))->x, 426.5);
    // The six cells that are known but out of reach are not drawn.
    EXPECT_FALSE(route->layout().has(id(2, 0)));
    EXPECT_FALSE(route->layout().has(id(-1, -1)));
}

// After the path (1, 0), (1, -1), (2, -1), the player's cell takes the centre. The start lies two
// steps left (401.5 − 2·25 = 351.5) and one row down, and the disabled (-1, 0) shows the disabled
// image, flipped since it points down.
TEST_F(RouteChoiceStateTest, ThePlayersCellIsCentredWhereverItIs) {
    grid->choose(1, 0);
    grid->choose(1, -1);
    grid->choose(2, -1);
    open();
    auto here = route->find<engine::Sprite>(id(2, -1));
    EXPECT_DOUBLE_EQ(here->x, 401.5);
    EXPECT_DOUBLE_EQ(here->y, 218.34936490538902);
    auto start = route->find<engine::Sprite>(id(0, 0));
    EXPECT_DOUBLE_EQ(start->x, 351.5);
    EXPECT_DOUBLE_EQ(start->y, 218.34936490538902 + RouteChoiceState::CELL_HEIGHT);
    auto left = route->find<engine::Sprite>(id(-1, 0));
    EXPECT_EQ(left->graphic()->image(), host.globals().assets->image("assets/images/choice_disabled.png"));
    EXPECT_TRUE(left->flipY);
}

// The label is centred across the width and placed at 0.35 of the height for a down triangle or
// 0.65 for an up one, where each triangle is widest. At the start, three down cells are offered
// with the three symbols +, - and =; after moving right, two up cells are offered.
TEST_F(RouteChoiceStateTest, EachButtonsSymbolIsOutlinedAndSitsCentredInTheWidePartOfItsTriangle) {
    // The first opening offers three cells pointing down; after a move right, two pointing up.
    for (const bool up : {false, true}) {
        SCOPED_TRACE(up ? "pointing up" : "pointing down");
        if (up) {
            grid->choose(1, 0);
            // The open overlay is closed and a step passes before `open` runs again, so the second
            // round works on a new overlay.
            play->closeOverlay();
            host.step();
        }
        open();
        // A draw has to happen first, because the label's position is checked against the button
        // position plus `labelOffset`.
        host.draw();
        std::multiset<std::string> symbols;
        int buttons = 0;
        for (const auto& entry : route->layout().entries()) {
            const auto* button = dynamic_cast<const RouteChoiceButton*>(entry.member.get());
            if (!button)
                continue;
            ++buttons;
            SCOPED_TRACE(entry.id);
            ASSERT_EQ(button->choice->up, up);
            const auto label = std::dynamic_pointer_cast<engine::Text>(button->label());
            ASSERT_TRUE(label);
            EXPECT_EQ(label->text(), button->choice->action->symbol());
            symbols.insert(label->text());
            const engine::TextFormat& format = label->format();
            EXPECT_EQ(format.size, 30) << "the title font";
            EXPECT_EQ(format.font, "assets/fonts/lunatic.ttf");
            EXPECT_EQ(format.borderSize, 1);
            EXPECT_EQ(format.borderColour, 0x000000u) << "a black outline";
            EXPECT_EQ(format.align, engine::TextAlign::Center);
            EXPECT_EQ(label->fieldWidth(), 0) << "as wide as its text";
            ASSERT_GT(label->width, 0);
            ASSERT_GT(label->height, 0);

            const double f = up ? 0.65 : 0.35;
            EXPECT_DOUBLE_EQ(button->labelOffset.x, button->width * 0.5 - label->width * 0.5);
            EXPECT_DOUBLE_EQ(button->labelOffset.y, f * button->height - label->height * 0.5);
            EXPECT_DOUBLE_EQ(label->x, button->x + button->labelOffset.x) << "drawn at the offset";
            EXPECT_DOUBLE_EQ(label->y, button->y + button->labelOffset.y);
        }
        EXPECT_EQ(buttons, up ? 2 : 3);
        if (!up) {
            EXPECT_EQ(symbols, (std::multiset<std::string>{"+", "-", "="}));
        }
    }
}

// Each buff line is found by its own text. The lines start at (10, 3), and each one sits 5 pixels
// below the bottom of the line before it. Buffs with no effect still show 0% once any line is
// shown.
TEST_F(RouteChoiceStateTest, TheRunsBuffsStackDownFromTheTopLeft) {
    buffs->pointsBonus = 0.25;
    open();
    const char* lines[] = {"Defence strength 0%", "Turret strength 0%", "Enemy numbers 0%",
                           "Turret efficiency 0%", "Points bonus +25%"};
    double y = 3;
    for (const char* line : lines) {
        auto text = route->find<engine::Text>(line);
        EXPECT_EQ(text->text(), line);
        EXPECT_EQ(text->x, 10);
        EXPECT_DOUBLE_EQ(text->y, y);
        EXPECT_EQ(text->format().size, 20);
        y += text->height + 5;
    }
}

// With every buff at its default, the overlay holds no text at all, not even a zero points line.
TEST_F(RouteChoiceStateTest, AnEmptyBuffListShowsNoLines) {
    *buffs = Buffs();
    open();
    EXPECT_FALSE(route->layout().has("Points bonus 0%"));
    for (const auto& entry : route->layout().entries())
        EXPECT_FALSE(dynamic_cast<engine::Text*>(entry.member.get())) << entry.id;
}

// A mouse click picks without asking. The fixture receives the cell's action and region, the grid
// records the move, the overlay closes and no touches are left over.
TEST_F(RouteChoiceStateTest, AMouseClickPicksAtOnceAndHandsBackTheCellsActionAndRegion) {
    open();
    const auto cell = grid->get(1, 0);
    const auto action = cell->action;
    ASSERT_TRUE(action);
    const engine::Point at = inside(1, 0);
    click(at.x, at.y);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(pickedAction, action);
    EXPECT_EQ(pickedType, ChoiceType::DARK);
    EXPECT_EQ(grid->lastChosen, cell);
    EXPECT_EQ(cell->state, ChoiceState::CHOSEN);
    EXPECT_EQ(grid->get(-1, 0)->state, ChoiceState::DISABLED);
    EXPECT_FALSE(play->overlay()) << "the overlay closed";
    EXPECT_FALSE(host.globals().input().touches().size());
}

// (430, 255) lies in the frame of (1, 0) but in the start cell's triangle, so nothing is picked
// and nothing is set as `chosen`. (426, 265) lies in two frames but only in the triangle of (0,
// 1).
TEST_F(RouteChoiceStateTest, AClickPicksTheTriangleUnderThePointerNotAnOverlappingRectangle) {
    open();
    // Inside the frame of (1, 0), which points down, but in the start cell's triangle.
    click(430, 255);
    EXPECT_EQ(picks, 0);
    EXPECT_FALSE(route->chosen);
    // Inside the frames of both (1, 0) and (0, 1), in the triangle of (0, 1) only.
    click(426, 265);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(grid->lastChosen, grid->get(0, 1));
    EXPECT_EQ(grid->get(1, 0)->state, ChoiceState::DISABLED);
}

// A tap opens a confirmation showing the tapped cell's title and description. While it is open,
// `route->chosen` holds that action, but the grid is left unchanged until the answer.
TEST_F(RouteChoiceStateTest, ATapAsksFirstAndBackLeavesTheMapUnchanged) {
    open();
    const auto right = grid->get(1, 0), below = grid->get(0, 1);
    const engine::Point r = inside(1, 0), b = inside(0, 1);
    tap(r.x, r.y);
    auto confirm = std::dynamic_pointer_cast<RouteConfirmState>(route->overlay());
    ASSERT_TRUE(confirm) << "a tap opens the confirmation";
    EXPECT_EQ(confirm->choice, right);
    EXPECT_EQ(confirm->layout().find<engine::Text>("txt-title")->text(), right->action->title());
    EXPECT_EQ(confirm->layout().find<engine::Text>("txt-desc")->text(), right->action->description());
    EXPECT_EQ(grid->lastChosen, grid->get(0, 0));
    EXPECT_EQ(right->state, ChoiceState::AVAILABLE);

    EXPECT_EQ(route->chosen, right->action) << "the tapped cell, while it is being confirmed";
    confirm->onClickButton({"back"});
    // The close runs on the next step, after which the route overlay is back in front with
    // `chosen` and `chosenType` cleared.
    host.step();
    EXPECT_FALSE(route->overlay());
    EXPECT_EQ(play->overlay(), route) << "back returns to the route choice";
    EXPECT_EQ(grid->lastChosen, grid->get(0, 0));
    EXPECT_EQ(right->state, ChoiceState::AVAILABLE);
    EXPECT_EQ(below->state, ChoiceState::AVAILABLE);
    EXPECT_EQ(picks, 0);
    EXPECT_FALSE(route->chosen) << "back takes the tapped cell's action back";
    EXPECT_FALSE(route->chosenType);

    // Another cell, whose description runs to five lines: a new confirmation for it; "ok" enters the pick
    // and both overlays close. The button is looked for where the confirmation's layout has put it.
    below->action = std::make_shared<BuffsRouteAction>(RouteActionType::BUFF,
                                                       Buffs(-0.1, 0.1, -0.1, -0.1).withPointsBonus(-0.1));
    tap(b.x, b.y);
    confirm = std::dynamic_pointer_cast<RouteConfirmState>(route->overlay());
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->choice, below);
    // A step lets the confirmation lay out its buttons before the OK button's position is read and
    // tapped.
    host.step();
    const auto okAt = confirm->find<engine::ui::Button>("btn-ok");
    const engine::Point origin = okAt->parentOrigin();
    tap(origin.x + okAt->x + okAt->width / 2, origin.y + okAt->y + okAt->height / 2);
    EXPECT_FALSE(play->overlay());
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(pickedAction, below->action) << "the cell finally picked, not the one cancelled";
    EXPECT_EQ(grid->lastChosen, below);
    EXPECT_EQ(right->state, ChoiceState::DISABLED);
}

// Any answer other than OK closes the confirmation without a pick and leaves the cell open to be
// tapped again.
TEST_F(RouteChoiceStateTest, AConfirmationClosedByAnotherButtonLeavesTheChoiceOpenForAnotherTap) {
    open();
    tapAndAnswer(1, 0, "elsewhere");
    EXPECT_FALSE(route->overlay());
    EXPECT_EQ(picks, 0);
    EXPECT_FALSE(route->chosen);
    const engine::Point r = inside(1, 0);
    tap(r.x, r.y);
    EXPECT_TRUE(std::dynamic_pointer_cast<RouteConfirmState>(route->overlay())) << "a new confirmation opens";
}

// Closing the route overlay from outside still reports one pick, but with no action and with the
// region of the player's current cell (2, 0). The snow cell that was tapped and cancelled keeps
// its AVAILABLE state.
TEST_F(RouteChoiceStateTest, ACloseFromOutsideAfterACancelledTapHandsBackNoPick) {
    grid->choose(1, 0);
    grid->choose(2, 0); // a snow cell lies in reach: (3, 0)
    open();
    const auto snow = grid->get(3, 0);
    ASSERT_EQ(snow->type, ChoiceType::SNOW);
    tapAndAnswer(3, 0, "back");
    ASSERT_EQ(play->overlay(), route);

    play->closeOverlay();
    host.step();
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(pickedAction) << "no action for a pick the route map does not hold";
    EXPECT_EQ(pickedType, ChoiceType::DARK) << "the region of the player's own cell";
    EXPECT_EQ(grid->lastChosen, grid->get(2, 0));
    EXPECT_EQ(snow->state, ChoiceState::AVAILABLE);
}

// A button whose cell is no longer AVAILABLE ignores the click. After a step the route overlay is
// still shown.
TEST_F(RouteChoiceStateTest, CellsThatAreNoLongerOfferedIgnoreClicks) {
    open();
    auto button = route->find<RouteChoiceButton>(id(1, 0));
    grid->get(1, 0)->state = ChoiceState::DISABLED;
    button->click();
    EXPECT_FALSE(route->chosen);
    host.step();
    EXPECT_EQ(play->overlay(), route);
}

// Two clicks before a step pick only the first one. The second cell ends up DISABLED by that first
// pick, and the right cell's own neighbour (2, 0) is offered.
TEST_F(RouteChoiceStateTest, OnlyTheFirstOfTwoClicksInOneStepIsPicked) {
    open();
    auto right = route->find<RouteChoiceButton>(id(1, 0));
    auto left = route->find<RouteChoiceButton>(id(-1, 0));
    right->click();
    left->click();
    host.step();
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(grid->lastChosen, grid->get(1, 0));
    EXPECT_EQ(grid->get(-1, 0)->state, ChoiceState::DISABLED);
    EXPECT_EQ(grid->get(2, 0)->state, ChoiceState::AVAILABLE) << "the map holds one pick";
}

// Opening stops the music that was already playing and starts a new looped instance of the menu
// music.
TEST_F(RouteChoiceStateTest, OpeningRestartsTheMenuMusicEvenWhenItPlays) {
    auto& sound = host.globals().sound;
    ASSERT_TRUE(sound);
    auto before = sound->playMusic(RouteChoiceState::MUSIC);
    open();
    ASSERT_TRUE(sound->music());
    EXPECT_NE(sound->music(), before) << "started again from its beginning";
    EXPECT_EQ(sound->music()->id(), RouteChoiceState::MUSIC);
    EXPECT_TRUE(sound->music()->playing());
    EXPECT_TRUE(sound->music()->looped());
    EXPECT_FALSE(before->playing());
}

// Hovering over an offered cell shows its action's title and description with the fixed tooltip
// style. The tooltip sits `kGapX` to the right of the pointer, within one pixel.
TEST_F(RouteChoiceStateTest, TheTooltipShowsTheTitleAndDescriptionBesideThePointer) {
    open();
    const auto cell = grid->get(-1, 0);
    const engine::Point at = inside(-1, 0);
    host.input().scriptMouseMove(at.x, at.y);
    host.step();
    const auto* shown = route->tooltips().shown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), cell->action->title());
    EXPECT_EQ(shown->body(), cell->action->description());
    EXPECT_EQ(shown->style().background, 0xFF7B7B7Bu);
    EXPECT_EQ(shown->style().title.size, 30);
    EXPECT_EQ(shown->style().body.size, 20);
    EXPECT_EQ(shown->style().bodyWidth, 180);
    const auto rect = route->tooltips().shownRect();
    EXPECT_NEAR(rect.x, at.x + engine::ui::TooltipManager::kGapX, 1);
}

} // namespace
