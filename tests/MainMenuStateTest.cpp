/*
 * Tests the main menu screen through the shared menu fixture: the default transitions its
 * constructor sets, the layer order of its attract animation, the scripted random draws that time
 * wasp spawns and turret shots, the update button, the screen changes its buttons make, and the
 * save notice shown after a failed save or a reset. CheckedMenu overrides the two update-check
 * queries, so each test decides when the check finishes and what it found. script() feeds random
 * draws in order, so each scripted list must match the order in which the menu uses them.
 */
#include "MenuFixture.hpp"

#include "CreditsState.hpp"
#include "MainMenuState.hpp"
#include "ModeSelectState.hpp"
#include "SettingsMenuState.hpp"

#include "support/FifoWatchdog.hpp"
#include "support/FileSizeLimit.hpp"

#include "engine/Sound.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/data/TaggedTextWriter.hpp"

#include <cmath>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>

using brakmor::MainMenuState;

namespace {

// Steps from the start of the menu (the first update is step 1) at which its timers run out.
constexpr int kFirstShot = 91;  // 1.5 s
// The sweep lasts 42 steps, and 42 / 60 = 0.7 s; likewise 1.5 s is 90 steps, so the first shot
// falls on step 91.
constexpr int kSweepSteps = 42; // 0.7 s

/// A main menu whose update check is in the test's hands.
class CheckedMenu : public MainMenuState {
public:
    // Returned by isUpdateCheckFinished.
    bool finished = false;
    // Returned by isUpdateAvailable.
    bool available = false;
    // Counts calls to isUpdateAvailable; it is mutable because that query is const.
    mutable int asked = 0;

protected:
    bool isUpdateCheckFinished() const override { return finished; }
    bool isUpdateAvailable() const override {
        ++asked;
        return available;
    }
};

class MainMenuTest : public menutest::MenuTest {
protected:
    void start() { host.start(menu); }
    std::shared_ptr<brakmor::BasicEnemy> wasp(std::size_t i) { return menu->enemy()->at(i); }
    // Clamped at zero, so the tests compare against a plain count.
    int livingWasps() { return std::max(menu->enemy()->countLiving(), 0); }
    int livingExplosions() { return std::max(menu->explosion()->countLiving(), 0); }
    std::shared_ptr<engine::Basic> updateButton() { return menu->find("btn-update"); }

    /// Runs the menu to its first shot with one wasp that `arrange` changes after the first step, and
    /// expects the fire timer to be drawn again (2.5 s) with nothing else.
    void expectNoShot(const std::function<void(brakmor::BasicEnemy&)>& arrange) {
        script({0.999, 0.5, 0.5}); // a slow second wasp; an explosion's angle
        start();
        step();
        // arrange runs after step 1, when wasp 0 exists, and before the fire timer's value is
        // scripted.
        arrange(*wasp(0));
        script({0.75, 0.9, 0.9});
        // Together with the first step this reaches step 90, one short of the shot, with no draws
        // since the second script.
        step(kFirstShot - 2);
        EXPECT_EQ(random->draws(), 0u);
        step();
        EXPECT_EQ(random->draws(), 1u) << "only the fire timer is drawn";
        // The one draw is the fire timer: with 0.75 scripted it reads 2.5 s, and the beam stays
        // hidden.
        EXPECT_EQ(menu->fireTimer(), 2.5);
        EXPECT_FALSE(menu->laserSpr()->visible);
    }

