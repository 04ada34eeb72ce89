// Scenario tests of the normal play screen through the real host with scripted input.

#include "PlayScreenFixture.hpp"

#include "PauseMenuState.hpp"
#include "engine/Camera.hpp"
#include "engine/Globals.hpp"
#include "engine/Key.hpp"
#include "engine/input/Mouse.hpp"
#include "play/AbstractShield.hpp"
#include "play/BossEnemySpawner.hpp"
#include "play/DeadEndEnemySpawner.hpp"
#include "play/Explosion.hpp"
#include "play/Ray.hpp"
#include "play/Reticle.hpp"
#include "play/enemy/BasicEnemy.hpp"
#include "play/enemy/MediumEnemy.hpp"
#include "play/route/AbstractRouteAction.hpp"
#include "play/route/RouteChoiceState.hpp"
#include "play/route/action/BuffsRouteAction.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using brakmor::AbstractEnemy;
using brakmor::ChoiceType;
using brakmor::GameOverState;
using brakmor::PlayState;
using playtest::ProbePlay;

namespace {

// One host step is one sixtieth of a second, so the step counts below convert to times: 6 steps
// are 0.1 s, 12 steps are the 0.2 s music fade and 90 steps are the 1.5 s fade after a completed
// stage.
constexpr double kStep = 1.0 / 60;

class PlayStateTest : public playtest::PlayScreenTest {
protected:
    /// Places an enemy of kind E on the screen as a spawner would: it reports its death to the score.
    template <class E> std::shared_ptr<E> place(brakmor::AbstractPlayState& play, double x, double y) {
        // The enemy joins the screen's shared enemy group before reset places it at (x, y), and
        // from there it is updated and hit like any spawned enemy.
        auto enemy = std::make_shared<E>();
        play.sharedGroups.enemy->add(enemy);
        enemy->reset(x, y);
        // The callback ignores its first int and passes the second, the kill value, to the score
        // callback captured now, so a kill raises play.score by that value (the wasp test expects
        // 1).
        enemy->setKillCallback([score = play.scoreCallback()](int, int value) { score(value); }, 0);
        enemy->setExplosionGroup(play.sharedGroups.explosion);
        return enemy;
    }
    // Yields null both when no overlay is open and when the overlay is of another class, so tests
    // can check that a game-over overlay exists and that the same object stays.
    static std::shared_ptr<GameOverState> gameOver(const engine::Screen& play) {
        return std::dynamic_pointer_cast<GameOverState>(play.overlay());
    }
    // The registry hands out one image per id, so comparing pointers checks that the backdrop uses
    // the very image loaded for that path.
    std::shared_ptr<engine::Image> image(const char* id) { return host.globals().assets->image(id); }
    // After a region change the background keeps its slot but holds a new sprite, and firstAlive
    // returns that replacement.
    static std::shared_ptr<engine::Sprite> backdrop(const PlayState& play) {
        return play.background->firstAlive();
    }
    // The press and the release are both scripted before the next step, which sees them as a
    // single tap.
    void tapKey(engine::Key key) {
        host.input().scriptKey(key, true);
        host.input().scriptKey(key, false);
    }
};

// --- start of a run --------------------------------------------------------------------------------

TEST_F(PlayStateTest, ARunStartsOnStageZeroInTheDarkRegionWithTheWallTheSpawnerAndTheMusicFadingIn) {
    // A real PlayState, not a probe, so the stage file, spawner and music are the game's own.
    auto play = start(std::make_shared<PlayState>());
    EXPECT_EQ(play->stage, 0);
    EXPECT_EQ(play->currentRegion, ChoiceType::DARK);
    EXPECT_EQ(play->stageBgm, "assets/music/dark.ogg");
    EXPECT_EQ(backdrop(*play)->graphic()->image(), image("assets/images/bg_a.png"));

    // 6 columns of 30 cells, column by column, inset by one pixel in their 16-pixel lanes.
    ASSERT_EQ(play->shieldGroup->countLiving(), 180);
    // Index 0 and 29 are the top and bottom of column 0, 30 opens column 1 and 179 closes column
    // 5: x grows 16 per column (694 + 5 × 16 = 774) and y 16 per row (1 + 29 × 16 = 465).
    const auto& cells = play->shieldGroup->members();
    const std::pair<std::size_t, engine::Point> corners[] = {
        {0, {694, 1}}, {29, {694, 465}}, {30, {710, 1}}, {179, {774, 465}}};
    for (const auto& [index, at] : corners) {
        EXPECT_EQ(cells[index]->x, at.x) << index;
        EXPECT_EQ(cells[index]->y, at.y) << index;
        EXPECT_DOUBLE_EQ(cells[index]->health, 1);
    }

    // No music played before: the first stage's spawner exists at once; its music fades in over 0.2 s.
    ASSERT_NE(play->spawner, nullptr);
    auto music = sound().music();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->id(), "assets/music/dark.ogg");
    EXPECT_TRUE(music->playing());
    EXPECT_DOUBLE_EQ(music->volume(), 0);
    // Six steps are 0.1 s, half of the 0.2 s fade, hence volume 0.5; six more reach 1 and end the
    // fade.
    steps(6);
    EXPECT_NEAR(music->volume(), 0.5, 1e-9);
    steps(6);
    EXPECT_DOUBLE_EQ(music->volume(), 1);
    EXPECT_FALSE(music->fading());

