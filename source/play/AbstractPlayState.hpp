#pragma once

#include "engine/Group.hpp"
#include "engine/OverlayScreen.hpp"
#include "engine/Screen.hpp"
#include "engine/Sound.hpp"
#include "engine/Sprite.hpp"
#include "engine/Transition.hpp"
#include "engine/UniformRandom.hpp"
#include "engine/input/ActionSet.hpp"
#include "engine/input/AnalogAction.hpp"
#include "engine/input/DigitalAction.hpp"
#include "play/AiTurret.hpp"
#include "play/Buffs.hpp"
#include "play/SharedGroups.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brakmor {

class AbstractEnemySpawner;
class AbstractShield;
class Ray;
class Reticle;

/// The base of both play screens: the turret at the right edge with its beam and aim ray, the defences, AI
/// turrets, enemies and explosions, the game-over strip just outside the right edge, the pause, aim and fire
/// actions, the reticle, the laser sound, the score and the current stage's spawner. The derived screens
/// decide the stages through `loadBuffs`, `loadStage`, `onStageComplete` and `onGameOver`.
///
/// Rules chosen here:
/// - Overlays of a play screen are asked for through `openPlayOverlay`. A pause pressed in a step in which
///   another overlay has already been asked for is dropped (nothing is paused); an overlay asked for after a
///   pause in the same step takes its place, and the sound that the pause stopped plays on at once. The
///   rest of the step in which a pause is asked for still runs, but does not start the laser sound again.
/// - The aim is where the pointer is: the ray's end and the reticle take the aim action's position on every
///   step, and that position starts where the pointer stands and follows it under overlays too, so a run,
///   the stage after a route choice and a beach wave all start aimed under the pointer.
/// - Firing never raises the laser's power: a drain below 0 (a negative cooldown factor) counts as none.
/// - The spawner is shared: enemies may keep a dropped spawner alive through their kill callbacks, and its
///   score callback reaches the screen only until the screen is destroyed.
/// - Tweens and timers started by the screen (its music fades and what they call) end with it: the host
///   cancels what a screen owns when it destroys it.
/// - The pause overlay freezes the screen as a whole: while it is open (and whatever is opened over it), the
///   screen's tweens, timers and camera shake wait with its frame step and go on from where they stood on
///   "continue"; leaving the run from it cancels them. The other overlays leave them running.
class AbstractPlayState : public engine::Screen {
public:
    /// The AI turrets that route actions add during the run.
    using AiTurretGroup = engine::Group<AiTurret>;
    using ShieldGroup = engine::Group<AbstractShield>;

    /// Pitch in pixels of the shield grid's lanes.
    static constexpr int LANE_SIZE = 16;
    /// Seconds of music fade between a completed stage and the next overlay.
    static constexpr double CHOICE_TIMER = 1.5;
    /// Largest change per second of the laser sound's volume.
    static constexpr double LASER_VOLUME_SPEED = 2.0;
    /// Power at or below which firing no longer drains it.
    static constexpr double MIN_POWER = 0.2;

    /// An absent transition takes the framework default.
    explicit AbstractPlayState(std::optional<engine::Transition> transitionIn = std::nullopt,
                               std::optional<engine::Transition> transitionOut = std::nullopt);
    ~AbstractPlayState() override;

    /// Builds the screen; derived screens call it first in their own create.
    void create() override;
    /// The frame step.
    void update(double elapsed) override;
    /// Unregisters and destroys the actions, then the screen base's destroy.
    void destroy() override;

    /// Makes the action set and the pause, aim and fire actions.
    virtual void setupInputs();
    /// The run's buff set; none here.
    virtual std::shared_ptr<Buffs> loadBuffs();
    /// Creates the spawner of `stage` and starts the stage's music; nothing here.
    virtual void loadStage(int stage);
    /// Called by the frame step when the spawner reports completion; nothing here.
    virtual void onStageComplete();
    /// Called once when an enemy reaches the game-over strip; nothing here.
    virtual void onGameOver();

