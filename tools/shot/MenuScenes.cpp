/*
 * Registers the menu scenes. Each start calls prepare, which loads assets and English texts, fixes
 * the random seed, sets the music volume and points the save at a scratch folder holding the given
 * points and levels; then it starts the menu state under test. Some scenes change that state right
 * after host.start, showing a button or opening settings. The two failed-beach-load scenes share
 * failedBeachLoad, which damages a scratch copy of the beach pack and returns a handle whose
 * release deletes the copy.
 */
#include "MenuScenes.hpp"

#include "GameAssets.hpp"
#include "PausedRunScreen.hpp"
#include "SceneRegistry.hpp"
#include "ScratchFolder.hpp"

#include "CreditsState.hpp"
#include "MainMenuState.hpp"
#include "ManifestResources.hpp"
#include "ModeSelectState.hpp"
#include "PauseMenuState.hpp"
#include "Save.hpp"
#include "TextCatalogue.hpp"
#include "UpgradeMenuState.hpp"

#include "MenuLinks.hpp"
#include "engine/Globals.hpp"
#include "engine/ProgramFolder.hpp"
#include "engine/Random.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/assets/PackLibrary.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

namespace shot {

namespace {

/// The scratch folder that stands for the player's "~/.local" in the menu scenes.
std::filesystem::path scratchSaveFolder() {
    return scratchFolder() / "local";
}

/// What every menu scene needs: the game's assets and texts, a fixed random seed, the start-up volumes,
/// and a save of its own in a scratch folder (never the player's; `saveFolder` stands for "~/.local"),
/// holding `points` and `levels`.
void prepare(engine::GameHost& host, int points = 0,
             std::initializer_list<std::pair<const char*, int>> levels = {},
             const std::filesystem::path& saveFolder = scratchSaveFolder()) {
    auto& g = host.globals();
    g.assets = loadGameAssets();
    auto texts = std::make_shared<brakmor::TextCatalogue>();
    texts->init(*g.assets, "en-GB", {});
    g.catalogue = texts;
    // A fixed seed keeps random choices equal from run to run, so the captured frames repeat.
    g.random->seed(7);
    g.sound->setMusicGroupVolume(0.2);

    ::setenv("BRAKMOR_SAVE_DIR", saveFolder.c_str(), 1);
    brakmor::Save::init();
    // Points are always written, 0 by default; each given level is written under "mainMode" beside
    // them.
    brakmor::Save::withRecord([&](engine::data::Record& record) {
        record["mainMode"]["points"] = points;
        for (const auto& [key, level] : levels)
            record["mainMode"][key] = level;
    });
}

// Arguments run name, description, start, steps, frame steps, input; an omitted input leaves the
// script text empty.
Scene scene(std::string name, std::string description, std::function<void(engine::GameHost&)> start,
            int steps, std::vector<int> frames, std::string input = "") {
    Scene s;
    s.name = std::move(name);
    s.description = std::move(description);
    s.start = std::move(start);
    s.steps = steps;
    s.frames = std::move(frames);
    s.input = std::move(input);
    return s;
}

/// The beach loading screen, with its check of the stage files as the game has it, over a copy of the
/// game's pack that `damage` breaks, in a folder of the scene's own that goes with it.
Scene failedBeachLoad(const char* name, const char* description,
                      std::function<void(const std::filesystem::path& pack)> damage) {
    // start stays empty because startKeeping is set below; the click at step 90 falls between the
    // two frames, at 40 and 139.
    Scene failed = scene(name, description, {}, 140, {40, 139}, "90 click 426 240");
    // The returned handle owns no object; only its deleter matters, which removes the scratch pack
    // folder when the tool releases the handle.
    failed.startKeeping = [damage](engine::GameHost& host) -> std::shared_ptr<void> {
        prepare(host);
        const auto root = scratchFolder() / "pack";
        std::filesystem::create_directories(root / "lib");
        const auto pack = root / "lib" / "beach.pak";
        // overwrite_existing replaces a copy left by an earlier run; without it copy_file would
        // fail on the existing file.
        std::filesystem::copy_file(engine::programFolder() / "lib" / "beach.pak", pack,
                                   std::filesystem::copy_options::overwrite_existing);
        // The damage is done before the library is added, so the load the started event runs meets
        // the broken copy.
        damage(pack);
        // The library reads from root, where lib/beach.pak now holds the damaged copy.
        host.globals().assets->addLibrary(std::make_shared<engine::PackLibrary>(
            "beach", brakmor::ManifestResources::beachManifest(), root.string() + "/"));
        host.globals().setDefaultTransitions(engine::Transition::fade(0xFF000000, 0.2),
                                             engine::Transition::fade(0xFF000000, 0.2));
        host.start(brakmor::MenuLinks::newBeachEvent()); // as the mode selection opens it
        return std::shared_ptr<void>(nullptr, [root](void*) {
            // The error_code overload reports failure instead of throwing, and the result is
            // dropped.
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        });
    };
    return failed;
}

} // namespace

void registerMenuScenes(SceneRegistry& registry) {
    registry.add(scene(
        "mainmenu", "the main menu: wasps cross the menu field and the laser sweeps across them",
        [](engine::GameHost& host) {
            prepare(host);
            host.start(std::make_shared<brakmor::MainMenuState>());
        },
        600, {100, 273, 579}, "200 mouse 426 244"));
    registry.add(scene(
        "savenotice",
        "the main menu after start-up found the save damaged and kept a copy; the update button is shown too",
        [](engine::GameHost& host) {
            // The scratch folder plays the home folder, so the path reads as a player's would.
            const auto home = scratchSaveFolder() / "home";
            const auto save = home / ".local" / "Orvamet" / "com.example.turret.sol";
            // create_directories makes every missing folder down to the one holding the save file.
            std::filesystem::create_directories(save.parent_path());
            // A fixed text becomes the save file before Save::init runs inside prepare, so
            // start-up meets it there.
            std::ofstream(save, std::ios::binary) << "oy7:versioni6y5:alphaoy6:upd";
            ::setenv("HOME", home.c_str(), 1);
            // The save folder passed is home/.local, the one the file above sits under.
            prepare(host, 0, {}, home / ".local");
            auto menu = std::make_shared<brakmor::MainMenuState>();
            host.start(menu);
            // Set by hand on the started menu, since this scene wants the update button showing.
            menu->find<engine::Basic>("btn-update")->visible = true;
        },
        120, {119}, "60 mouse 426 300"));
    registry.add(scene(
        "modeselect", "the mode selection with the pointer over the normal mode",
        [](engine::GameHost& host) {
            prepare(host);
            host.start(std::make_shared<brakmor::ModeSelectState>());
        },
        30, {29}, "5 mouse 310 320"));
    registry.add(scene(
        "upgrades", "the upgrade shop with 1250 points and some saved levels; plus is held on one row",
        [](engine::GameHost& host) {
            // 1250 points and three saved levels, all stored under "mainMode".
            prepare(host, 1250, {{"turretStrength", 3}, {"luck", 100}, {"pointsBonus", 1}});
            host.start(std::make_shared<brakmor::UpgradeMenuState>());
        },
        // Plus pressed once the screen has settled (buttons wait half a second after a change of screen).
        85, {2, 84}, "35 mouse 498 208 down; 70 mouse 498 208 up; 71 mouse 330 440"));
    registry.add(scene(
        "settings", "the settings overlay over the main menu",
        [](engine::GameHost& host) {
            prepare(host);
            auto menu = std::make_shared<brakmor::MainMenuState>();
            host.start(menu);
            // Opened by a direct call right after start rather than by a click.
            menu->onSettings();
        },
        90, {89}, "30 mouse 500 255"));
    registry.add(scene(
        "pause", "the pause overlay over a frozen run",
        [](engine::GameHost& host) {
            prepare(host);
            host.start(std::make_shared<PausedRunScreen>());
        },
        20, {19}, "5 mouse 426 262"));
    registry.add(failedBeachLoad("beachloadfailed",
                                 "the beach load failing on a pack cut in half: the reason under \"Loading "
                                 "Failed!\", then a click leads back to the main menu",
                                 [](const std::filesystem::path& pack) {
                                     // Keeps only the first half, so a 1000-byte pack ends at byte
                                     // 500.
                                     std::filesystem::resize_file(pack, std::filesystem::file_size(pack) / 2);
                                 }));
    registry.add(failedBeachLoad(
        "beachstagefailed",
        "the beach load failing on a stage file cut short: its long reason wrapped whole under \"Loading "
        "Failed!\", then a click leads back to the main menu",
        [](const std::filesystem::path& pack) {
            for (const auto& asset : brakmor::ManifestResources::beachManifest().assets) {
                // Only the beach_5.json slot is overwritten; every other asset is left alone.
                if (asset.id != "assets/bundle/beach/stage/beach_5.json")
                    continue;
                std::string text = R"([{"qty": 3, "type": "crab", "density": 0.2,)";
                // Padding to the slot's length overwrites exactly that slot, leaving the pack's
                // size and other entries as they were, while the text stops mid-object.
                text.resize(static_cast<std::size_t>(asset.length), ' '); // the slot's padding
                // Opening with in and out keeps the existing contents, so only the bytes written
                // change.
                std::fstream file(pack, std::ios::binary | std::ios::in | std::ios::out);
                // Writing starts at the asset's offset inside the pack.
                file.seekp(static_cast<std::streamoff>(asset.position));
                file.write(text.data(), static_cast<std::streamsize>(text.size()));
            }
        }));
    registry.add(scene(
        "pausesettings", "the settings overlay over the pause overlay over a frozen run",
        [](engine::GameHost& host) {
            prepare(host);
            auto run = std::make_shared<PausedRunScreen>();
            host.start(run);
            // The pause overlay that PausedRunScreen opened is cast to reach onSettings, so
            // settings sit over it.
            std::dynamic_pointer_cast<brakmor::PauseMenuState>(run->overlay())->onSettings();
        },
        20, {19}, "5 mouse 500 255"));
    registry.add(scene("credits", "the credits screen",
                       [](engine::GameHost& host) {
                           prepare(host);
                           host.start(std::make_shared<brakmor::CreditsState>());
                       },
                       20, {19}));
}

} // namespace shot
