#include "CastleFixture.hpp"

#include "play/event/beach/BuildItem.hpp"

#include <gtest/gtest.h>

using namespace brakmor;

namespace {

using BuildItemTest = castletest::CastleTest;

TEST_F(BuildItemTest, AnItemShowsTheIntactFrameOfItsCastleOverItsWholeFootprint) {
    // Anchored in column 3, row 5 of the build grid: a large castle covers columns 3-4 and rows 5-6.
    const double x = 576 + 16 * 3, y = 32 + 16 * 5;
    const BuildItem large(x, y, BuildType::LARGE);
    const BuildItem small(x, y, BuildType::SMALL);
    struct Case {
        const BuildItem& item;
        double size;
    };
    for (const Case& c : {Case{large, 32}, Case{small, 16}}) {
        EXPECT_EQ(c.item.frame(), 0);
        EXPECT_EQ(c.item.frameCount(), 2);
        const engine::RectF drawn = c.item.drawBounds();
        EXPECT_EQ(drawn.x, x);
        EXPECT_EQ(drawn.y, y);
        EXPECT_EQ(drawn.w, c.size);
        EXPECT_EQ(drawn.h, c.size);
        // The last pixel of the footprint still shows the intact colour.
        int fx = -1, fy = -1;
        ASSERT_TRUE(c.item.worldToFramePixel(x + c.size - 0.5, y + c.size - 0.5, fx, fy));
        EXPECT_EQ(c.item.graphic()->image()->pixel(fx + c.item.graphic()->frameRect(0).x, fy),
                  castletest::kIntact);
    }
    EXPECT_EQ(large.type, BuildType::LARGE);
    EXPECT_EQ(large.graphic(), host.globals().assets->graphic(CastleLarge::IMAGE, 32, 32));

    const BuildItem none(x, y, BuildType::NONE);
    EXPECT_FALSE(none.graphic());
}

} // namespace
