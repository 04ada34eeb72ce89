#pragma once

#include "engine/InputState.hpp"
#include "play/AbstractPlayState.hpp"
#include "play/Ray.hpp"
#include "play/route/RouteChoiceButton.hpp"
#include "play/route/RouteChoiceState.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace testsupport {

/// A scripted good player for scenario tests, benchmarks and the shot tool. Before each step it feeds the
/// pointer and the button into the input:
/// - it tracks the living enemy nearest to the defences, the one furthest right (among those inside the
///   playfield; the enemies walk right): when its target dies it picks the next, and every RETARGET steps
///   it switches to another only when that one is SWITCH_MARGIN pixels nearer the defences; it moves the
///   pointer toward the target's middle at most SPEED pixels a second, as a hand would;
/// - between stages it takes the first cell the route choice offers (`pickFirstRouteCell`), or clicks with
///   the pointer inside the cell of its choice (`insideCell`);
/// - it leaves alone the enemies `ignore` names (a player who has learnt that one takes no damage), and
///   turns from its target as soon as `ignore` names it;
/// - it fires while it has a target, but lets the laser rest from REST_BELOW power until RESUME_AT, unless an
///   enemy is eating into the wall: the laser burns in proportion to its power and recharges three times as
///   fast as it drains, so short rests near full power burn the most.
class AutoAim {
public:
    static constexpr double SPEED = 900;
    static constexpr int RETARGET = 10;
    static constexpr double SWITCH_MARGIN = 32;
    static constexpr double REST_BELOW = 0.9;
    static constexpr double RESUME_AT = 0.999;

    /// Enemies left of this x are left alone (the shot tool lets them walk in first); 0: any on the field.
    double engageFrom = 0;
    /// Enemies never aimed at; none when empty.
    std::function<bool(const brakmor::AbstractEnemy&)> ignore;

    /// Returns whether it fires in the coming step.
    bool apply(const brakmor::AbstractPlayState& play, engine::InputState& input, double fieldWidth,
               double stepSeconds = 1.0 / 60) {
        auto target = target_.lock();
        // A dead target may already be placed anew, left of the field, by the next wave.
        // A target it has come to ignore (a hermit crab gone into its shell, say) is dropped at once.
        if (!target || !eligible(*target, fieldWidth, engageFrom) || (ignore && ignore(*target))) {
            target_ = target = nearest(play, fieldWidth, engageFrom, ignore);
        } else if (steps_ % RETARGET == 0) {
            // A burning target is kept unless another has come clearly nearer the defences.
            auto other = nearest(play, fieldWidth, engageFrom, ignore);
            if (other && other->x + other->width > target->x + target->width + SWITCH_MARGIN)
                target_ = target = other;
        }
        ++steps_;
        if (!target) {
            input.scriptMouse(x_, y_, false);
            return false;
        }
        const engine::Point middle = target->midpoint();
        const double dx = middle.x - x_, dy = middle.y - y_;
        const double distance = std::hypot(dx, dy);
        const double reach = SPEED * stepSeconds;
        if (distance <= reach) {
            x_ = middle.x;
            y_ = middle.y;
        } else {
            x_ += dx / distance * reach;
            y_ += dy / distance * reach;
        }

        if (play.turretPower < REST_BELOW)
            resting_ = true;
        else if (play.turretPower >= RESUME_AT)
            resting_ = false;
        const bool fire = !resting_ || wallUnderAttack(play);
        input.scriptMouse(x_, y_, fire);
        return fire;
    }

    static std::shared_ptr<brakmor::AbstractEnemy>
    nearest(const brakmor::AbstractPlayState& play, double fieldWidth, double engageFrom = 0,
            const std::function<bool(const brakmor::AbstractEnemy&)>& ignore = {}) {
        if (!play.sharedGroups.enemy || !play.turretRay)
            return nullptr;
        std::shared_ptr<brakmor::AbstractEnemy> best;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (const auto& enemy : play.sharedGroups.enemy->members()) {
            if (!enemy || !eligible(*enemy, fieldWidth, engageFrom) || (ignore && ignore(*enemy)))
                continue;
            const double distance = fieldWidth - (enemy->x + enemy->width);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = enemy;
            }
        }
        return best;
    }

    /// Living and inside the field, right of `engageFrom`.
    static bool eligible(const brakmor::AbstractEnemy& enemy, double fieldWidth, double engageFrom) {
        return enemy.exists && enemy.alive && enemy.x + enemy.width > engageFrom && enemy.x < fieldWidth;
    }

    /// Between stages: picks the first cell on offer when the route choice is open over `play`. Returns
    /// whether it picked one.
    static bool pickFirstRouteCell(const engine::Screen& play) {
        auto route = std::dynamic_pointer_cast<brakmor::RouteChoiceState>(play.overlay());
        auto cell = route ? firstRouteOffer(*route) : nullptr;
        if (cell)
            cell->click();
        return cell != nullptr;
    }

    /// The first cell the route choice offers, or nullptr.
    static std::shared_ptr<brakmor::RouteChoiceButton>
    firstRouteOffer(const brakmor::RouteChoiceState& route) {
        for (const auto& entry : route.layout().entries())
            if (auto button = std::dynamic_pointer_cast<brakmor::RouteChoiceButton>(entry.member))
                return button;
        return nullptr;
    }

    /// Where a player clicks to pick the cell: on its centre line, in the wide part of the triangle.
    static engine::Point insideCell(const brakmor::RouteChoiceButton& cell) {
        const double height = brakmor::RouteChoiceState::CHOICE_HEIGHT;
        const bool up = !cell.choice || cell.choice->up;
        return {cell.x + brakmor::RouteChoiceState::CHOICE_WIDTH * 0.5,
                cell.y + (up ? height * 2 / 3 : height / 3)};
    }

    static bool wallUnderAttack(const brakmor::AbstractPlayState& play) {
        const auto& enemies = play.sharedGroups.enemy->members();
        return std::any_of(enemies.begin(), enemies.end(), [](const auto& enemy) {
            return enemy && enemy->alive && enemy->exists && enemy->isTouchingShield;
        });
    }

private:
    std::weak_ptr<brakmor::AbstractEnemy> target_;
    double x_ = 400, y_ = 240;
    bool resting_ = false;
    long steps_ = 0;
};

} // namespace testsupport