    // The spawner placed the first wave left of the field.
    EXPECT_GT(play->sharedGroups.enemy->countLiving(), 0);
    EXPECT_FALSE(host.globals().mouse->visible());
    // 863 is also the beam length the aiming test expects when firing straight up.
    EXPECT_EQ(play->laserMaxLength, 863);
}

TEST_F(PlayStateTest, MusicPlayingWhenTheScreenStartsFadesOutBeforeTheFirstStageLoads) {
    // With menu music already playing, the first stage waits for that track to fade out.
    auto menu = sound().playMusic("assets/music/menu.ogg");
    auto play = startScripted();
    EXPECT_TRUE(play->loaded.empty());
    EXPECT_EQ(play->spawner, nullptr);
    // Eleven steps are about 0.183 s, short of the fade; the twelfth reaches 0.2 s and triggers
    // the load.
    steps(11);
    EXPECT_TRUE(play->loaded.empty());
    EXPECT_GT(menu->volume(), 0);
    steps(1); // 0.2 s
    EXPECT_EQ(play->loaded, std::vector<int>{0});
    EXPECT_FALSE(menu->playing());
    EXPECT_EQ(sound().music()->id(), "assets/music/dark.ogg");
    EXPECT_NE(play->spawner, nullptr);
}

TEST_F(PlayStateTest, MembersAreDrawnInTheGameOrder) {
    auto play = startScripted();
    // The screen's member list must match this list element for element, so adding a member or
    // changing the order of construction breaks this test.
    const std::vector<std::shared_ptr<engine::Basic>> expected = {
        play->background,         play->shieldGroup,    play->sharedGroups.explosion,
        play->laserSpr,           play->aiTurretGroup,  play->turret,
        play->sharedGroups.enemy, play->gameOverRegion, play->reticle,
    };
    ASSERT_EQ(play->members().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(play->members()[i], expected[i]) << "member " << i;

    // The turret, the ray and the beam share one point; the strip lies just outside the right edge.
    EXPECT_EQ(play->turret->x, 828);
    EXPECT_EQ(play->turret->y, 240);
    // Point a of the turret ray is the beam's origin; its other end, b, is checked in the aiming
    // test.
    EXPECT_EQ(play->turretRay->a->x, 828);
    EXPECT_EQ(play->turretRay->a->y, 240);
    EXPECT_EQ(play->laserSpr->x, 828);
    EXPECT_FALSE(play->laserSpr->visible);
    EXPECT_EQ(play->gameOverRegion->x, 853);
    EXPECT_EQ(play->gameOverRegion->width, 10);
    EXPECT_EQ(play->gameOverRegion->height, 480);
    EXPECT_FALSE(play->gameOverRegion->visible); // a camera shake would show it at the right edge
}

// --- the laser -------------------------------------------------------------------------------------

TEST_F(PlayStateTest, FiringAtAWaspBurnsAndKillsItAndTheScoreRises) {
    auto play = startScripted();
    auto wasp = place<brakmor::BasicEnemy>(*play, 400, 232);
    int stepsToKill = 0;
    double hottest = 0;
    // The 60-step cap makes a wasp that never dies fail the checks below instead of looping
    // forever.
    while (wasp->alive && stepsToKill < 60) {
        const engine::Point middle = wasp->midpoint();
        pointer(middle.x + 2, middle.y, true); // where it will be when the step aims
        host.step();
        ++stepsToKill;
        hottest = std::max(hottest, wasp->heat);
        if (wasp->alive) {
            EXPECT_TRUE(play->laserSpr->visible);
            EXPECT_LT(play->laserSpr->scale.x, 828 - 400); // the beam stops at the wasp
        }
    }
    EXPECT_FALSE(wasp->alive);
    // Heat is sampled each step, so hottest shows that burning raised the wasp's heat before it
    // died.
    EXPECT_LE(stepsToKill, 5);
    EXPECT_GT(hottest, 0);
    EXPECT_EQ(play->score, 1);
    EXPECT_EQ(play->sharedGroups.explosion->countLiving(), 1);
    EXPECT_TRUE(host.globals().camera().shaking());
}

TEST_F(PlayStateTest, PowerDrainsWhileFiringAndRechargesAtRestInTheStatedSteps) {
    auto play = startScripted();
    pointer(100, 240, true);
    host.step();
    // One step of fire drains 0.1 × 1/60, about 0.00167, from full power.
    EXPECT_DOUBLE_EQ(play->turretPower, 1 - 0.1 * kStep);
    steps(59);
    // Sixty steps are one second: 1 − 0.1 = 0.9.
    EXPECT_NEAR(play->turretPower, 0.9, 1e-9);

    // Down to 0.2 in 8 s; one step takes it just below, and there it stays while fire is held.
    int more = 0;
    // From 0.9 the remaining 0.7 at 0.1 per second takes 7 s, about 420 steps, so 60 + more should
    // be near 480; the 1000 cap stops a stuck drain.
    while (play->turretPower > 0.2 && more < 1000) {
        host.step();
        ++more;
    }
    EXPECT_NEAR(60 + more, 480, 1);
    const double floor = play->turretPower;
    // The floor lies less than one step's drain below 0.2, because the last step started above
    // 0.2.
    EXPECT_GT(floor, 0.2 - 0.1 * kStep);
    steps(120);
    EXPECT_EQ(play->turretPower, floor);
    EXPECT_TRUE(play->laserSpr->visible);
    // The beam's opacity follows power, so a weak laser is drawn fainter.
    EXPECT_DOUBLE_EQ(play->laserSpr->alpha(), floor);

    // At rest: 0.3 per second, and exactly 1 on the step after it passes 1.
    pointer(100, 240, false);
    host.step();
    EXPECT_DOUBLE_EQ(play->turretPower, floor + 0.3 * kStep);
    EXPECT_FALSE(play->laserSpr->visible);
    // 0.998 + 0.3 / 60 = 1.003, so power passes 1 for one step, the reticle shows that value, and
    // the next step sets exactly 1.
    play->turretPower = 0.998;
    host.step();
    EXPECT_DOUBLE_EQ(play->turretPower, 0.998 + 0.3 * kStep);
    EXPECT_GT(play->turretPower, 1);
    EXPECT_DOUBLE_EQ(play->reticle->val, play->turretPower);
    host.step();
    EXPECT_EQ(play->turretPower, 1.0);
}

TEST_F(PlayStateTest, FiringWithFireLockedRestsAndANegativeCooldownNeverChargesTheLaser) {
    auto play = startScripted();
    pointer(100, 240, true);
    steps(30);
    EXPECT_TRUE(play->laserSound->playing());

    // Locking fire while the button stays down must act as rest: recharge, hide the beam, and
    // pause the laser sound.
    play->lockFire = true;
    const double before = play->turretPower;
    host.step();
    EXPECT_DOUBLE_EQ(play->turretPower, before + 0.3 * kStep);
    EXPECT_FALSE(play->laserSpr->visible);
    EXPECT_FALSE(play->laserSound->playing());
    EXPECT_TRUE(play->laserSound->paused());

    play->lockFire = false;
    // With cooldown −2 the test expects power to stay at 0.5 through a second of held fire,
    // neither draining nor recharging, while the beam still shows.
    play->buffs->laserCooldown = -2;
    play->turretPower = 0.5;
    steps(60);
    EXPECT_EQ(play->turretPower, 0.5);
    EXPECT_TRUE(play->laserSpr->visible);
}

TEST_F(PlayStateTest, TheBeamReachesTheRaysEndFlickersWithPowerAndTurnsWithTheAim) {
    auto play = startScripted();
    // Straight up from the turret.
    pointer(828, 100, true);
    // Each step checks a full 863-pixel beam, a width that flickers between 0.8 and 0.8 + 0.5 ×
    // power, a beam angle of −90 (up, as y grows downward) and a turret angle of 0, so the two
    // angles differ by 90.
    for (int i = 0; i < 30; ++i) {
        host.step();
        EXPECT_NEAR(play->laserSpr->scale.x, 863, 1e-9);
        EXPECT_GE(play->laserScale, 0.8);
        EXPECT_LT(play->laserScale, 0.8 + 0.5 * play->turretPower);
        EXPECT_EQ(play->laserSpr->scale.y, play->laserScale);
        EXPECT_NEAR(play->laserSpr->angle, -90, 1e-9);
        EXPECT_NEAR(play->turret->angle, 0, 1e-9);
    }
    EXPECT_NEAR(play->turretRay->b->x, 828, 1e-9);
    // The ray's far end lies 863 pixels above the turret: 240 − 863 = −623.
    EXPECT_NEAR(play->turretRay->b->y, 240 - 863, 1e-9);

    // An aim point on the turret itself points the ray to the right.
    pointer(828, 240, true);
    host.step();
    EXPECT_NEAR(play->laserSpr->angle, 0, 1e-9);
    EXPECT_NEAR(play->turret->angle, 90, 1e-9);
    // Pointing right puts the far end at 828 + 863 = 1691.
    EXPECT_NEAR(play->turretRay->b->x, 828 + 863, 1e-9);
}

TEST_F(PlayStateTest, TheTurretSpinsUpWhileFiringAndDownAtRest) {
    auto play = startScripted();
    auto& animation = play->turret->animation;
    EXPECT_EQ(animation.name(), "idle");
    pointer(100, 240, true);
    host.step();
    EXPECT_EQ(animation.name(), "start");
    steps(14);
    EXPECT_EQ(animation.name(), "start"); // three frames at 12 per second: 15 updates
    host.step();
    EXPECT_EQ(animation.name(), "loop");

    pointer(100, 240, false);
    host.step();
    // Releasing fire moves from "loop" to "end" and silences the laser.
    EXPECT_EQ(animation.name(), "end");
    EXPECT_FALSE(play->laserSound->playing());
    // A press during "end" leaves it on "end" until firing stops.
    pointer(100, 240, true);
    steps(20);
    EXPECT_EQ(animation.name(), "end");
    pointer(100, 240, false);
    steps(1);
    EXPECT_EQ(animation.name(), "idle");
}

TEST_F(PlayStateTest, TheLaserVolumeFollowsTheTurretsTurnAtMostTwoPerSecond) {
    auto play = startScripted();
    pointer(100, 240, true);
    steps(60); // a still aim settles at 0.05
    EXPECT_NEAR(play->laserSound->volume(), 0.05, 1e-9);

    // Sweep the aim downwards by 3 degrees a step: the target is 0.35 and the volume climbs 2/60 a step.
    double angle = 180;
    double previous = play->laserSound->volume();
    // Each step may raise the volume by at most 2/60, about 0.033; rising from 0.05 to 0.35 takes
    // nine such steps, so fifteen leave room to arrive.
    for (int i = 0; i < 15; ++i) {
        angle -= 3;
        const double rad = angle * 3.14159265358979323846 / 180;
        pointer(828 + 200 * std::cos(rad), 240 + 200 * std::sin(rad), true);
        host.step();
        const double volume = play->laserSound->volume();
        EXPECT_LE(volume - previous, 2 * kStep + 1e-12);
        previous = volume;
    }
    // Whole-pixel pointer positions make each turn 3 degrees give or take a little.
    EXPECT_NEAR(play->targetLaserVolume, 0.35, 0.04);
    EXPECT_NEAR(play->laserSound->volume(), 0.35, 0.05);

    // Crossing the line left of the turret jumps the angle from about 270 to about -90: not wrapped.
    pointer(100, 241, true);
    // Thirty steps of still aim let the volume settle back to 0.05 before the jump.
    steps(30);
    EXPECT_NEAR(play->laserSound->volume(), 0.05, 1e-9);
    pointer(100, 239, true);
    host.step();
    // The large unwrapped jump gives a target of 1.05, yet the volume may only climb one step's
    // 2/60.
    EXPECT_NEAR(play->targetLaserVolume, 1.05, 1e-9);
    EXPECT_NEAR(play->laserSound->volume(), 0.05 + 2 * kStep, 1e-9);
}

// --- contacts --------------------------------------------------------------------------------------

TEST_F(PlayStateTest, AnEnemyAtTheWallAttacksTheCellItTouches) {
    auto play = startScripted();
    auto& cell = *play->shieldGroup->members()[5]; // column 0, row 5: y 81..95
    // The spider starts 17 pixels left of the cell at the cell's y, close enough to walk into it
    // within the 120-step cap.
    auto spider = place<brakmor::MediumEnemy>(*play, cell.x - 17, cell.y);
    int attackStep = -1;
    for (int i = 0; i < 120 && attackStep < 0; ++i) {
        host.step();
        if (cell.health < 1)
            attackStep = i;
    }
    ASSERT_GE(attackStep, 0);
    // One attack at the default damage factor takes 0.1 of the cell's health of 1.
    EXPECT_NEAR(cell.health, 0.9, 1e-9);
    EXPECT_LE(spider->x + spider->width, cell.x + 1e-9); // held by the cell

    // The run's enemy damage factor scales the attack, down to a least of 0.001.
    play->buffs->enemyDamage = 0;
    cell.health = 1;
    int more = 0;
    // Waits, up to 120 steps, for the next attack to land.
    while (cell.health == 1 && more < 120) {
        host.step();
        ++more;
    }
    EXPECT_NEAR(cell.health, 0.999, 1e-12);
}

TEST_F(PlayStateTest, EnemiesAtTheStripEndTheRunOnceWithTheGameOverOverlay) {
    auto play = startScripted();
    pointer(100, 240, true);
    steps(5);
    ASSERT_TRUE(play->laserSound->playing());
    // Placed enemies start walking on their second update: both reach the strip in the same step.
    place<brakmor::BasicEnemy>(*play, 836, 100);
    place<brakmor::BasicEnemy>(*play, 836, 300);
    host.step();
    // The first step after placing only readies the enemies; the second moves them into the strip.
    EXPECT_FALSE(play->gameOverTriggered);
    host.step();
    EXPECT_TRUE(play->gameOverTriggered);
    EXPECT_EQ(play->gameOvers, 1);
    EXPECT_TRUE(play->runOver());
    // The laser sound is muted and paused at game over, unlike the music.
    EXPECT_EQ(play->laserSound->volume(), 0);
    EXPECT_TRUE(play->laserSound->paused());
    auto overlay = gameOver(*play);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->complete);
    EXPECT_EQ(overlay->score, play->score);
    EXPECT_TRUE(host.globals().sound->music()->playing()); // the music goes on under it

    // Thirty more steps with enemies still in the strip must neither call onGameOver again nor
    // replace the overlay.
    steps(30);
    EXPECT_EQ(play->gameOvers, 1);
    EXPECT_EQ(gameOver(*play), overlay);
}

