// Scenario tests of the beach play screen through the real host.

#include "BeachPlayFixture.hpp"

#include "Save.hpp"
#include "engine/Globals.hpp"
#include "engine/Text.hpp"
#include "engine/input/InputRegistry.hpp"
#include "engine/input/Mouse.hpp"
#include "play/EnemySpawner.hpp"
#include "play/Reticle.hpp"
#include "play/enemy/CrabEnemy.hpp"
#include "play/event/beach/BeachBossSpawner.hpp"
#include "play/event/beach/BeachGameOverState.hpp"
#include "play/event/beach/BuildSubState.hpp"
#include "play/event/beach/CastleSmall.hpp"
#include "support/GameFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using beachtest::ProbeBeach;
using brakmor::BeachGameOverState;
using brakmor::BeachPlayState;
using brakmor::BuildContext;
using brakmor::BuildResult;

namespace {

class BeachPlayStateTest : public beachtest::BeachPlayTest {
protected:
    /// A new run from `stage`, stepped until its first stage has loaded (a screen before it fades first).
    std::shared_ptr<ProbeBeach> startProbe(int stage = 0) {
        // ProbeBeach records each loadStage index. Unless told otherwise, it replaces the real
        // spawner with a scripted one that completes when told.
        auto play = std::make_shared<ProbeBeach>();
        play->stage = stage;
        start(play);
        // Runs at most 60 steps and stops as soon as a load is recorded. Exactly one load, at the
        // asked stage, must follow.
        for (int i = 0; i < 60 && play->loaded.empty(); ++i)
            host.step();
        EXPECT_EQ(play->loaded, std::vector<int>{stage});
        return play;
    }
    /// A crab at the strip, placed as a spawner would: the run is lost within two steps.
    void loseRun(BeachPlayState& play) {
        auto crab = std::make_shared<brakmor::CrabEnemy>();
        play.sharedGroups.enemy->add(crab);
        crab->reset(836, 240);
        // The crab's kill value goes to the screen's score callback, and the crab shares the
        // screen's explosion group, wired as a spawner would wire them.
        crab->setKillCallback([score = play.scoreCallback()](int, int value) { score(value); }, 0);
        crab->setExplosionGroup(play.sharedGroups.explosion);
        // Steps until the screen flags the game over, with a limit of 60 steps; the assert fails
        // the test if the loss never comes.
        for (int i = 0; i < 60 && !play.gameOverTriggered; ++i)
            host.step();
        ASSERT_TRUE(play.gameOverTriggered);
    }
    static std::shared_ptr<BeachGameOverState> result(const engine::Screen& play) {
        // Null while no overlay is open or while the overlay is not a result screen.
        return std::dynamic_pointer_cast<BeachGameOverState>(play.overlay());
    }
    /// The wave text of the open result overlay.
    static std::string waves(const engine::Screen& play) {
        return result(play)->find<engine::Text>(BeachGameOverState::VAL_WAVES)->text();
    }
    static bool holdsReticle(const BeachPlayState& play) {
        const auto& m = play.members();
        // The reticle counts as held only while its pointer is among the screen's members.
        return std::find(m.begin(), m.end(), play.reticle) != m.end();
    }
    /// Completes the current scripted stage and waits out the 1.5 s fade.
    void completeStage(ProbeBeach& play) {
        ASSERT_NE(play.scripted(), nullptr);
        play.scripted()->complete = true;
        // One step lets the screen notice the completed stage. 90 more cover the 1.5 s fade, since
        // 60 steps make a second.
        steps(1 + 90);
    }
};

} // namespace

// --- start of a run --------------------------------------------------------------------------------

