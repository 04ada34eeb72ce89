/*
 * Tests sprite buttons whose normal, highlighted and pressed frames are stacked top to bottom in
 * one image. CellButton loads its image in loadDefaultGraphic from a field its own constructor
 * sets. The tests show that this load runs once, after construction: through create<>, or before
 * the first update when the button is made directly. TriangleButton overrides hitTest to limit
 * where the button takes clicks. drawnFrameTop draws into a RecordingRenderer and reads the top of
 * the source rectangle of the first quad, which identifies the frame shown.
 */
#include "UiFixture.hpp"

#include "support/RecordingRenderer.hpp"

#include "engine/Text.hpp"
#include "engine/ui/LayoutScreen.hpp"
#include "engine/ui/SpriteButton.hpp"

#include <gtest/gtest.h>

using engine::ui::ButtonState;
using engine::ui::SpriteButton;

namespace {

constexpr const char* kCell = "assets/images/choice_button_dark.png";

/// Loads its image from a field set in its own constructor, after the base's, and points down.
class CellButton : public SpriteButton {
public:
    // The base gets nullptr, so it loads nothing; the image field is set only after the base
    // constructor returns.
    CellButton(std::string image, double x, double y, std::function<void()> onClick)
        : SpriteButton(x, y, nullptr, std::move(onClick)), image(std::move(image)) {}
    std::string image;
    // Counts loads, so the tests can check that the second phase ran exactly once.
    int loads = 0;

protected:
    void loadDefaultGraphic() override {
        ++loads;
        loadStateFrames(image);
        // Set during the load, so the button's frame is drawn flipped while its label is not.
        flipY = true;
    }
};

/// Clicks only inside the triangle pointing up that fills its frame.
class TriangleButton : public CellButton {
public:
    using CellButton::CellButton;
    bool hitTest(double px, double py) const override {
        const double u = (px - x) / width, v = (py - y) / height;
        // Normalised (u, v) is inside when its horizontal distance from the middle is at most v/2;
        // for a 50 by 43 button at (100, 100), (103, 103) gives 0.44 > 0.035 (out) and (103, 141)
        // gives 0.44 ≤ 0.477 (in).
        return v >= 0 && v < 1 && std::abs(u - 0.5) <= v / 2;
    }
};

class SpriteButtonTest : public uitest::UiFixture {
protected:
    std::shared_ptr<engine::ui::LayoutScreen> screen = std::make_shared<engine::ui::LayoutScreen>();
    void SetUp() override {
        host->start(screen);
        settle();
    }

    /// The source rectangle's top of the quad the button draws (its frame shows in it).
    static int drawnFrameTop(SpriteButton& button) {
        testsupport::RecordingRenderer r;
        button.draw(r);
        // -1 means nothing was drawn.
        return r.quads.empty() ? -1 : r.quads.front().src.y;
    }
};

TEST_F(SpriteButtonTest, ShowsItsNormalHighlightedAndPressedFramesFromTopToBottom) {
    auto button = screen->layout().add(engine::ui::create<SpriteButton>(100, 100, nullptr, nullptr, kCell));
    // One frame is 50 by 43, so the three states start at source rows 0, 43 and 86.
    EXPECT_EQ(button->width, 50);
    EXPECT_EQ(button->height, 43);
    EXPECT_EQ(drawnFrameTop(*button), 0);
    input().scriptMouseMove(125, 120);
    step();
    EXPECT_EQ(button->state(), ButtonState::Highlighted);
    EXPECT_EQ(drawnFrameTop(*button), 43);
    input().scriptMouse(125, 120, true);
    step();
    EXPECT_EQ(button->state(), ButtonState::Pressed);
    EXPECT_EQ(drawnFrameTop(*button), 86);
    input().scriptMouse(125, 120, false);
    // The release and the move off happen in one step, so the button goes straight to Normal.
    input().scriptMouseMove(300, 300);
    step();
    EXPECT_EQ(button->state(), ButtonState::Normal);
    EXPECT_EQ(drawnFrameTop(*button), 0);
}

TEST_F(SpriteButtonTest, ADerivedButtonLoadsItsOwnGraphicFromItsFieldsAfterConstruction) {
    int clicks = 0;
    auto made = engine::ui::create<CellButton>(kCell, 10, 20, [&] { ++clicks; });
    EXPECT_EQ(made->loads, 1);
    EXPECT_EQ(made->height, 43) << "sized right after it is made";
    EXPECT_TRUE(made->flipY);
    made->init();
    EXPECT_EQ(made->loads, 1) << "the second phase runs once";

    // Made without create<>, it still loads before it is first updated.
    auto late = std::make_shared<CellButton>(kCell, 200, 20, [&] { ++clicks; });
    EXPECT_EQ(late->loads, 0);
    screen->add(late);
    click(225, 40);
    EXPECT_EQ(late->loads, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SpriteButtonTest, TheLabelIsDrawnAtItsOffsetAndNeverFlipped) {
    auto label = std::make_shared<engine::Text>(0, 0, 0, "+");
    auto button = engine::ui::create<CellButton>(kCell, 100, 200, nullptr);
    button->setLabel(label);
    button->labelOffset = {21, 12};
    testsupport::RecordingRenderer r;
    button->draw(r);
    ASSERT_EQ(r.quads.size(), 2u);
    EXPECT_TRUE(r.quads[0].flipY);
    EXPECT_FALSE(r.quads[1].flipY);
    EXPECT_EQ(r.quads[1].image, label->graphic()->image().get());
    // The label sits at the button's position plus labelOffset: 100 + 21 = 121 and 200 + 12 = 212.
    EXPECT_EQ(r.quads[1].dst.x, 121);
    EXPECT_EQ(r.quads[1].dst.y, 212);
}

TEST_F(SpriteButtonTest, AnOverriddenHitTestDecidesWhatTheButtonTakes) {
    int clicks = 0;
    screen->layout().add(engine::ui::create<TriangleButton>(kCell, 100, 100, [&] { ++clicks; }));
    click(103, 103); // inside the frame, outside the triangle
    EXPECT_EQ(clicks, 0);
    click(125, 110); // near the apex
    click(103, 141); // bottom-left corner
    EXPECT_EQ(clicks, 2);
}

} // namespace
