/*
 * Tests the screen's tooltips: one registered for a widget appears while the pointer hovers over
 * it, placed kGapX and kGapY from the pointer, and sized either to its wrapped text or to a fixed
 * size. Near the playfield edges it moves so that it stays inside 853 by 480 and does not cover
 * the pointer. It is drawn over the layout. Each hover moves the mouse and steps once, because
 * tooltips update on a step.
 */
#include "UiFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutScreen.hpp"
#include "engine/ui/Theme.hpp"

#include <gtest/gtest.h>

using engine::ui::Button;
using engine::ui::TooltipStyle;

namespace {

class TooltipTest : public uitest::UiFixture {
protected:
    std::shared_ptr<engine::ui::LayoutScreen> screen = std::make_shared<engine::ui::LayoutScreen>();
    void SetUp() override { host->start(screen); }

    static TooltipStyle style() {
        // Uses a font the fixture's library serves and a plain grey background, which the drawing
        // test looks for in the frame.
        TooltipStyle s = engine::ui::theme::tooltipStyle();
        s.title.font = s.body.font = "assets/fonts/lunatic.ttf";
        s.title.size = 20;
        s.body.size = 16;
        s.bodyWidth = 180;
        s.background = 0xFF7B7B7B;
        return s;
    }
    std::shared_ptr<Button> addButton(double x, double y) {
        auto button = screen->layout().add(std::make_shared<Button>(x, y, "B"));
        // A fixed 60 by 30 size makes the hover points predictable.
        button->resize(60, 30);
        return button;
    }
    void hover(double x, double y) {
        input().scriptMouseMove(x, y);
        step();
    }
};

TEST_F(TooltipTest, AppearsNearThePointerWhileItsWidgetIsHovered) {
    auto button = addButton(200, 200);
    screen->tooltips().add(button, "Easy", "Enemies deal less damage to the shield wall for the next stage",
                           style());
    // (100, 100) lies outside the button's 200 to 260 by 200 to 230 area.
    hover(100, 100);
    EXPECT_EQ(screen->tooltips().shown(), nullptr);
    hover(220, 210);
    const auto* shown = screen->tooltips().shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title(), "Easy");
    const auto rect = screen->tooltips().shownRect();
    // With room to spare, the tooltip starts at the pointer plus the gaps.
    EXPECT_EQ(rect.x, 220 + engine::ui::TooltipManager::kGapX);
    EXPECT_EQ(rect.y, 210 + engine::ui::TooltipManager::kGapY);
    // Auto size: as wide as the wrapped body (at most 180) and tall enough for both texts.
    EXPECT_LE(rect.w, 180 + 2 * style().padding);
    // The long body must wrap to more than three 16-pixel lines.
    EXPECT_GT(rect.h, 3 * 16);
    button->hide();
    step();
    // The pointer has not moved, so hiding the widget alone must remove the tooltip.
    EXPECT_EQ(screen->tooltips().shown(), nullptr) << "a hidden widget shows no tooltip";
    button->show();
    hover(500, 400);
    EXPECT_EQ(screen->tooltips().shown(), nullptr);
}

TEST_F(TooltipTest, StaysInsideThePlayfieldAtItsEdges) {
    // This button fills the bottom-right corner, 793 to 853 by 450 to 480; the other touches the
    // top edge.
    auto corner = addButton(853 - 60, 480 - 30);
    auto top = addButton(400, 0);
    TooltipStyle wide = style();
    wide.autoWidth = wide.autoHeight = false;
    wide.width = 300;
    wide.height = 120;
    screen->tooltips().add(corner, "Portal", "A dead end with a large points bonus", style());
    screen->tooltips().add(top, "Wide", "", wide);
    struct Case {
        double x, y;
    };
    // The corner points would place the tooltip past the right and bottom edges, and the top
    // points, on the fixed 300 by 120 tooltip, near the top.
    for (const Case c : {Case{852, 479}, Case{800, 460}, Case{794, 451}, Case{401, 1}, Case{459, 29}}) {
        hover(c.x, c.y);
        ASSERT_NE(screen->tooltips().shown(), nullptr) << c.x << "," << c.y;
        const auto r = screen->tooltips().shownRect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 853);
        EXPECT_LE(r.y + r.h, 480);
        // The rectangle must not contain the pointer, with the left and top edges inclusive.
        EXPECT_FALSE(r.x <= c.x && c.x < r.x + r.w && r.y <= c.y && c.y < r.y + r.h)
            << "the pointer stays uncovered at " << c.x << "," << c.y;
    }
    // (430, 10) is on the top button, whose style fixes the size at 300 by 120.
    hover(430, 10);
    EXPECT_EQ(screen->tooltips().shownRect().w, 300) << "a fixed size";
    EXPECT_EQ(screen->tooltips().shownRect().h, 120);
}

TEST_F(TooltipTest, TheTooltipIsDrawnOverTheLayout) {
    auto button = addButton(200, 200);
    screen->tooltips().add(button, "Title", "Body", style());
    hover(210, 210);
    host->draw();
    const auto frame = host->readFrame();
    const auto r = screen->tooltips().shownRect();
    // Inside the outline, the tooltip's grey background; a corner pixel is left out of the outline.
    EXPECT_EQ(frame.pixel(static_cast<int>(r.x) + 2, static_cast<int>(r.y + r.h) - 3), 0xFF7B7B7Bu);
    // One pixel in from the left on the top row lies on the outline.
    EXPECT_EQ(frame.pixel(static_cast<int>(r.x) + 1, static_cast<int>(r.y)), style().border);
}

} // namespace
