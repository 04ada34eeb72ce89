/*
 * Maps the wave records' enemy ids to an EnemyData: the class to recycle, the formation cell size,
 * a factory that builds the kind at (0, 0), and the kind's image. Each call returns a new record.
 * The cell size is 16 for most kinds, 21 for the hermit, 26 for the crab and 32 for the medium
 * kind.
 */
#include "play/enemy/EnemyLibrary.hpp"

#include "play/enemy/BasicEnemy.hpp"
#include "play/enemy/CrabEnemy.hpp"
#include "play/enemy/FastEnemy.hpp"
#include "play/enemy/HermitCrabEnemy.hpp"
#include "play/enemy/LargeEnemy.hpp"
#include "play/enemy/MediumEnemy.hpp"

#include <stdexcept>
#include <string>

namespace brakmor {

namespace {

// Kind must have a default constructor and an IMAGE constant; the factory returns it as an
// AbstractEnemy.
template <class Kind> EnemyData dataOf(double size) {
    return {typeid(Kind), size,
            [] { return std::static_pointer_cast<AbstractEnemy>(std::make_shared<Kind>()); }, Kind::IMAGE};
}

} // namespace

EnemyData EnemyLibrary::getEnemyData(const nlohmann::json& type) {
    // In the order of the ids.
    if (type.is_string()) {
        const auto& id = type.get_ref<const std::string&>();
        if (id == "crab")
            return dataOf<CrabEnemy>(26);
        if (id == "fast")
            return dataOf<FastEnemy>(16);
        if (id == "hermit")
            return dataOf<HermitCrabEnemy>(21);
        if (id == "large")
            return dataOf<LargeEnemy>(16);
        if (id == "medium")
            return dataOf<MediumEnemy>(32);
        if (id == "small")
            return dataOf<BasicEnemy>(16);
        throw std::invalid_argument("Unknown enemy type: " + id);
    }
    throw std::invalid_argument("Unknown enemy type: " + type.dump());
}

} // namespace brakmor