// --- stage flow ------------------------------------------------------------------------------------

TEST_F(PlayStateTest, ACompletedStageFadesTheMusicAndGoesOnToTheNextStage) {
    auto play = startScripted();
    // Twelve steps finish the opening fade-in, so firstTrack is the stage's track at full volume.
    steps(12);
    auto firstTrack = sound().music();
    play->scripted()->complete = true;
    // One step lets the screen see the completed spawner, drop it and lock fire.
    host.step();
    EXPECT_EQ(play->spawner, nullptr);
    EXPECT_TRUE(play->lockFire);
    EXPECT_TRUE(firstTrack->fading());

    // 1.5 s of fade; without a route map the run goes on in its region with no action.
    steps(89);
    EXPECT_EQ(play->loaded, std::vector<int>{0});
    // After 89 of the 90 fade steps: 1 − 89/90 = 1/90.
    EXPECT_NEAR(firstTrack->volume(), 1.0 / 90, 1e-9);
    host.step();
    EXPECT_EQ(play->stage, 1);
    EXPECT_EQ(play->stagesComplete, 1);
    EXPECT_FALSE(play->lockFire);
    // Its music, still playing silent, fades for 0.2 s more and stops; then the next stage loads.
    steps(12);
    EXPECT_EQ(play->loaded, (std::vector<int>{0, 1}));
    EXPECT_FALSE(firstTrack->playing());
    EXPECT_EQ(sound().music()->id(), "assets/music/dark.ogg");
    EXPECT_NE(sound().music(), firstTrack); // the region's music starts again from its beginning
    EXPECT_NE(play->spawner, nullptr);
}

