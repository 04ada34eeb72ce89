#pragma once

#include "play/AbstractShield.hpp"
#include "play/RouteContext.hpp"

#include <memory>
#include <vector>

namespace brakmor {

/// Which shield cells a defence action works on.
enum class ShieldPick { Living, Dead, All };

/// The members of `group` that `pick` names (empty slots left out), in group order, then shuffled in place
/// by the framework's random source (every order equally likely).
std::vector<std::shared_ptr<AbstractShield>> shuffledShields(const RouteContext::ShieldGroup& group,
                                                             ShieldPick pick);

/// The first `qty` of `shuffledShields(group, pick)` (all of them when fewer).
std::vector<std::shared_ptr<AbstractShield>> pickShields(const RouteContext::ShieldGroup& group,
                                                         ShieldPick pick, int qty);

/// floor(count · fraction + 0.5), never below 0: how many cells an action made now will touch. A group
/// without members counts as none.
int shieldQuantity(int count, double fraction);

} // namespace brakmor
