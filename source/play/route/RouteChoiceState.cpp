/*
 * Builds the route-choice overlay from the run's route map. create walks the grid's cells, puts a
 * button on each AVAILABLE or PORTAL cell and an image on each CHOSEN or DISABLED one.
 * setupOptions then rolls one luck value that drives the positive, negative and neutral rolls, and
 * gives each button its action, label and tooltip. A click goes through onRouteClick, sometimes
 * via a RouteConfirmState, into enterPick, which moves the player in the grid and closes the
 * overlay; the close callback set in the constructor then reports chosen and chosenType. picked_
 * and confirming_ are shared by these steps to keep one pick per opening.
 */
#include "play/route/RouteChoiceState.hpp"

#include "RestartMusic.hpp"
#include "engine/Globals.hpp"
#include "engine/Random.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/Text.hpp"
#include "engine/ui/FontDefinition.hpp"
#include "play/GraphicAsset.hpp"
#include "play/route/ChoiceGrid.hpp"
#include "play/route/RouteChoiceButton.hpp"
#include "play/route/RouteConfirmState.hpp"
#include "play/route/action/AiTurretRouteAction.hpp"
#include "play/route/action/BuffsRouteAction.hpp"
#include "play/route/action/DefenceHealthRouteAction.hpp"
#include "play/route/action/DestroyDefenceRouteAction.hpp"
#include "play/route/action/RestoreDefenceRouteAction.hpp"
#include "play/route/action/ShuffleDefencesAction.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace brakmor {

namespace {

/// The "?" of a portal stands out from the other symbols.
constexpr std::uint32_t kSymbolColour = 0xFFFFFF;
constexpr std::uint32_t kPortalSymbolColour = 0xF0C048;

// Every roll in this file draws from the framework's shared source, so a missing one throws
// logic_error instead of rolling.
engine::Random& random() {
    auto& source = engine::G().random;
    if (!source)
        throw std::logic_error("The route choice needs the framework's random source");
    return *source;
}

/// A buff or debuff option: one modifier and a points bonus.
std::shared_ptr<AbstractRouteAction> statOption(RouteActionType type, int kind, double value, double points) {
    // kind, from 0 to 3, selects which one of the four Buffs arguments gets `value`; the other
    // three stay 0.
    Buffs buffs(kind == 0 ? value : 0, kind == 1 ? value : 0, kind == 2 ? value : 0, kind == 3 ? value : 0);
    buffs.withPointsBonus(points);
    return std::make_shared<BuffsRouteAction>(type, buffs);
}

/// The defence, turret and shuffle options come up when d < 25 (lucky) or d < 15.
bool defenceRoll(bool lucky) {
    // Each call draws anew, so the positive, negative and neutral options each get their own
    // chance, e.g. 25 in 100 apiece when lucky.
    const double d = random().float_(0, 100);
    return d < (lucky ? 25 : 15);
}

} // namespace

// One object serves every portal cell of every run, so anything that changes it changes all of
// them.
const std::shared_ptr<BuffsRouteAction> RouteChoiceState::PORTAL_ACTION =
    std::make_shared<BuffsRouteAction>(RouteActionType::PORTAL, Buffs().withPointsBonus(2.0));

RouteChoiceState::RouteChoiceState(ChoiceCallback callback, RouteContext context)
    : LayoutOverlay(BACKGROUND), context(std::move(context)), callback_(std::move(callback)) {
    // Checked up front because create, the option rolls and the close callback dereference these
    // without further checks.
    if (!this->context.grid || !this->context.buffs || !this->context.shieldGroup ||
        !this->context.aiTurretGroup)
        throw std::invalid_argument("The route choice needs the run's grid, buffs, shields and AI turrets");
    // After a pick, chosenType holds the picked cell's region; without one it is empty, so the
    // callback gets a null action and the region of grid->lastChosen.
    closeCallback = [this] {
        if (callback_)
            callback_(chosen, chosenType.value_or(this->context.grid->lastChosen->type));
    };
}