    /// The save notice of `shown` has the look of the menu's body texts (font, size, colour) and lies on
    /// the screen, within its field, below the menu panel and left of the update button (shown for this).
    void expectTheMenusLookOnScreen(MainMenuState& shown) {
        // Checks font, size and colour against the layout's body format, then makes the update
        // button visible and steps once so the layout places it before positions are compared.
        const engine::Text& line = *shown.saveNotice();
        const engine::TextFormat& body = shown.layout().formats.at("body");
        EXPECT_EQ(line.format().font, body.font);
        EXPECT_EQ(line.format().size, body.size);
        EXPECT_EQ(line.format().colour, body.colour);
        shown.find("btn-update")->visible = true;
        step();
        const auto& panel = *shown.find<engine::ui::Widget>("menu");
        const auto& button = *shown.find<engine::ui::Widget>("btn-update");
        EXPECT_GE(line.x, 0);
        EXPECT_LE(line.x + line.width, button.x);
        EXPECT_GE(line.y, panel.y + panel.height);
        EXPECT_LE(line.y + line.height, host.globals().height());
        EXPECT_LE(line.textWidth(), line.fieldWidth());
    }

    // start() hands this very object to the host, so tests read its state and flip its check flags
    // directly.
    std::shared_ptr<CheckedMenu> menu = std::make_shared<CheckedMenu>();
};

} // namespace

// Setting the global defaults to none first means the black 0.2 s fade seen afterwards can only
// come from constructing MainMenuState; a ModeSelectState built later picks up the same duration.
TEST_F(MainMenuTest, ItsConstructorMakesTheBlackFadeTheDefaultOfEveryLaterScreenAndItsOwn) {
    auto& g = host.globals();
    g.setDefaultTransitions(engine::Transition::none(), engine::Transition::none());
    auto fresh = std::make_shared<MainMenuState>();
    for (const engine::Transition* t : {&g.defaultTransitionIn(), &g.defaultTransitionOut(),
                                        &fresh->transitionIn(), &fresh->transitionOut()}) {
        EXPECT_EQ(t->colour, 0xFF000000u);
        EXPECT_EQ(t->duration, 0.2);
    }
    const auto later = std::make_shared<brakmor::ModeSelectState>();
    EXPECT_EQ(later->transitionOut().duration, 0.2);
}

// Plays and pauses a run track first, so the test can check that the menu stops it instead of
// leaving it paused.
TEST_F(MainMenuTest, CreateLaysTheAttractAnimationUnderTheLayoutAndStartsTheMenuMusic) {
    auto& sound = *host.globals().sound;
    auto runMusic = sound.playMusic("assets/music/dark.ogg");
    runMusic->pause();
    start();

    const auto& members = menu->members();
    // Six members in draw order: background, wasp group, explosion group, beam, dim layer, then
    // the layout, so the dim layer covers the animation but not the buttons.
    ASSERT_EQ(members.size(), 6u);
    auto background = std::dynamic_pointer_cast<engine::Sprite>(members[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->frameWidth(), 853);
    EXPECT_EQ(members[1], menu->enemy());
    EXPECT_EQ(members[2], menu->explosion());
    EXPECT_EQ(members[3], menu->laserSpr());
    auto dim = std::dynamic_pointer_cast<engine::Sprite>(members[4]);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->pixels().pixel(400, 300), MainMenuState::DIM_COLOUR);
    EXPECT_EQ(dim->frameWidth(), 853);
    EXPECT_EQ(dim->frameHeight(), 480);
    EXPECT_EQ(members[5].get(), &menu->layout());

    const auto& ray = menu->turretRay();
    // The turret sits at x 869, right of the 853-wide background, and at y 240, half of the 480
    // height.
    EXPECT_EQ(ray.a->x, 869);
    EXPECT_EQ(ray.a->y, 240);
    EXPECT_EQ(menu->laserMaxLength(), 902);
    const auto& beam = *menu->laserSpr();
    EXPECT_FALSE(beam.visible);
    EXPECT_EQ(beam.x, 869);
    EXPECT_EQ(beam.y, 240);
    // The beam's x scale is its length: the full 902 until something cuts it short.
    EXPECT_EQ(beam.scale.x, 902);
    EXPECT_EQ(beam.scale.y, 1);
    EXPECT_EQ(beam.origin.x, 0);
    EXPECT_EQ(beam.origin.y, 2);
    EXPECT_EQ(beam.offset.y, 2);
    EXPECT_EQ(menu->fireTimer(), 1.5);
    EXPECT_EQ(menu->spawnTimer(), 0);
    EXPECT_FALSE(updateButton()->visible) << "the update button starts hidden";

    EXPECT_FALSE(runMusic->playing());
    EXPECT_FALSE(runMusic->paused()) << "the paused run music is stopped";
    ASSERT_NE(sound.music(), nullptr);
    EXPECT_EQ(sound.music()->id(), MainMenuState::MUSIC);
    EXPECT_TRUE(sound.music()->playing());
    EXPECT_TRUE(sound.music()->looped());
    EXPECT_EQ(sound.music()->volume(), 1.0);
}

