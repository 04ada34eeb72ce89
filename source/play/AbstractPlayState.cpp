/*
 * Runs the shared play screen. create builds the groups, turret, beam, game-over strip, buffs,
 * inputs and reticle, then loads the stage once any playing music has faded out. Each update steps
 * the spawner, stretches the aim ray from the turret through the pointer to the beam's full
 * length, then fires or rests, eases the laser volume and runs the collisions. Overlays go through
 * openPlayOverlay, which holds the pending one weakly, so a pause gives way to another overlay
 * asked for in the same step. A shared life token, dropped in destroy, silences the score
 * callbacks of spawners that outlive the screen.
 */
#include "play/AbstractPlayState.hpp"

#include "PauseMenuState.hpp"
#include "engine/Globals.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/input/InputRegistry.hpp"
#include "engine/input/Mouse.hpp"
#include "input/ActionInputAnalogTouchPosition.hpp"
#include "input/ActionInputDigitalTouch.hpp"
#include "play/AbstractEnemySpawner.hpp"
#include "play/AbstractShield.hpp"
#include "play/GraphicAsset.hpp"
#include "play/Ray.hpp"
#include "play/RayCollision.hpp"
#include "play/Reticle.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

namespace brakmor {

using engine::G;

namespace {

// Added per second by rest while power is below 1, so power can pass 1 by one step's gain before
// it is set back to 1.
constexpr double RECHARGE_PER_SECOND = 0.3;
// Scaled by the buffs' laserCooldown while firing above MIN_POWER.
constexpr double DRAIN_PER_SECOND = 0.1;
// Share of the turret power dealt per frame step on a hit: at full power and a laserDamage of 1,
// 0.2 per step.
constexpr double DAMAGE_PER_STEP = 0.2;
// Floor on shield damage, so a zero or negative enemyDamage buff still hurts and never heals.
constexpr double LEAST_ATTACK_DAMAGE = 0.001;
constexpr double SHAKE_INTENSITY = 0.0025;
constexpr double SHAKE_SECONDS = 0.1;
constexpr double MUSIC_FADE = 0.2;
constexpr const char* EXPLOSION_SOUND = "assets/sounds/explosion.ogg";
constexpr const char* LASER_SOUND = "assets/sounds/laser.ogg";

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

} // namespace

// The flicker is seeded from std::random_device, apart from the shared random source; the token
// exists from construction, so callbacks handed out before create are guarded too.
AbstractPlayState::AbstractPlayState(std::optional<engine::Transition> transitionIn,
                                     std::optional<engine::Transition> transitionOut)
    : Screen(transitionIn, transitionOut), beamFlicker(std::random_device{}()),
      lifeToken_(std::make_shared<int>(0)) {}

AbstractPlayState::~AbstractPlayState() = default;

void AbstractPlayState::create() {
    Screen::create();
    auto& g = G();
    if (g.mouse)
        g.mouse->hide();
    const double width = g.width(), height = g.height();

    background = std::make_shared<engine::Group<engine::Sprite>>();
    add(background);

    // Both groups go into sharedGroups first and are added to the screen at separate points below.
    sharedGroups.enemy = std::make_shared<engine::Group<AbstractEnemy>>();
    sharedGroups.explosion = std::make_shared<engine::Group<Explosion>>();

    shieldGroup = std::make_shared<ShieldGroup>();
    add(shieldGroup);
    add(sharedGroups.explosion);

    turretRay = std::make_unique<Ray>();
    // Point a is the turret's pivot, 25 px inside the right edge at half height; update moves b
    // every step.
    turretRay->set(width - 25, height * 0.5, 0, 0);
    const engine::Point& a = *turretRay->a;
    // The distance from the origin to a is also the distance from a to the top-left corner, the
    // farthest corner from it, so the beam reaches past the screen at any angle. At 800×600, a is
    // (775, 300) and sqrt(690625) ≈ 831.04 rounds up to 832.
    laserMaxLength = std::ceil(std::sqrt(a.x * a.x + a.y * a.y));

    laserSpr = std::make_shared<engine::Sprite>(a.x, a.y);
    laserSpr->loadGraphic(graphicAsset("assets/images/beam.png"));
    laserSpr->scale = {laserMaxLength, 1.0};
    // The beam pivots on its left end, so it turns about point a; fire replaces this scale each
    // step.
    laserSpr->origin = {0, 2};
    laserSpr->offset = {0, 2};
    laserSpr->visible = false;
    add(laserSpr);

    aiTurretGroup = std::make_shared<AiTurretGroup>();
    add(aiTurretGroup);

    turret = std::make_shared<engine::Sprite>();
    turret->loadGraphic(graphicAsset("assets/images/turret.png", 44, 80));
    // The turret rotates about this pivot, which sits on the position set below.
    turret->origin = {21.5, 50.5};
    turret->offset = {21.5, 50.5};
    turret->setPosition(width - 25, height * 0.5);
    // start plays once and gives way to loop; end plays once and gives way to idle. fire and rest
    // drive these switches.
    turret->animation.add("idle", {0}, 12, true);
    turret->animation.add("start", {1, 2, 3}, 12, false);
    turret->animation.add("loop", {4, 5}, 12, true);
    turret->animation.add("end", {6, 7}, 12, false);
    turret->animation.play("idle");
    add(turret);

    add(sharedGroups.enemy);

    // A 10 px strip at x = width, just past the right edge and the full height; the first enemy to
    // touch it ends the run.
    gameOverRegion = std::make_shared<engine::Sprite>(width, 0);
    gameOverRegion->makeGraphic(10, static_cast<int>(height));
    gameOverRegion->visible = false; // a camera shake would show its edge inside the field
    add(gameOverRegion);
    // Reset so that a screen created again can end its run again.
    gameOverTriggered = false;

    // The base returns none, so only a derived screen can be created; fire and the collision
    // handlers read buffs without a check.
    buffs = loadBuffs();
    if (!buffs)
        throw std::logic_error("A play screen needs the run's buff set");

    laserSound = g.sound->load(LASER_SOUND, 0.25, true);

    setupInputs();

    // Comes after setupInputs because the reticle follows the aim action.
    reticle = std::make_shared<Reticle>(aimPointAction);
    add(reticle);

    // The stage loads only once any playing music has faded out and stopped, up to 0.2 s after
    // create.
    stopMusicThen([this] { loadStage(stage); });
}

void AbstractPlayState::startStageMusic(const std::string& id) {
    // Starts at volume 0; cancelFade drops any fade still running on the track before the fade-in.
    auto music = G().sound->playMusic(id, 0, true);
    music->play();
    music->cancelFade();
    music->fadeIn(MUSIC_FADE);
}

void AbstractPlayState::fadeMusicOut(double seconds, std::function<void()> done) {
    if (const auto& music = G().sound->music()) {
        music->cancelFade();
        music->fadeOut(seconds, std::move(done));
    } else {
        // A tween from 0 to 0 serves only as a timer that calls done after seconds.
        G().tweens().num(0, 0, seconds, [](double) {}, {.onComplete = std::move(done)});
    }
}

void AbstractPlayState::stopMusicThen(std::function<void()> next) {
    const auto& music = G().sound->music();
    if (!music || !music->playing()) {
        if (next)
            next();
        return;
    }
    // Held weakly so the callback does not keep the track alive, and it stops only the track that
    // faded.
    std::weak_ptr<engine::Sound> track = music;
    music->cancelFade();
    music->fadeOut(MUSIC_FADE, [track, next = std::move(next)] {
        if (auto t = track.lock())
            t->stop();
        if (next)
            next();
    });
}

void AbstractPlayState::setupInputs() {
    using engine::InputPhase;
    actionManager = std::make_shared<engine::ActionSet>("play");
    G().inputs->add(actionManager);

    pauseAction = actionManager->add(std::make_shared<engine::DigitalAction>("pause"));
    // The pause fires on key release.
    pauseAction->addKey(engine::Key::Escape, InputPhase::JustReleased)
        .addKey(engine::Key::P, InputPhase::JustReleased);

    aimPointAction = actionManager->add(std::make_shared<engine::AnalogAction>("aim"));
    aimPointAction->addMousePosition(InputPhase::Moved, engine::AnalogAxis::Either)
        .add(std::make_shared<ActionInputAnalogTouchPosition>(InputPhase::Moved, engine::AnalogAxis::Either));

    fireAction = actionManager->add(std::make_shared<engine::DigitalAction>("fire"));
    fireAction->addMouse(engine::MouseButton::Left, InputPhase::Pressed)
        .add(std::make_shared<ActionInputDigitalTouch>(InputPhase::Pressed));
}

std::shared_ptr<Buffs> AbstractPlayState::loadBuffs() {
    return nullptr;
}

void AbstractPlayState::loadStage(int) {}

void AbstractPlayState::onStageComplete() {}

void AbstractPlayState::onGameOver() {}

void AbstractPlayState::update(double elapsed) {
    Screen::update(elapsed);

    // A pause asked for here does not end the step: the rest of update still runs.
    if (pauseAction && pauseAction->triggered())
        requestPause();

    if (spawner) {
        const std::shared_ptr<AbstractEnemySpawner> running = spawner; // kept while it runs
        running->update(elapsed, sharedGroups);
        // Read from the field again, because the spawner's update may have cleared or replaced it.
        if (spawner && spawner->isComplete())
            onStageComplete();
    }

    engine::Point& a = *turretRay->a;
    engine::Point& b = *turretRay->b;
    // b takes the pointer, then is pushed along the same direction to laserMaxLength. When the
    // pointer is on a, atan2(0, 0) is 0 and the ray points right.
    b = {aimPointAction->x(), aimPointAction->y()};
    const double theta = std::atan2(b.y - a.y, b.x - a.x);
    b.x = a.x + laserMaxLength * std::cos(theta);
    b.y = a.y + laserMaxLength * std::sin(theta);

    if (fireAction->triggered() && !lockFire)
        fire(elapsed);
    else
        rest(elapsed);

    // The 90° offset turns the ray's angle into the turret sprite's rotation.
    turret->angle = degrees(std::atan2(b.y - a.y, b.x - a.x)) + 90;
    updateLaserVolume(elapsed);
    // Stored after updateLaserVolume, which compares against the previous step's angle.
    lastTurretAngle = turret->angle;

    auto& overlap = G().overlap();
    overlap.collide(*sharedGroups.enemy, *shieldGroup, [this](engine::Object& enemy, engine::Object& shield) {
        onEnemyShieldCollide(static_cast<AbstractEnemy&>(enemy), static_cast<AbstractShield&>(shield));
    });
    // Enemies are then pushed apart from one another by AbstractEnemy::separate.
    overlap.check(*sharedGroups.enemy, *sharedGroups.enemy, nullptr, AbstractEnemy::separate);

    reticle->val = turretPower;

    // After game over the strip is no longer checked; the shield and enemy collisions go on.
    if (gameOverTriggered)
        return;
    overlap.collide(*gameOverRegion, *sharedGroups.enemy,
                    [this](engine::Object& strip, engine::Object& enemy) {
                        onEnemyGameOverRegionCollide(static_cast<engine::Sprite&>(strip),
                                                     static_cast<engine::Sprite&>(enemy));
                    });
}

void AbstractPlayState::rest(double elapsed) {
    turretPower = turretPower < 1 ? turretPower + RECHARGE_PER_SECOND * elapsed : 1.0;
    laserSpr->visible = false;

    auto& animation = turret->animation;
    // loop, or a finished start, moves to end; a finished end moves to idle.
    if (animation.name() == "loop" || (animation.name() == "start" && animation.finished()))
        animation.play("end");
    if (animation.name() == "end" && animation.finished())
        animation.play("idle");

    if (laserSound->playing())
        laserSound->pause();
}

void AbstractPlayState::fire(double elapsed) {
    const engine::Point& a = *turretRay->a;
    const engine::Point& b = *turretRay->b;
    // h starts at the ray's end, so a miss draws the full length; each reported hit overwrites h,
    // and its point goes back to the shared pool.
    engine::Point h = b;
    RayCollision::pixelPerfectRayCheck(*turretRay, *sharedGroups.enemy, 1.0,
                                       [&](engine::Point* point, AbstractEnemy& enemy) {
                                           h = *point;
                                           G().points().put(point);
                                           onEnemyHit(enemy);
                                       });

    // A negative cooldown factor drains nothing: firing never charges the laser.
    if (turretPower > MIN_POWER)
        turretPower -= elapsed * std::max(buffs->laserCooldown * DRAIN_PER_SECOND, 0.0);

    // Thickness is 0.8 plus flicker × power × 0.5: between 0.8 and 1.3 at full power, and between
    // 0.8 and 0.9 at 0.2.
    laserScale = beamFlicker.next() * turretPower * 0.5 + 0.8;
    laserSpr->visible = true;
    laserSpr->scale = {std::hypot(h.x - a.x, h.y - a.y), laserScale};
    laserSpr->angle = degrees(std::atan2(b.y - a.y, b.x - a.x));
    laserSpr->setAlpha(turretPower);

    auto& animation = turret->animation;
    if (animation.name() == "idle")
        animation.play("start");
    if (animation.name() == "start" && animation.finished())
        animation.play("loop");

    // A pause asked for in this step has just stopped every sound: the laser stays silent under its overlay.
    if (!laserSound->playing() && !(pendingIsPause_ && overlayPending()))
        laserSound->play();
}

void AbstractPlayState::updateLaserVolume(double elapsed) {
    const double turn = std::abs(turret->angle - lastTurretAngle);
    // Degrees turned in the step, capped at 10, set the target: a 5° turn gives 0.55, and a still
    // turret gives 0.05.
    targetLaserVolume = std::min(turn, 10.0) / 10 + 0.05;
    const double volume = laserSound->volume();
    // The volume moves toward the target by at most this much: about 0.033 per step at 60 steps
    // per second.
    const double most = LASER_VOLUME_SPEED * elapsed;
    if (targetLaserVolume > volume)
        laserSound->setVolume(std::min(targetLaserVolume, volume + most));
    else if (targetLaserVolume < volume)
        laserSound->setVolume(std::max(targetLaserVolume, volume - most));
}

void AbstractPlayState::onEnemyShieldCollide(AbstractEnemy& enemy, AbstractShield& shield) {
    enemy.touchingShield(true);
    if (enemy.attack())
        shield.hurt(std::max(buffs->enemyDamage * enemy.attackDamage, LEAST_ATTACK_DAMAGE));
}

void AbstractPlayState::onEnemyGameOverRegionCollide(engine::Sprite&, engine::Sprite&) {
    if (gameOverTriggered)
        return;
    // The laser goes silent at once, even if fire is still held.
    laserSound->setVolume(0);
    laserSound->pause();
    // Set before onGameOver, so a contact that comes back in during it is ignored.
    gameOverTriggered = true;
    onGameOver();
}

void AbstractPlayState::onEnemyHit(AbstractEnemy& enemy) {
    enemy.hit(turretPower * DAMAGE_PER_STEP * buffs->laserDamage);
}

void AbstractPlayState::onScoreAdd(int value) {
    score += value;
    auto& g = G();
    g.sound->play(EXPLOSION_SOUND, 1.0);
    g.camera().shake(SHAKE_INTENSITY, SHAKE_SECONDS);
}

std::function<void(int)> AbstractPlayState::scoreCallback() {
    // The token is held weakly: once destroy drops lifeToken_, callbacks still held by spawners do
    // nothing.
    return [this, token = lifeToken()](int value) {
        if (!token.expired())
            onScoreAdd(value);
    };
}

void AbstractPlayState::openPlayOverlay(std::shared_ptr<engine::OverlayScreen> overlay,
                                        std::function<void()> onClose) {
    if (!overlay)
        return;
    // requestPause paused the sound, and the pause menu's close callback will never run, so the
    // sound resumes here.
    if (pendingIsPause_ && overlayPending()) {
        // The pause asked for in this step gives way: its overlay never opens, so nothing would resume.
        G().sound->resume();
    }
    pendingIsPause_ = false;
    // Held weakly, so an overlay that is closed or gone leaves nothing pending.
    pendingOverlay_ = overlay;
    openOverlay(std::move(overlay), std::move(onClose));
}

bool AbstractPlayState::overlayPending() const {
    const auto overlay = pendingOverlay_.lock();
    // Pending means it was asked for and is neither created nor destroyed yet.
    return overlay && !overlay->created() && !overlay->destroyed();
}

void AbstractPlayState::requestPause() {
    if (overlayPending())
        return; // the overlay asked for first opens; this press is dropped
    auto menu = makePauseMenu([] {
        // The globals are looked up again when the menu closes rather than captured.
        if (auto* g = engine::Globals::find(); g && g->sound)
            g->sound->resume();
    });
    if (!menu)
        return;
    menu->freezesBelow = true; // the whole run stands still: also its fades and timers
    // pendingIsPause_ is set only after openPlayOverlay, which clears it.
    G().sound->pause();
    openPlayOverlay(std::move(menu));
    pendingIsPause_ = true;
}

std::shared_ptr<engine::OverlayScreen> AbstractPlayState::makePauseMenu(std::function<void()> onClose) {
    return std::make_shared<PauseMenuState>(std::move(onClose));
}

void AbstractPlayState::destroy() {
    // Dropped first, so no score callback reaches the screen during teardown.
    lifeToken_.reset();
    if (actionManager) {
        if (auto* g = engine::Globals::find(); g && g->inputs)
            g->inputs->remove(actionManager);
        actionManager->destroy();
    }
    // Enemies may still keep the spawner alive through their kill callbacks.
    spawner.reset();
    if (turretRay)
        turretRay->destroy();
    Screen::destroy();
}

} // namespace brakmor
