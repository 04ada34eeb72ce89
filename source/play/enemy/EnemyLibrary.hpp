#pragma once

#include "play/enemy/EnemyData.hpp"

#include <nlohmann/json.hpp>

namespace brakmor {

/// The enemy ids of the wave records and what each stands for.
class EnemyLibrary {
public:
    EnemyLibrary() = delete;

    /// A new record for the id, compared exactly. Throws std::invalid_argument "Unknown enemy type: <id>"
    /// for any other id, and for a missing one (null, or anything that is not a string).
    static EnemyData getEnemyData(const nlohmann::json& type);
};

} // namespace brakmor