// Traces one wasp from its spawn in step 1 through its death to its reuse once the 1.25 s spawn
// timer runs out.
TEST_F(MainMenuTest, TheFirstWaspEntersInTheFirstStepAndDeadWaspsAreRecycled) {
    // Spawn timer 0.5 + 0.5 × 1.5 = 1.25 s, y = 100 + 0.25 × 280; the explosion's angle; the second wasp.
    script({0.5, 0.25, 0.5, 0.999, 0.5});
    start();
    step();
    ASSERT_EQ(menu->enemy()->length(), 1u);
    auto first = wasp(0);
    EXPECT_EQ(first->x, -16);
    EXPECT_EQ(first->y, 170);
    EXPECT_EQ(menu->spawnTimer(), 1.25);
    EXPECT_EQ(first->explosionGroup, menu->explosion());
    EXPECT_TRUE(first->killCallback);
    EXPECT_EQ(first->waveId, 0);

    step(2); // its speed takes effect from its second update
    EXPECT_GT(first->x, -16) << "it walks right";
    menu->onEnemyHit(*first);
    EXPECT_FALSE(first->alive) << "one beam hit kills a wasp";
    EXPECT_EQ(livingExplosions(), 1);

    step(72); // step 75: 1.25 s have not quite run out
    EXPECT_EQ(livingWasps(), 0);
    // 1.25 s × 60 = 75 steps counted from the spawn in step 1, so the timer runs out in step 76;
    // the group reuses the dead wasp, so its length stays 1.
    step(); // step 76
    ASSERT_EQ(menu->enemy()->length(), 1u) << "the dead wasp came back";
    EXPECT_EQ(wasp(0), first);
    EXPECT_TRUE(first->alive);
    EXPECT_EQ(first->x, -16);
    EXPECT_EQ(first->y, 240);
    // None left means all five scripted values were used.
    EXPECT_EQ(random->remaining(), 0u);
}

TEST_F(MainMenuTest, WithoutALivingWaspTheFireTimerIsMerelyDrawnAgain) {
    expectNoShot([](brakmor::BasicEnemy& w) { w.kill(); });
}

// Moving wasp 0 to x 600 puts it past the limit named in the test's title, so the shot finds no
// target.
TEST_F(MainMenuTest, AWaspRightOfSevenTenthsOfTheWidthIsNoTarget) {
    expectNoShot([](brakmor::BasicEnemy& w) { w.x = 600; });
}

