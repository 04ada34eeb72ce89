#pragma once

#include "support/ButtonSettle.hpp"
#include "support/GameFolder.hpp"
#include "support/MemoryLibrary.hpp"

#include "engine/GameHost.hpp"
#include "engine/Globals.hpp"
#include "engine/ui/Catalogue.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace uitest {

/// A catalogue of fixed texts by (context, key); the face "pixel" stands for the game font at double size.
class TestCatalogue : public engine::ui::Catalogue {
public:
    std::map<std::pair<std::string, std::string>, std::string> texts{
        {{"menu", "$TITLE"}, "Main Menu"},
        {{"menu", "$OK"}, "OK"},
        {{"ui", "$CONTINUE"}, "Continue"},
    };
    std::optional<std::string> text(const std::string& key, const std::string& context) const override {
        const auto it = texts.find({context, key});
        if (it == texts.end())
            return std::nullopt;
        return it->second;
    }
    std::string font(const std::string& name) const override { return name == "pixel" ? "lunatic" : name; }
    int fontSize(const std::string& name, int size) const override {
        return name == "pixel" ? size * 2 : size;
    }
};

/// A layout with nesting, ids, "$" texts in two contexts, fonts, buttons with parameters and a hidden text.
inline const char* const kMenuXml = R"(<layout context="menu" font="body">
  <font id="title" name="pixel" size="16" colour="#F0C048" border="#1A1C28" borderSize="2"/>
  <font id="body" name="lunatic" size="16"/>
  <font id="label" name="lunatic" size="16" colour="#1A1C28" align="center"/>
  <text id="txt-title" font="title" halign="center" y="40">$TITLE</text>
  <box id="panel" layout="vertical" halign="center" valign="center" padding="16" spacing="8" align="center"
       panel="true">
    <text id="txt-unknown">$NOT_THERE</text>
    <text id="txt-plain" context="ui">$CONTINUE</text>
    <box id="row" layout="horizontal" spacing="8">
      <button id="btn-ok" font="label" params="ok, extra" width="120">$OK</button>
      <button id="btn-back" font="label" params="back" width="120">Back</button>
    </box>
    <text id="val_score" visible="false">0</text>
  </box>
  <button id="btn-corner" x="8" y="440" width="64" height="32" params="corner">C</button>
</layout>
)";

/// A headless host with the game font, the button images and the test layouts "Menu" and "Empty".
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::HostConfig config;
        config.display.headless = true;
        host = std::make_unique<engine::GameHost>(config);
        auto registry = std::make_shared<engine::AssetRegistry>(testsupport::gameRoot());
        auto library = std::make_shared<testsupport::MemoryLibrary>();
        library->file("assets/fonts/lunatic.ttf", engine::AssetType::Font)
            .file("assets/images/button.png", engine::AssetType::Image)
            .file("assets/images/choice_button_dark.png", engine::AssetType::Image)
            .text("assets/layouts/Menu.xml", kMenuXml)
            .text("assets/layouts/Empty.xml", "<layout/>");
        testsupport::MemoryLibrary::install(*registry, library);
        host->globals().assets = registry;
        host->globals().catalogue = catalogue;
    }

    engine::InputState& input() { return host->input(); }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            host->step();
    }
    /// Steps until buttons take presses, as a player who looks before clicking.
    void settle() { testsupport::stepUntilButtonsTakePresses(*host); }
    /// Once buttons take presses there: moves the mouse there, presses and releases within one step.
    void click(double x, double y) {
        testsupport::stepUntilPressTakenAt(*host, {x, y});
        input().scriptMouse(x, y, true);
        input().scriptMouse(x, y, false);
        step();
    }

    std::shared_ptr<TestCatalogue> catalogue = std::make_shared<TestCatalogue>();
    std::unique_ptr<engine::GameHost> host;
};

} // namespace uitest
