// The two ends of a route, played through the real host with pointer clicks on the route map: a walk out to
// the boss region, where the centipede is burnt by the auto-aim player and the run ends complete, and a
// portal into the dead-end stage, which never completes. The stages on the way are scripted.

#include "PlayScreenFixture.hpp"

#include "engine/Globals.hpp"
#include "engine/Random.hpp"
#include "engine/data/Record.hpp"
#include "engine/ui/Clickable.hpp"
#include "play/AbstractShield.hpp"
#include "play/BossEnemySpawner.hpp"
#include "play/DeadEndEnemySpawner.hpp"
#include "play/enemy/BossEnemySegment.hpp"
#include "play/enemy/GiantBossEnemy.hpp"
#include "play/route/ChoiceGrid.hpp"
#include "play/route/RouteChoiceButton.hpp"
#include "play/route/RouteChoiceState.hpp"
#include "play/route/action/BuffsRouteAction.hpp"
#include "support/AutoAim.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

using brakmor::ChoiceState;
using brakmor::ChoiceType;
using brakmor::GameOverState;
using brakmor::RouteChoiceButton;
using brakmor::RouteChoiceState;
using engine::data::Record;

namespace {

/// A run that counts the stage-complete steps.
class EndingRun : public playtest::RoutedPlay {
public:
    int stageCompletions = 0;
    void onStageComplete() override {
        ++stageCompletions;
        RoutedPlay::onStageComplete();
    }
};

class RunEndingsTest : public playtest::PlayScreenTest {
protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        host.globals().random->seed(11); // the same route options and formations every run
        savedMenu = GameOverState::makeMainMenu;
        GameOverState::makeMainMenu = [this] {
            menu = std::make_shared<engine::Screen>();
            return menu;
        };
    }
    void TearDown() override {
        GameOverState::makeMainMenu = savedMenu;
        PlayScreenTest::TearDown();
    }

    /// Ends the current scripted stage, waits out the music's fade, clicks with the pointer inside the
    /// offered cell (x, y) and waits out the menu music's fade, so that the next stage runs.
    void pick(EndingRun& play, int x, int y) {
        ASSERT_TRUE(play.scripted()) << "no scripted stage before (" << x << ", " << y << ")";
        play.scripted()->complete = true;
        steps(1 + 90);
        auto route = std::dynamic_pointer_cast<RouteChoiceState>(play.overlay());
        ASSERT_TRUE(route) << "no route choice before (" << x << ", " << y << ")";
        auto cell = std::dynamic_pointer_cast<RouteChoiceButton>(
            route->layout().findMember(RouteChoiceState::cellId(x, y)));
        ASSERT_TRUE(cell) << "(" << x << ", " << y << ") is not on offer";
        click(testsupport::AutoAim::insideCell(*cell));
        ASSERT_FALSE(play.overlay()) << "the click on (" << x << ", " << y << ") picked nothing";
        ASSERT_EQ(play.choiceGrid->lastChosen, play.choiceGrid->get(x, y));
        steps(12);
    }
    /// Once buttons take presses: presses and releases the mouse at `at` within one step.
    void click(engine::Point at) {
        settle();
        pointer(at.x, at.y, true);
        pointer(at.x, at.y, false);
        host.step();
    }
    /// Lets go of the fire button, clicks the result overlay's continue button and returns the main-mode
    /// record as the save file then holds it.
    Record continueToMenu(const GameOverState& over) {
        auto button = over.find<engine::ui::Clickable>("btn_continue");
        const engine::Point origin = button->parentOrigin();
        const engine::Point at{origin.x + button->x + button->width / 2,
                               origin.y + button->y + button->height / 2};
        pointer(at.x, at.y, false);
        host.step();
        click(at);
        EXPECT_TRUE(menu && host.screen() == menu) << "continue leads to the main menu";
        brakmor::Save::init();
        return brakmor::Save::get()["mainMode"];
    }
    static bool isGiant(const brakmor::AbstractEnemy& enemy) {
        return dynamic_cast<const brakmor::GiantBossEnemy*>(&enemy) != nullptr;
    }