TEST_F(PlayStateTest, TheFourteenthStageWrapsToTheFirstWithOneMoreUnitOfEnemyQuantity) {
    // Built by hand rather than with startScripted, because the stage must be set to 13 before
    // start loads the first stage.
    auto play = std::make_shared<ProbePlay>();
    play->stage = 13;
    std::weak_ptr<ProbePlay> weak = play;
    play->stageSpawner = [weak](int) { return weak.lock()->scriptedSpawner(); };
    start(play);
    EXPECT_EQ(play->loaded, std::vector<int>{13});
    const double quantity = play->buffs->enemyQty;
    play->scripted()->complete = true;
    // One step to see completion, 90 for the stage-end fade and 12 for the music fade before the
    // next load.
    steps(1 + 90 + 12);
    EXPECT_EQ(play->loaded, (std::vector<int>{13, 0}));
    EXPECT_EQ(play->stage, 0);
    // Wrapping from stage 13 to 0 adds 1 to the enemy quantity factor.
    EXPECT_DOUBLE_EQ(play->buffs->enemyQty, quantity + 1.0);
    EXPECT_EQ(play->stagesComplete, 1);
}

TEST_F(PlayStateTest, TheRouteChoiceOpensAfterTheFadeAndItsRegionChangesBackdropAndMusic) {
    auto play = startScripted();
    play->withRouteChoice = true;
    play->scripted()->complete = true;
    // The route choice opens only when the 1.5 s stage-end fade has finished.
    steps(1 + 90);
    ASSERT_NE(play->routeChoice, nullptr);
    EXPECT_EQ(play->overlay(), play->routeChoice);
    const auto oldBackdrop = backdrop(*play);

    // The overlay hands back a snow cell when it closes.
    play->routeChoice->closeCallback = [play] { play->chosen(nullptr, ChoiceType::SNOW); };
    play->routeChoice->close();
    host.step();
    EXPECT_EQ(play->currentRegion, ChoiceType::SNOW);
    EXPECT_EQ(play->stageBgm, "assets/music/snow.ogg");
    // The new backdrop takes the first slot of the background group, so draw order is unchanged.
    EXPECT_EQ(play->background->members().front(), backdrop(*play)); // the same slot, a new sprite
    EXPECT_FALSE(play->background->contains(oldBackdrop));
    EXPECT_EQ(backdrop(*play)->graphic()->image(), image("assets/images/bg_b.png"));
    steps(12);
    EXPECT_EQ(play->loaded, (std::vector<int>{0, 1}));
    EXPECT_EQ(sound().music()->id(), "assets/music/snow.ogg");
}