TEST_F(BeachPlayStateTest, ARunStartsWithTheBeachTheCastleColumnNeutralBuffsAndTheFirstStage) {
    // Uses the plain screen, not the probe, so this run has the real spawner and no scripted
    // stages.
    auto play = start(std::make_shared<BeachPlayState>());
    auto& assets = *host.globals().assets;
    ASSERT_NE(play->background->firstAlive(), nullptr);
    EXPECT_EQ(play->background->firstAlive()->graphic()->image(),
              assets.image("beach:assets/bundle/beach/beach_background.png"));

    // 26 small castles at x = 768, one below the other from y = 32 to 432.
    ASSERT_EQ(play->shieldGroup->countLiving(), 26);
    for (int i = 0; i < 26; ++i) {
        const auto& castle = play->shieldGroup->members()[static_cast<std::size_t>(i)];
        ASSERT_NE(std::dynamic_pointer_cast<brakmor::CastleSmall>(castle), nullptr);
        EXPECT_EQ(castle->x, 768);
        // The castles are listed top to bottom, 16 px apart. The first is at y 32 and the 26th at
        // 32 + 16 × 25 = 432.
        EXPECT_EQ(castle->y, 32 + 16 * i);
    }

    const auto& b = *play->buffs;
    // The multipliers start at 1 and the bonuses at 0.
    EXPECT_EQ(std::tuple(b.enemyDamage, b.laserDamage, b.enemyQty, b.laserCooldown, b.pointsBonus, b.luck),
              std::tuple(1.0, 1.0, 1.0, 1.0, 0.0, 0.0));

    EXPECT_NE(std::dynamic_pointer_cast<brakmor::EnemySpawner>(play->spawner), nullptr);
    auto music = sound().music();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->id(), "beach:assets/bundle/beach/big-beach-parties.ogg");
    // The beach track starts silent and reaches full volume after 12 steps, which is 0.2 s.
    EXPECT_DOUBLE_EQ(music->volume(), 0);
    steps(12);
    EXPECT_DOUBLE_EQ(music->volume(), 1);
    EXPECT_FALSE(host.globals().mouse->visible());

    // The first wave's crabs walk in from the left.
    steps(60);
    EXPECT_GT(play->sharedGroups.enemy->countLiving(), 0);
}

TEST_F(BeachPlayStateTest, StageNineIsTheBossAndEveryStageRestartsTheBeachMusic) {
    // The run starts scripted at index 8. Scripting is then turned off so that later loadStage
    // calls keep the real spawners. Index 8 still gets a regular spawner, index 9 gets the boss
    // spawner, and index 10 throws.
    auto play = startProbe(8);
    play->scriptedStages = false;
    play->loadStage(8);
    EXPECT_NE(std::dynamic_pointer_cast<brakmor::EnemySpawner>(play->spawner), nullptr);
    auto first = sound().music();
    play->loadStage(9);
    EXPECT_NE(std::dynamic_pointer_cast<brakmor::BeachBossSpawner>(play->spawner), nullptr);
    // Each load starts a new music instance, so the pointer changes even though the track id stays
    // the same.
    EXPECT_NE(sound().music(), first) << "the track starts again from its beginning";
    EXPECT_EQ(sound().music()->id(), BeachPlayState::MUSIC);
    EXPECT_THROW(play->loadStage(10), std::out_of_range);
}

// --- the end of a run ------------------------------------------------------------------------------

