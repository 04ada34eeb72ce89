/*
 * A demo playfield with a crowd of bugs under a crosshair. create builds the backdrop, two bug
 * groups plus a fixed knot under the scripted clicks, an explosion group and the crosshair, then
 * starts a repeating timer that revives dead bugs. Each update moves the crosshair to the pointer,
 * turns a fresh press into hit, opens the overlay on Space when none is open, and switches to a
 * new screen of the other region on Enter. Drawing follows add order, so the crosshair is on top.
 */
#include "DemoScreen.hpp"

#include "DemoOverlay.hpp"

#include "engine/Canvas.hpp"
#include "engine/Globals.hpp"
#include "engine/Random.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <cmath>

namespace shot {

namespace {

// A bug is hit when its midpoint lies within this many pixels of the click.
constexpr double kHitRadius = 40;
constexpr int kSpiders = 16, kWasps = 12;

/// A crosshair drawn into a made graphic: a square with four ticks around a red dot, over a dark shadow.
std::shared_ptr<engine::Sprite> makeCrosshair() {
    constexpr int size = 29;
    // 14.5, the centre of the 29-pixel square.
    constexpr double mid = size / 2.0;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->makeGraphic(size, size, 0);
    engine::Canvas canvas(sprite->pixels());
    // The same shapes are drawn twice: a thick translucent dark pass first, then a thinner light
    // pass over it, so the outline has a shadow.
    for (auto [colour, thickness] : {std::pair{0xA0000000u, 4.0}, std::pair{0xFFF4F1DEu, 2.0}}) {
        canvas.drawRect(8, 8, size - 16, size - 16, colour, thickness);
        canvas.drawLine(mid, 2, mid, 8, colour, thickness);
        canvas.drawLine(mid, size - 8, mid, size - 2, colour, thickness);
        canvas.drawLine(2, mid, 8, mid, colour, thickness);
        canvas.drawLine(size - 8, mid, size - 2, mid, colour, thickness);
    }
    // The 3 × 3 dot spans pixels 13 to 15 and so covers the centre pixel 14.
    canvas.fillRect(13, 13, 3, 3, 0xFFE05A47);
    return sprite;
}

} // namespace

// Any region other than 0 becomes 1, so 1 - region_ in update always toggles between the two.
DemoScreen::DemoScreen(int region) : region_(region == 0 ? 0 : 1) {}

void DemoScreen::create() {
    engine::Globals& g = engine::G();
    auto backdrop = std::make_shared<engine::Sprite>();
    backdrop->loadGraphic(
        g.assets->graphic(region_ == 0 ? "assets/images/bg_a.png" : "assets/images/bg_c.png"));
    add(backdrop);

    walkers_ = std::make_shared<engine::Group<DemoBug>>();
    flyers_ = std::make_shared<engine::Group<DemoBug>>();
    explosions_ = std::make_shared<engine::Group<DemoExplosion>>();
    engine::Random& random = *g.random;
    // The random draws run in this order after the scene seeds the generator, so reordering them
    // changes the crowd.
    for (int i = 0; i < kSpiders; ++i)
        walkers_->add(std::make_shared<DemoBug>(DemoBug::Kind::Spider, random.float_(0, 640),
                                                random.float_(24, 420), random.float_(30, 50)));
    for (int i = 0; i < kWasps; ++i)
        flyers_->add(std::make_shared<DemoBug>(DemoBug::Kind::Wasp, random.float_(0, 640),
                                               random.float_(24, 420), random.float_(70, 100)));
    // A knot of bugs where the scripted clicks land.
    for (auto [dx, dy] : {std::pair{0, 0}, std::pair{-30, 26}, std::pair{-34, -24}})
        walkers_->add(std::make_shared<DemoBug>(DemoBug::Kind::Spider, 270 + dx, 190 + dy, 40));
    for (auto [dx, dy] : {std::pair{-6, -40}, std::pair{-46, 6}})
        flyers_->add(std::make_shared<DemoBug>(DemoBug::Kind::Wasp, 270 + dx, 190 + dy, 60));
    // Explosions are added between the two groups, so they draw over the spiders and under the
    // wasps.
    add(walkers_);
    add(explosions_);
    add(flyers_);

    crosshair_ = makeCrosshair();
    // Kept off screen until the first update puts it at the pointer.
    crosshair_->setPosition(-100, -100);
    add(crosshair_);

    // Every half second the first dead bug of each kind comes back in from the left.
    g.timers().start(
        0.5,
        [this](engine::Timer&) {
            // Revives at most one bug per group on each tick, a full width left of the screen at a
            // random height.
            for (auto* group : {walkers_.get(), flyers_.get()})
                if (auto dead = group->firstAvailable())
                    dead->reset(-dead->width, engine::G().random->float_(24, 420));
        },
        0);
}

void DemoScreen::hit(double x, double y) {
    // Every click shakes the camera, even one that misses.
    engine::G().camera().shake(0.008, 0.25);
    for (auto* group : {walkers_.get(), flyers_.get()}) {
        group->forEachAlive([&](const std::shared_ptr<DemoBug>& bug) {
            const engine::Point centre = bug->midpoint();
            if (std::hypot(centre.x - x, centre.y - y) > kHitRadius)
                return;
            bug->hurt(1);
            // Only a bug that died from this hit gets an explosion, recycled from explosions_ and
            // centred on the midpoint taken before hurt.
            if (!bug->alive)
                explosions_->recycleExact<DemoExplosion>([] { return std::make_shared<DemoExplosion>(); })
                    ->burst(centre.x, centre.y);
        });
    }
}

void DemoScreen::update(double elapsed) {
    engine::Screen::update(elapsed);
    engine::InputState& in = engine::G().input();
    // Subtracting half the crosshair's size centres it on the pointer.
    crosshair_->setPosition(in.mouseX() - crosshair_->width / 2, in.mouseY() - crosshair_->height / 2);
    if (in.mouseJustPressed())
        hit(in.mouseX(), in.mouseY());
    // The overlay check stops a second Space from opening another overlay over the first; the
    // callback passed with it shakes the camera.
    if (in.keyJustPressed(engine::Key::Space) && !overlay())
        openOverlay(std::make_shared<DemoOverlay>(), [] { engine::G().camera().shake(0.005, 0.2); });
    // Builds a fresh screen for the other region: region 0 gives 1 and 1 gives 0.
    if (in.keyJustPressed(engine::Key::Enter))
        engine::G().switchScreen(std::make_shared<DemoScreen>(1 - region_));
}

} // namespace shot