TEST_F(PlayStateTest, APortalLeadsToTheDeadEndStage) {
    // A route action that counts its applications and checks that the context it receives carries
    // the run's buffs.
    struct Portal : brakmor::AbstractRouteAction {
        Portal() : AbstractRouteAction(brakmor::RouteActionType::PORTAL) {}
        int applied = 0;
        void apply(const brakmor::RouteContext& context) override {
            ++applied;
            EXPECT_NE(context.buffs, nullptr);
        }
    };
    auto play = startScripted();
    auto portal = std::make_shared<Portal>();
    // Calling onRouteChosen directly skips the overlay; after the 0.2 s music fade the action has
    // applied once and stage −99 has loaded.
    play->onRouteChosen(portal, ChoiceType::DARK);
    steps(12);
    EXPECT_EQ(portal->applied, 1);
    EXPECT_EQ(play->stage, -99);
    EXPECT_EQ(play->loaded, (std::vector<int>{0, -99}));
}

TEST_F(PlayStateTest, ACompletedBossStageEndsTheRunAsCompleteWithoutCountingIt) {
    auto play = startScripted();
    play->stagesComplete = 4;
    // Choosing the boss region raises stagesComplete from 4 to 5 here; the boss stage's own
    // completion adds nothing.
    play->onRouteChosen(nullptr, ChoiceType::BOSS);
    steps(12);
    EXPECT_EQ(play->stagesComplete, 5);
    EXPECT_EQ(backdrop(*play)->graphic()->image(), image("assets/images/bg_e.png"));
    EXPECT_EQ(sound().music()->id(), "assets/music/dark.ogg");
    ASSERT_NE(play->scripted(), nullptr); // the boss fight's spawner

    play->withRouteChoice = true;
    play->scripted()->complete = true;
    // Although a route choice is allowed, a completed boss stage opens the finished-run overlay
    // instead and no route choice is made.
    steps(1 + 90);
    auto overlay = gameOver(*play);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->complete);
    EXPECT_EQ(overlay->stagesComlete, 5);
    EXPECT_EQ(play->routeChoice, nullptr);
}