TEST_F(BeachPlayStateTest, AGameOverShowsTheWavesClearedBeforeTheFailedOneAfterATenthOfASecond) {
    const struct {
        int stage;
        const char* waves;
    } cases[] = {{0, "0 / 10"}, {4, "4 / 10"}, {9, "9 / 10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.waves);
        auto play = startProbe(c.stage);
        steps(12);
        auto music = sound().music();
        loseRun(*play);
        // On the step of the loss, fire locks and the music begins to fade. The overlay waits 6
        // steps (0.1 s): after 5 there is no overlay yet and the reticle is still held.
        EXPECT_TRUE(play->lockFire);
        EXPECT_TRUE(music->fading());
        steps(5);
        EXPECT_EQ(play->overlay(), nullptr);
        EXPECT_TRUE(holdsReticle(*play));
        host.step(); // 0.1 s
        ASSERT_NE(result(*play), nullptr);
        EXPECT_EQ(result(*play)->layout().name(), "BeachGameOver");
        EXPECT_EQ(waves(*play), c.waves);
        EXPECT_FALSE(holdsReticle(*play));
        EXPECT_TRUE(host.globals().mouse->visible());
        // The music's 0.2 s fade spans 12 steps from the loss, and 6 have passed so far; 6 more
        // stop it.
        EXPECT_TRUE(music->playing()) << "the music's 0.2 s fade has not ended yet";
        steps(6);
        EXPECT_FALSE(music->playing());
        // A lost run never asks for a build phase.
        EXPECT_EQ(play->buildPhase, nullptr);
    }
}

TEST_F(BeachPlayStateTest, ClearingTheBossWaveShowsTenOfTenWithTheCompletionLayoutAndNoBuildPhase) {
    auto play = startProbe(9);
    steps(12);
    auto music = sound().music();
    // Clearing index 9 drops the spawner and locks fire at once. The result waits 90 steps (1.5
    // s), and the music only fades.
    play->scripted()->complete = true;
    host.step();
    EXPECT_TRUE(play->lockFire);
    EXPECT_EQ(play->spawner, nullptr);
    steps(89);
    EXPECT_EQ(play->overlay(), nullptr);
    EXPECT_TRUE(music->playing()) << "faded out, not stopped";
    host.step(); // 1.5 s
    ASSERT_NE(result(*play), nullptr);
    EXPECT_EQ(result(*play)->layout().name(), "BeachComplete");
    EXPECT_EQ(waves(*play), "10 / 10");
    EXPECT_EQ(play->buildPhase, nullptr);
    EXPECT_FALSE(holdsReticle(*play));
}

TEST_F(BeachPlayStateTest, ARunLostWhileAClearedWaveFadesOpensOnlyTheResult) {
    auto play = startProbe(3);
    steps(12);
    play->scripted()->complete = true;
    // The cleared wave's 1.5 s fade is 80 steps in when the run is lost. The loss wins: the result
    // still reads "3 / 10", so the cleared wave is not counted.
    steps(80);
    loseRun(*play);
    steps(6);
    ASSERT_NE(result(*play), nullptr);
    EXPECT_EQ(waves(*play), "3 / 10");
    const auto shown = play->overlay();
    // 30 steps carry past the end of the 90-step fade. The result must stay on screen, and no
    // build phase may replace it.
    steps(30); // the wave's fade ends under the result
    EXPECT_EQ(play->overlay(), shown);
    EXPECT_EQ(play->buildPhase, nullptr);
}

TEST_F(BeachPlayStateTest, RetryStartsANewBeachAtOnceOverTheLoadedBundle) {
    auto play = startProbe(2);
    loseRun(*play);
    steps(6);
    ASSERT_NE(result(*play), nullptr);
    result(*play)->onClickButton({"retry"});
    // The real factory builds the new screen. Waits up to 60 steps for the host to switch to it.
    for (int i = 0; i < 60 && host.screen() == play; ++i)
        host.step();
    auto again = std::dynamic_pointer_cast<BeachPlayState>(host.screen());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, play);
    // The lost screen is destroyed, and the new one starts from stage 0 with score 0, the full
    // castle column and a regular spawner.
    EXPECT_TRUE(play->destroyed());
    steps(12);
    EXPECT_EQ(again->stage, 0);
    EXPECT_EQ(again->score, 0);
    EXPECT_EQ(again->shieldGroup->countLiving(), 26);
    EXPECT_NE(std::dynamic_pointer_cast<brakmor::EnemySpawner>(again->spawner), nullptr);
}