    GameOverState::ScreenFactory savedMenu;
    std::shared_ptr<engine::Screen> menu;
};

TEST_F(RunEndingsTest, AWalkOutToTheBossRegionEndsWithTheCentipedeBurntAndTheRunComplete) {
    auto play = startScripted<EndingRun>();

    // Straight out along row 0: (k, 0) is always offered beside (k - 1, 0), and lies in ring k / 3.
    constexpr ChoiceType rings[] = {ChoiceType::DARK, ChoiceType::SNOW, ChoiceType::GRASS, ChoiceType::SAND,
                                    ChoiceType::BOSS};
    for (int k = 1; k <= 12; ++k) {
        ASSERT_NO_FATAL_FAILURE(pick(*play, k, 0));
        EXPECT_EQ(play->currentRegion, rings[std::min(k / 3, 4)]) << "after (" << k << ", 0)";
    }
    EXPECT_EQ(play->stagesComplete, 12);
    EXPECT_EQ(play->stage, 12);
    EXPECT_EQ(play->background->firstAlive()->graphic()->image(),
              host.globals().assets->image("assets/images/bg_e.png"));
    auto boss = std::dynamic_pointer_cast<brakmor::BossEnemySpawner>(play->spawner);
    ASSERT_TRUE(boss) << "the boss region's stage is the centipede";
    host.step();
    ASSERT_EQ(boss->boss.size(), 50u);
    const auto segments = boss->boss; // head first
    const int scoreBefore = play->score;
    const int completionsBefore = play->stageCompletions;

    // The fight. At the laser's own strength this player burns the centipede's 10 points of health in over
    // two minutes; five times the laser damage makes it about a fifth of that, every rule of the fight as it
    // is.
    play->buffs->laserDamage = 5;
    testsupport::AutoAim aim;
    const double width = host.globals().width();
    int fightSteps = 0;
    std::size_t shed = 0;
    while (!play->overlay() && fightSteps < 6000) {
        aim.apply(*play, host.input(), width);
        host.step();
        ++fightSteps;
        if (play->stageCompletions > completionsBefore)
            continue; // the music fades out
        // Segments go from the tail, one per step at most, and follow the health: the head and five per
        // point, give or take the one of this step.
        ASSERT_LE(segments.size() - boss->boss.size(), shed + 1) << "step " << fightSteps;
        shed = segments.size() - boss->boss.size();
        ASSERT_NEAR(static_cast<double>(boss->boss.size()),
                    boss->bossHealth / brakmor::BossEnemySpawner::HEALTH_PER_SEGMENT + 1, 1.0)
            << "step " << fightSteps;
        if (boss->bossHealth >= 9.8) {
            ASSERT_EQ(shed, 0u) << "a segment went before the health fell below 9.8";
        }
    }
    std::cout << "the centipede burnt in " << fightSteps / 60.0 << " s\n";

    ASSERT_TRUE(boss->isComplete()) << "not burnt in " << fightSteps << " steps";
    EXPECT_TRUE(boss->boss.empty()) << "the head goes last, once the health is below 0";
    EXPECT_TRUE(std::none_of(segments.begin(), segments.end(), [](const auto& s) { return s->alive; }));
    EXPECT_EQ(play->stageCompletions, completionsBefore + 1);
    EXPECT_EQ(play->spawner, nullptr);
    const int waspKills = play->score - scoreBefore - 50 * brakmor::BossEnemySpawner::SHED_SCORE;
    EXPECT_GT(waspKills, 0) << "the wasps came and were burnt";

    // Complete: the result overlay, not the route choice; the boss stage is not counted.
    auto over = std::dynamic_pointer_cast<GameOverState>(play->overlay());
    ASSERT_TRUE(over);
    EXPECT_TRUE(over->complete);
    EXPECT_EQ(over->layout().name(), "GameComplete");
    EXPECT_EQ(over->stagesComlete, 12);
    EXPECT_EQ(over->score, play->score);

    const Record saved = continueToMenu(*over);
    EXPECT_EQ(saved["complete"], true);
    EXPECT_EQ(saved["bestStage"], 12);
    EXPECT_EQ(saved["bestScore"], play->score);
    EXPECT_DOUBLE_EQ(engine::data::toNumber(saved["points"]), over->calculateTotalPoints(play->score));
}

