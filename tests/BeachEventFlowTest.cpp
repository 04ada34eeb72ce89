// The beach event from the mode selection: the loading screen of the real beach bundle, then the beach.

#include "MenuFixture.hpp"
#include "engine/FakeAudioDevice.hpp"
#include "support/AutoAim.hpp"

#include "MainMenuState.hpp"
#include "ManifestResources.hpp"
#include "ModeSelectState.hpp"
#include "engine/Text.hpp"
#include "engine/assets/PackLibrary.hpp"
#include "play/EnemySpawner.hpp"
#include "play/event/EventLibraryLoadState.hpp"
#include "play/event/beach/BeachPlayState.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using brakmor::BeachPlayState;
using brakmor::EventLibraryLoadState;

namespace {

// Fixture with no members of its own: it gives the event tests their own suite name over the
// shared menu fixture, and the broken-pack tests derive from it.
class BeachEventFlowTest : public menutest::MenuTest {};

} // namespace

// Clicks the mode selection's beach button, then runs up to 600 frames, noting each loading screen
// seen and each distinct percentage it shows, and stops on the first frame the beach play screen
// is current.
TEST_F(BeachEventFlowTest, TheBeachButtonLoadsTheBundleBehindTheLoadingScreenThenStartsTheBeach) {
    brakmor::ManifestResources::registerBeach(*registry); // lib/beach.pak, registered as at start-up
    // With one asset per frame the load spans many frames, so the loading screen stays current
    // long enough to show the three or more percentages asserted below.
    registry->setLoadBudget(1);                           // one asset per frame
    auto modes = std::make_shared<brakmor::ModeSelectState>();
    host.start(modes);
    click(*buttonWithParam(modes->layout(), "beach"));

    // `loading` keeps the last loading screen seen, so its final state can be checked after the
    // beach has replaced it.
    std::shared_ptr<EventLibraryLoadState> loading;
    std::vector<int> percentages;
    std::shared_ptr<BeachPlayState> beach;
    // The 600-frame bound makes a load that never ends fail the assertions below instead of
    // hanging the test.
    for (int i = 0; i < 600 && !beach; ++i) {
        frame();
        if (auto screen = std::dynamic_pointer_cast<EventLibraryLoadState>(host.screen())) {
            loading = screen;
            // Only changes are recorded, so each entry is a new value; the is_sorted check below
            // then proves the percentage never went backwards.
            if (percentages.empty() || percentages.back() != screen->currentPercent)
                percentages.push_back(screen->currentPercent);
        }
        beach = std::dynamic_pointer_cast<BeachPlayState>(host.screen());
    }
    // The kept loading screen must belong to the beach library, must have ended at 100% and must
    // show no failure text before the beach took over.
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->library, "beach");
    ASSERT_NE(beach, nullptr) << "the beach play screen follows the load";
    ASSERT_GE(percentages.size(), 3u) << "the loading screen showed progress";
    EXPECT_TRUE(std::is_sorted(percentages.begin(), percentages.end()));
    EXPECT_EQ(loading->progressText->text(), "100%");
    EXPECT_FALSE(loading->failureText());

    // The first wave of the bundle's first stage file walks in before the castle column.
    EXPECT_EQ(beach->shieldGroup->countLiving(), 26);
    // The spawner is held through a base pointer; the cast checks that the beach runs on an
    // EnemySpawner.
    EXPECT_NE(std::dynamic_pointer_cast<brakmor::EnemySpawner>(beach->spawner), nullptr);
    EXPECT_EQ(host.globals().sound->music()->id(), BeachPlayState::MUSIC);
    // 120 more steps let the first wave walk in, so the shared enemy group must hold living
    // enemies afterwards.
    step(120);
    EXPECT_GT(beach->sharedGroups.enemy->countLiving(), 0);
}