// Lets the first shot fire at wasp 0 and follows its sweep step by step: the aim point moves
// vertically over 128 pixels while its x holds, and the beam shortens where it crosses the wasp,
// killing it.
TEST_F(MainMenuTest, AShotSweeps128PixelsIn0_7SecondsAcrossItsTargetAndKillsWhatTheBeamCrosses) {
    // Spawn: 2 s, y = 240. Fire: 2 s again, the first target, r = 75 (sweep upwards).
    script({0.999, 0.5, 0.5, 0.0, 0.75});
    start();
    for (int i = 1; i < kFirstShot; ++i)
        step();
    EXPECT_FALSE(menu->laserSpr()->visible);
    auto target = wasp(0);
    step(); // the shot
    ASSERT_TRUE(menu->laserSpr()->visible);
    EXPECT_EQ(menu->fireTimer(), 2.0);
    EXPECT_EQ(menu->aimPoint().x, target->x);
    // The aim starts 64 below the target and ends 64 above: from 240 + 64 = 304 to 240 − 64 = 176,
    // 128 pixels in all.
    EXPECT_EQ(menu->aimPoint().y, 240 + 64);
    EXPECT_EQ(menu->laserSpr()->scale.x, 902) << "nothing hit yet: the full length";
    const double aimX = target->x;

    // Tracks the shortest beam of the sweep; below 902 and above 0 shows that the beam was cut at
    // the wasp.
    double shortest = 902;
    int killedAt = -1;
    for (int i = 1; i < kSweepSteps; ++i) {
        step();
        ASSERT_TRUE(menu->laserSpr()->visible) << i;
        EXPECT_EQ(menu->aimPoint().x, aimX) << "x stays while the wasp walks on";
        // laserScale stays in [0.8, 1.3) and is mirrored in scale.y, so the beam's thickness
        // varies during the sweep.
        const double scale = menu->laserScale();
        EXPECT_GE(scale, 0.8);
        EXPECT_LT(scale, 1.3);
        EXPECT_EQ(menu->laserSpr()->scale.y, scale);
        shortest = std::min(shortest, menu->laserSpr()->scale.x);
        if (!target->alive && killedAt < 0)
            killedAt = i;
    }
    // 41 loop steps plus the shot step make 42: the sweep is over.
    step();
    EXPECT_FALSE(menu->laserSpr()->visible) << "hidden when the sweep ends";
    EXPECT_EQ(menu->aimPoint().y, 240 - 64);
    EXPECT_GT(killedAt, 0) << "the sweep crossed the wasp";
    EXPECT_LT(shortest, 902);
    EXPECT_GT(shortest, 0) << "the beam ended on the wasp";
    EXPECT_EQ(menu->explosion()->length(), 1u) << "it left an explosion";
}

// The finished flag is polled on every step, availability is asked only once the check has
// finished, and that one answer holds for the rest of that menu.
TEST_F(MainMenuTest, TheUpdateButtonShowsOnceTheCheckHasFoundANewerBuildAndThenStays) {
    start();
    step(3);
    EXPECT_FALSE(updateButton()->visible);
    EXPECT_EQ(menu->asked, 0) << "not asked before the check has finished";
    menu->finished = true;
    menu->available = true;
    step();
    EXPECT_TRUE(updateButton()->visible) << "shown in the next step";
    EXPECT_TRUE(menu->updateChecked());
    menu->available = false;
    step(10);
    EXPECT_TRUE(updateButton()->visible) << "never hidden by the menu";
    // Ten more steps without a second question: the answer was read once.
    EXPECT_EQ(menu->asked, 1);

    // A check that finished without a newer build: the flag is read once per menu.
    menu = std::make_shared<CheckedMenu>();
    menu->finished = true;
    host.globals().switchScreen(menu);
    ASSERT_EQ(stepUntilScreen<CheckedMenu>(), menu);
    menu->available = true;
    step(10);
    EXPECT_FALSE(updateButton()->visible);
    EXPECT_EQ(menu->asked, 1);
}

// Settings opens as an overlay: the menu's timers hold still while it is open and run again after
// back, while the same music object keeps playing.
TEST_F(MainMenuTest, SettingsOpensOverTheSameMenuWhichStandsStillUntilBack) {
    start();
    step(5);
    auto music = host.globals().sound->music();
    click(*buttonWithParam(menu->layout(), "settings"));
    auto settings = std::dynamic_pointer_cast<brakmor::SettingsMenuState>(menu->overlay());
    ASSERT_NE(settings, nullptr);
    const double spawn = menu->spawnTimer(), fire = menu->fireTimer();
    step(30);
    EXPECT_EQ(menu->spawnTimer(), spawn);
    EXPECT_EQ(menu->fireTimer(), fire);
    click(*settings->find<engine::ui::Widget>("btn-back"));
    step();
    EXPECT_EQ(host.screen(), menu);
    // A lower fire timer than when settings opened shows that the menu updates again.
    EXPECT_LT(menu->fireTimer(), fire);
    EXPECT_EQ(host.globals().sound->music(), music);
    EXPECT_TRUE(music->playing());
}