TEST_F(PlayStateTest, TheBossRegionLoadsTheCentipedeAndAPortalTheDeadEndStage) {
    auto play = start(std::make_shared<PlayState>());
    // PORTAL_ACTION comes from the real route choice, so this checks that the game's portal action
    // loads the dead-end spawner.
    play->onRouteChosen(brakmor::RouteChoiceState::PORTAL_ACTION, ChoiceType::DARK);
    steps(12);
    EXPECT_EQ(play->stage, -99);
    EXPECT_NE(std::dynamic_pointer_cast<brakmor::DeadEndEnemySpawner>(play->spawner), nullptr);

    play->onRouteChosen(nullptr, ChoiceType::BOSS);
    steps(12);
    EXPECT_NE(std::dynamic_pointer_cast<brakmor::BossEnemySpawner>(play->spawner), nullptr);
}

// --- faults mended ---------------------------------------------------------------------------------

TEST_F(PlayStateTest, ARunLostDuringTheBossFadeOpensOneGameOverOverlay) {
    auto play = startScripted();
    play->onRouteChosen(nullptr, ChoiceType::BOSS);
    steps(12);
    // The boss is done, so the stage-end fade starts next step while an enemy then reaches the
    // strip.
    play->scripted()->complete = true;
    host.step();
    place<brakmor::BasicEnemy>(*play, 836, 100);
    steps(2);
    auto lost = gameOver(*play);
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->complete);
    steps(120); // the fade completes under the overlay
    EXPECT_EQ(gameOver(*play), lost);
    EXPECT_FALSE(lost->destroyed());
}

