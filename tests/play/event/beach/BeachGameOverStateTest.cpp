/*
 * Tests the beach result overlay. The overlay's two static screen factories are swapped for probes
 * that record the screen they make, and the overlay is opened over a frozen screen through the
 * test host. The tests then check the chosen layout, the waves text and where each button leads.
 * SetUp saves the real factories and TearDown puts them back. Buttons are found by their first
 * param anywhere in the layout tree and clicked by a scripted mouse press and release at their
 * centre.
 */
#include "play/TextsFixture.hpp"

#include "engine/Text.hpp"
#include "engine/ui/Box.hpp"
#include "engine/ui/Clickable.hpp"
#include "play/event/beach/BeachGameOverState.hpp"

#include <gtest/gtest.h>

using brakmor::BeachGameOverState;

namespace {

/// A frozen screen under the overlay; probe screens stand for the beach play screen and the main menu.
class BeachResultTest : public playtest::TextsTest {
protected:
    void SetUp() override {
        // The factories are static and outlive the fixture. The probe lambdas capture this, so
        // they must be undone in TearDown, or the next test would call into a dead fixture.
        saved = {BeachGameOverState::makeBeachPlay, BeachGameOverState::makeMainMenu};
        BeachGameOverState::makeBeachPlay = [this] { return made(retried); };
        BeachGameOverState::makeMainMenu = [this] { return made(menu); };
        host.start(play);
    }
    void TearDown() override {
        BeachGameOverState::makeBeachPlay = saved.first;
        BeachGameOverState::makeMainMenu = saved.second;
    }
    // Stores the new screen in the given slot (retried or menu), so a test can tell which factory
    // ran and compare its screen with host.screen().
    std::shared_ptr<engine::Screen> made(std::shared_ptr<engine::Screen>& slot) {
        slot = std::make_shared<engine::Screen>();
        return slot;
    }

    /// Opens the overlay over the frozen screen, as the beach play screen does.
    std::shared_ptr<BeachGameOverState> open(int total, int complete) {
        auto overlay = std::make_shared<BeachGameOverState>(total, complete);
        play->openOverlay(overlay);
        // One host step puts the overlay in place before the test inspects it.
        host.step();
        return overlay;
    }
    /// The clickable of the overlay whose first param is `param`, at any depth.
    static std::shared_ptr<engine::ui::Clickable> button(const engine::ui::Box& box,
                                                         const std::string& param) {
        // Depth-first in entry order: a matching clickable is returned before any later entry is
        // searched. A null result means no clickable anywhere has that first param.
        for (const auto& entry : box.entries()) {
            if (auto clickable = std::dynamic_pointer_cast<engine::ui::Clickable>(entry.member))
                if (!clickable->params.empty() && clickable->params.front() == param)
                    return clickable;
            if (auto* inner = dynamic_cast<engine::ui::Box*>(entry.member.get()))
                if (auto found = button(*inner, param))
                    return found;
        }
        return nullptr;
    }
    /// Once buttons take presses: presses and releases the mouse over the button within one step.
    void click(const engine::ui::Clickable& b) {
        settle();
        const engine::Point at = b.parentOrigin();
        // This is the button's centre in screen terms. For example, parent origin x 100, button x
        // 10 and width 40 give x 130.
        const double x = at.x + b.x + b.width / 2, y = at.y + b.y + b.height / 2;
        host.input().scriptMouse(x, y, true);
        // Both the press and the release are queued before a single step, so the click lands
        // within that step.
        host.input().scriptMouse(x, y, false);
        host.step();
    }

    std::pair<BeachGameOverState::ScreenFactory, BeachGameOverState::ScreenFactory> saved;
    std::shared_ptr<engine::Screen> play = std::make_shared<engine::Screen>();
    std::shared_ptr<engine::Screen> retried, menu;
};

} // namespace

// The completion layout is used only when every wave is complete. 10 of 10 gives BeachComplete, 9
// of 10 gives BeachGameOver, and the text always reads "complete / total".
TEST_F(BeachResultTest, AllWavesClearedUseTheCompletionLayoutAndTheWavesReadCompletedFirst) {
    const struct {
        int total, complete;
        const char* layout;
        const char* waves;
    } cases[] = {{10, 10, "BeachComplete", "10 / 10"},
                 {10, 9, "BeachGameOver", "9 / 10"},
                 {10, 0, "BeachGameOver", "0 / 10"},
                 {10, 3, "BeachGameOver", "3 / 10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waves);
        const auto overlay = open(c.total, c.complete);
        ASSERT_EQ(play->overlay(), overlay);
        EXPECT_EQ(overlay->backgroundColour, 0x88000000u);
        EXPECT_EQ(overlay->layout().name(), c.layout);
        EXPECT_EQ(overlay->find<engine::Text>("val_waves_complete")->text(), c.waves);
    }
}

TEST_F(BeachResultTest, BothLayoutsLeadToARetryOrToTheMainMenu) {
    for (const int complete : {10, 4}) {
        for (const char* param : {"retry", "end"}) {
            SCOPED_TRACE(std::to_string(complete) + " " + param);
            // Both probe slots are cleared, so each round shows whether its own click made a
            // screen.
            retried = menu = nullptr;
            const auto overlay = open(10, complete);
            const auto b = button(overlay->layout(), param);
            ASSERT_TRUE(b);
            ASSERT_TRUE(b->shown());
            click(*b);
            // For "retry" the retry probe must be set and shown, and the menu probe untouched; for
            // "end" it is the other way round.
            const auto& expected = std::string(param) == "retry" ? retried : menu;
            ASSERT_TRUE(expected);
            EXPECT_EQ(host.screen(), expected);
            EXPECT_FALSE(std::string(param) == "retry" ? menu : retried);
            // The host now shows the probe screen. A fresh frozen screen is switched in and
            // stepped so that the next open() has a screen to lay the overlay over.
            play = std::make_shared<engine::Screen>();
            host.globals().switchScreen(play);
            host.step();
        }
    }
}

// Several inputs must do nothing: no params, a first param other than retry or end, a case
// mismatch ("Retry"), a different event name, and an empty onClickButton. After a step, the
// overlay is still open on the same screen and neither factory has run.
TEST_F(BeachResultTest, OnlyRetryAndEndAsTheFirstParamDoAnything) {
    const auto overlay = open(10, 2);
    overlay->getEvent("click_button", nullptr, nlohmann::json(), {});
    overlay->getEvent("click_button", nullptr, nlohmann::json(), {"continue", "retry"});
    overlay->getEvent("click_button", nullptr, nlohmann::json(), {"Retry"});
    overlay->getEvent("hover_button", nullptr, nlohmann::json(), {"end"});
    overlay->onClickButton({});
    host.step();
    EXPECT_EQ(host.screen(), play);
    EXPECT_EQ(play->overlay(), overlay);
    EXPECT_FALSE(retried);
    EXPECT_FALSE(menu);
}

// "end" and then "retry" are sent before any step. Only the menu is made, so the first press
// decides and the later one is ignored.
TEST_F(BeachResultTest, TheFirstButtonDecides) {
    const auto overlay = open(10, 2);
    overlay->onClickButton({"end"});
    overlay->onClickButton({"retry"});
    host.step();
    ASSERT_TRUE(menu);
    EXPECT_EQ(host.screen(), menu);
    EXPECT_FALSE(retried);
}
