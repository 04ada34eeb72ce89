// The menu layouts hold every widget and button parameter that the menus use, and a layout that lacks a
// widget the code needs is a clear error when the screen opens.
#include "MenuFixture.hpp"

#include "CreditsState.hpp"
#include "MainMenuState.hpp"
#include "ModeSelectState.hpp"
#include "PauseMenuState.hpp"
#include "SettingsMenuState.hpp"
#include "UpgradeMenuState.hpp"
#include "support/GameFolder.hpp"
#include "support/MemoryLibrary.hpp"

#include "engine/Text.hpp"
#include "engine/ui/LayoutLoader.hpp"
#include "engine/ui/WidgetNotFound.hpp"

#include <set>
#include <string>
#include <vector>

namespace {

// What one layout must hold for its menu: ids that must resolve as Clickable, ids that must
// resolve as Text, and first parameters for which buttonWithParam must find a button.
struct Needs {
    const char* layout;
    std::vector<std::string> clickables; // by id
    std::vector<std::string> texts;      // by id
    std::vector<std::string> params;     // buttons by their first parameter
};

// The shop entry takes its ids from UpgradeMenuState::rows(), four per row: minus and plus
// clickables, cost and level texts. The settings ids are built from the three volume names, giving
// six buttons such as btn_vol_music_minus and btn_vol_music_plus and three level texts such as
// txt_vol_music_level.
std::vector<Needs> needs() {
    Needs upgrades{"UpgradeMenu", {}, {brakmor::UpgradeMenuState::POINTS_TEXT}, {"start", "back"}};
    for (const auto& row : brakmor::UpgradeMenuState::rows()) {
        upgrades.clickables.insert(upgrades.clickables.end(), {row.minusId, row.plusId});
        upgrades.texts.insert(upgrades.texts.end(), {row.costId, row.levelId});
    }
    Needs settings{"SettingsMenu", {}, {}, {"back", "full", "window"}};
    for (const char* row : {"main", "music", "other"}) {
        settings.clickables.push_back(std::string("btn_vol_") + row + "_minus");
        settings.clickables.push_back(std::string("btn_vol_") + row + "_plus");
        settings.texts.push_back(std::string("txt_vol_") + row + "_level");
    }
    // btn-update appears both as a clickable id and as the update parameter; the first test checks
    // that both name the same widget.
    return {
        {"MainMenu", {"btn-update"}, {}, {"start", "settings", "credits", "exit", "update"}},
        {"ModeSelect", {}, {}, {"normal", "beach", "back"}},
        upgrades,
        settings,
        {"PauseMenu", {}, {}, {"continue", "settings", "exit"}},
        {"Credits", {}, {}, {"back"}},
    };
}

class MenuLayoutsTest : public menutest::MenuTest {};

} // namespace

TEST_F(MenuLayoutsTest, EveryLayoutHoldsTheWidgetsAndButtonsItsMenuUses) {
    for (const Needs& n : needs()) {
        SCOPED_TRACE(n.layout);
        // Each layout is loaded with the host's catalogue at 853 by 480. EXPECT_NO_THROW records a
        // lookup that throws as a failure and goes on, so one run lists every missing id, each
        // tagged by the streamed id or param.
        const auto layout =
            engine::ui::LayoutLoader::load(n.layout, host.globals().catalogue.get(), 853, 480);
        for (const auto& id : n.clickables)
            EXPECT_NO_THROW(layout->find<engine::ui::Clickable>(id)) << id;
        for (const auto& id : n.texts)
            EXPECT_NO_THROW(layout->find<engine::Text>(id)) << id;
        for (const auto& param : n.params)
            EXPECT_NE(buttonWithParam(*layout, param), nullptr) << param;
    }
    // This load passes no catalogue because only the update button's starting visibility and
    // identity are checked.
    const auto menu = engine::ui::LayoutLoader::load("MainMenu", nullptr, 853, 480);
    EXPECT_FALSE(menu->find("btn-update")->visible) << "the update button starts hidden";
    EXPECT_EQ(buttonWithParam(*menu, "update"), menu->find<engine::ui::Clickable>("btn-update"));
}