TEST_F(PlayStateTest, APauseInTheStepOfTheGameOverLeavesTheSoundPlaying) {
    auto play = startScripted();
    steps(12);
    auto music = sound().music();
    place<brakmor::BasicEnemy>(*play, 836, 100);
    // The placed enemy reaches the strip on the second step, so the pause tap lands in the
    // game-over step.
    host.step();
    tapKey(engine::Key::P);
    host.step();
    EXPECT_NE(gameOver(*play), nullptr);
    EXPECT_TRUE(music->playing());
    EXPECT_FALSE(music->paused());
}

TEST_F(PlayStateTest, APauseInTheStepInWhichTheRouteChoiceOpensIsDropped) {
    auto play = startScripted();
    play->withRouteChoice = true;
    play->scripted()->complete = true;
    // One step short of the 90-step fade, so the next step both completes the fade and sees the
    // Escape tap.
    steps(1 + 89);
    ASSERT_EQ(play->routeChoice, nullptr);
    tapKey(engine::Key::Escape);
    host.step(); // the fade completes before the screen's update reads the pause
    ASSERT_NE(play->routeChoice, nullptr);
    EXPECT_EQ(play->overlay(), play->routeChoice);
    EXPECT_EQ(play->pauseMenu, nullptr);
    EXPECT_FALSE(sound().music()->paused());
}

