#pragma once

#include "engine/Group.hpp"
#include "engine/Screen.hpp"
#include "engine/Sprite.hpp"
#include "play/Explosion.hpp"
#include "play/Ray.hpp"
#include "play/enemy/AbstractEnemy.hpp"

#include <memory>

namespace shot {

/// Every enemy kind walking left to right over the dark region's backdrop, one lane each. The turret's
/// beam burns the hornet, then the scarab (each leaves an explosion); a defence cell holds the spider,
/// which idles and attacks it.
class EnemiesScreen : public engine::Screen {
public:
    void create() override;
    void update(double elapsed) override;

private:
    /// The enemy the beam aims at now: the hornet while it lives, then the scarab; nullptr after both.
    brakmor::AbstractEnemy* target() const;

    std::shared_ptr<engine::Group<brakmor::AbstractEnemy>> enemies_;
    std::shared_ptr<engine::Group<brakmor::Explosion>> explosions_;
    std::shared_ptr<engine::Group<engine::Sprite>> shields_;
    std::shared_ptr<engine::Sprite> beam_;
    std::shared_ptr<engine::Sprite> turret_;
    std::shared_ptr<brakmor::AbstractEnemy> hornet_, scarab_;
    brakmor::Ray ray_;
};

} // namespace shot
