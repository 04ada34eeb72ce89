#pragma once

#include "engine/Point.hpp"
#include "engine/TextFormat.hpp"
#include "engine/ui/LayoutOverlay.hpp"
#include "play/RouteContext.hpp"
#include "play/route/AbstractRouteAction.hpp"
#include "play/route/Choice.hpp"
#include "play/route/ChoiceType.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brakmor {

class BuffsRouteAction;
class RouteChoiceButton;

/// The overlay on which the player picks the next route cell after a stage: the known route map centred on
/// the player's position, a triangular button with a rolled action on every reachable cell, the run's
/// buffs in the top-left corner and the menu music. A pick is entered into the route map, then the overlay
/// closes and its close callback hands the picked cell's action and region to the play screen. A tap (a
/// touch) asks for confirmation first.
///
/// Rules chosen here:
/// - One pick per opening: once a pick is entered, or while a confirmation is asked for, further clicks
///   are ignored (two buttons can never both pick in one step).
/// - Buttons beyond the three rolled options that are not portals (possible only with two or more portals
///   on offer) get a neutral option each, rolled after the three.
/// - A confirmation answered with "back" (or closed any other way without a pick) clears `chosen` and
///   `chosenType` again: they name a cell only while it is being confirmed or once it is entered.
/// - Without a pick (closed from outside) the callback gets no action and the region of the player's cell.
/// - Music that cannot be loaded is reported on stderr; the choice goes on without it.
class RouteChoiceState : public engine::ui::LayoutOverlay {
public:
    static constexpr std::uint32_t BACKGROUND = 0x88000000;
    /// Side of a cell's triangle in pixels.
    static constexpr double CHOICE_WIDTH = 50.0;
    /// Height of a cell's triangle: √(50² − 25²).
    static constexpr double CHOICE_HEIGHT = 43.30127018922193;
    /// Horizontal distance between neighbouring columns.
    static constexpr double CELL_WIDTH = CHOICE_WIDTH * 0.5;
    /// Vertical distance between rows.
    static constexpr double CELL_HEIGHT = CHOICE_HEIGHT;
    static constexpr const char* MUSIC = "assets/music/menu.ogg";
    static constexpr const char* FONT = "lunatic";
    static constexpr int TITLE_SIZE = 30;
    static constexpr int BODY_SIZE = 20;
    static constexpr std::uint32_t TOOLTIP_BACKGROUND = 0xFF7B7B7B;

    /// The dead-end action offered on every portal cell of every run: a points bonus of 2.0.
    static const std::shared_ptr<BuffsRouteAction> PORTAL_ACTION;

    using ChoiceCallback = std::function<void(std::shared_ptr<AbstractRouteAction>, ChoiceType)>;

    /// `context` must hold the run's grid, buffs, shield group and AI turret group.
    RouteChoiceState(ChoiceCallback callback, RouteContext context);

    RouteContext context;
    /// The action of the cell clicked last; none until a click, and none again after "back".
    std::shared_ptr<AbstractRouteAction> chosen;
    /// The region of the cell clicked last; none until a click, and none again after "back".
    std::optional<ChoiceType> chosenType;

    void create() override;
    /// The click handler of every cell button.
    void onRouteClick(RouteChoiceButton& button);
    /// Rolls the options, gives every button its action, then its label and tooltip.
    void setupOptions(const std::vector<std::shared_ptr<RouteChoiceButton>>& buttons);
    /// The run's buffs as lines in the top-left corner.
    void displayCurrentBuffs();
    /// The image of a chosen cell of `type`.
    static std::string getSelectedImg(ChoiceType type);
    /// Whether the click came from a touch (the framework's input holds a touch point this step).
    bool requireConfirmation() const;

    std::shared_ptr<AbstractRouteAction> getPositiveAction(bool lucky, double r, double n);
    std::shared_ptr<AbstractRouteAction> getNegativeAction(bool lucky, double r, double n);
    std::shared_ptr<AbstractRouteAction> getNeutralAction(bool lucky, double r);
    /// min + (max − min) × ratio.
    static double buffVal(double min, double max, double ratio);

    /// "btn-route-choice-<x>-<y>": the layout id of the cell (x, y), buttons and sprites alike.
    static std::string cellId(int x, int y);
    /// Where the top-left corner of cell (x, y) is drawn while the player stands on `lastChosen`.
    static engine::Point cellPosition(const Choice& lastChosen, int x, int y);

private:
    void enterPick(const Choice& cell);
    void labelButton(const std::shared_ptr<RouteChoiceButton>& button, const AbstractRouteAction& action);

    ChoiceCallback callback_;
    engine::TextFormat titleFormat_;
    engine::TextFormat bodyFormat_;
    bool picked_ = false;
    bool confirming_ = false;
};

} // namespace brakmor
