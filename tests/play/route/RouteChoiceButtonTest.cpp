/*
 * Checks RouteChoiceButton, the clickable triangle for one grid cell. Its image depends on the
 * cell's region and is flipped vertically when the cell points down. A click passes the button
 * itself to its handler. Its `hitTest` follows the triangle rather than the 50×43 frame, so
 * buttons whose frames overlap by half still give each point exactly one owner.
 */
#include "RouteFixture.hpp"

#include "play/route/RouteChoiceButton.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace brakmor;

namespace {

using RouteChoiceButtonTest = routetest::RouteTest;

// Builds a button for a cell at (x, y), with an optional click handler.
std::shared_ptr<RouteChoiceButton> makeButton(const std::shared_ptr<Choice>& cell, double x = 0, double y = 0,
                                              RouteChoiceButton::ClickHandler onClick = {}) {
    return engine::ui::create<RouteChoiceButton>(cell, x, y, nullptr, std::move(onClick));
}

// The frame is 50×43 with three frames for every region. The BOSS region at (12, 0) uses the sea
// image. Cells whose x + y is odd point down and are drawn flipped.
TEST_F(RouteChoiceButtonTest, ShowsItsRegionsImageFlippedWhenTheCellPointsDown) {
    const struct {
        int x, y;
        const char* image;
        bool flipped;
    } cases[] = {
        {0, 0, "assets/images/choice_button_dark.png", false},
        {1, 0, "assets/images/choice_button_dark.png", true},
        {3, 0, "assets/images/choice_button_snow.png", true},
        {0, -6, "assets/images/choice_button_grass.png", false},
        {-9, 0, "assets/images/choice_button_sand.png", true},
        {12, 0, "assets/images/choice_button_sea.png", false},
    };
    for (const auto& c : cases) {
        auto cell = grid->get(c.x, c.y);
        cell->state = ChoiceState::PORTAL;
        auto button = makeButton(cell, 10, 20);
        EXPECT_EQ(button->graphic()->image(), host.globals().assets->image(c.image)) << c.x << "," << c.y;
        EXPECT_EQ(button->flipY, c.flipped) << c.x << "," << c.y;
        EXPECT_EQ(button->x, 10);
        EXPECT_EQ(button->y, 20);
        EXPECT_EQ(button->width, 50);
        EXPECT_EQ(button->height, 43);
        EXPECT_EQ(button->frameCount(), 3);
    }
}

// The handler gets the clicked button itself, so it can read the cell through `choice`.
TEST_F(RouteChoiceButtonTest, AClickCallsTheHandlerOnceWithTheButtonItself) {
    std::vector<RouteChoiceButton*> calls;
    auto button = makeButton(grid->get(1, 0), 0, 0, [&](RouteChoiceButton& b) { calls.push_back(&b); });
    button->click();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], button.get());
    EXPECT_EQ(calls[0]->choice, grid->get(1, 0));
}

TEST_F(RouteChoiceButtonTest, NeighbouringTrianglesTileThePlaneWithEveryPointInExactlyOne) {
    // A block of cells placed as the overlay places them, and points on a fine grid over its inside,
    // shared edges and corners included.
    std::vector<std::shared_ptr<RouteChoiceButton>> buttons;
    // A 13 × 7 block is laid out as the overlay lays it out. Neighbouring buttons are one
    // CELL_WIDTH apart, which the scanned area's 25-pixel steps treat as half the 50-pixel frame,
    // so side neighbours overlap by half a frame.
    for (int y = -3; y <= 3; ++y)
        for (int x = -6; x <= 6; ++x)
            buttons.push_back(makeButton(grid->get(x, y), 400.5 + x * RouteChoiceState::CELL_WIDTH,
                                         218.34936490538902 + y * RouteChoiceState::CELL_HEIGHT));
    int points = 0;
    // The scan covers five rows and seven half-widths at 0.25 steps, roughly 866 × 700 points.
    // Every point must fall in exactly one triangle: none missed, none counted twice, shared edges
    // included.
    for (double py = 218.35 - 2 * RouteChoiceState::CELL_HEIGHT;
         py < 218.35 + 3 * RouteChoiceState::CELL_HEIGHT; py += 0.25)
        for (double px = 400.5 - 3 * 25.0; px < 400.5 + 4 * 25.0; px += 0.25) {
            int hits = 0;
            for (const auto& button : buttons)
                hits += button->hitTest(px, py) ? 1 : 0;
            ASSERT_EQ(hits, 1) << px << "," << py;
            ++points;
        }
    EXPECT_GT(points, 100000);

    // The corners of the frame lie outside its triangle.
    auto up = makeButton(grid->get(0, 0), 100, 100);
    EXPECT_TRUE(up->hitTest(125, 101));
    EXPECT_FALSE(up->hitTest(125, 100)) << "the apex belongs to the right neighbour";
    EXPECT_FALSE(up->hitTest(101, 101));
    EXPECT_FALSE(up->hitTest(149, 101));
    EXPECT_TRUE(up->hitTest(101, 143));
    auto down = makeButton(grid->get(1, 0), 100, 100);
    EXPECT_TRUE(down->hitTest(101, 101));
    EXPECT_FALSE(down->hitTest(101, 142));
    EXPECT_TRUE(down->hitTest(125, 142));
}

} // namespace