TEST_F(BeachPlayStateTest, TheEventSavesNothing) {
    brakmor::Save::save();
    const auto path = scratch.path() / "Orvamet" / "com.example.turret.sol";
    const auto bytes = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytes();
    // An empty save file would make the byte comparison below meaningless.
    ASSERT_FALSE(before.empty());
    const auto record = brakmor::Save::get();

    // A won run and a lost one, both with points in the score.
    for (const bool won : {true, false}) {
        // Both runs start at index 9, so the won run is a boss clear. 1 + 90 steps cover both the
        // 1.5 s wait after a clear and the 0.1 s wait after a loss.
        auto play = startProbe(9);
        play->score = 120;
        steps(12);
        if (won)
            play->scripted()->complete = true;
        else
            loseRun(*play);
        steps(1 + 90);
        ASSERT_NE(result(*play), nullptr);
    }
    // Neither the file on disk nor the in-memory record changes after scored runs.
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(brakmor::Save::get(), record);
}

// --- between waves ---------------------------------------------------------------------------------

TEST_F(BeachPlayStateTest, TheOneAndAHalfSecondWaitHappensWithOrWithoutMusic) {
    for (const bool music : {true, false}) {
        SCOPED_TRACE(music);
        auto play = startProbe();
        steps(12);
        if (!music)
            sound().music()->stop();
        play->scripted()->complete = true;
        steps(90);
        EXPECT_EQ(play->buildPhase, nullptr);
        host.step();
        ASSERT_NE(play->buildPhase, nullptr);
        EXPECT_EQ(play->overlay(), play->buildPhase);
    }
}

TEST_F(BeachPlayStateTest, TheBuildPhaseAfterWaveNineIsToldNineOfTenWithTheScoreTheActionsAndTheCastles) {
    auto play = startProbe(8);
    steps(12);
    play->score = 37;
    // The reticle's index among the members is noted before the stage ends, to check later that it
    // comes back to the same place.
    const auto slot = static_cast<std::size_t>(
        std::find(play->members().begin(), play->members().end(), play->reticle) - play->members().begin());
    completeStage(*play);
    ASSERT_TRUE(play->buildContext);
    const BuildContext& context = *play->buildContext;
    // The context gets the wave number (index 8 cleared means wave 9), the total of 10, the
    // current score as points, and the screen's own action manager and castle group.
    EXPECT_EQ(context.wave, 9);
    EXPECT_EQ(context.waveTotal, 10);
    EXPECT_EQ(context.points, 37);
    EXPECT_EQ(context.actionManager, play->actionManager);
    EXPECT_EQ(context.castles, play->shieldGroup);
    EXPECT_FALSE(holdsReticle(*play));
    // The slot is nulled rather than erased, so the other members keep their indices.
    EXPECT_EQ(play->members()[slot], nullptr) << "its slot stays empty";
    EXPECT_TRUE(host.globals().mouse->visible());

    // Continue: the points spent leave the score, the reticle returns to its slot, the boss wave follows.
    BuildResult spent;
    spent["pointsSpent"] = 30;
    play->buildCallback(spent);
    // 37 points less 30 spent leaves 7. The stage moves on to 9, fire unlocks, the mouse hides and
    // the reticle is back in its noted slot.
    EXPECT_EQ(play->score, 7);
    EXPECT_EQ(play->stage, 9);
    EXPECT_FALSE(play->lockFire);
    EXPECT_FALSE(host.globals().mouse->visible());
    EXPECT_EQ(play->members()[slot], play->reticle);
}

TEST_F(BeachPlayStateTest, AContinueWithoutMusicLoadsTheNextStageAtOnceElseAfterAFifthOfASecond) {
    for (const bool music : {false, true}) {
        SCOPED_TRACE(music);
        auto play = startProbe();
        steps(12);
        completeStage(*play);
        ASSERT_TRUE(play->buildCallback);
        auto track = sound().playMusic("beach:assets/bundle/beach/summer-wont-go-away.ogg");
        if (!music)
            track->stop();
        // With no track playing, the next stage loads during this call. With the build track
        // playing, the load waits 12 steps (0.2 s): after 11 only stage 0 is loaded, and on the
        // 12th the track stops and stage 1 loads.
        play->buildCallback(BuildResult{});
        EXPECT_EQ(play->score, 0) << "no pointsSpent: the score stays";
        if (music) {
            EXPECT_EQ(play->loaded, std::vector<int>{0});
            steps(11);
            EXPECT_EQ(play->loaded, std::vector<int>{0});
            host.step();
            EXPECT_FALSE(track->playing());
        }
        EXPECT_EQ(play->loaded, (std::vector<int>{0, 1}));
        EXPECT_EQ(sound().music()->id(), BeachPlayState::MUSIC);
    }
}

