#include "ApplicationMain.hpp"
#include "Main.hpp"
#include "MainMenuState.hpp"
#include "Save.hpp"
#include "http/HttpClientFixture.hpp"
#include "support/GameFolder.hpp"
#include "update/StoreUpdate.hpp"
#include "update/UpdateUtils.hpp"

#include "engine/Globals.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/Text.hpp"
#include "engine/assets/AssetFixture.hpp"
#include "engine/data/TaggedTextReader.hpp"
#include "engine/data/TaggedTextWriter.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/ui/Catalogue.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;
using brakmor::Application;
using brakmor::ApplicationMain;
using brakmor::Main;
using brakmor::StoreUpdate;
using brakmor::UpdateUtils;
using engine::data::Record;
using engine::net::test::LocalHttpsServer;

namespace {

/// Enters the build's game folder, as the launcher starts the game there, and goes back to the folder the
/// tests were started from when done.
class InGameFolder {
public:
    InGameFolder() { fs::current_path(testsupport::gameFolder()); }
    ~InGameFolder() { fs::current_path(started_); }
    InGameFolder(const InGameFolder&) = delete;
    InGameFolder& operator=(const InGameFolder&) = delete;

private:
    fs::path started_ = fs::current_path();
};

// Headless start-ups over a scratch save folder (BRAKMOR_SAVE_DIR stands for "~/.local"), run from the game
// folder as the game is: the asset root "./" holds the manifest, the images and the locale files. The
// update check asks a local server instead of the store.
class StartUpTest : public brakmor::test::HttpClientFixture {
protected:
    void SetUp() override {
        HttpClientFixture::SetUp();
        ::setenv("BRAKMOR_SAVE_DIR", scratch.path().c_str(), 1);
        UpdateUtils::resetForTests();
        StoreUpdate::replaceHostForTests("localhost:" + std::to_string(store.port()));
    }
    void TearDown() override {
        // Lets a request that start-up began finish before its server goes.
        for (int polls = 0; UpdateUtils::requestPending() && polls < 20'000; ++polls) {
            UpdateUtils::poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        UpdateUtils::resetForTests();
        StoreUpdate::replaceHostForTests(std::nullopt);
        ::unsetenv("BRAKMOR_SAVE_DIR");
        Main::tongue.reset();
        HttpClientFixture::TearDown();
    }

    fs::path savePath() const { return scratch.path() / "Orvamet" / "com.example.turret.sol"; }
    std::string saveText() const {
        std::ifstream in(savePath(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    /// The real frame order (asset poll, then a step) until the loading screen has gone; the number of
    /// steps taken. `each` sees the host before every frame.
    template <class Each> int runUntilStarted(Application& app, Each&& each, int limit = 5000) {
        engine::GameHost& host = *app.host;
        int steps = 0;
        while (host.screen() == app.preloader && steps < limit) {
            each(host);
            app.assets->poll();
            host.step();
            ++steps;
        }
        EXPECT_NE(host.screen(), app.preloader) << "still loading after " << limit << " steps";
        return steps;
    }
    int runUntilStarted(Application& app) {
        return runUntilStarted(app, [](engine::GameHost&) {});
    }
    /// The real frame order until a frame ends the start with an error (its text), at most `limit` frames.
    static std::optional<std::string> runUntilTheStartFails(Application& app, int limit) {
        for (int i = 0; i < limit; ++i) {
            app.assets->poll();
            try {
                app.host->step();
            } catch (const std::runtime_error& e) {
                return e.what();
            }
        }
        return std::nullopt;
    }

    InGameFolder inGameFolder;
    assets_test::TempDir scratch;
    LocalHttpsServer store{localhost,
                           LocalHttpsServer::always(LocalHttpsServer::reply(200, R"({"latest":"1.3.0"})"))};
};

} // namespace

TEST_F(StartUpTest, AFirstStartLoadsBehindTheLoadingScreenCreatesTheSaveAndReachesTheFirstScreen) {
    auto app = ApplicationMain::create(nullptr, {}, true);
    engine::GameHost& host = *app->host;
    ASSERT_TRUE(app->preloader);
    EXPECT_EQ(host.screen(), app->preloader) << "the window opens on the loading screen";
    EXPECT_EQ(engine::G().assets, app->assets);
    // The fonts are there before any library has loaded: the loading screen writes with the game's.
    EXPECT_TRUE(app->assets->exists("assets/fonts/lunatic.ttf", engine::AssetType::Font));
    EXPECT_TRUE(app->assets->exists(engine::kDefaultFontId, engine::AssetType::Font));
    ASSERT_EQ(app->preloader->length(), 1u);
    const auto label = std::dynamic_pointer_cast<engine::Text>(app->preloader->members()[0]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Loading...");
    EXPECT_EQ(label->format().font, "assets/fonts/lunatic.ttf");
    app->assets->setLoadBudget(1); // one asset per frame, so the loading screen shows for a while

    std::vector<double> progress;
    bool savedWhileLoading = false;
    const int steps = runUntilStarted(*app, [&](engine::GameHost&) {
        progress.push_back(app->preloader->progress());
        savedWhileLoading = savedWhileLoading || fs::exists(savePath());
    });
    EXPECT_GT(steps, 10);
    EXPECT_FALSE(savedWhileLoading) << "the save is made by the document root, after loading";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.front(), 0.0);
    EXPECT_TRUE(std::any_of(progress.begin(), progress.end(), [](double p) { return p > 0.4 && p < 0.6; }));
    EXPECT_TRUE(app->preloader->finished());
    ASSERT_TRUE(app->document);

    // The save file with the defaults.
    ASSERT_TRUE(fs::exists(savePath()));
    EXPECT_TRUE(saveText().starts_with("oy7:versioni6y5:alphaoy6:updateoy9:lastChecky10:2023-01-01gy8:"
                                       "settingsoy11:musicVolumed0.2"))
        << saveText();

    // The texts, then the saved settings, then the first screen.
    ASSERT_TRUE(Main::tongue);
    EXPECT_TRUE(Main::tongue->loaded());
    EXPECT_EQ(Main::tongue->locale(), "en-GB");
    EXPECT_TRUE(Main::tongue->problems().empty());
    EXPECT_EQ(Main::tongue->lookup("$CONTINUE"), "Continue");
    engine::Globals& g = host.globals();
    EXPECT_EQ(g.catalogue, Main::tongue) << "the layout toolkit translates through the same catalogue";
    EXPECT_EQ(engine::ui::translate(g.catalogue.get(), "$CONTINUE", "ui"), "Continue");
    EXPECT_DOUBLE_EQ(g.sound->masterVolume(), 1.0);
    EXPECT_DOUBLE_EQ(g.sound->musicGroupVolume(), 0.2);
    EXPECT_DOUBLE_EQ(g.sound->soundGroupVolume(), 1.0);
    EXPECT_TRUE(g.mouse->systemCursor());
    EXPECT_FALSE(g.fullscreen());
    // The update check has started; the host's step applies its outcome, and with it the check's date.
    EXPECT_TRUE(UpdateUtils::requestPending());
    EXPECT_EQ(brakmor::Save::get()["update"]["lastCheck"], "2023-01-01");
    EXPECT_TRUE(std::dynamic_pointer_cast<brakmor::MainMenuState>(host.screen()));
    EXPECT_EQ(g.width(), 853);
    EXPECT_EQ(g.height(), 480);
    EXPECT_DOUBLE_EQ(host.stepSeconds(), 1.0 / 60);

    // The first screen runs and draws.
    for (int i = 0; i < 5; ++i)
        host.step();
    host.draw();
    EXPECT_EQ(host.readFrame().width(), 853);
}

TEST_F(StartUpTest, ASecondStartReadsTheSavedSettingsBack) {
    runUntilStarted(*ApplicationMain::create(nullptr, {}, true));
    ASSERT_TRUE(fs::exists(savePath()));

    // As the settings overlay would leave them.
    Record data = engine::data::TaggedTextReader::read(saveText());
    data["alpha"]["settings"]["musicVolume"] = 0.5;
    data["alpha"]["settings"]["soundVolume"] = 0.25;
    data["alpha"]["settings"]["fullScreen"] = true;
    data["alpha"]["mainMode"]["points"] = 75;
    std::ofstream(savePath(), std::ios::binary | std::ios::trunc)
        << engine::data::TaggedTextWriter::write(data);

    auto app = ApplicationMain::create(nullptr, {}, true);
    runUntilStarted(*app);
    engine::Globals& g = app->host->globals();
    EXPECT_DOUBLE_EQ(g.sound->masterVolume(), 1.0);
    EXPECT_DOUBLE_EQ(g.sound->musicGroupVolume(), 0.5);
    EXPECT_DOUBLE_EQ(g.sound->soundGroupVolume(), 0.25);
    EXPECT_TRUE(g.fullscreen()) << "a saved full screen applies although the window opened windowed";
    EXPECT_FALSE(app->window.fullscreen);
    EXPECT_EQ(brakmor::Save::get()["mainMode"]["points"], 75);
    EXPECT_TRUE(std::dynamic_pointer_cast<brakmor::MainMenuState>(app->host->screen()));
}

TEST_F(StartUpTest, ConfigurationAndCommandLineShapeTheWindowBeforeItOpens) {
    // The configuration names the asset root too; a field that is no setting is ignored with a line.
    const Record config = {{"rootPath", "."}, {"width", 1280}, {"colour", "red"}, {"title", "Other"}};
    testing::internal::CaptureStderr();
    auto app = ApplicationMain::create(
        config, {"--window-height=720", "--window-resizable=false", "--level=3"}, true);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Start-up: unknown start-up setting \"colour\"; ignored"), std::string::npos) << log;
    EXPECT_EQ(log.find("rootPath"), std::string::npos) << log;
    EXPECT_EQ(app->window.title, "Other");
    EXPECT_EQ(app->window.width, 1280);
    EXPECT_EQ(app->window.height, 720);
    EXPECT_FALSE(app->window.resizable);
    EXPECT_EQ(app->assets->rootPath(), "./");
    runUntilStarted(*app);
    EXPECT_EQ(app->host->globals().width(), 853) << "the playfield keeps its size";
}

TEST_F(StartUpTest, ADefaultLibraryThatCannotLoadEndsTheStartWithAnError) {
    // An asset root without a manifest.
    auto app = ApplicationMain::create({{"rootPath", scratch.root()}}, {}, true);
    const auto label = std::dynamic_pointer_cast<engine::Text>(app->preloader->members().at(0));
    EXPECT_EQ(label->format().font, engine::kDefaultFontId) << "no game font there: the framework's writes";
    const auto error = runUntilTheStartFails(*app, 10);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("\"default\""), std::string::npos) << *error;
    EXPECT_FALSE(app->document) << "nothing of the game starts";
    EXPECT_FALSE(fs::exists(savePath()));
}

TEST_F(StartUpTest, ADamagedStageFileEndsTheStartWithAnErrorNamingItBeforeAnyRun) {
    // The game folder as it is, but for one stage file that is no list of waves or holds a wave that could
    // not start.
    const fs::path game = testsupport::gameFolder();
    for (auto it = fs::recursive_directory_iterator(game); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path mirrored = scratch.path() / fs::relative(it->path(), game);
        if (it->is_directory())
            fs::create_directories(mirrored);
        else
            fs::create_symlink(it->path(), mirrored);
    }
    const fs::path stage = scratch.path() / "assets/data/stage/stage_9.json";
    const struct {
        const char* what;
        const char* text;
        const char* error; // after the file's name
    } cases[] = {
        {"cut short", R"([{"qty": 10, "type": "small")", " is not valid JSON"},
        {"unknown kind", R"([{"type": "no-such-enemy", "qty": 3}])",
         ": wave 1: Unknown enemy type: no-such-enemy"},
        {"kind that is a number", R"([{"type": "small", "qty": 3}, {"type": 3, "qty": 3}])",
         ": wave 2: Unknown enemy type: 3"},
        {"qty above the cap", R"([{"type": "small", "qty": 3}, {"type": "small", "qty": 20000}])",
         ": wave 2: A wave of 20000 enemies is more than the 10000 a wave may place"},
        // The beach's kinds live in its own library, which a normal run never loads.
        {"the beach's crab", R"([{"type": "small", "qty": 3}, {"type": "crab", "qty": 3}])",
         ": wave 2: Enemy type crab cannot be built here: its image beach:assets/bundle/beach/crab.png is "
         "not "
         "loaded"},
        {"the beach's hermit crab, none of it", R"([{"type": "hermit", "qty": 0}])",
         ": wave 1: Enemy type hermit cannot be built here: its image beach:assets/bundle/beach/hermit.png "
         "is "
         "not loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(stage);
        std::ofstream(stage) << c.text;

        auto app = ApplicationMain::create({{"rootPath", scratch.root()}}, {}, true);
        const auto error = runUntilTheStartFails(*app, 5000);
        EXPECT_TRUE(error) << "the game started";
        if (error) {
            EXPECT_NE(error->find(std::string("assets/data/stage/stage_9.json") + c.error), std::string::npos)
                << *error;
        }
        EXPECT_FALSE(app->document) << "nothing of the game starts";
        EXPECT_FALSE(fs::exists(savePath()));
    }
}
