// The play screens aim where the pointer is from the first frame of a run, of the stage after a route
// choice and of a beach wave, not from the top-left corner or from where the pointer stood before.

#include "event/beach/BeachPlayFixture.hpp"

#include "engine/Sprite.hpp"
#include "play/PlayState.hpp"
#include "play/Ray.hpp"
#include "play/Reticle.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using brakmor::AbstractPlayState;

namespace {

class AimUnderThePointerTest : public beachtest::BeachPlayTest {
protected:
    /// The pointer to (x, y), seen by the host.
    void movePointer(double x, double y) {
        host.input().scriptMouseMove(x, y);
        host.step();
    }
    /// Both members of the reticle stand at (x, y).
    static void reticleAt(const AbstractPlayState& play, double x, double y) {
        ASSERT_NE(play.reticle, nullptr);
        for (const auto& member : play.reticle->members())
            EXPECT_EQ(std::make_pair(member->x, member->y), std::make_pair(x, y));
    }
    /// The aim ray runs from the turret through (x, y).
    static void aimsThrough(const AbstractPlayState& play, double x, double y) {
        const engine::Point& a = *play.turretRay->a;
        const engine::Point& b = *play.turretRay->b;
        EXPECT_NEAR(std::atan2(b.y - a.y, b.x - a.x), std::atan2(y - a.y, x - a.x), 1e-9);
    }
};

} // namespace

TEST_F(AimUnderThePointerTest, ARunOfEitherModeStartsWithTheReticleAndTheAimUnderThePointer) {
    const struct {
        const char* name;
        std::function<std::shared_ptr<AbstractPlayState>()> make;
    } runs[] = {
        {"normal", [] { return std::make_shared<brakmor::PlayState>(); }},
        {"beach", [] { return std::make_shared<brakmor::BeachPlayState>(); }},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        movePointer(500, 300);
        auto play = run.make();
        host.start(play);
        for (int i = 0; i < 60 && !play->created(); ++i)
            host.step();
        reticleAt(*play, 500, 300); // drawn there before the first update
        host.step();
        reticleAt(*play, 500, 300);
        aimsThrough(*play, 500, 300);
    }
}

TEST_F(AimUnderThePointerTest, TheStageAfterARouteChoiceAndTheWaveAfterABuildPhaseStartUnderThePointer) {
    // The normal run: the pointer moves while the route choice is open over the frozen screen.
    {
        auto play = startScripted();
        play->withRouteChoice = true;
        movePointer(600, 100);
        play->scripted()->complete = true;
        steps(1 + 90);
        ASSERT_NE(play->routeChoice, nullptr);
        movePointer(250, 400);
        play->routeChoice->closeCallback = [play] { play->chosen(nullptr, brakmor::ChoiceType::DARK); };
        play->routeChoice->close();
        host.step();
        host.step(); // the pointer stands still
        reticleAt(*play, 250, 400);
        aimsThrough(*play, 250, 400);
    }
    // The beach: the reticle is off the screen during the build phase and comes back under the pointer.
    {
        auto play = start(std::make_shared<beachtest::ProbeBeach>());
        for (int i = 0; i < 60 && play->loaded.empty(); ++i)
            host.step();
        movePointer(600, 100);
        play->scripted()->complete = true;
        steps(1 + 90);
        ASSERT_NE(play->buildPhase, nullptr);
        movePointer(300, 350);
        play->buildCallback(brakmor::BuildResult{});
        reticleAt(*play, 300, 350); // back on the screen and already under the pointer
        play->buildPhase->close();
        host.step();
        host.step();
        reticleAt(*play, 300, 350);
        aimsThrough(*play, 300, 350);
    }
}
