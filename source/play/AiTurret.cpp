/*
 * Runs a small automatic laser turret. Each update spends or refills the fire budget, keeps the
 * beam's visibility and the body's animation in step with `firing`, and picks a new target when
 * there is none. It then moves the aim point toward the target's midpoint, stretches the ray from
 * the pivot through the aim point to full length, and turns the body to match. While firing, it
 * casts that ray against the enemy group to cut the beam short at a hit and damage the enemy.
 * `firing`, `fireTime` and `cooldown` are the state that `update` and `updateAnimation` share.
 */
#include "play/AiTurret.hpp"

#include "engine/Globals.hpp"
#include "play/GraphicAsset.hpp"
#include "play/RayCollision.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brakmor {

namespace {

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

} // namespace

// The aim starts at the left edge at the pivot's height, and both ends of the ray start on the
// pivot. The length is the rounded-up screen diagonal, for example 1000 for an 800×600 screen, so
// the beam can reach across the screen from any pivot.
AiTurret::AiTurret(double x, double y, std::shared_ptr<EnemyGroup> enemy) : enemy(std::move(enemy)) {
    aim = {0, y};
    turretRay.set(x, y, x, y);
    const engine::Globals& g = engine::G();
    const double w = g.width(), h = g.height();
    laserMaxLength = std::ceil(std::sqrt(w * w + h * h));

    laserSpr = std::make_shared<engine::Sprite>(x, y);
    laserSpr->loadGraphic(graphicAsset(BEAM_IMAGE));
    laserSpr->scale = {laserMaxLength, 1};
    laserSpr->origin = {0, 2};
    laserSpr->offset = {0, 2};
    // Hidden until `update` finds the turret firing; the scale set above is replaced by the hit
    // distance each firing update.
    laserSpr->visible = false;
    add(laserSpr);

    turret = std::make_shared<engine::Sprite>();
    turret->loadGraphic(graphicAsset(TURRET_IMAGE, 36, 61));
    turret->origin = {18, 40};
    turret->offset = {18, 40};
    turret->setPosition(x, y);
    // `updateAnimation` chains these: idle, then start (played once), then loop while firing, then
    // end (played once), then idle.
    turret->animation.add("idle", {0}, FRAME_RATE, true);
    turret->animation.add("start", {1, 2, 3}, FRAME_RATE, false);
    turret->animation.add("loop", {4, 5, 6, 7, 8}, FRAME_RATE, true);
    turret->animation.add("end", {9, 10}, FRAME_RATE, false);
    turret->animation.play("idle");
    add(turret);
}

void AiTurret::update(double elapsed) {
    Group::update(elapsed);

    // The budget drains while firing and refills by `elapsed` while it is below FIRE_TIME, so it
    // can overshoot (0.99 + 0.016 = 1.006). Only an update that finds it already full clears
    // `cooldown`.
    if (firing)
        fireTime -= elapsed;
    else if (fireTime < FIRE_TIME)
        fireTime += elapsed;
    else
        cooldown = false;
    // Running dry stops the fire, and `cooldown` blocks new fire until the refill is complete.
    if (firing && fireTime < 0) {
        firing = false;
        cooldown = true;
    }

    // Visibility and animation follow `firing` as it stood before this update's targeting, so fire
    // that starts below shows from the next update.
    laserSpr->visible = firing;
    updateAnimation();

    // Without a living target, this picks the nearest one, stops firing and skips aiming; aiming
    // resumes next update.
    if (!target || !target->alive) {
        findTarget();
        firing = false;
        return;
    }

    const engine::Point m = target->midpoint();
    const double d = std::hypot(m.x - aim.x, m.y - aim.y);
    // Only the start of firing needs closeness; once firing, it lasts until the budget runs out or
    // the target is lost, however far the aim drifts.
    if (d < FIRE_DISTANCE && !cooldown)
        firing = true;

    // The step is capped by the remaining distance, so the aim lands on the target instead of
    // overshooting. At 0.016 s per update it moves 3.2 px, or just 2 px when 2 px away.
    const double s = std::min(d, elapsed * AIM_SPEED);
    const double theta = std::atan2(m.y - aim.y, m.x - aim.x);
    aim.x += RayCollision::fastCos(theta) * s;
    aim.y += RayCollision::fastSin(theta) * s;

    // These are references into the ray, so writing `b` moves the ray's far end. `b` first takes
    // the aim point only to give the direction, then is pushed out to full length along it.
    engine::Point& a = *turretRay.a;
    engine::Point& b = *turretRay.b;
    b = aim;
    const double phi = std::atan2(b.y - a.y, b.x - a.x);
    b = {a.x + RayCollision::fastCos(phi) * laserMaxLength,
         a.y + RayCollision::fastSin(phi) * laserMaxLength};

    const double angle = degrees(std::atan2(b.y - a.y, b.x - a.x));
    // The body's angle is the beam's angle plus a quarter turn.
    turret->angle = angle + 90;

    if (firing) {
        // Without a hit, the beam runs to the far end. The callback copies the reported point
        // before handing it to `G().points()`, then damages the member hit.
        engine::Point hit = b;
        if (enemy)
            RayCollision::pixelPerfectRayCheck(turretRay, *enemy, RAY_STEP,
                                               [&](engine::Point* point, AbstractEnemy& member) {
                                                   hit = *point;
                                                   engine::G().points().put(point);
                                                   onEnemyHit(member);
                                               });
        // The length is pivot-to-hit. The thickness flickers as 0.5 + 0.5 × `flicker_.next()`.
        laserSpr->scale = {std::hypot(hit.x - a.x, hit.y - a.y), 0.5 + 0.5 * flicker_.next()};
        laserSpr->angle = angle;
    }
}

// An unfinished "start" is not cut short when firing stops: it plays out and is then followed by
// "end".
void AiTurret::updateAnimation() {
    engine::AnimationSet& animation = turret->animation;
    if (firing) {
        if (animation.name() == "idle")
            animation.play("start");
        if (animation.name() == "start" && animation.finished())
            animation.play("loop");
    } else {
        if (animation.name() == "loop" || (animation.name() == "start" && animation.finished()))
            animation.play("end");
        if (animation.name() == "end" && animation.finished())
            animation.play("idle");
    }
}

// The distance is measured from each member's x and y. `closest` is -1 until the first member is
// seen, and the strict `<` keeps the earlier member on a tie.
void AiTurret::findTarget() {
    const engine::Point& a = *turretRay.a;
    double closest = -1;
    if (!enemy)
        return;
    enemy->forEachAlive([&](const std::shared_ptr<AbstractEnemy>& member) {
        const double dist = std::hypot(member->x - a.x, member->y - a.y);
        if (closest < 0 || dist < closest) {
            target = member;
            closest = dist;
        }
    });
}

// DAMAGE is dealt once per hitting update, so the damage per second grows with the update rate: 60
// updates give 3.
void AiTurret::onEnemyHit(AbstractEnemy& enemy) {
    enemy.hit(DAMAGE);
}

// The target is released before the group and the ray are destroyed.
void AiTurret::destroy() {
    target.reset();
    Group::destroy();
    turretRay.destroy();
}

} // namespace brakmor