// Coming back from credits builds a new MainMenuState with a new wasp group and a new music
// object; start then leads to the mode selection.
TEST_F(MainMenuTest, StartAndCreditsChangeScreenAndEveryWayBackBuildsANewMenu) {
    start();
    click(*buttonWithParam(menu->layout(), "credits"));
    auto credits = stepUntilScreen<brakmor::CreditsState>();
    ASSERT_NE(credits, nullptr);
    auto creditsMusic = host.globals().sound->music();
    click(*buttonWithParam(credits->layout(), "back"));
    auto again = stepUntilScreen<MainMenuState>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, menu);
    EXPECT_NE(host.globals().sound->music(), creditsMusic) << "the menu music starts again";
    EXPECT_NE(again->enemy(), menu->enemy()) << "and its attract animation from the start";

    click(*buttonWithParam(again->layout(), "start"));
    EXPECT_NE(stepUntilScreen<brakmor::ModeSelectState>(), nullptr);
}

// Exit code 0, with the file's bytes and write time unchanged, shows that exit quits without
// saving the in-memory change.
TEST_F(MainMenuTest, ExitEndsTheGameAtOnceWithCodeNoughtAndWritesNothing) {
    start();
    step(5);
    const std::string before = saveBytes();
    const auto written = std::filesystem::last_write_time(savePath());
    // A change in memory that no screen saved (as a moved update-check date would be) stays unwritten.
    edit([](engine::data::Record& record) { record["update"]["lastCheck"] = "2031-05-06 07:08:09"; });
    click(*buttonWithParam(menu->layout(), "exit"));
    EXPECT_TRUE(host.quitRequested());
    EXPECT_EQ(host.exitCode(), 0);
    EXPECT_EQ(saveBytes(), before);
    EXPECT_EQ(std::filesystem::last_write_time(savePath()), written);
}

// An empty parameter list, an unknown parameter, and a hover event that names exit must all be
// ignored, even over 20 steps.
TEST_F(MainMenuTest, OtherParamsAndEventsDoNothing) {
    start();
    menu->onClickButton({});
    menu->onClickButton({"bogus"});
    menu->getEvent("hover", nullptr, nullptr, {"exit"});
    step(20);
    EXPECT_FALSE(host.quitRequested());
    EXPECT_EQ(host.screen(), menu);
    EXPECT_EQ(menu->overlay(), nullptr);
    EXPECT_FALSE(host.inTransition());
}

TEST_F(MainMenuTest, AfterAResetTheMenuTellsWhereTheOldSaveWasKeptUntilThePlayerLeaves) {
    { std::ofstream(savePath(), std::ios::binary) << "oy7:versioni6y5:alph"; }
    brakmor::Save::init();
    std::filesystem::path kept;
    for (const auto& entry : std::filesystem::directory_iterator(savePath().parent_path()))
        if (entry.path().filename().string().starts_with("com.example.turret.sol.bak-"))
            kept = entry.path();
    ASSERT_FALSE(kept.empty());

    start();
    step();
    const auto line = menu->saveNotice();
    ASSERT_TRUE(line->visible);
    // The long scratch path is shortened to its first folder, the save's folder and the copy's name.
    const std::string text = line->text();
    EXPECT_TRUE(text.starts_with("Your save could not be read. A copy was kept as ")) << text;
    EXPECT_TRUE(text.ends_with("/.../Orvamet/" + kept.filename().string())) << text;
    expectTheMenusLookOnScreen(*menu);

    click(*buttonWithParam(menu->layout(), "start"));
    auto modeSelect = stepUntilScreen<brakmor::ModeSelectState>();
    ASSERT_NE(modeSelect, nullptr);
    click(*buttonWithParam(modeSelect->layout(), "back"));
    auto again = stepUntilScreen<MainMenuState>();
    ASSERT_NE(again, nullptr);
    // The notice is taken once: the next MainMenuState starts with it hidden.
    EXPECT_FALSE(again->saveNotice()->visible) << "told once; the next menu starts without it";
}