TEST_F(BeachPlayStateTest, TheRealBuildPhaseSpendsThePointsAndItsContinueLeadsIntoTheNextWave) {
    auto play = startProbe();
    play->realBuildPhase = true;
    steps(12);
    play->score = 7;
    completeStage(*play);
    ASSERT_NE(std::dynamic_pointer_cast<brakmor::BuildSubState>(play->overlay()), nullptr);
    EXPECT_EQ(sound().music()->id(), "beach:assets/bundle/beach/summer-wont-go-away.ogg");
    // The small castle, built on two free tiles of the grid, then Continue.
    const auto clickAt = [&](double x, double y) {
        settle();
        pointer(x, y, true);
        host.step();
        pointer(x, y, false);
        host.step();
    };
    // This picks the small castle, builds it on two free tiles and presses Continue. The score
    // falls from 7 to 3, 2 points per castle, and the column grows from 26 to 28.
    clickAt(100, 75);
    clickAt(600, 100);
    clickAt(600, 200);
    clickAt(426, 375);
    EXPECT_EQ(play->overlay(), nullptr);
    EXPECT_EQ(play->score, 3);
    EXPECT_EQ(play->shieldGroup->countLiving(), 28);
    EXPECT_TRUE(holdsReticle(*play));
    // The build phase's music fades for 0.2 s, then the next wave loads with the beach music.
    steps(12);
    EXPECT_EQ(play->loaded, (std::vector<int>{0, 1}));
    EXPECT_EQ(sound().music()->id(), BeachPlayState::MUSIC);
    EXPECT_NE(play->scripted(), nullptr);
}

