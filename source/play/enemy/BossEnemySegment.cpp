/*
 * Drives the centipede's segments. A segment without a parent is a head: it turns at a rate picked
 * anew every 1 to 2 seconds and is turned back inside fixed bounds. Every other segment heads for
 * its parent's centre at the same speed. After the base update each segment picks one of eight
 * head or tail animations from its heading. Building or updating a head needs the random source in
 * the globals.
 */
#include "play/enemy/BossEnemySegment.hpp"

#include "play/GraphicAsset.hpp"

#include "engine/Globals.hpp"
#include "engine/Random.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace brakmor {

namespace {

// Multiplies radians into degrees; dividing turns degrees into radians.
constexpr double DEGREES = 180 / std::numbers::pi;

// Throws std::logic_error when the globals hold no random source.
engine::Random& random() {
    auto& source = engine::G().random;
    if (!source)
        throw std::logic_error("The centipede needs the random source");
    return *source;
}

} // namespace

const std::array<std::string, 8> BossEnemySegment::HEAD_ANIMATION = {
    "head_w", "head_nw", "head_n", "head_ne", "head_e", "head_se", "head_s", "head_sw"};
const std::array<std::string, 8> BossEnemySegment::TAIL_ANIMATION = {
    "tail_w", "tail_nw", "tail_n", "tail_ne", "tail_e", "tail_se", "tail_s", "tail_sw"};

BossEnemySegment::BossEnemySegment(std::shared_ptr<BossEnemySegment> parent, double x, double y,
                                   DamageCallback damageCallback)
    : AbstractEnemy(100, x, y), parent(std::move(parent)), damageCallback(std::move(damageCallback)) {
    loadGraphic(graphicAsset("assets/images/centipede.png", FRAME_SIZE, FRAME_SIZE));
    resistance = 0.9;
    noCollide = true;
    speed = SPEED;
    // Image rows hold, per part, east then counter-clockwise round to south-east.
    static constexpr const char* ORDER[8] = {"e", "ne", "n", "nw", "w", "sw", "s", "se"};
    int first = 0;
    for (const char* part : {"head_", "tail_"})
        for (const char* direction : ORDER) {
            // Each animation takes the next four frames: head_e 0 to 3, head_ne 4 to 7, and so on
            // up to tail_se 60 to 63.
            animation.add(std::string(part) + direction, {first, first + 1, first + 2, first + 3}, 12, true);
            first += 4;
        }
    if (!this->parent) {
        // A heading within 30° either side of east, turned into radians.
        const double angle = random().float_(-30, 30) / DEGREES;
        velocity = {SPEED * std::cos(angle), SPEED * std::sin(angle)};
        dirChangeTimer = random().float_(1, 2);
    }
}

void BossEnemySegment::update(double elapsed) {
    AbstractEnemy::update(elapsed);
    double degrees;
    if (parent) {
        // A tail faces the segment it follows; a head faces its own velocity.
        const engine::Point from = centre(), to = parent->centre();
        degrees = std::atan2(to.y - from.y, to.x - from.x) * DEGREES;
    } else {
        degrees = std::atan2(velocity.y, velocity.x) * DEGREES;
    }
    const std::string& name = (parent ? TAIL_ANIMATION : HEAD_ANIMATION)[directionIndex(degrees)];
    if (animation.name() != name)
        animation.play(name, false, false, animation.curFrame());
}

int BossEnemySegment::directionIndex(double degrees) {
    // Shifted by half a sector so that each direction covers 45° around its own heading.
    double w = std::fmod(degrees + 22.5 + 180, 360);
    // fmod keeps the sign of its input, so headings below −202.5° leave a negative remainder.
    if (w < 0)
        w += 360;
    // A tiny negative w plus 360 can round to exactly 360, giving 8, which % 8 folds back to 0.
    const int index = static_cast<int>(std::floor(w / 45)) % 8;
    return index < 0 ? index + 8 : index;
}

void BossEnemySegment::hurt(double damage) {
    // Without a callback the damage is dropped; the segment's health is never reduced here.
    if (damageCallback)
        damageCallback(damage, *this);
}

void BossEnemySegment::updateMovement(double elapsed) {
    if (parent)
        updateTail();
    else
        updateHead(elapsed);
}

void BossEnemySegment::kill() {
    engine::Sprite::kill();
}

void BossEnemySegment::updateHead(double elapsed) {
    // Turns the heading by dirChange × elapsed radians at constant speed, e.g. 0.4 rad/s over 0.5
    // s turns 0.2 rad.
    const double angle = std::atan2(velocity.y, velocity.x) + elapsed * dirChange;
    velocity = {speed * std::cos(angle), speed * std::sin(angle)};
    // dirChange starts at 0, so a new head goes straight until its first timer runs out.
    dirChangeTimer -= elapsed;
    if (dirChangeTimer <= 0) {
        dirChangeTimer = random().float_(1, 2);
        dirChange = random().float_(-0.4, 0.4);
    }
    const double width = engine::G().width(), height = engine::G().height();
    // The sign of a component is forced rather than flipped, so a head still beyond a bound on the
    // next frame keeps heading back in; the right bound stops it 200 px short of the edge.
    if (x > width - 200)
        velocity.x = -std::abs(velocity.x);
    if (x < 16)
        velocity.x = std::abs(velocity.x);
    if (y > height - 16)
        velocity.y = -std::abs(velocity.y);
    if (y < 16)
        velocity.y = std::abs(velocity.y);
}

void BossEnemySegment::updateTail() {
    const engine::Point from = centre(), to = parent->centre();
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double d = std::hypot(dx, dy);
    // A segment within 7 px of its parent's centre stands still, which also keeps d from being 0
    // in the division below.
    if (d < 7) {
        velocity = {0, 0};
        return;
    }
    velocity = {dx / d * speed, dy / d * speed};
}

} // namespace brakmor