std::string RouteChoiceState::cellId(int x, int y) {
    return "btn-route-choice-" + std::to_string(x) + "-" + std::to_string(y);
}

engine::Point RouteChoiceState::cellPosition(const Choice& lastChosen, int x, int y) {
    const engine::Globals& g = engine::G();
    // The player's cell is drawn centred: for a width of 800 and lastChosen.x = 2, x = 400 − 50 −
    // 25 + 2 × 25 = 375, so its 50-pixel frame spans 375 to 425; y is centred the same way using
    // half a row.
    const double offsetX = g.width() * 0.5 - lastChosen.x * CELL_WIDTH - CELL_WIDTH;
    const double offsetY = g.height() * 0.5 - lastChosen.y * CELL_HEIGHT - CELL_HEIGHT * 0.5;
    return {offsetX + x * CELL_WIDTH, offsetY + y * CELL_HEIGHT};
}

void RouteChoiceState::create() {
    LayoutOverlay::create();

    // The iterator stays valid only while no cell is added, and nothing in this loop calls get or
    // choose.
    const Choice& last = *context.grid->lastChosen;
    std::vector<std::shared_ptr<RouteChoiceButton>> buttons;
    for (auto cells = context.grid->iterator(); cells.hasNext();) {
        const std::shared_ptr<Choice> cell = cells.next();
        const engine::Point at = cellPosition(last, cell->x, cell->y);
        // Buttons are collected in the iterator's order, column by column, and setupOptions hands
        // out options in that order.
        switch (cell->state) {
        case ChoiceState::AVAILABLE:
        case ChoiceState::PORTAL: {
            auto button = engine::ui::create<RouteChoiceButton>(
                cell, at.x, at.y, nullptr, [this](RouteChoiceButton& b) { onRouteClick(b); });
            layout().add(button, cellId(cell->x, cell->y));
            buttons.push_back(button);
            break;
        }
        case ChoiceState::CHOSEN:
        case ChoiceState::DISABLED: {
            auto sprite = std::make_shared<engine::Sprite>(at.x, at.y);
            sprite->loadGraphic(graphicAsset(cell->state == ChoiceState::CHOSEN
                                                 ? getSelectedImg(cell->type)
                                                 : "assets/images/choice_disabled.png"));
            // Down-pointing cells reuse the same image flipped, as the buttons do.
            sprite->flipY = !cell->up;
            layout().add(sprite, cellId(cell->x, cell->y));
            break;
        }
        case ChoiceState::UNAVAILABLE:
            break;
        }
    }

    // setupOptions needs every button made first, since it assigns options by button index.
    setupOptions(buttons);
    displayCurrentBuffs();
    restartMusic(MUSIC, "Route choice");
}

void RouteChoiceState::setupOptions(const std::vector<std::shared_ptr<RouteChoiceButton>>& buttons) {
    // luck maps to a chance of 10 to 100 in 100: luck 0.5 gives 55, so rolls under 55 are lucky.
    const double luckValue = context.buffs->luck * 90 + 10;
    const double roll = random().float_(0, 100);
    const bool lucky = luckValue > roll;

    // Luck raises r by 0.25 (capped at 1) and halves it into n: r = 0.6 becomes r = 0.85, n =
    // 0.425; when unlucky, n equals r. r sizes the positive rolls and n mostly the negative ones.
    double r = random().float_(0, 1);
    double n = r;
    if (lucky) {
        r = std::min(r + 0.25, 1.0);
        n = r * 0.5;
    }

    std::array<std::shared_ptr<AbstractRouteAction>, 3> options;
    options[0] = getPositiveAction(lucky, r, n);
    options[1] = getNegativeAction(lucky, r, n);
    options[2] = getNeutralAction(lucky, r);
    // Shuffled so the positive, negative and neutral options do not always land on the same
    // buttons.
    random().shuffle(options);

    // labelButton copies these formats, so they must be set before the loop below.
    titleFormat_ = engine::ui::FontDefinition(FONT, TITLE_SIZE).format(catalogue.get());
    bodyFormat_ = engine::ui::FontDefinition(FONT, BODY_SIZE).format(catalogue.get());

    for (std::size_t i = 0; i < buttons.size(); ++i) {
        RouteChoiceButton& button = *buttons[i];
        std::shared_ptr<AbstractRouteAction> action;
        // A portal button still takes its index, so the rolled option at that index goes unused.
        if (button.choice->state == ChoiceState::PORTAL)
            action = PORTAL_ACTION;
        else if (i < options.size())
            action = options[i];
        else
            action = getNeutralAction(lucky, r);
        button.choice->action = action;
        labelButton(buttons[i], *action);
    }
}

