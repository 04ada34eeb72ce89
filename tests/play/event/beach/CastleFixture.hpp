#pragma once

#include "../../TextsFixture.hpp"

#include "engine/FakeAudioDevice.hpp"
#include "engine/Image.hpp"
#include "engine/Screen.hpp"
#include "engine/ScriptedRandom.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/input/ActionSet.hpp"
#include "engine/input/InputRegistry.hpp"
#include "play/AbstractShield.hpp"
#include "play/event/beach/BuildSubState.hpp"
#include "play/event/beach/CastleLarge.hpp"
#include "play/event/beach/CastleSmall.hpp"
#include "support/MemoryLibrary.hpp"
#include "support/OggBytes.hpp"
#include "support/PngBytes.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace castletest {

/// Frame colours of the castle sheets made here: intact, damaged.
constexpr std::uint32_t kIntact = 0xFFE0C080;
constexpr std::uint32_t kDamaged = 0xFF806040;

/// The game's texts and default library, a "beach" library made in memory (castle sheets of two frames,
/// short Ogg files named for their sounds), a sound system on a fake device and a scripted random source.
class CastleTest : public playtest::TextsTest {
protected:
    CastleTest() {
        host.globals().random = random;
        auto beach = std::make_shared<testsupport::MemoryLibrary>("beach");
        beach->data("assets/bundle/beach/castle_small.png", engine::AssetType::Image, sheet(16))
            .data("assets/bundle/beach/castle_large.png", engine::AssetType::Image, sheet(32))
            .data("assets/bundle/beach/summer-wont-go-away.ogg", engine::AssetType::Music,
                  testsupport::namedOgg("summer"));
        for (int i = 1; i <= 5; ++i)
            beach->data("assets/bundle/beach/sand_" + std::to_string(i) + ".ogg", engine::AssetType::Sound,
                        testsupport::namedOgg("sand_" + std::to_string(i)));
        testsupport::MemoryLibrary::install(*host.globals().assets, beach);
        audio.capacity = 64;
        auto sound = std::make_shared<engine::SoundSystem>(std::make_unique<FakeAudioDevice>(audio),
                                                           &host.globals().tweens());
        sound->setAssets(host.globals().assets.get());
        host.globals().sound = sound;
    }
    ~CastleTest() override { host.globals().sound.reset(); } // before `audio` goes

    /// PNG bytes of two size × size frames side by side: intact, then damaged.
    std::string sheet(int size) {
        engine::Image image(size * 2, size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size * 2; ++x)
                image.setPixel(x, y, x < size ? kIntact : kDamaged);
        return testsupport::pngBytes(image);
    }

    engine::SoundSystem& sound() { return *host.globals().sound; }

    /// Names of the sounds started so far (channels are never freed here), in channel order, with volume.
    std::vector<std::pair<std::string, double>> soundsPlayed() const {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& channel : audio.channels)
            if (channel.busy)
                out.emplace_back(channel.clip, channel.volume);
        return out;
    }

    using ShieldGroup = engine::Group<brakmor::AbstractShield>;

    std::shared_ptr<engine::ScriptedRandom> random = std::make_shared<engine::ScriptedRandom>();
    std::shared_ptr<ShieldGroup> castles = std::make_shared<ShieldGroup>();
    FakeAudioDevice::State audio;
};

/// How a build tile looks: idle, valid (bright green), invalid (half-transparent red) or anything else.
enum class Look { Idle, Valid, Invalid, Other };

/// A living tile that does not look idle.
struct Tinted {
    int c, r;
    Look look;
    bool operator==(const Tinted&) const = default;
};

/// A plain screen standing in for the beach play screen, with its action set and castle group, and the
/// build phase opened over it.
class BuildTest : public CastleTest {
protected:
    BuildTest() {
        play->add(castles);
        host.start(play);
        host.globals().inputs->add(actions, play.get());
        fire = actions->add(std::make_shared<engine::DigitalAction>("fire"));
    }

    /// Left edge of column c and top edge of row r of the grid on the 853 × 480 playfield.
    static double columnX(int c) { return 576 + 16.0 * c; }
    static double rowY(int r) { return 32 + 16.0 * r; }

    /// Opens the build phase with `points` after wave 3 of 10 and steps once (it opens at the step's end).
    std::shared_ptr<brakmor::BuildSubState> open(int points, int wave = 3, int waveTotal = 10) {
        build = std::make_shared<brakmor::BuildSubState>(
            brakmor::BuildContext{waveTotal, points, actions, wave, castles},
            [this](const brakmor::BuildResult& result) { results.push_back(result); });
        play->openOverlay(build);
        host.step();
        return build;
    }

    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            host.step();
    }
    /// The pointer to the middle of tile (c, r) with the button down or up; one step.
    void pointAt(int c, int r, bool down = false) {
        host.input().scriptMouse(columnX(c) + 8, rowY(r) + 8, down);
        host.step();
    }
    /// Once buttons take presses: presses and releases the mouse at (x, y) within one step.
    void click(double x, double y) {
        settle();
        host.input().scriptMouse(x, y, true);
        host.input().scriptMouse(x, y, false);
        host.step();
    }
    void chooseSmall() { click(100, 75); }
    void chooseLarge() { click(100, 145); }

    static Look look(const engine::Sprite& tile) {
        const auto& t = tile.colorTransform();
        if (t.alphaMultiplier == 0.2 && t.redOffset == 0 && t.greenOffset == 0)
            return Look::Idle;
        if (t.alphaMultiplier == 1.0 && t.redOffset == 0 && t.greenOffset == 0)
            return Look::Valid;
        if (t.alphaMultiplier == 0.5 && t.redOffset == 255 && t.greenOffset == -255)
            return Look::Invalid;
        return Look::Other;
    }
    /// Every living tile that does not look idle, column by column.
    std::vector<Tinted> tinted() const {
        std::vector<Tinted> out;
        for (int c = 0; c < 12; ++c)
            for (int r = 0; r < build->buildGridHeight; ++r)
                if (const auto tile = build->getBuildSpace(c, r); tile->alive && look(*tile) != Look::Idle)
                    out.push_back({c, r, look(*tile)});
        return out;
    }

    std::shared_ptr<engine::Screen> play = std::make_shared<engine::Screen>();
    std::shared_ptr<engine::ActionSet> actions = std::make_shared<engine::ActionSet>("play");
    std::shared_ptr<engine::DigitalAction> fire;
    std::shared_ptr<brakmor::BuildSubState> build;
    std::vector<brakmor::BuildResult> results;
};

} // namespace castletest
