// A whole pass between two stages through the real host: stage complete, route choice, pick, next stage.

#include "../PlayScreenFixture.hpp"

#include "engine/Globals.hpp"
#include "engine/ScriptedRandom.hpp"
#include "play/route/ChoiceGrid.hpp"
#include "play/route/RouteChoiceButton.hpp"
#include "play/route/RouteChoiceState.hpp"
#include "play/route/action/BuffsRouteAction.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace brakmor;

namespace {

using RouteScenarioTest = playtest::PlayScreenTest;

TEST_F(RouteScenarioTest, ACompletedStageOpensTheRouteMapAndAClickOnASnowCellTakesTheRunThere) {
    auto play = startRouted();
    ASSERT_TRUE(play->choiceGrid);
    EXPECT_EQ(play->choiceGrid->lastChosen, play->choiceGrid->get(0, 0));
    // Two earlier picks brought the player to (2, 0), next to the snow ring at (3, 0).
    play->choiceGrid->choose(1, 0);
    play->choiceGrid->choose(2, 0);
    const Buffs before = *play->buffs;

    // The rolls of the opening: unlucky, r = 0.5; the negative option, dealt to the second button
    // ((2, 1), then (3, 0) in the grid's order), lowers laser damage by 12.5% for 20% more points.
    auto random = std::make_shared<engine::ScriptedRandom>(
        std::initializer_list<double>{0.5, 0.5, 0.5, 0.125, 0.5, 0.375, 0.5, 0.0, 0.0});
    host.globals().random = random;

    play->scripted()->complete = true;
    steps(1 + 90);
    auto route = std::dynamic_pointer_cast<RouteChoiceState>(play->overlay());
    ASSERT_TRUE(route) << "the route choice opens once the music has faded";
    EXPECT_EQ(random->remaining(), 0u);
    EXPECT_EQ(sound().music()->id(), RouteChoiceState::MUSIC);
    auto snow = play->choiceGrid->get(3, 0);
    ASSERT_EQ(snow->type, ChoiceType::SNOW);
    auto offered = std::dynamic_pointer_cast<BuffsRouteAction>(snow->action);
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->type, RouteActionType::DEBUFF);

    // A click inside the snow cell's triangle (it points down: its wide side is at the top).
    auto button = route->find<RouteChoiceButton>(RouteChoiceState::cellId(3, 0));
    settle();
    pointer(button->x + 25, button->y + 12, true);
    pointer(button->x + 25, button->y + 12, false);
    host.step();
    EXPECT_FALSE(play->overlay()) << "the pick closes the overlay";
    EXPECT_EQ(play->choiceGrid->lastChosen, snow);
    EXPECT_EQ(snow->state, ChoiceState::CHOSEN);

    // The action is applied to the run's own buffs.
    EXPECT_DOUBLE_EQ(play->buffs->laserDamage, before.laserDamage - 0.125);
    EXPECT_DOUBLE_EQ(play->buffs->pointsBonus, before.pointsBonus + 0.2);
    EXPECT_DOUBLE_EQ(play->buffs->enemyDamage, before.enemyDamage);

    // The region changed: snow backdrop and music; the menu music fades for 0.2 s, then stage 2 loads.
    EXPECT_EQ(play->currentRegion, ChoiceType::SNOW);
    EXPECT_EQ(play->background->firstAlive()->graphic()->image(),
              host.globals().assets->image("assets/images/bg_b.png"));
    EXPECT_EQ(play->stageBgm, "assets/music/snow.ogg");
    EXPECT_EQ(play->stagesComplete, 1);
    EXPECT_FALSE(play->lockFire);
    steps(12);
    EXPECT_EQ(play->loaded, (std::vector<int>{0, 1}));
    EXPECT_EQ(sound().music()->id(), "assets/music/snow.ogg");
    EXPECT_TRUE(sound().music()->playing());
    ASSERT_TRUE(play->scripted());

    // The next stage's route choice centres the snow cell and offers its neighbours.
    host.globals().random = std::make_shared<engine::Random>(5);
    play->scripted()->complete = true;
    steps(1 + 90);
    route = std::dynamic_pointer_cast<RouteChoiceState>(play->overlay());
    ASSERT_TRUE(route);
    auto here = route->find<engine::Sprite>(RouteChoiceState::cellId(3, 0));
    EXPECT_DOUBLE_EQ(here->x, 401.5);
    EXPECT_EQ(here->graphic()->image(),
              host.globals().assets->image("assets/images/choice_selected_snow.png"));
}

TEST_F(RouteScenarioTest, APortalSendsTheRunIntoTheDeadEnd) {
    auto play = startRouted();
    // (2, 0) points up: with (3, 0) and (2, 1) known and out of play it turns into a portal.
    play->choiceGrid->get(3, 0)->state = ChoiceState::DISABLED;
    play->choiceGrid->get(2, 1)->state = ChoiceState::DISABLED;
    play->choiceGrid->choose(1, 0);
    ASSERT_EQ(play->choiceGrid->get(2, 0)->state, ChoiceState::PORTAL);
    play->scripted()->complete = true;
    steps(1 + 90);
    auto route = std::dynamic_pointer_cast<RouteChoiceState>(play->overlay());
    ASSERT_TRUE(route);
    EXPECT_EQ(play->choiceGrid->get(2, 0)->action, RouteChoiceState::PORTAL_ACTION);
    const double bonus = play->buffs->pointsBonus;
    route->find<RouteChoiceButton>(RouteChoiceState::cellId(2, 0))->click();
    host.step();
    EXPECT_EQ(play->stage, -99);
    EXPECT_DOUBLE_EQ(play->buffs->pointsBonus, bonus + 2.0);
    steps(12);
    EXPECT_EQ(play->loaded, (std::vector<int>{0, -99}));
}

TEST_F(RouteScenarioTest, AnAiTurretPickedOnTheRouteJoinsThePlayScreen) {
    auto play = startRouted();
    // Unlucky; the positive option (first button, (-1, 0)) is a defence one: the turret.
    host.globals().random = std::make_shared<engine::ScriptedRandom>(
        std::initializer_list<double>{0.5, 0.5, 0.01, 0.9, 0.5, 0.0, 0.5, 0.0, 0.0});
    play->scripted()->complete = true;
    steps(1 + 90);
    auto route = std::dynamic_pointer_cast<RouteChoiceState>(play->overlay());
    ASSERT_TRUE(route);
    route->find<RouteChoiceButton>(RouteChoiceState::cellId(-1, 0))->click();
    host.step();
    ASSERT_EQ(play->aiTurretGroup->countLiving(), 1);
    auto turret = play->aiTurretGroup->at(0);
    EXPECT_EQ(turret->turretRay.a->y, 120);
    EXPECT_EQ(turret->enemy, play->sharedGroups.enemy);
    // It is updated with the screen: with no enemy it looks for one each step.
    steps(3);
    EXPECT_EQ(turret->turret->animation.name(), "idle");
}

} // namespace
