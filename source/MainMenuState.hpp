#pragma once

#include "Save.hpp"
#include "play/Explosion.hpp"
#include "play/Ray.hpp"
#include "play/enemy/BasicEnemy.hpp"

#include "engine/Group.hpp"
#include "engine/Point.hpp"
#include "engine/Sprite.hpp"
#include "engine/Text.hpp"
#include "engine/Transition.hpp"
#include "engine/UniformRandom.hpp"
#include "engine/ui/LayoutScreen.hpp"

#include <memory>
#include <string>
#include <vector>

namespace brakmor {

/// The first screen and the hub of the game (layout "MainMenu"): start, settings, credits, exit and, once
/// the update check has found a newer build, the store page. Behind the buttons wasps walk in from the
/// left and a laser from beyond the right edge sweeps across one of them now and then, with the play
/// screens' ray and pixel-accurate hit test.
///
/// Framework rules chosen here:
/// - C++ builds the base before the constructor's body runs, so the default fade is installed while the
///   base's arguments are evaluated: this screen already fades with it, like every screen made later
///   without transitions of its own.
/// - The widget "btn-update" is looked up in `create`, so a layout without it fails when the menu opens.
/// - The beam's flicker draws from a generator of the menu's own, never from the shared random source.
/// - A notice about the save (a reset at start-up, a kept copy, a save held back, a failed save, each with
///   its cause; Save::takeNotice) shows in the text "txt-save-notice" at the foot of the menu, taken in
///   each update step; a new menu starts without it.
class MainMenuState : public engine::ui::LayoutScreen {
public:
    using EnemyGroup = engine::Group<BasicEnemy>;

    /// The default transitions of the game: a fade through black of 0.2 s.
    static constexpr std::uint32_t FADE_COLOUR = 0xFF000000;
    static constexpr double FADE_SECONDS = 0.2;
    static constexpr std::uint32_t DIM_COLOUR = 0x5A000000;
    static constexpr const char* BACKGROUND = "assets/images/bg_menu.png";
    static constexpr const char* BEAM = "assets/images/beam.png";
    static constexpr const char* MUSIC = "assets/music/menu.ogg";
    /// Seconds between wasps, shots, and the length of a sweep.
    static constexpr double SPAWN_MIN = 0.5, SPAWN_MAX = 2.0;
    static constexpr double FIRE_MIN = 1.0, FIRE_MAX = 3.0, FIRST_FIRE = 1.5;
    static constexpr double SWEEP_SECONDS = 0.7;
    /// Half the sweep in pixels, and the share of the width left of which wasps are targets.
    static constexpr double SWEEP_OFFSET = 64;
    static constexpr double TARGET_ZONE = 0.7;
    /// Wasps enter at this x, between these margins from the top and the bottom.
    static constexpr double SPAWN_X = -16, SPAWN_MARGIN = 100;
    /// Damage of the beam's hit: enough to kill any wasp at once.
    static constexpr double BEAM_DAMAGE = 1000;

    MainMenuState();

    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    void getEvent(const std::string& name, engine::ui::Widget* sender, const nlohmann::json& data,
                  const std::vector<std::string>& params) override;

    void createBackground();
    void onClickButton(const std::vector<std::string>& params);
    void onStart();
    void onCredits();
    void onSettings();
    void onExit();
    void onUpdate();
    void onEnemyHit(engine::Object& enemy);
    /// Shows `notice` in the line "txt-save-notice", replacing what it showed: what happened, where, and
    /// why in plain words.
    void showSaveNotice(const Save::Notice& notice);

    /// The demonstration laser: `a` the turret point, `b` the beam's far end.
    const Ray& turretRay() const { return *turretRay_; }
    const std::shared_ptr<engine::Sprite>& laserSpr() const { return laserSpr_; }
    double laserMaxLength() const { return laserMaxLength_; }
    double laserScale() const { return laserScale_; }
    const std::shared_ptr<EnemyGroup>& enemy() const { return enemy_; }
    const std::shared_ptr<AbstractEnemy::ExplosionGroup>& explosion() const { return explosion_; }
    double spawnTimer() const { return spawnTimer_; }
    double fireTimer() const { return fireTimer_; }
    const engine::Point& aimPoint() const { return aimPoint_; }
    bool updateChecked() const { return updateChecked_; }
    const std::shared_ptr<engine::Text>& saveNotice() const { return saveNotice_; }

protected:
    /// The update check's state (MenuLinks); tests stand in for it.
    virtual bool isUpdateCheckFinished() const;
    virtual bool isUpdateAvailable() const;

private:
    /// Installs the game's default transitions and returns the fade.
    static engine::Transition installDefaultTransitions();

    /// The cause of `failure` as the notice words it; `reading` when the save could not be read.
    std::string saveFailureText(const engine::data::FileFailure& failure, bool reading) const;

    void spawnWasp();
    void fire();
    void updateBeam();

    std::unique_ptr<Ray> turretRay_;
    std::shared_ptr<engine::Sprite> laserSpr_;
    double laserMaxLength_ = 0;
    double laserScale_ = 1.0;
    std::shared_ptr<EnemyGroup> enemy_ = std::make_shared<EnemyGroup>();
    std::shared_ptr<AbstractEnemy::ExplosionGroup> explosion_ =
        std::make_shared<AbstractEnemy::ExplosionGroup>();
    double spawnTimer_ = 0;
    double fireTimer_ = FIRST_FIRE;
    engine::Point aimPoint_;
    bool updateChecked_ = false;
    std::shared_ptr<engine::Basic> updateButton_;
    std::shared_ptr<engine::Text> saveNotice_;
    engine::UniformRandom flicker_;
    std::vector<BasicEnemy*> targets_; // scratch of `fire`, kept to reuse its storage
};

} // namespace brakmor