void RouteChoiceState::labelButton(const std::shared_ptr<RouteChoiceButton>& target,
                                   const AbstractRouteAction& action) {
    RouteChoiceButton& button = *target;
    engine::TextFormat format = titleFormat_;
    format.borderColour = 0x000000;
    format.borderSize = 1;
    format.align = engine::TextAlign::Center;
    format.colour = action.type == RouteActionType::PORTAL ? kPortalSymbolColour : kSymbolColour;
    auto label = std::make_shared<engine::Text>(0, 0, 0, action.symbol(), format);
    button.setLabel(label);
    // An up-pointing triangle is wide at its bottom, so its symbol sits at 65% of the height; a
    // down-pointing one's sits at 35%.
    const double f = button.choice->up ? 0.65 : 0.35;
    button.labelOffset = {button.width * 0.5 - label->width * 0.5, f * button.height - label->height * 0.5};

    engine::ui::TooltipStyle style;
    style.title = titleFormat_;
    style.body = bodyFormat_;
    style.bodyWidth = 180;
    style.background = TOOLTIP_BACKGROUND;
    style.autoWidth = true;
    style.autoHeight = true;
    tooltips().add(target, action.title(), action.description(), style);
}

void RouteChoiceState::displayCurrentBuffs() {
    engine::TextFormat format = engine::ui::FontDefinition(FONT, BODY_SIZE).format(catalogue.get());
    format.borderColour = 0x000000;
    format.borderSize = 1;
    double y = 3;
    // Lines stack downward from y = 3, each 5 pixels below the previous one; the line text itself
    // is its layout id.
    for (const std::string& line : context.buffs->getDescriptions(true)) {
        auto text = std::make_shared<engine::Text>(10, y, 0, line, format);
        layout().add(text, line);
        y += text->height + 5;
    }
}

std::string RouteChoiceState::getSelectedImg(ChoiceType type) {
    switch (type) {
    case ChoiceType::DARK:
        return "assets/images/choice_selected_dark.png";
    case ChoiceType::SNOW:
        return "assets/images/choice_selected_snow.png";
    case ChoiceType::GRASS:
        return "assets/images/choice_selected_grass.png";
    case ChoiceType::SAND:
        return "assets/images/choice_selected_sand.png";
    // BOSS, and any value outside the listed cases, uses the sea image, as the button's image
    // does.
    case ChoiceType::BOSS:
        break;
    }
    return "assets/images/choice_button_sea.png";
}

bool RouteChoiceState::requireConfirmation() const {
    // A touch point this step marks the click as a tap, which gets a confirmation; other clicks
    // pick at once.
    return !engine::G().input().touches().empty();
}

void RouteChoiceState::onRouteClick(RouteChoiceButton& button) {
    // Ignoring clicks while a pick is entered or being confirmed keeps two buttons from both
    // picking in one step.
    if (picked_ || confirming_)
        return;
    const std::shared_ptr<Choice> cell = button.choice;
    // Only cells that are still reachable are picked; a button whose cell is in any other state
    // does nothing.
    if (!cell || (cell->state != ChoiceState::AVAILABLE && cell->state != ChoiceState::PORTAL))
        return;
    chosen = cell->action;
    chosenType = cell->type;
    if (requireConfirmation()) {
        confirming_ = true;
        auto confirm = std::make_shared<RouteConfirmState>(cell, [this, cell](bool confirmed) {
            // The confirmation calls back before it closes, so picked_ is already set when the
            // close handler below runs, and chosen is kept.
            if (confirmed)
                enterPick(*cell);
        });
        // However the confirmation goes without a pick ("back", another button, closed from outside), the
        // tapped cell is no longer chosen: a close of this overlay then hands back no pick.
        openOverlay(confirm, [this] {
            confirming_ = false;
            if (!picked_) {
                chosen = nullptr;
                chosenType.reset();
            }
        });
        return;
    }
    enterPick(*cell);
}