TEST_F(MenuLayoutsTest, EveryMenuOpensOnItsLayoutWithItsTextsTranslated) {
    // Saves 100 points before the shop screen is built among the others.
    edit([](engine::data::Record& record) { record["mainMode"]["points"] = 100; });
    std::vector<std::shared_ptr<engine::ui::LayoutScreen>> screens{
        std::make_shared<brakmor::MainMenuState>(), std::make_shared<brakmor::ModeSelectState>(),
        std::make_shared<brakmor::UpgradeMenuState>(), std::make_shared<brakmor::CreditsState>()};
    // The first screen starts the host and later ones replace it through switchScreen. Thirty
    // frames let the switch finish before the assertion that it is the host's screen.
    for (const auto& screen : screens) {
        if (!host.screen())
            host.start(screen);
        else
            host.globals().switchScreen(screen);
        step(30);
        ASSERT_EQ(host.screen(), screen);
        // Settings and then pause are opened over each menu. Only an open overlay is asserted
        // after the second openOverlay, and closeOverlay clears it before the next screen.
        screen->openOverlay(std::make_shared<brakmor::SettingsMenuState>());
        step();
        screen->openOverlay(std::make_shared<brakmor::PauseMenuState>([] {}));
        step();
        ASSERT_NE(screen->overlay(), nullptr);
        screen->closeOverlay();
        step();
    }
    // No "$" key is left untranslated in what the layouts show.
    for (const Needs& n : needs()) {
        SCOPED_TRACE(n.layout);
        const auto layout =
            engine::ui::LayoutLoader::load(n.layout, host.globals().catalogue.get(), 853, 480);
        // Walks the box tree depth first with an explicit stack. Each Text member is checked and
        // each nested Box is pushed, so texts at any depth are seen.
        std::vector<const engine::ui::Box*> boxes{layout.get()};
        while (!boxes.empty()) {
            const auto* box = boxes.back();
            boxes.pop_back();
            for (const auto& entry : box->entries()) {
                if (auto text = std::dynamic_pointer_cast<engine::Text>(entry.member)) {
                    // rfind with start 0 returns 0 only when the text begins with '$', so this
                    // flags any shown text that still starts with its key marker.
                    EXPECT_NE(text->text().rfind('$', 0), 0u) << text->text();
                }
                if (auto inner = std::dynamic_pointer_cast<engine::ui::Box>(entry.member))
                    boxes.push_back(inner.get());
            }
        }
    }
}

TEST_F(MenuLayoutsTest, ALayoutWithoutAWidgetTheMenuNeedsIsAClearError) {
    // An in-memory library whose SettingsMenu layout stops after the music minus button and level
    // text. The main row is complete, so the id the screen cannot find is expected to be
    // btn_vol_music_plus.
    auto registry = std::make_shared<engine::AssetRegistry>(testsupport::gameRoot());
    auto library = std::make_shared<testsupport::MemoryLibrary>();
    library->file("assets/fonts/lunatic.ttf", engine::AssetType::Font)
        .file("assets/images/button.png", engine::AssetType::Image)
        .file("assets/images/button_minus.png", engine::AssetType::Image)
        .file("assets/images/button_plus.png", engine::AssetType::Image)
        .text("assets/layouts/SettingsMenu.xml", R"(<layout>
  <spritebutton id="btn_vol_main_minus" image="assets/images/button_minus.png"/>
  <spritebutton id="btn_vol_main_plus" image="assets/images/button_plus.png"/>
  <text id="txt_vol_main_level">0</text>
  <spritebutton id="btn_vol_music_minus" image="assets/images/button_minus.png"/>
  <text id="txt_vol_music_level">0</text>
</layout>)");
    testsupport::MemoryLibrary::install(*registry, library);
    // Swapping the host's assets makes create() read this layout instead of the game's files.
    host.globals().assets = registry;
    auto settings = std::make_shared<brakmor::SettingsMenuState>();
    try {
        // create() must throw WidgetNotFound carrying the layout name, the id, and the id within
        // what(); FAIL() is reached only if it returns normally.
        settings->create();
        FAIL() << "a missing widget must not pass";
    } catch (const engine::ui::WidgetNotFound& e) {
        EXPECT_EQ(e.layout(), "SettingsMenu");
        EXPECT_EQ(e.id(), "btn_vol_music_plus");
        EXPECT_NE(std::string(e.what()).find("btn_vol_music_plus"), std::string::npos);
    }
    // destroy() runs after the failed create, so tearing down a half-built screen must not throw.
    settings->destroy();
}
