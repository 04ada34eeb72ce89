// The menus end to end, headless: main menu, mode selection, the shop with saved points, a run, its pause
// overlay, the settings over it, and back to the main menu, with the save file checked at every write.
#include "MenuFixture.hpp"

#include "MainMenuState.hpp"
#include "ModeSelectState.hpp"
#include "PauseMenuState.hpp"
#include "SettingsMenuState.hpp"
#include "UpgradeMenuState.hpp"

#include "engine/Key.hpp"
#include "engine/Random.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/input/Mouse.hpp"
#include "play/AbstractEnemySpawner.hpp"
#include "play/PlayState.hpp"
#include "play/route/RouteChoiceButton.hpp"
#include "play/route/RouteChoiceState.hpp"

using engine::data::Record;

namespace {

class MenuFlowTest : public menutest::MenuTest {};

/// A stage that is over as soon as the run looks at it.
class FinishedStage : public brakmor::AbstractEnemySpawner {
public:
    using AbstractEnemySpawner::AbstractEnemySpawner;
    void update(double, const brakmor::SharedGroups&) override {}
    bool isComplete() override { return true; }
};

} // namespace

TEST_F(MenuFlowTest, MainMenuModeSelectionShopRunPauseSettingsAndBackToTheMainMenu) {
    edit([](Record& record) { record["mainMode"]["points"] = 260.5; }); // as a game over leaves them
    ASSERT_TRUE(brakmor::Save::save());

    auto menu = std::make_shared<brakmor::MainMenuState>();
    host.start(menu);
    step(20);
    click(*buttonWithParam(menu->layout(), "start"));
    auto modes = stepUntilScreen<brakmor::ModeSelectState>();
    ASSERT_NE(modes, nullptr);

    click(*buttonWithParam(modes->layout(), "normal"));
    auto shop = stepUntilScreen<brakmor::UpgradeMenuState>();
    ASSERT_NE(shop, nullptr) << "saved points lead through the shop";
    EXPECT_EQ(shop->points, 260);
    tap(*shop->option("luck").plusButton);
    tap(*shop->option("turretStrength").plusButton);
    tap(*shop->option("turretStrength").plusButton);
    EXPECT_EQ(shop->points, 260 - 50 - 50 - 60);

    const std::string beforeStart = saveBytes();
    click(*buttonWithParam(shop->layout(), "start"));
    ASSERT_NE(saveBytes(), beforeStart);
    Record mainMode = saved().at("mainMode");
    EXPECT_EQ(mainMode.at("points"), 100);
    EXPECT_TRUE(mainMode.at("points").is_number_integer());
    EXPECT_EQ(mainMode.at("luck"), 1);
    EXPECT_EQ(mainMode.at("turretStrength"), 2);

    // The run starts with the bought upgrades; Escape pauses it while the laser fires.
    auto run = stepUntilScreen<brakmor::PlayState>();
    ASSERT_NE(run, nullptr);
    EXPECT_DOUBLE_EQ(run->buffs->laserDamage, 1.02);
    EXPECT_DOUBLE_EQ(run->buffs->luck, 0.01);
    host.input().scriptMouse(100, 240, true);
    step(10);
    ASSERT_TRUE(run->laserSound->playing());
    host.input().scriptKey(engine::Key::Escape, true);
    host.input().scriptKey(engine::Key::Escape, false);
    step();
    auto pause = std::dynamic_pointer_cast<brakmor::PauseMenuState>(run->overlay());
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(run->laserSound->paused());
    host.input().scriptMouse(100, 240, false); // the run stands still: letting go changes nothing
    step();

    click(*buttonWithParam(pause->layout(), "settings"));
    auto settings = std::dynamic_pointer_cast<brakmor::SettingsMenuState>(pause->overlay());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->musicSoundOption().v, 100);
    tap(*settings->find<engine::ui::Widget>("btn_vol_music_minus"));
    tap(*settings->find<engine::ui::Widget>("btn_vol_music_minus"));
    const std::string beforeBack = saveBytes();
    click(*settings->find<engine::ui::Widget>("btn-back"));
    ASSERT_NE(saveBytes(), beforeBack);
    EXPECT_DOUBLE_EQ(saved().at("settings").at("musicVolume").get<double>(), 0.98);
    EXPECT_EQ(saved().at("settings").at("fullScreen"), false);
    EXPECT_EQ(saved().at("mainMode"), mainMode) << "the settings write nothing else";
    EXPECT_EQ(run->overlay(), pause);

    const std::string beforeExit = saveBytes();
    click(*buttonWithParam(pause->layout(), "exit"));
    auto back = stepUntilScreen<brakmor::MainMenuState>();
    ASSERT_NE(back, nullptr);
    EXPECT_NE(back, menu);
    EXPECT_EQ(saveBytes(), beforeExit) << "leaving the run saves nothing";
    EXPECT_EQ(host.globals().sound->music()->id(), "assets/music/menu.ogg");
    EXPECT_FALSE(run->laserSound->paused()) << "no sound of the run stays paused";
}

TEST_F(MenuFlowTest, ThePointerIsHiddenOverTheFieldWhenARunStartsAndAfterARouteChoiceInEveryRun) {
    host.globals().random = std::make_shared<engine::Random>(11);
    engine::Mouse& mouse = *host.globals().mouse;
    mouse.useSystemCursor(true); // as start-up does
    auto menu = std::make_shared<brakmor::MainMenuState>();
    host.start(menu);
    step(5);

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_FALSE(cursorCalls.empty());
        EXPECT_TRUE(cursorCalls.back()) << "the menu shows the pointer";
        auto play = startNormalRun(*menu);
        ASSERT_NE(play, nullptr);
        EXPECT_FALSE(cursorCalls.back()) << "the display hides the pointer when the run starts";
        EXPECT_FALSE(mouse.visible());

        // The first stage is won: after the fade the route map shows the pointer ...
        step(15);
        play->spawner = std::make_shared<FinishedStage>([](int) {}, play->buffs);
        step(1 + 90);
        auto route = std::dynamic_pointer_cast<brakmor::RouteChoiceState>(play->overlay());
        ASSERT_NE(route, nullptr);
        EXPECT_TRUE(cursorCalls.back());
        step(30);
        // ... and a pick hides it again over the field.
        auto cell = route->find<brakmor::RouteChoiceButton>(brakmor::RouteChoiceState::cellId(1, 0));
        ASSERT_NE(cell, nullptr);
        click(*cell);
        ASSERT_EQ(play->overlay(), nullptr) << "the pick closed the route map";
        EXPECT_FALSE(cursorCalls.back()) << "the display hides the pointer after the route choice";
        EXPECT_FALSE(mouse.visible());
        step(15);

        // Leave the run through the pause overlay for a new main menu.
        pressEscape();
        auto pause = std::dynamic_pointer_cast<brakmor::PauseMenuState>(play->overlay());
        ASSERT_NE(pause, nullptr);
        EXPECT_TRUE(cursorCalls.back());
        step(30);
        click(*buttonWithParam(pause->layout(), "exit"));
        menu = stepUntilScreen<brakmor::MainMenuState>();
        ASSERT_NE(menu, nullptr);
        step(30);
    }
}
