#pragma once

#include "../TextsFixture.hpp"

#include "engine/Screen.hpp"
#include "engine/ScriptedRandom.hpp"
#include "play/AbstractShield.hpp"
#include "play/RouteContext.hpp"
#include "play/route/ChoiceGrid.hpp"
#include "play/route/RouteChoiceState.hpp"
#include "play/route/RouteConfirmState.hpp"

#include <initializer_list>
#include <memory>
#include <string>

namespace routetest {

/// A shield cell without an image of its own.
class TestShield : public brakmor::AbstractShield {
public:
    TestShield(double x, double y, double health = 1) : AbstractShield(x, y) {
        width = 14;
        height = 14;
        this->health = health;
    }
};

/// The game's texts and default library, a scripted random source and the objects of a run.
class RouteTest : public playtest::TextsTest {
protected:
    RouteTest() { host.globals().random = random; }

    /// Scripts the next raw draws (values in [0, 1)).
    void script(std::initializer_list<double> values) {
        for (double v : values)
            random->push(v);
    }

    /// A shield cell of the run at (x, y); dead when `health` is 0 or less.
    std::shared_ptr<TestShield> addShield(double x, double y, double health = 1) {
        auto cell = std::make_shared<TestShield>(x, y, health > 0 ? health : 1);
        if (health <= 0)
            cell->kill();
        shields->add(cell);
        return cell;
    }
    void addShields(int living, int dead) {
        for (int i = 0; i < living + dead; ++i)
            addShield(16.0 * (i / 30), 16.0 * (i % 30), i < living ? 1 : 0);
    }

    brakmor::RouteContext context() const { return {buffs, shields, turrets, grid, enemies}; }

    std::shared_ptr<engine::ScriptedRandom> random = std::make_shared<engine::ScriptedRandom>();
    std::shared_ptr<brakmor::Buffs> buffs = std::make_shared<brakmor::Buffs>(1, 1, 1, 1);
    std::shared_ptr<brakmor::RouteContext::ShieldGroup> shields =
        std::make_shared<brakmor::RouteContext::ShieldGroup>();
    std::shared_ptr<brakmor::RouteContext::AiTurretGroup> turrets =
        std::make_shared<brakmor::RouteContext::AiTurretGroup>();
    std::shared_ptr<brakmor::ChoiceGrid> grid = std::make_shared<brakmor::ChoiceGrid>();
    std::shared_ptr<engine::Group<brakmor::AbstractEnemy>> enemies =
        std::make_shared<engine::Group<brakmor::AbstractEnemy>>();
};

/// A plain screen under the route choice overlay, which records what its close hands back.
class RouteOverlayTest : public RouteTest {
protected:
    RouteOverlayTest() { host.start(play); }

    /// Opens a route choice over the run's objects (drawing its rolls from the script) and steps once.
    std::shared_ptr<brakmor::RouteChoiceState> open() {
        route = std::make_shared<brakmor::RouteChoiceState>(
            [this](std::shared_ptr<brakmor::AbstractRouteAction> action, brakmor::ChoiceType type) {
                ++picks;
                pickedAction = std::move(action);
                pickedType = type;
            },
            context());
        play->openOverlay(route);
        host.step();
        return route;
    }
    /// Once buttons take presses there: presses and releases the mouse at (x, y) within one step.
    void click(double x, double y) {
        testsupport::stepUntilPressTakenAt(host, {x, y});
        host.input().scriptMouse(x, y, true);
        host.input().scriptMouse(x, y, false);
        host.step();
    }
    /// Once buttons take presses there: a finger down at (x, y) in one step and up in the next.
    void tap(double x, double y) {
        testsupport::stepUntilPressTakenAt(host, {x, y});
        host.input().scriptMouseMove(x, y);
        host.input().scriptTouch(1, x, y, true);
        host.step();
        host.input().scriptTouch(1, x, y, false);
        host.step();
    }
    /// Taps inside cell (x, y), answers the confirmation that opens with the button `answer`, steps once.
    void tapAndAnswer(int x, int y, const std::string& answer) {
        const engine::Point at = inside(x, y);
        tap(at.x, at.y);
        auto confirm = std::dynamic_pointer_cast<brakmor::RouteConfirmState>(route->overlay());
        ASSERT_TRUE(confirm) << "a tap opens the confirmation";
        confirm->onClickButton({answer});
        host.step();
    }
    /// A point well inside the triangle of cell (x, y) as the open overlay draws it.
    engine::Point inside(int x, int y) const {
        const engine::Point at = brakmor::RouteChoiceState::cellPosition(*grid->lastChosen, x, y);
        const bool up = grid->get(x, y)->up;
        const double h = brakmor::RouteChoiceState::CHOICE_HEIGHT;
        return {at.x + 25, at.y + (up ? h * 2 / 3 : h / 3)};
    }

    std::shared_ptr<engine::Screen> play = std::make_shared<engine::Screen>();
    std::shared_ptr<brakmor::RouteChoiceState> route;
    int picks = 0;
    std::shared_ptr<brakmor::AbstractRouteAction> pickedAction;
    brakmor::ChoiceType pickedType = brakmor::ChoiceType::DARK;
};

} // namespace routetest
