/*
 * Shared helpers for the defence actions. They pick shield cells by state, shuffle them with the
 * global random source, cut the list to a count, and turn a fraction of a group into that count.
 */
#include "play/route/action/ShuffledShields.hpp"

#include "engine/Globals.hpp"
#include "engine/Random.hpp"
#include "engine/data/Record.hpp"

#include <algorithm>
#include <cmath>

namespace brakmor {

std::vector<std::shared_ptr<AbstractShield>> shuffledShields(const RouteContext::ShieldGroup& group,
                                                             ShieldPick pick) {
    std::vector<std::shared_ptr<AbstractShield>> list;
    for (const auto& member : group.members()) {
        if (!member)
            continue;
        // Living needs both `exists` and `alive`, while Dead checks only `!alive`. A cell that is
        // alive but not existing is therefore picked only by All.
        const bool living = member->exists && member->alive;
        if (pick == ShieldPick::All || (pick == ShieldPick::Living && living) ||
            (pick == ShieldPick::Dead && !member->alive))
            list.push_back(member);
    }
    // Without a random source the list stays in group order.
    if (auto& random = engine::G().random)
        random->shuffle(list);
    return list;
}

std::vector<std::shared_ptr<AbstractShield>> pickShields(const RouteContext::ShieldGroup& group,
                                                         ShieldPick pick, int qty) {
    auto list = shuffledShields(group, pick);
    // A negative `qty` clamps to 0 and gives an empty list. A `qty` above the size keeps every
    // cell.
    list.resize(std::min(list.size(), static_cast<std::size_t>(std::max(qty, 0))));
    return list;
}

int shieldQuantity(int count, double fraction) {
    // A negative count counts as 0, and a negative result clamps to 0. Example: count 5 and
    // fraction 0.3 give floor(1.5 + 0.5) = 2.
    return std::max(0, engine::data::toInt(std::floor(std::max(count, 0) * fraction + 0.5)));
}

} // namespace brakmor
