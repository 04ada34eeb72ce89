// Every place the main menu leads to, visited, left by each way back and visited again in one run of the
// host: a second visit must reach its screen as the first did (the beach's second load finishes at once).
#include "MenuFixture.hpp"

#include "CreditsState.hpp"
#include "MainMenuState.hpp"
#include "ManifestResources.hpp"
#include "ModeSelectState.hpp"
#include "PauseMenuState.hpp"
#include "UpgradeMenuState.hpp"
#include "play/AbstractPlayState.hpp"
#include "play/GameOverState.hpp"
#include "play/PlayState.hpp"
#include "play/enemy/BasicEnemy.hpp"
#include "play/event/EventLibraryLoadState.hpp"
#include "play/event/beach/BeachGameOverState.hpp"
#include "play/event/beach/BeachPlayState.hpp"

#include "engine/Random.hpp"
#include "engine/Screen.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

using brakmor::MainMenuState;

namespace {

class ReturnVisitsTest : public menutest::MenuTest {
protected:
    ReturnVisitsTest() {
        brakmor::ManifestResources::registerBeach(*registry); // as start-up registers it
        host.globals().random = std::make_shared<engine::Random>(29);
    }

    /// Frames until the overlay open over `screen` is a T; nullptr after `limit`.
    template <class T> std::shared_ptr<T> frameUntilOverlay(const engine::Screen& screen, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (auto overlay = std::dynamic_pointer_cast<T>(screen.overlay()))
                return overlay;
            frame();
        }
        return nullptr;
    }

    std::shared_ptr<brakmor::ModeSelectState> modes(MainMenuState& menu) {
        click(*buttonWithParam(menu.layout(), "start"));
        return stepUntilScreen<brakmor::ModeSelectState>();
    }
    /// Through the mode selection into the mode `param`; false when the selection does not come.
    bool pickMode(MainMenuState& menu, const char* param) {
        auto select = modes(menu);
        if (select)
            click(*buttonWithParam(select->layout(), param));
        return select != nullptr;
    }
    /// A normal run, through the shop when points are saved.
    std::shared_ptr<engine::Screen> run(MainMenuState& menu) {
        if (!pickMode(menu, "normal"))
            return nullptr;
        if (auto shop =
                std::dynamic_pointer_cast<brakmor::UpgradeMenuState>(stepUntilScreen<engine::Screen>()))
            click(*buttonWithParam(shop->layout(), "start"));
        return stepUntilScreen<brakmor::PlayState>();
    }
    std::shared_ptr<engine::Screen> beach(MainMenuState& menu) {
        if (!pickMode(menu, "beach"))
            return nullptr;
        return stepUntilScreen<brakmor::BeachPlayState>(900);
    }

    /// Escape, then "Quit to menu" on the pause overlay.
    void quitFromPause(engine::Screen& play) {
        frame(30);
        pressEscape();
        auto pause = frameUntilOverlay<brakmor::PauseMenuState>(play);
        ASSERT_NE(pause, nullptr);
        click(*buttonWithParam(pause->layout(), "exit"));
    }
    /// A wasp at the strip ends the run; on the result overlay that opens, a T, the button `param`.
    template <class T> void loseAndPick(engine::Screen& screen, const char* param) {
        auto& play = dynamic_cast<brakmor::AbstractPlayState&>(screen);
        auto wasp = std::make_shared<brakmor::BasicEnemy>();
        play.sharedGroups.enemy->add(wasp);
        wasp->reset(836, 240);
        auto result = frameUntilOverlay<T>(play);
        ASSERT_NE(result, nullptr);
        frame(30);
        click(*buttonWithParam(result->layout(), param));
    }
};

struct Visit {
    const char* what;
    /// From the main menu to the place; nullptr when a screen on the way does not come.
    std::function<std::shared_ptr<engine::Screen>(MainMenuState&)> go;
    /// Leaves the screen that `go` reached for a new main menu.
    std::function<void(engine::Screen&)> leave;
    /// Points saved before the first visit (the shop comes between the mode selection and a run).
    int points = 0;
};

} // namespace

TEST_F(ReturnVisitsTest, EveryPlaceOpensAgainAfterEachWayBackToTheMainMenu) {
    using S = engine::Screen;
    const auto back = [this](S& screen) {
        click(*buttonWithParam(dynamic_cast<engine::ui::LayoutScreen&>(screen).layout(), "back"));
    };
    const auto toRun = [this](MainMenuState& m) { return run(m); };
    const auto toBeach = [this](MainMenuState& m) { return beach(m); };
    const auto quit = [this](S& s) { quitFromPause(s); };
    const Visit visits[] = {
        {"a run, left by the pause overlay", toRun, quit},
        {"a run through the shop, left by the game over", toRun,
         [this](S& s) { loseAndPick<brakmor::GameOverState>(s, brakmor::GameOverState::CONTINUE); }, 200},
        {"the beach, left by the pause overlay", toBeach, quit},
        {"the beach, left by the result", toBeach,
         [this](S& s) { loseAndPick<brakmor::BeachGameOverState>(s, brakmor::BeachGameOverState::END); }},
        {"the beach, tried again from the result, left by the pause overlay", toBeach,
         [this](S& s) {
             loseAndPick<brakmor::BeachGameOverState>(s, brakmor::BeachGameOverState::RETRY);
             if (HasFatalFailure())
                 return;
             auto again = stepUntilScreen<brakmor::BeachPlayState>();
             ASSERT_NE(again, nullptr);
             ASSERT_NE(again.get(), &s);
             quitFromPause(*again);
         }},
        {"the shop, left by Back",
         [this](MainMenuState& m) -> std::shared_ptr<S> {
             return pickMode(m, "normal") ? stepUntilScreen<brakmor::UpgradeMenuState>() : nullptr;
         },
         back, 200},
        {"the mode selection, left by Back", [this](MainMenuState& m) { return modes(m); }, back},
        {"the credits, left by Back",
         [this](MainMenuState& m) {
             click(*buttonWithParam(m.layout(), "credits"));
             return stepUntilScreen<brakmor::CreditsState>();
         },
         back},
    };
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.what);
        edit([&](engine::data::Record& record) { record["mainMode"]["points"] = visit.points; });
        ASSERT_TRUE(brakmor::Save::save());
        host.start(std::make_shared<MainMenuState>()); // each row from a new main menu
        auto menu = stepUntilScreen<MainMenuState>();
        ASSERT_NE(menu, nullptr);
        const std::type_info* reached = nullptr;
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE("visit " + std::to_string(time));
            auto screen = visit.go(*menu);
            ASSERT_NE(screen, nullptr) << "the place was not reached";
            const S& shown = *screen;
            if (reached) {
                EXPECT_EQ(typeid(shown), *reached) << "the second visit reaches the screen of the first";
            }
            reached = &typeid(shown);
            visit.leave(*screen);
            if (HasFatalFailure())
                return;
            auto next = stepUntilScreen<MainMenuState>();
            ASSERT_NE(next, nullptr) << "back to the main menu";
            EXPECT_NE(next, menu);
            menu = next;
        }
    }
}
