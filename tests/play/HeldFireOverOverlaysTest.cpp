// Fire held while a result or choice overlay opens, and let go on it: a click once the overlay has settled
// acts at once, and the laser never fires once the button is up, also when the release never reached the
// window.

#include "event/beach/BeachPlayFixture.hpp"

#include "engine/ui/Clickable.hpp"
#include "engine/ui/LayoutOverlay.hpp"
#include "play/enemy/BasicEnemy.hpp"
#include "play/event/beach/BeachGameOverState.hpp"
#include "play/route/RouteChoiceButton.hpp"
#include "play/route/RouteChoiceState.hpp"
#include "support/AutoAim.hpp"
#include "support/LossyPointer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

using brakmor::AbstractPlayState;
using brakmor::GameOverState;

namespace {

class HeldFireOverOverlaysTest : public beachtest::BeachPlayTest {
protected:
    void SetUp() override {
        BeachPlayTest::SetUp();
        savedMenu = GameOverState::makeMainMenu;
        GameOverState::makeMainMenu = [] { return std::make_shared<engine::Screen>(); };
    }
    void TearDown() override {
        GameOverState::makeMainMenu = savedMenu;
        BeachPlayTest::TearDown();
    }

    /// One frame of the game's loop: the events of the frame, then a step.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            mouse.poll();
            host.step();
        }
    }
    /// Steps until `play` has an overlay of class O open, at most `most` steps.
    template <class O> std::shared_ptr<O> until(const AbstractPlayState& play, int most) {
        for (int i = 0; i < most && !play.overlay(); ++i)
            frame();
        return std::dynamic_pointer_cast<O>(play.overlay());
    }
    /// Makes `play` current (after the fade of the screen before) and steps until its first stage runs.
    template <class P> std::shared_ptr<P> begin(std::shared_ptr<P> play) {
        if constexpr (std::is_base_of_v<playtest::ProbePlay, P>) {
            std::weak_ptr<P> weak = play;
            play->stageSpawner = [weak](int) { return weak.lock()->scriptedSpawner(); };
        }
        host.start(play);
        for (int i = 0; i < 120 && (host.screen() != play || host.inTransition() || !play->scripted()); ++i)
            frame();
        EXPECT_TRUE(play->scripted()) << "the first stage runs";
        return play;
    }
    /// An enemy at the strip: the run is lost within two steps.
    static void enemyAtTheStrip(AbstractPlayState& play) {
        auto enemy = std::make_shared<brakmor::BasicEnemy>();
        play.sharedGroups.enemy->add(enemy);
        enemy->reset(836, 240);
    }
    /// Whether the host is leaving `play` for another screen, or has left it.
    bool leaving(const AbstractPlayState& play) const {
        return host.inTransition() || host.screen().get() != &play;
    }
    static const engine::ui::LayoutOverlay& overlayOf(const AbstractPlayState& play) {
        return dynamic_cast<const engine::ui::LayoutOverlay&>(*play.overlay());
    }
    static engine::Point centre(const engine::ui::Clickable& button) {
        const engine::Point o = button.parentOrigin();
        return {o.x + button.x + button.width / 2, o.y + button.y + button.height / 2};
    }

    testsupport::LossyPointer mouse{host.input()};
    GameOverState::ScreenFactory savedMenu;
};

TEST_F(HeldFireOverOverlaysTest, AClickAfterTheSettleTimeActsAtOnceAndTheLaserStopsWithTheButton) {
    struct Case {
        const char* name;
        /// Starts a run and, with fire held, brings the overlay up; returns the run.
        std::function<std::shared_ptr<AbstractPlayState>()> open;
        /// Where the click goes on the open overlay.
        std::function<engine::Point(const AbstractPlayState&)> target;
        /// Whether the click has acted.
        std::function<bool(const AbstractPlayState&)> acted;
        /// The run that goes on after the click, if any.
        std::function<std::shared_ptr<AbstractPlayState>(const std::shared_ptr<AbstractPlayState>&)> next;
    };
    const Case cases[] = {
        {"game over",
         [this] {
             auto play = begin(std::make_shared<playtest::ProbePlay>());
             enemyAtTheStrip(*play);
             EXPECT_TRUE(until<GameOverState>(*play, 60));
             return play;
         },
         [](const AbstractPlayState& play) {
             return centre(*overlayOf(play).find<engine::ui::Clickable>("btn_continue"));
         },
         [this](const AbstractPlayState& play) { return leaving(play); },
         [](const std::shared_ptr<AbstractPlayState>&) { return std::shared_ptr<AbstractPlayState>(); }},
        {"route choice",
         [this] {
             auto play = begin(std::make_shared<playtest::RoutedPlay>());
             play->scripted()->complete = true;
             EXPECT_TRUE(until<brakmor::RouteChoiceState>(*play, 120));
             return play;
         },
         [](const AbstractPlayState& play) {
             auto cell = std::dynamic_pointer_cast<brakmor::RouteChoiceButton>(
                 overlayOf(play).layout().findMember(brakmor::RouteChoiceState::cellId(1, 0)));
             return testsupport::AutoAim::insideCell(*cell);
         },
         [](const AbstractPlayState& play) { return !play.overlay(); },
         [](const std::shared_ptr<AbstractPlayState>& play) { return play; }},
        {"beach result",
         [this] {
             auto play = begin(std::make_shared<beachtest::ProbeBeach>());
             enemyAtTheStrip(*play);
             EXPECT_TRUE(until<brakmor::BeachGameOverState>(*play, 60));
             return play;
         },
         [](const AbstractPlayState& play) {
             return centre(*overlayOf(play).find<engine::ui::Clickable>("btn_retry"));
         },
         [this](const AbstractPlayState& play) { return leaving(play); },
         [this](const std::shared_ptr<AbstractPlayState>&) {
             return std::dynamic_pointer_cast<AbstractPlayState>(host.screen());
         }},
    };
    for (const auto& c : cases) {
        for (const bool lost : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (lost ? ", the release lost" : ", the release arrives"));
            mouse.moveTo(100, 240);
            mouse.press();
            auto play = c.open();
            ASSERT_TRUE(play && play->overlay());
            EXPECT_TRUE(play->fireAction->triggered()) << "fire was held as the overlay opened";

            const engine::Point at = c.target(*play);
            mouse.moveTo(at.x, at.y);
            mouse.release(lost);
            frame();
            settle();
            EXPECT_FALSE(play->fireAction->triggered()) << "the button is up";

            mouse.press();
            frame();
            mouse.release();
            frame();
            EXPECT_TRUE(c.acted(*play)) << "the first click acts";
            for (int i = 0; i < 60 && host.inTransition(); ++i)
                frame();
            if (auto next = c.next(play)) {
                EXPECT_EQ(host.screen(), next);
                frame(30);
                EXPECT_FALSE(next->fireAction->triggered());
                EXPECT_FALSE(next->laserSpr->visible) << "the laser rests";
            }
        }
    }
}

} // namespace