// Runs the whole beach with a fake audio device that cannot decode anything, and checks from the
// captured stderr that the music, laser and explosion each failed to decode while the game went
// on.
TEST_F(BeachEventFlowTest, WhenNothingDecodesAsItPlaysTheBeachGoesOnInSilence) {
    // A mixer without a decoder for the bundle's format: the load checks the bytes, not the mixer, so the
    // beach starts; every track and sound then fails as it is played.
    FakeAudioDevice::State audio;
    // With decodes false the fake device refuses every track and sound, so each play attempt is
    // expected to log a "cannot be decoded" line.
    audio.decodes = false;
    // The replacement sound system uses the host's tweens and the test registry, and goes into the
    // host's globals so every screen plays through it.
    auto sound = std::make_shared<engine::SoundSystem>(std::make_unique<FakeAudioDevice>(audio),
                                                       &host.globals().tweens());
    sound->setAssets(registry.get());
    host.globals().sound = sound;
    brakmor::ManifestResources::registerBeach(*registry);
    auto modes = std::make_shared<brakmor::ModeSelectState>();
    host.start(modes);
    click(*buttonWithParam(modes->layout(), "beach"));

    // Capture begins before the first frame, so the log spans the load, the firing and the extra
    // steps until GetCapturedStderr.
    testing::internal::CaptureStderr();
    std::shared_ptr<BeachPlayState> beach;
    for (int i = 0; i < 600 && !beach; ++i) {
        frame();
        beach = std::dynamic_pointer_cast<BeachPlayState>(host.screen());
    }
    ASSERT_NE(beach, nullptr);
    // AutoAim steers the input at the crabs each step; the loop stops on the first point scored,
    // or after 1800 steps.
    testsupport::AutoAim aim; // fires at the crabs until one burns
    for (int i = 0; i < 1800 && beach->score == 0; ++i) {
        aim.apply(*beach, host.input(), host.globals().width());
        step();
    }
    // 60 more steps leave time for the burnt crab's explosion sound to be tried before the log is
    // read.
    step(60);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(host.screen(), beach);
    EXPECT_GT(beach->score, 0) << "a crab burnt, so the laser fired and an explosion sounded";
    // The beach's music object is still set, but not playing, because its decode failed.
    ASSERT_NE(sound->music(), nullptr);
    EXPECT_EQ(sound->music()->id(), BeachPlayState::MUSIC);
    EXPECT_FALSE(sound->music()->playing());
    for (const char* line : {"Music 'beach:assets/bundle/beach/big-beach-parties.ogg' cannot be decoded",
                             "Sound 'assets/sounds/laser.ogg' cannot be decoded",
                             "Sound 'assets/sounds/explosion.ogg' cannot be decoded"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    // The fake device's shared state records what it actually played; both stay empty when nothing
    // decoded.
    EXPECT_TRUE(audio.track.empty());
    EXPECT_TRUE(audio.channels.empty()) << "nothing played";
    // `sound` holds a device that refers to the local `audio`, so a silent sound system must
    // replace it in the globals before this scope ends.
    host.globals().sound = engine::SoundSystem::silent(&host.globals().tweens()); // before `audio` goes
}

namespace {

// How the player leaves the failed loading screen; the broken packs take Click, Tap and Escape in
// turn, so each way is exercised.
enum class Way { Click, Tap, Escape };

/// Copies the real pack to `pack` and writes over the slot of the asset `id`: `text` padded with spaces, as
/// a text slot is, or random bytes over the whole slot when `text` is empty.
void damageSlot(const std::filesystem::path& pack, const std::string& real, const std::string& id,
                const std::string& text) {
    // copy_file with default options fails when the destination exists, so each case needs a fresh
    // game folder.
    std::filesystem::copy_file(real, pack);
    // The slot's position and length come from the beach manifest, so the overwrite lands only on
    // that asset's bytes.
    for (const auto& asset : brakmor::ManifestResources::beachManifest().assets) {
        if (asset.id != id)
            continue;
        std::string bytes = text;
        // Pads the text with spaces up to the slot length, or cuts it if longer; e.g. a 40-byte
        // text in a 100-byte slot becomes those 40 bytes plus 60 spaces.
        bytes.resize(static_cast<std::size_t>(asset.length), ' ');
        if (text.empty()) {
            // The fixed seed 7 gives the same junk bytes on every run, so a failure reproduces.
            std::mt19937 random(7);
            for (auto& byte : bytes)
                byte = static_cast<char>(random());
        }
        // Opening for both input and output keeps the existing bytes; seekp then moves to the
        // slot, and write replaces only its length.
        std::fstream file(pack, std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(asset.position));
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return;
    }
    // Reached only when no manifest asset has the given id; FAIL records a fatal failure and
    // returns from this function.
    FAIL() << "no slot " << id;
}

/// A beach pack broken one way, and the way the player leaves the failed loading screen.
struct BrokenPack {
    // Case name, used by PrintTo and as the suffix of the generated test name.
    const char* what;
    /// Writes the pack (or not) at the given path, from the real one.
    std::function<void(const std::filesystem::path& pack, const std::string& real)> damage;
    const char* reason; // part of what the screen and the log say
    Way way;
};

// Nine cases: a missing pack, a half-length pack, overwritten image, music and sound bytes, and
// stage files that fail to parse, have the wrong shape, or hold a wave the spawner refuses.
const BrokenPack kBrokenPacks[] = {
    {"Missing", [](const std::filesystem::path&, const std::string&) {}, "lib/beach.pak is missing",
     Way::Click},
    {"CutShort",
     [](const std::filesystem::path& pack, const std::string& real) {
         std::filesystem::copy_file(real, pack);
         // Keeps only the first half of the real pack, so assets lying past that point cannot be
         // read.
         std::filesystem::resize_file(pack, std::filesystem::file_size(pack) / 2);
     },
     "is short", Way::Tap},
    {"DamagedImage",
     [](const std::filesystem::path& pack, const std::string& real) {
         std::filesystem::copy_file(real, pack);
         std::fstream file(pack, std::ios::binary | std::ios::in | std::ios::out);
         // Writes 619 bytes of 'x' at this offset, over the crab image's slot.
         file.seekp(3449723); // the crab's slot
         const std::string junk(619, 'x');
         file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     },
     "assets/bundle/beach/crab.png: it is not a PNG file", Way::Escape},
    // Damage that only a decoder or the stage reader notices.
    {"DamagedMusic",
     [](const std::filesystem::path& pack, const std::string& real) {
         // An empty text makes damageSlot fill the whole slot with seeded random bytes.
         damageSlot(pack, real, "assets/bundle/beach/big-beach-parties.ogg", {});
     },
     "beach/big-beach-parties.ogg: it is not Ogg Vorbis audio", Way::Click},
    {"DamagedSound",
     [](const std::filesystem::path& pack, const std::string& real) {
         damageSlot(pack, real, "assets/bundle/beach/sand_3.ogg", {});
     },
     "assets/bundle/beach/sand_3.ogg: it is not Ogg Vorbis audio", Way::Tap},
    {"BrokenStage",
     [](const std::filesystem::path& pack, const std::string& real) {
         // A JSON array cut off after a trailing comma and padded with spaces, so it cannot parse.
         damageSlot(pack, real, "assets/bundle/beach/stage/beach_5.json",
                    R"([{"qty": 3, "type": "crab", "density": 0.2,)");
     },
     "stage/beach_5.json is not valid JSON", Way::Escape},
    {"StageNotAList",
     [](const std::filesystem::path& pack, const std::string& real) {
         // Valid JSON, but an object where a list of waves is required.
         damageSlot(pack, real, "assets/bundle/beach/stage/beach_9.json", R"({"qty": 3, "type": "crab"})");
     },
     "stage/beach_9.json must hold a list of waves", Way::Click},
    // A wave that the spawner would refuse as it starts.
    {"UnknownKind",
     [](const std::filesystem::path& pack, const std::string& real) {
         // The first wave is valid and the second names an unknown enemy type, so the reason cites
         // wave 2.
         damageSlot(pack, real, "assets/bundle/beach/stage/beach_3.json",
                    R"([{"qty": 3, "type": "crab"}, {"qty": 3, "type": "no-such-enemy"}])");
     },
     "stage/beach_3.json: wave 2: Unknown enemy type: no-such-enemy", Way::Tap},
    {"QtyAboveTheCap",
     [](const std::filesystem::path& pack, const std::string& real) {
         // One more than the 10000 that the expected reason gives as the limit, so the boundary is
         // tested.
         damageSlot(pack, real, "assets/bundle/beach/stage/beach_8.json",
                    R"([{"qty": 10001, "type": "crab"}])");
     },
     "stage/beach_8.json: wave 1: A wave of 10001 enemies is more than the 10000 a wave may place",
     Way::Escape},
};

// gtest prints parameters with PrintTo, so failure messages show the case name instead of the
// struct's bytes.
void PrintTo(const BrokenPack& pack, std::ostream* out) {
    *out << pack.what;
}

// Parameterised over kBrokenPacks, with the menu fixture inherited through BeachEventFlowTest.
class BrokenBeachPackTest : public BeachEventFlowTest, public ::testing::WithParamInterface<BrokenPack> {};

} // namespace

// For each broken pack: registers a beach library that reads from a temporary folder, clicks
// beach, waits for "Loading Failed!", checks that the screen and stderr both give the case's
// reason, then leaves in the case's way and expects the main menu.
TEST_P(BrokenBeachPackTest, TheFailedLoadSaysWhyAndAClickATapOrEscapeLeadsBackToTheMainMenu) {
    const BrokenPack& c = GetParam();
    // Each case has its own temporary game folder, so copy_file never meets an earlier pack and
    // the real game folder is not touched.
    assets_test::TempDir game; // a game folder of the test's own for the pack
    std::filesystem::create_directories(game.path() / "lib");
    // For the Missing case the lambda writes nothing, so lib/beach.pak is absent.
    c.damage(game.path() / "lib" / "beach.pak", (testsupport::gameFolder() / "lib" / "beach.pak").string());
    // This library stands in for registerBeach and reads the pack from the temporary folder.
    registry->addLibrary(std::make_shared<engine::PackLibrary>(
        "beach", brakmor::ManifestResources::beachManifest(), game.root()));

    auto modes = std::make_shared<brakmor::ModeSelectState>();
    host.start(modes);
    click(*buttonWithParam(modes->layout(), "beach"));
    testing::internal::CaptureStderr();
    std::shared_ptr<EventLibraryLoadState> loading;
    // Runs until the current screen is the loading screen showing its failure text, or until 600
    // frames have passed.
    for (int i = 0; i < 600 && !(loading && loading->failureText()); ++i) {
        frame();
        loading = std::dynamic_pointer_cast<EventLibraryLoadState>(host.screen());
    }
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(loading && loading->failureText());
    EXPECT_EQ(loading->failureText()->text(), "Loading Failed!");
    ASSERT_TRUE(loading->reasonText());
    EXPECT_NE(loading->reasonText()->text().find(c.reason), std::string::npos)
        << loading->reasonText()->text();
    // The log line has a fixed prefix, and the same reason text must appear in it as on the
    // screen.
    EXPECT_NE(log.find("Event library \"beach\": loading failed: "), std::string::npos) << log;
    EXPECT_NE(log.find(c.reason), std::string::npos) << log;

    // Thirty idle steps show that the failed screen does not leave by itself.
    step(30);
    EXPECT_EQ(host.screen(), loading) << "the failed screen waits for the player";
    switch (c.way) {
    case Way::Click:
        // Press and release come with no step between them, as do the two Escape key events below.
        host.input().scriptMouse(600, 100, true);
        host.input().scriptMouse(600, 100, false);
        break;
    case Way::Tap:
        // The tap, unlike the click and the key, has one step between touch down and touch up.
        host.input().scriptTouch(3, 200, 300, true);
        step();
        host.input().scriptTouch(3, 200, 300, false);
        break;
    case Way::Escape:
        host.input().scriptKey(engine::Key::Escape, true);
        host.input().scriptKey(engine::Key::Escape, false);
        break;
    }
    // stepUntilScreen waits out the transition; once the main menu is current, the failed loading
    // screen must have been destroyed.
    EXPECT_NE(stepUntilScreen<brakmor::MainMenuState>(), nullptr);
    EXPECT_TRUE(loading->destroyed());
}

// Names each instance after `what`, e.g. Packs/BrokenBeachPackTest.…/CutShort.
INSTANTIATE_TEST_SUITE_P(Packs, BrokenBeachPackTest, ::testing::ValuesIn(kBrokenPacks),
                         [](const ::testing::TestParamInfo<BrokenPack>& info) {
                             return std::string(info.param.what);
                         });