TEST_F(MainMenuTest, ASaveThatFailsOrIsHeldBackIsToldOnTheMenu) {
    start();
    step();
    EXPECT_FALSE(menu->saveNotice()->visible);

    // The settings overlay saves when it closes; here the save cannot replace the file.
    std::filesystem::remove(savePath());
    // The save file is removed and a directory put at its path, so closing settings cannot write
    // the save.
    std::filesystem::create_directories(savePath() / "in-the-way");
    click(*buttonWithParam(menu->layout(), "settings"));
    auto settings = std::dynamic_pointer_cast<brakmor::SettingsMenuState>(menu->overlay());
    ASSERT_NE(settings, nullptr);
    click(*settings->find<engine::ui::Widget>("btn-back"));
    step();
    EXPECT_TRUE(menu->saveNotice()->visible);
    EXPECT_TRUE(menu->saveNotice()->text().starts_with("Your progress could not be saved to "));
    EXPECT_TRUE(menu->saveNotice()->text().ends_with("/Orvamet/com.example.turret.sol: it is not a file"));

    // A save that could not be read at start-up is held back, and the menu says so.
    click(*buttonWithParam(menu->layout(), "start"));
    auto modeSelect = stepUntilScreen<brakmor::ModeSelectState>();
    ASSERT_NE(modeSelect, nullptr);
    // init runs while the directory still stands at the save's path, so the save cannot be read
    // and this session is held back; the next menu reports that.
    brakmor::Save::init(); // as the next start of the game would
    click(*buttonWithParam(modeSelect->layout(), "back"));
    auto next = stepUntilScreen<MainMenuState>();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->saveNotice()->visible);
    EXPECT_TRUE(next->saveNotice()->text().starts_with(
        "Your save could not be read (it is not a file) and is left untouched; this session will not be "
        "saved: "));
    EXPECT_TRUE(next->saveNotice()->text().ends_with("/Orvamet/com.example.turret.sol"));
    expectTheMenusLookOnScreen(*next);
}