TEST_F(PlayStateTest, PauseStopsTheSoundUnderItsOverlayAndClosingItResumes) {
    auto play = startScripted();
    steps(12);
    pointer(100, 240, true);
    steps(3);
    tapKey(engine::Key::Escape);
    host.step();
    ASSERT_NE(play->pauseMenu, nullptr);
    EXPECT_EQ(play->overlay(), play->pauseMenu);
    EXPECT_TRUE(sound().music()->paused());
    EXPECT_TRUE(play->laserSound->paused());
    // Power is recorded under the pause overlay to show the run is frozen, not just hidden.
    const double power = play->turretPower;
    steps(30);
    EXPECT_EQ(play->turretPower, power); // nothing moves under the overlay
    play->pauseMenu->close();
    host.step();
    EXPECT_EQ(play->overlay(), nullptr);
    EXPECT_TRUE(sound().music()->playing());
}

TEST_F(PlayStateTest, TheRealPauseMenuOpensOverTheRunAndItsContinueResumesTheSound) {
    auto play = start(std::make_shared<PlayState>());
    steps(12);
    tapKey(engine::Key::Escape);
    host.step();
    auto pause = std::dynamic_pointer_cast<brakmor::PauseMenuState>(play->overlay());
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(sound().music()->paused());
    // Presses the pause menu's "continue" button as a click would.
    pause->onClickButton({"continue"});
    host.step();
    EXPECT_EQ(play->overlay(), nullptr);
    EXPECT_TRUE(sound().music()->playing());
}

TEST_F(PlayStateTest, ASpawnerDroppedByTheScreenStaysValidWhileItsEnemiesLive) {
    auto play = start(std::make_shared<PlayState>());
    host.step(); // the first wave is placed
    std::weak_ptr<brakmor::AbstractEnemySpawner> dropped = play->spawner;
    // alive is the spawner's own count of its living enemies.
    const int placed = dropped.lock()->alive;
    ASSERT_GT(placed, 0);
    // The screen drops its only visible reference; the spawner must outlive it while its enemies
    // remain.
    play->spawner = nullptr;
    ASSERT_FALSE(dropped.expired()) << "its enemies hold it";
    auto enemy = play->sharedGroups.enemy->firstAlive();
    // Killing an enemy still reaches both the score and the dropped spawner's count.
    enemy->kill();
    EXPECT_EQ(play->score, enemy->value);
    EXPECT_EQ(dropped.lock()->alive, placed - 1);
}

TEST_F(PlayStateTest, TweensAndCallbacksOfADestroyedScreenNeverReachIt) {
    sound().playMusic("assets/music/menu.ogg");
    auto play = startScripted();
    auto score = play->scoreCallback();
    // The switch takes effect on the next step, which destroys the play screen.
    host.globals().switchScreen(std::make_shared<engine::Screen>());
    host.step();
    ASSERT_TRUE(play->destroyed());
    steps(30); // the fade that would load the first stage was cancelled with the screen
    EXPECT_TRUE(play->loaded.empty());
    // A score callback held after destruction must have no effect on the dead screen.
    score(5);
    EXPECT_EQ(play->score, 0);

    // The same for the fade after a completed stage.
    auto second = startScripted();
    host.step();
    ASSERT_EQ(host.screen(), second);
    // Twelve steps finish the opening fade and load stage 0 before completion is scripted.
    steps(12);
    second->scripted()->complete = true;
    host.step();
    host.globals().switchScreen(std::make_shared<engine::Screen>());
    host.step();
    // 120 steps exceed the 90-step stage-end fade, so any surviving tween would already have
    // counted the stage.
    steps(120);
    EXPECT_EQ(second->stagesComplete, 0);
    EXPECT_EQ(second->loaded, std::vector<int>{0});
}

} // namespace
