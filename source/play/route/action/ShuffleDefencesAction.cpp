/*
 * Moves shield cells to each other's places by swapping coordinates, using a pooled point as
 * temporary storage. The group's membership and order stay as they were.
 */
#include "play/route/action/ShuffleDefencesAction.hpp"

#include "engine/Globals.hpp"
#include "play/route/action/ShuffledShields.hpp"

namespace brakmor {

std::string ShuffleDefencesAction::description() const {
    return uiText("$SHUFFLE_DEFENCE");
}

void ShuffleDefencesAction::apply(const RouteContext& context) {
    if (!context.shieldGroup)
        return;
    // Non-null members in group order, the same filter that `ShieldPick::All` uses, so both
    // vectors have equal length.
    std::vector<std::shared_ptr<AbstractShield>> members;
    for (const auto& member : context.shieldGroup->members())
        if (member)
            members.push_back(member);
    auto shuffled = shuffledShields(*context.shieldGroup, ShieldPick::All);
    if (shuffled.size() < 2)
        return;
    // The swaps run in sequence, so a cell may move more than once, and the last shuffled cell is
    // never the first argument.
    for (std::size_t i = 0; i + 1 < shuffled.size(); ++i)
        swapPosition(*shuffled[i], *members[i]);
}

void ShuffleDefencesAction::swapPosition(engine::Object& a, engine::Object& b) {
    // The pooled point keeps `a`'s old place while `a` moves, then goes back to the pool.
    engine::PointPool& pool = engine::G().points();
    engine::Point* p = pool.get();
    p->x = a.x;
    p->y = a.y;
    a.setPosition(b.x, b.y);
    b.setPosition(p->x, p->y);
    pool.put(p);
}

} // namespace brakmor