// Each case breaks the save in its own way, runs a save or an init, then steps once; the notice
// must read as the case's line, with FILE replaced by a path that matches shownFile.
TEST_F(MainMenuTest, TheSaveNoticeNamesTheCauseInPlainWords) {
    namespace fs = std::filesystem;
    using brakmor::Save;
    const fs::path folder = savePath().parent_path();
    const auto put = [this](const std::string& bytes) {
        std::ofstream(savePath(), std::ios::binary) << bytes;
    };
    // Adds or removes owner write permission on the save's folder.
    const auto writable = [&](bool yes) {
        fs::permissions(folder, fs::perms::owner_write,
                        yes ? fs::perm_options::add : fs::perm_options::remove);
    };
    const std::string wrongKind =
        engine::data::TaggedTextWriter::write(engine::data::Record{{"version", 6}, {"alpha", 5}});

    struct Case {
        const char* what;
        bool stopsRoot; // permissions do not stop root
        std::function<void()> run;
        // What the line says, with FILE for the path of the save or of its backup as the line shows it.
        std::string line;
    };
    const Case cases[] = {
        {"a save on a full disk", false,
         [] {
             // The size limit lives only until this lambda returns, and the save inside it is
             // expected to fail as a full disk.
             const testsupport::FileSizeLimit fullDisk(16);
             Save::save();
         },
         "Your progress could not be saved to FILE: no space left on the disk"},
        {"a save to a folder without permission", true,
         [&] {
             // Write permission comes back at once, so later steps can clear and refill the
             // folder.
             writable(false);
             Save::save();
             writable(true);
         },
         "Your progress could not be saved to FILE: no permission to write the folder"},
        {"a save where a file stands in for the folder", false,
         [&] {
             // A plain file replaces the folder, so the save's parent is not a directory; it is
             // removed afterwards so the next case can create the folder again.
             fs::remove_all(folder);
             std::ofstream(folder) << "not a folder";
             Save::save();
             fs::remove(folder);
         },
         "Your progress could not be saved to FILE: not a directory"},
        {"a corrupt save on a full disk", false,
         [&] {
             put("oy7:versioni6y5:alph");
             const testsupport::FileSizeLimit fullDisk(16);
             Save::init();
         },
         "Your save could not be read. A copy was kept as FILE, but nothing could be saved: no space left on "
         "the "
         "disk"},
        {"a save read but with no room for its copy", false,
         [&] {
             put(wrongKind);
             const testsupport::FileSizeLimit fullDisk(16);
             Save::init();
         },
         "No copy of your save could be made (no space left on the disk); it is left untouched and nothing "
         "will be saved: FILE"},
        {"a corrupt save in a folder without permission", true,
         [&] {
             put("oy7:versioni6y5:alph");
             writable(false);
             Save::init();
             writable(true);
         },
         "No copy of your save could be made (no permission to write the folder); it is left untouched and "
         "nothing will be saved: FILE"},
        {"a save of mode 000", true,
         [&] {
             put(wrongKind);
             // Mode 000 denies even the owner a read; owner read and write are restored
             // afterwards.
             fs::permissions(savePath(), fs::perms::none);
             Save::init();
             fs::permissions(savePath(), fs::perms::owner_read | fs::perms::owner_write);
         },
         "Your save could not be read (no permission to read it) and is left untouched; this session will "
         "not "
         "be saved: FILE"},
        {"a FIFO at the save's path", false,
         [&] {
             fs::remove(savePath());
             ASSERT_EQ(::mkfifo(savePath().c_str(), 0600), 0);
             // Run beside the init on the FIFO; stop() must return false, which the failure
             // message ties to the read having waited on the FIFO.
             testsupport::FifoWatchdog watchdog(savePath());
             Save::init();
             EXPECT_FALSE(watchdog.stop()) << "the read waited on the FIFO";
             EXPECT_EQ(fs::status(savePath()).type(), fs::file_type::fifo) << "left in place";
         },
         "Your save could not be read (it is not a file) and is left untouched; this session will not be "
         "saved: FILE"},
        {"a folder at the save's path", false,
         [&] {
             fs::remove(savePath());
             fs::create_directories(savePath() / "inside");
             Save::init();
         },
         "Your save could not be read (it is not a file) and is left untouched; this session will not be "
         "saved: FILE"},
    };

    start();
    step();
    // The path as the line shows it: the scratch folder's long path shortened, or a backup's.
    const std::regex shownFile(R"(\S+/Orvamet/com\.example\.turret\.sol(\.bak-\d{8}-\d{6}(-\d+)?)?)");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases that depend on permissions are skipped when running as root.
        if (c.stopsRoot && ::geteuid() == 0)
            continue;
        // Each case starts from an empty folder and a fresh init, which must leave no notice
        // pending.
        fs::remove_all(folder);
        fs::create_directories(folder);
        Save::init();
        EXPECT_EQ(Save::takeNotice(), std::nullopt);
        c.run();
        step();
        EXPECT_TRUE(menu->saveNotice()->visible);
        const std::string text = menu->saveNotice()->text();
        // Splits the expected line at FILE; e.g. for the full-disk case, before is "Your progress
        // could not be saved to " and after is ": no space left on the disk", and the shown path
        // between them must be longer than the four letters of FILE.
        const std::size_t at = c.line.find("FILE");
        const std::string before = c.line.substr(0, at), after = c.line.substr(at + 4);
        const bool framed = text.starts_with(before) && text.ends_with(after) && text.size() > c.line.size();
        EXPECT_TRUE(framed) << text;
        if (framed) {
            EXPECT_TRUE(std::regex_match(
                text.substr(before.size(), text.size() - before.size() - after.size()), shownFile))
                << text;
        }
        expectTheMenusLookOnScreen(*menu);
        // Hidden again, so the next case's visibility check proves that this case's run set it.
        menu->saveNotice()->visible = false;
    }
}
