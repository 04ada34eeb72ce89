#pragma once

#include "EmbeddedAssets.hpp"
#include "MainMenuState.hpp"
#include "ModeSelectState.hpp"
#include "Save.hpp"
#include "TextCatalogue.hpp"
#include "engine/assets/AssetFixture.hpp"
#include "support/ButtonSettle.hpp"
#include "support/CursorLogDisplay.hpp"
#include "support/GameFolder.hpp"

#include "engine/GameHost.hpp"
#include "engine/Globals.hpp"
#include "engine/Key.hpp"
#include "engine/ScriptedRandom.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/assets/AssetRegistry.hpp"
#include "engine/data/Record.hpp"
#include "engine/data/TaggedTextReader.hpp"
#include "engine/ui/Box.hpp"
#include "engine/ui/Clickable.hpp"
#include "play/PlayState.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace menutest {

/// A headless host with the game's default library, its en-GB texts as the layouts' catalogue, a scripted
/// random source and a save slot of its own in a scratch folder (BRAKMOR_SAVE_DIR). Every call for the
/// system cursor that reaches the display is kept in `cursorCalls`.
class MenuTest : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 60;

    MenuTest() {
        ::setenv("BRAKMOR_SAVE_DIR", scratch.path().c_str(), 1);
        brakmor_register_embedded_assets();
        host.globals().assets = registry;
        host.globals().sound->setAssets(registry.get());
        registry->finish(*engine::loadManifestLibrary(*registry), "default library");
        texts->init(*registry, "en-GB", {});
        host.globals().catalogue = texts;
        host.globals().random = random;
        brakmor::Save::init();
    }
    ~MenuTest() override {
        host.globals().sound->setAssets(nullptr);
        ::unsetenv("BRAKMOR_SAVE_DIR");
    }

    /// A new scripted random source with these raw draws, installed as the framework's.
    void script(std::initializer_list<double> values) {
        random = std::make_shared<engine::ScriptedRandom>(values);
        host.globals().random = random;
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            host.step();
    }
    /// Frames of the real loop: the asset loads advance, then a step.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            registry->poll();
            host.step();
        }
    }

    // --- the save ---------------------------------------------------------------------------------
    std::filesystem::path savePath() const { return scratch.path() / "Orvamet" / "com.example.turret.sol"; }
    std::string saveBytes() const {
        std::ifstream in(savePath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// The save record as the file holds it now.
    engine::data::Record saved() const {
        return engine::data::TaggedTextReader::read(saveBytes()).at("alpha");
    }
    /// Changes the live record (not the file).
    void edit(const std::function<void(engine::data::Record&)>& change) {
        brakmor::Save::withRecord([&](engine::data::Record& record) { change(record); });
    }

    // --- the pointer ------------------------------------------------------------------------------
    /// The playfield centre of a widget.
    static engine::Point centre(const engine::ui::Widget& widget) {
        const engine::Point origin = widget.parentOrigin();
        return {origin.x + widget.x + widget.width / 2, origin.y + widget.y + widget.height / 2};
    }
    /// Steps until buttons take presses, as a player who looks before clicking.
    void settle() { testsupport::stepUntilButtonsTakePresses(host); }
    /// Steps until a press at `at` is taken.
    void settle(engine::Point at) { testsupport::stepUntilPressTakenAt(host, at); }
    /// Once buttons take presses there: presses and releases the mouse over the widget within one step.
    void click(const engine::ui::Widget& widget) {
        const auto at = centre(widget);
        settle(at);
        host.input().scriptMouse(at.x, at.y, true);
        host.input().scriptMouse(at.x, at.y, false);
        step();
    }
    /// Once buttons take presses there: moves the mouse over the widget and holds the button down from the
    /// next step on.
    void pressOn(const engine::ui::Widget& widget) {
        const auto at = centre(widget);
        settle(at);
        host.input().scriptMouse(at.x, at.y, true);
    }
    /// Holds the mouse button down over the widget for one step, then releases it in a step of its own.
    void tap(const engine::ui::Widget& widget) {
        pressOn(widget);
        step();
        releaseMouse();
        step();
    }
    void releaseMouse() { host.input().scriptMouse(host.input().mouseX(), host.input().mouseY(), false); }

    /// The clickable of `layout` whose params begin with `param`, searching nested boxes; nullptr if none.
    static std::shared_ptr<engine::ui::Clickable> buttonWithParam(const engine::ui::Box& box,
                                                                  std::string_view param) {
        for (const auto& entry : box.entries()) {
            if (auto clickable = std::dynamic_pointer_cast<engine::ui::Clickable>(entry.member))
                if (!clickable->params.empty() && clickable->params[0] == param)
                    return clickable;
            if (auto inner = std::dynamic_pointer_cast<engine::ui::Box>(entry.member))
                if (auto found = buttonWithParam(*inner, param))
                    return found;
        }
        return nullptr;
    }

    /// Frames (at least one, so that a change asked for is under way) until the current screen is a T and
    /// no fade runs; nullptr after `limit` frames.
    template <class T> std::shared_ptr<T> stepUntilScreen(int limit = 60) {
        frame();
        for (int i = 0; i < limit; ++i) {
            if (auto screen = std::dynamic_pointer_cast<T>(host.screen()); screen && !host.inTransition())
                return screen;
            frame();
        }
        return std::dynamic_pointer_cast<T>(host.screen());
    }

    /// From `menu` through the mode selection into a normal run (with no points saved there is no shop on
    /// the way); nullptr when a screen on the way does not come.
    std::shared_ptr<brakmor::PlayState> startNormalRun(brakmor::MainMenuState& menu) {
        click(*buttonWithParam(menu.layout(), "start"));
        auto modes = stepUntilScreen<brakmor::ModeSelectState>();
        if (!modes)
            return nullptr;
        click(*buttonWithParam(modes->layout(), "normal"));
        return stepUntilScreen<brakmor::PlayState>();
    }
    /// Escape pressed and let go within one step (the play screens pause on it).
    void pressEscape() {
        host.input().scriptKey(engine::Key::Escape, true);
        host.input().scriptKey(engine::Key::Escape, false);
        step();
    }

    assets_test::TempDir scratch;
    std::shared_ptr<engine::AssetRegistry> registry =
        std::make_shared<engine::AssetRegistry>(testsupport::gameRoot());
    /// What the display was told about the system cursor, in order: true "show", false "hide".
    std::vector<bool> cursorCalls;
    engine::GameHost host{engine::HostConfig{.display = {.headless = true}},
                          std::make_unique<testsupport::CursorLogDisplay>(&cursorCalls)};
    std::shared_ptr<engine::ScriptedRandom> random = std::make_shared<engine::ScriptedRandom>();
    std::shared_ptr<brakmor::TextCatalogue> texts = std::make_shared<brakmor::TextCatalogue>();
};

} // namespace menutest
