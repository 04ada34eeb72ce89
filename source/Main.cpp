#include "Main.hpp"

#include "MainMenuState.hpp"
#include "Save.hpp"
#include "engine/Globals.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/input/Mouse.hpp"
#include "update/UpdateUtils.hpp"

#include <stdexcept>
#include <string>

namespace brakmor {

using engine::data::field;
using engine::data::Record;
using engine::data::toNumber;

std::shared_ptr<TextCatalogue> Main::tongue;

engine::HostConfig Main::hostConfig() {
    engine::HostConfig config;
    config.display.logicalWidth = WIDTH;
    config.display.logicalHeight = HEIGHT;
    config.stepsPerSecond = UPDATES_PER_SECOND;
    return config;
}

Main::Main() {
    Save::init();
    tongue = std::make_shared<TextCatalogue>();
    engine::G().catalogue = tongue;
    const auto& assets = engine::G().assets;
    if (!assets)
        throw std::logic_error("Main: the game host has no asset registry");
    tongue->init(*assets, std::string(LOCALE), [this] { onLoaded(); });
}

Main::~Main() = default;

void Main::onLoaded() {
    engine::Globals& g = engine::G();
    const Record settings = Save::withRecord([](const Record& record) { return field(record, "settings"); });

    // The host already runs at the fixed settings of hostConfig(); the saved full screen comes on top of a
    // window opened windowed (or full screen by the command line, which it then stays).
    const Record& fullScreen = field(settings, "fullScreen");
    if (fullScreen.is_boolean() && fullScreen.get<bool>())
        g.setFullscreen(true);

    g.mouse->useSystemCursor(true);

    g.sound->setMasterVolume(toNumber(field(settings, "mainVolume")));
    g.sound->setMusicGroupVolume(toNumber(field(settings, "musicVolume")));
    g.sound->setSoundGroupVolume(toNumber(field(settings, "soundVolume")));

    // Before the first screen, so the main menu can read its outcome from its first update on. The host
    // applies the reply in its step, whatever screen shows then.
    UpdateUtils::init(g.mainThread());

    g.switchScreen(std::make_shared<MainMenuState>());
}

} // namespace brakmor