TEST_F(RunEndingsTest, APortalOnTheRouteLeadsIntoTheDeadEndWhichNeverCompletes) {
    auto play = startScripted<EndingRun>();

    // Round the cells left of and below the start: once (-1, 2) is picked, its neighbour (-1, 1) has all
    // three of its neighbours known and none out of reach, so it is offered as a portal.
    constexpr std::pair<int, int> path[] = {{-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}, {-4, 1},
                                            {-3, 1}, {-3, 2}, {-2, 2}, {-1, 2}};
    for (const auto& [x, y] : path)
        ASSERT_NO_FATAL_FAILURE(pick(*play, x, y));
    auto portal = play->choiceGrid->get(-1, 1);
    ASSERT_EQ(portal->state, ChoiceState::PORTAL);
    const double bonus = play->buffs->pointsBonus;
    const auto region = play->currentRegion;
    ASSERT_NO_FATAL_FAILURE(pick(*play, -1, 1));
    EXPECT_EQ(portal->action, RouteChoiceState::PORTAL_ACTION);
    EXPECT_DOUBLE_EQ(play->buffs->pointsBonus, bonus + 2.0);
    EXPECT_EQ(play->currentRegion, region);
    EXPECT_EQ(play->stage, -99);
    auto deadEnd = std::dynamic_pointer_cast<brakmor::DeadEndEnemySpawner>(play->spawner);
    ASSERT_TRUE(deadEnd) << "a portal leads into the dead end";
    const int completions = play->stageCompletions;

    // Three minutes of waves. The player burns the spiders and leaves the giant, which takes no damage,
    // alone; the wall holds because every attack does the least damage (the enemy damage factor is 0).
    const double enemyDamage = play->buffs->enemyDamage;
    play->buffs->enemyDamage = 0;
    testsupport::AutoAim aim;
    aim.ignore = isGiant;
    const double width = host.globals().width();
    for (int step = 0; step < 3 * 60 * 60; ++step) {
        aim.apply(*play, host.input(), width);
        host.step();
        ASSERT_EQ(play->spawner, deadEnd) << "step " << step;
        ASSERT_FALSE(deadEnd->isComplete()) << "step " << step;
        ASSERT_FALSE(play->overlay()) << "step " << step;
    }
    EXPECT_EQ(play->stageCompletions, completions);
    EXPECT_EQ(play->stage, -99);
    EXPECT_GE(deadEnd->waveId, 8) << "the waves keep coming";
    std::shared_ptr<brakmor::AbstractEnemy> giant;
    for (const auto& enemy : play->sharedGroups.enemy->members())
        if (enemy && isGiant(*enemy))
            giant = enemy;
    ASSERT_TRUE(giant);
    EXPECT_TRUE(giant->alive);
    EXPECT_NEAR(giant->x + giant->width, width - 159, 4) << "the giant stands at the wall";
    std::cout << "dead end, three minutes: " << deadEnd->waveId + 1 << " waves, score " << play->score
              << "\n";

    // With the run's own enemy damage the giant and the spiders eat through the wall: the run is lost.
    play->buffs->enemyDamage = enemyDamage;
    int more = 0;
    while (!play->overlay() && more < 5 * 60 * 60) {
        aim.apply(*play, host.input(), width);
        host.step();
        ++more;
    }
    std::cout << "the wall fell after " << more / 60.0 << " s more\n";
    auto over = std::dynamic_pointer_cast<GameOverState>(play->overlay());
    ASSERT_TRUE(over) << "the giant did not get through in " << more << " steps";
    EXPECT_FALSE(over->complete);
    EXPECT_EQ(over->layout().name(), "GameOver");
    EXPECT_EQ(play->stageCompletions, completions);
    EXPECT_EQ(over->stagesComlete, 10);
    const Record saved = continueToMenu(*over);
    EXPECT_EQ(saved["complete"], false);
    EXPECT_EQ(saved["bestStage"], 10);
}

} // namespace
