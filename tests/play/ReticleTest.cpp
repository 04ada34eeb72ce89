#include "PlayFixture.hpp"

#include "engine/Screen.hpp"
#include "engine/input/InputRegistry.hpp"
#include "play/Reticle.hpp"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using brakmor::Reticle;

namespace {

/// A reticle on a screen, following the mouse through an action registered as the play screen does.
class ReticleTest : public playtest::AssetTest {
protected:
    void SetUp() override {
        host.input().scriptMouseMove(300, 150);
        host.step();
        auto actions = std::make_shared<engine::ActionSet>("aim");
        aim = actions->add(std::make_shared<engine::AnalogAction>("aim"));
        aim->addMousePosition();
        host.globals().inputs->add(actions, screen.get());
        reticle = std::make_shared<Reticle>(aim);
        screen->add(reticle);
        host.start(screen);
    }

    const engine::Image& meter() const { return *reticle->meter->graphic()->image(); }
    bool blue(int x, int y) const { return meter().pixel(x, y) == Reticle::METER_COLOUR; }
    /// Every meter pixel is either the meter's blue or fully transparent.
    bool onlyBlueOrClear() const {
        for (int y = 0; y < meter().height(); ++y)
            for (int x = 0; x < meter().width(); ++x)
                if (meter().pixel(x, y) != 0 && !blue(x, y))
                    return false;
        return true;
    }
    int blueCount() const {
        int n = 0;
        for (int y = 0; y < meter().height(); ++y)
            for (int x = 0; x < meter().width(); ++x)
                n += blue(x, y);
        return n;
    }
    /// Redraws the meter at `val`.
    void show(double val) {
        reticle->val = val;
        host.step();
    }

    std::shared_ptr<engine::Screen> screen = std::make_shared<engine::Screen>();
    std::shared_ptr<engine::AnalogAction> aim;
    std::shared_ptr<Reticle> reticle;
};

} // namespace

TEST_F(ReticleTest, TheMembersStartUnderThePointerFollowItAndCatchUpWithIt) {
    ASSERT_EQ(reticle->length(), 2u);
    const auto& sight = reticle->at(0);
    EXPECT_EQ(reticle->at(1), reticle->meter);
    EXPECT_EQ(reticle->val, 1.0);
    EXPECT_EQ(reticle->meter->frameWidth(), 60);
    EXPECT_EQ(reticle->meter->frameHeight(), 54);

    // Made while the pointer stood at (300, 150): there from the first frame on, before any movement.
    const auto at = [&](double x, double y) {
        for (const auto& member : reticle->members())
            EXPECT_EQ(std::make_pair(member->x, member->y), std::make_pair(x, y));
    };
    at(300, 150);
    host.step();
    at(300, 150);
    EXPECT_EQ(sight->drawBounds().x, 275);
    EXPECT_EQ(sight->drawBounds().y, 121);
    EXPECT_EQ(reticle->meter->drawBounds().x, 270);
    EXPECT_EQ(reticle->meter->drawBounds().y, 116);

    host.input().scriptMouseMove(400, 200);
    host.step();
    at(400, 200);
    // The image's aim point and the meter's point (30, 34) both lie on the aim point.
    EXPECT_EQ(sight->drawBounds().x, 375);
    EXPECT_EQ(sight->drawBounds().y, 171);
    EXPECT_EQ(reticle->meter->drawBounds().x, 370);
    EXPECT_EQ(reticle->meter->drawBounds().y, 166);
    host.step(); // no movement: nothing moves
    at(400, 200);

    // The pointer moves while the reticle is not updated (taken off its screen, as under an overlay); it
    // catches up at its next update although the pointer stands still by then.
    screen->remove(reticle);
    host.input().scriptMouseMove(120, 80);
    host.step();
    host.step();
    at(400, 200);
    screen->add(reticle);
    host.step();
    at(120, 80);
}

TEST_F(ReticleTest, AtFullPowerTheMeterShowsTheThreeWholeLines) {
    show(1);
    EXPECT_TRUE(onlyBlueOrClear());
    // Bottom line (19, 48) to (41, 48), two pixels thick: rows 47 and 48.
    for (int x = 18; x <= 41; ++x) {
        EXPECT_TRUE(blue(x, 47) && blue(x, 48)) << x;
    }
    EXPECT_FALSE(blue(17, 48));
    EXPECT_FALSE(blue(42, 48));
    EXPECT_FALSE(blue(30, 46));
    EXPECT_FALSE(blue(30, 49));
    // Side lines: both ends of each, and the midpoints.
    EXPECT_TRUE(blue(22, 17));
    EXPECT_TRUE(blue(13, 35));
    EXPECT_TRUE(blue(17, 26));
    EXPECT_TRUE(blue(37, 17));
    EXPECT_TRUE(blue(46, 35));
    EXPECT_TRUE(blue(42, 26));
    // Open corners and an empty centre.
    EXPECT_FALSE(blue(15, 45));
    EXPECT_FALSE(blue(44, 45));
    EXPECT_FALSE(blue(30, 34));
}

TEST_F(ReticleTest, AtAFifthOfThePowerEachLineIsAFifthCentredOnItsMidpoint) {
    show(1);
    const int full = blueCount();
    show(0.2);
    EXPECT_TRUE(onlyBlueOrClear()) << "the canvas is cleared before each redraw";
    // Bottom line: 30 ± 2.2.
    std::set<int> bottom;
    for (int x = 0; x < 60; ++x)
        if (blue(x, 48))
            bottom.insert(x);
    EXPECT_EQ(bottom, (std::set<int>{27, 28, 29, 30, 31, 32}));
    // Side lines keep their midpoints and lose their ends.
    EXPECT_TRUE(blue(17, 26));
    EXPECT_TRUE(blue(42, 26));
    EXPECT_FALSE(blue(22, 17));
    EXPECT_FALSE(blue(13, 35));
    EXPECT_FALSE(blue(37, 17));
    EXPECT_FALSE(blue(46, 35));
    EXPECT_LT(blueCount() * 3, full);

    // Power may pass 1 for a step: the lines grow past the table's ends.
    show(1.1);
    EXPECT_TRUE(blue(17, 48));
    EXPECT_TRUE(blue(42, 48));
}