    /// An enemy that touches a defence: it attacks it when its attack timer has run out.
    void onEnemyShieldCollide(AbstractEnemy& enemy, AbstractShield& shield);
    /// The first enemy at the strip ends the run; later contacts do nothing.
    void onEnemyGameOverRegionCollide(engine::Sprite& strip, engine::Sprite& enemy);
    /// Gives `enemy` one frame of the main laser's damage.
    void onEnemyHit(AbstractEnemy& enemy);
    /// The score callback: the points of a killed enemy, its explosion sound and a camera shake.
    void onScoreAdd(int value);
    /// `onScoreAdd` bound to this screen for the spawners; it does nothing once the screen is destroyed.
    std::function<void(int)> scoreCallback();

    // --- fields, in the order the game declares them ------------------------------------------------
    std::shared_ptr<engine::Group<engine::Sprite>> background;
    SharedGroups sharedGroups;
    std::shared_ptr<ShieldGroup> shieldGroup;
    std::shared_ptr<AiTurretGroup> aiTurretGroup;
    std::shared_ptr<engine::Sprite> turret;
    /// Drains while firing, recharges otherwise.
    double turretPower = 1.0;
    /// From the turret (a) toward the aim point, extended to laserMaxLength (b).
    std::unique_ptr<Ray> turretRay;
    std::shared_ptr<engine::Sprite> laserSpr;
    double laserMaxLength = 0;
    /// Vertical scale (thickness) of the beam.
    double laserScale = 1.0;
    /// The current stage's spawner; none between stages.
    std::shared_ptr<AbstractEnemySpawner> spawner;
    std::shared_ptr<engine::Sprite> gameOverRegion;
    bool gameOverTriggered = false;
    int score = 0;
    int stage = 0;
    int stagesComplete = 0;
    std::shared_ptr<Buffs> buffs;
    /// Turret angle in degrees at the end of the previous frame step.
    double lastTurretAngle = 0;
    double targetLaserVolume = 0;
    std::shared_ptr<engine::Sound> laserSound;
    std::shared_ptr<Reticle> reticle;
    std::shared_ptr<engine::ActionSet> actionManager;
    std::shared_ptr<engine::DigitalAction> pauseAction;
    std::shared_ptr<engine::AnalogAction> aimPointAction;
    std::shared_ptr<engine::DigitalAction> fireAction;
    /// Firing disabled (between stages).
    bool lockFire = false;

    /// The beam's flicker: uniform numbers in [0, 1), apart from the game's shared random source.
    engine::UniformRandom beamFlicker;

protected:
    /// Asks to open `overlay` over this screen at the end of the step, `onClose` being its close callback.
    /// Every overlay of a play screen goes through here (see the rules above).
    void openPlayOverlay(std::shared_ptr<engine::OverlayScreen> overlay, std::function<void()> onClose = {});
    /// Whether an overlay has been asked for in this step and not opened yet.
    bool overlayPending() const;
    /// The pause overlay opened by the pause action, with `onClose` as its close callback (it resumes the
    /// sound): a new PauseMenuState. None makes the pause action do nothing.
    virtual std::shared_ptr<engine::OverlayScreen> makePauseMenu(std::function<void()> onClose);

    /// Makes `id` the looped music from its beginning at volume 0 and fades it in over 0.2 s.
    void startStageMusic(const std::string& id);
    /// Fades the music out over `seconds` (it goes on playing, silent) and then calls `done`; without music
    /// `done` comes after `seconds` all the same.
    void fadeMusicOut(double seconds, std::function<void()> done);
    /// While music plays: fades it out over 0.2 s, stops it, then calls `next` (if any). Otherwise calls
    /// `next` at once.
    void stopMusicThen(std::function<void()> next);

    /// A token that lives as long as the screen is not destroyed: callbacks handed out hold it weakly.
    std::weak_ptr<void> lifeToken() const { return lifeToken_; }

private:
    void requestPause();
    void fire(double elapsed);
    void rest(double elapsed);
    void updateLaserVolume(double elapsed);

    std::shared_ptr<void> lifeToken_;
    std::weak_ptr<engine::OverlayScreen> pendingOverlay_;
    bool pendingIsPause_ = false;
};

} // namespace brakmor