void RouteChoiceState::enterPick(const Choice& cell) {
    if (picked_)
        return;
    picked_ = true;
    // The grid moves before the close, so the close callback and the next opening see the new
    // position and states.
    context.grid->choose(cell.x, cell.y);
    close();
}

double RouteChoiceState::buffVal(double min, double max, double ratio) {
    return min + (max - min) * ratio;
}

std::shared_ptr<AbstractRouteAction> RouteChoiceState::getPositiveAction(bool lucky, double r, double n) {
    if (defenceRoll(lucky)) {
        // The turret entry gets weight 1 only while fewer than two AI turrets live, otherwise 0.
        const double turretWeight = context.aiTurretGroup->countLiving() < 2 ? 1 : 0;
        switch (random().weightedPick({1, 1, turretWeight})) {
        case 0:
            return std::make_shared<DefenceHealthRouteAction>(buffVal(0.1, 0.5, r));
        case 1:
            return std::make_shared<RestoreDefenceRouteAction>(buffVal(0.15, 0.5, r), *context.shieldGroup);
        default:
            return std::make_shared<AiTurretRouteAction>(n);
        }
    }
    // Kind 1 gets a positive value with a negative bonus, the other kinds a negative value and a
    // negative bonus: at r = 0.85 and n = 0.425, kind 1 gives 0.1775 with −0.185, and the others
    // give −0.0725 with −0.13625.
    const int kind = random().pickIndex(4);
    switch (kind) {
    case 1:
        return statOption(RouteActionType::BUFF, kind, buffVal(0.05, 0.2, r), buffVal(-0.3, -0.1, 1 - n));
    default:
        return statOption(RouteActionType::BUFF, kind, buffVal(-0.2, -0.05, r), buffVal(-0.2, -0.05, n));
    }
}

std::shared_ptr<AbstractRouteAction> RouteChoiceState::getNegativeAction(bool lucky, double r, double n) {
    // Sizes come from n here: n = 0.425 gives a health value of −0.5 + 0.4 × 0.425 = −0.33, or a
    // DestroyDefence value of 0.15 + 0.35 × 0.425 = 0.29875.
    if (defenceRoll(lucky)) {
        if (random().pickIndex(2) == 0)
            return std::make_shared<DefenceHealthRouteAction>(buffVal(-0.5, -0.1, n));
        return std::make_shared<DestroyDefenceRouteAction>(buffVal(0.15, 0.5, n), *context.shieldGroup);
    }
    // Mirrors the positive stat roll with the signs swapped: with n = 0.425 and r = 0.85, kind 1
    // gets −0.13625 and a bonus of 0.1 + 0.2 × 0.15 = 0.13.
    const int kind = random().pickIndex(4);
    switch (kind) {
    case 1:
        return statOption(RouteActionType::DEBUFF, kind, buffVal(-0.2, -0.05, n), buffVal(0.1, 0.3, 1 - r));
    default:
        return statOption(RouteActionType::DEBUFF, kind, buffVal(0.05, 0.2, n), buffVal(0.05, 0.2, r));
    }
}

std::shared_ptr<AbstractRouteAction> RouteChoiceState::getNeutralAction(bool lucky, double r) {
    if (defenceRoll(lucky))
        return std::make_shared<ShuffleDefencesAction>();
    // The neutral points bonus grows with r: r = 0.85 gives 0.05 + 0.1 × 0.85 = 0.135.
    return std::make_shared<BuffsRouteAction>(RouteActionType::NONE,
                                              Buffs().withPointsBonus(buffVal(0.05, 0.15, r)));
}

} // namespace brakmor