TEST_F(BeachPlayStateTest, FourWavesWithTheRealStagesAndBuildPhasesLeaveNothingBehindButTheCastles) {
    // The real stages (three crabs each, all of which must die) and the real build phase.
    auto play = std::make_shared<ProbeBeach>();
    // Real stages of three crabs each and the real build phase, with no scripting at all.
    play->scriptedStages = false;
    play->realBuildPhase = true;
    start(play);
    ASSERT_EQ(play->loaded, std::vector<int>{0});
    const auto clickAt = [&](double x, double y) {
        // Presses in one step and releases in the next, unlike the result test's click, which does
        // both within one step.
        pointer(x, y, true);
        host.step();
        pointer(x, y, false);
        host.step();
    };
    // Build tiles are 16 px squares starting at (576, 32). The +8 aims at a tile's centre, so tile
    // (1, 1) is at (600, 56).
    const auto tileCentre = [](int c, int r) { return std::pair{576 + 16.0 * c + 8, 32 + 16.0 * r + 8}; };
    // These baselines are taken before any wave. Every wave must return to them, which shows each
    // build phase removes its actions, input sets and members.
    const std::vector<std::shared_ptr<engine::Action>> actions = play->actionManager->actions();
    const std::size_t members = play->members().size();
    const std::size_t sets = host.globals().inputs->count();
    const auto slot =
        std::find(play->members().begin(), play->members().end(), play->reticle) - play->members().begin();
    const int castles = play->shieldGroup->countLiving();

    int expectedScore = 0;
    for (int wave = 1; wave <= 4; ++wave) {
        SCOPED_TRACE("wave " + std::to_string(wave));
        steps(2);
        ASSERT_EQ(play->sharedGroups.enemy->countLiving(), 3);
        // Each crab's death adds 1 point through its kill callback, so each wave adds 3 to the
        // score.
        play->sharedGroups.enemy->forEachAlive([](const auto& crab) { crab->kill(); });
        expectedScore += 3;
        EXPECT_EQ(play->score, expectedScore);
        steps(1 + 90);
        auto build = std::dynamic_pointer_cast<brakmor::BuildSubState>(play->overlay());
        ASSERT_NE(build, nullptr) << "the real build phase";
        EXPECT_EQ(build->context.wave, wave);
        EXPECT_EQ(build->context.points, expectedScore);
        // While the phase is open it adds exactly two actions to the screen's manager.
        EXPECT_EQ(play->actionManager->actions().size(), actions.size() + 2) << "its aim and build";
        // The castles of the earlier phases stand on their tiles from the start of this one.
        for (int earlier = 1; earlier < wave; ++earlier)
            EXPECT_FALSE(build->getBuildSpace(earlier, earlier)->alive) << "built after wave " << earlier;

        settle();
        clickAt(100, 75); // the small castle
        // Wave n builds on the diagonal tile (n, n), so every wave uses a tile still free, and the
        // earlier tiles must already show as taken.
        const auto [x, y] = tileCentre(wave, wave);
        clickAt(x, y);
        // One small castle costs 2 points, which Continue then takes off the score.
        EXPECT_EQ(build->pointsSpent, 2);
        clickAt(426, 375); // Continue
        expectedScore -= 2;
        EXPECT_EQ(play->overlay(), nullptr);
        EXPECT_EQ(play->score, expectedScore);
        steps(12);
        EXPECT_EQ(play->loaded.back(), wave) << "the next stage after the build music's fade";

        EXPECT_EQ(play->actionManager->actions(), actions) << "the phase took its actions with it";
        EXPECT_EQ(host.globals().inputs->count(), sets);
        EXPECT_EQ(play->members().size(), members);
        EXPECT_EQ(play->members()[static_cast<std::size_t>(slot)], play->reticle);
        EXPECT_FALSE(play->lockFire);
        EXPECT_FALSE(host.globals().mouse->visible());
        // Each wave adds exactly one castle to the starting column.
        EXPECT_EQ(play->shieldGroup->countLiving(), castles + wave);
        EXPECT_EQ(sound().music()->id(), BeachPlayState::MUSIC);
    }
    EXPECT_EQ(play->loaded, (std::vector<int>{0, 1, 2, 3, 4}));
    // The enemy group still holds only 3 crabs after four waves, so the same members are reused.
    EXPECT_EQ(play->sharedGroups.enemy->length(), 3u) << "each wave's crabs are the last wave's, revived";
}

// --- other heights ---------------------------------------------------------------------------------

TEST(BeachColumnTest, TheColumnHoldsTheHeightOverSixteenLessFourCastles) {
    for (const int height : {400, 250}) {
        SCOPED_TRACE(height);
        // Each height gets its own headless host and asset registry.
        engine::GameHost host{engine::HostConfig{.display = {.logicalHeight = height, .headless = true}}};
        brakmor_register_embedded_assets();
        auto registry = std::make_shared<engine::AssetRegistry>(testsupport::gameRoot());
        host.globals().assets = registry;
        host.globals().sound->setAssets(registry.get());
        auto pending = engine::loadManifestLibrary(*registry);
        // Polls the registry until the manifest library settles, then fails with its error if
        // loading did not complete.
        while (!pending->settled())
            registry->poll();
        ASSERT_TRUE(pending->isComplete()) << pending->error();
        beachtest::installBeach(*registry, beachtest::beachPlayLibrary());

        auto play = std::make_shared<BeachPlayState>();
        host.start(play);
        // Integer division: 400 / 16 − 4 = 21 castles with the last at y 352, and 250 / 16 − 4 =
        // 11 with the last at y 192.
        const int castles = height / 16 - 4;
        EXPECT_EQ(play->shieldGroup->countLiving(), castles);
        EXPECT_EQ(play->shieldGroup->members().back()->y, 32 + 16 * (castles - 1));
        // The sound system was given the registry's raw pointer, so it is cleared before this
        // iteration's host and registry go out of scope.
        host.globals().sound->setAssets(nullptr);
    }
}
