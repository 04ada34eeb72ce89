#pragma once

#include "../../PlayScreenFixture.hpp"
#include "BeachFixture.hpp"

#include "play/event/beach/BeachPlayState.hpp"
#include "support/OggBytes.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace beachtest {

/// Every asset the beach play screen and its build phase ask for, made in memory: the crab and hermit
/// strips, the backdrop, two-frame castle sheets, the two tracks and five sand sounds (short Ogg files
/// named for them) and nine stage files of a few crabs each.
inline std::shared_ptr<testsupport::MemoryLibrary> beachPlayLibrary() {
    auto library = beachLibrary();
    library->data("assets/bundle/beach/beach_background.png", engine::AssetType::Image, stripPng(1, 853, 480))
        .data("assets/bundle/beach/castle_small.png", engine::AssetType::Image, stripPng(2, 16, 16))
        .data("assets/bundle/beach/castle_large.png", engine::AssetType::Image, stripPng(2, 32, 32))
        .data("assets/bundle/beach/big-beach-parties.ogg", engine::AssetType::Music,
              testsupport::namedOgg("waves"))
        .data("assets/bundle/beach/summer-wont-go-away.ogg", engine::AssetType::Music,
              testsupport::namedOgg("summer"));
    for (int i = 1; i <= 5; ++i)
        library->data("assets/bundle/beach/sand_" + std::to_string(i) + ".ogg", engine::AssetType::Sound,
                      testsupport::namedOgg("sand_" + std::to_string(i)));
    for (int i = 1; i <= 9; ++i)
        library->text("assets/bundle/beach/stage/beach_" + std::to_string(i) + ".json",
                      R"([{"qty": 3, "type": "crab", "density": 0.2, "complete": 1}])");
    return library;
}

/// The beach play screen with scripted stages (the real stage's spawner is made, then replaced by one
/// that completes when told) and a stand-in build phase that keeps what the screen handed it.
class ProbeBeach : public brakmor::BeachPlayState {
public:
    bool scriptedStages = true;
    std::vector<int> loaded;
    /// Opens the real build phase instead of the stand-in.
    bool realBuildPhase = false;
    std::shared_ptr<engine::OverlayScreen> buildPhase;
    std::optional<brakmor::BuildContext> buildContext;
    BuildCallback buildCallback;

    void loadStage(int index) override {
        loaded.push_back(index);
        BeachPlayState::loadStage(index);
        if (scriptedStages)
            spawner = std::make_shared<playtest::ScriptedSpawner>(scoreCallback(), buffs);
    }
    playtest::ScriptedSpawner* scripted() const {
        return dynamic_cast<playtest::ScriptedSpawner*>(spawner.get());
    }

protected:
    std::shared_ptr<engine::OverlayScreen> makeBuildPhase(brakmor::BuildContext context,
                                                          BuildCallback onContinue) override {
        buildContext = context;
        buildCallback = onContinue;
        buildPhase = realBuildPhase
                         ? BeachPlayState::makeBuildPhase(std::move(context), std::move(onContinue))
                         : std::make_shared<playtest::StandInOverlay>();
        return buildPhase;
    }
};

/// The play screen fixture with the beach library loaded, as the event's loading screen leaves it.
class BeachPlayTest : public playtest::PlayScreenTest {
protected:
    void SetUp() override {
        PlayScreenTest::SetUp();
        installBeach(*host.globals().assets, beachPlayLibrary());
    }
};

} // namespace beachtest
