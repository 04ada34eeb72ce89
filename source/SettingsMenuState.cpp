/*
 * Builds the settings overlay's three volume rows from the sound system's current levels, then
 * turns each held minus or plus press into a one-percent step that is shown and applied to the
 * sound system at once. The full-screen and window buttons switch the display mode through the
 * globals. Closing copies the sound system's volumes and the full-screen flag into the save
 * record's "settings" under the save lock, saves, and only then closes the overlay. `create` must
 * run before `update`, since the rows exist only after it.
 */
#include "SettingsMenuState.hpp"

#include "Save.hpp"

#include "engine/Globals.hpp"
#include "engine/SoundSystem.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brakmor {

using engine::G;
using engine::data::Record;

namespace {

// Every use goes through here so that a missing sound system fails with std::logic_error instead
// of a null dereference; the setter lambdas call it again each time they run rather than keep a
// reference.
engine::SoundSystem& sound() {
    if (!G().sound)
        throw std::logic_error("The settings need the sound system");
    return *G().sound;
}

} // namespace

void SettingsMenuState::openOver(engine::Screen& screen) {
    screen.openOverlay(std::make_shared<SettingsMenuState>());
}

SettingsMenuState::SettingsMenuState() : LayoutOverlay(BACKGROUND, "") {}

void SettingsMenuState::create() {
    layoutId = "SettingsMenu";
    LayoutOverlay::create();
    engine::SoundSystem& s = sound();
    // Cleared so the rows are rebuilt, not appended, if `create` runs again; the push order
    // (master, music, sound effects) is what `mainSoundOption`, `musicSoundOption` and
    // `otherSoundOption` index by.
    options.clear();
    options.push_back(loadSoundOption("btn_vol_main_minus", "btn_vol_main_plus", "txt_vol_main_level",
                                      s.masterVolume(), [](double v) { sound().setMasterVolume(v); }));
    options.push_back(loadSoundOption("btn_vol_music_minus", "btn_vol_music_plus", "txt_vol_music_level",
                                      s.musicGroupVolume(),
                                      [](double v) { sound().setMusicGroupVolume(v); }));
    options.push_back(loadSoundOption("btn_vol_other_minus", "btn_vol_other_plus", "txt_vol_other_level",
                                      s.soundGroupVolume(),
                                      [](double v) { sound().setSoundGroupVolume(v); }));
}

SettingsMenuState::SoundOption SettingsMenuState::loadSoundOption(const std::string& minusId,
                                                                  const std::string& plusId,
                                                                  const std::string& levelId, double volume,
                                                                  std::function<void(double)> setter) {
    // The fraction becomes a whole percent rounded half up: 0.726 gives 72.6 + 0.5 = 73.1, floored
    // to 73. Nothing clamps here; the first step clamps the level into 0..100.
    const int v = engine::data::toInt(std::floor(volume * 100 + 0.5));
    auto value = find<engine::Text>(levelId);
    value->setText(std::to_string(v));
    return SoundOption{v, ButtonHoldHelper(find<engine::ui::Clickable>(minusId)), value,
                       ButtonHoldHelper(find<engine::ui::Clickable>(plusId)), std::move(setter)};
}

void SettingsMenuState::update(double elapsed) {
    LayoutOverlay::update(elapsed);
    for (auto& option : options)
        updateSoundOption(option, elapsed);
}

void SettingsMenuState::updateSoundOption(SoundOption& option, double elapsed) {
    // A minus and a plus firing in the same frame cancel out to 0, and nothing is shown or
    // applied.
    int d = 0;
    if (option.minus.update(elapsed))
        d -= 1;
    if (option.plus.update(elapsed))
        d += 1;
    if (d == 0)
        return;
    // Kept within 0..100: a plus at 100 gives 101, clamped to 100, and the text and setter still
    // run with the same level. The setter gets a fraction, so 73 becomes 0.73.
    option.v = std::max(std::min(option.v + d, 100), 0);
    option.value->setText(std::to_string(option.v));
    option.setter(option.v / 100.0);
}

void SettingsMenuState::getEvent(const std::string& name, engine::ui::Widget*, const nlohmann::json&,
                                 const std::vector<std::string>& params) {
    if (name == "click_button")
        onClickButton(params);
}

// Clicks with no parameters or an unknown first parameter do nothing.
void SettingsMenuState::onClickButton(const std::vector<std::string>& params) {
    if (params.empty())
        return;
    if (params[0] == "back")
        close();
    else if (params[0] == "full")
        onFullscreen();
    else if (params[0] == "window")
        onWindowed();
}

void SettingsMenuState::onFullscreen() {
    G().setFullscreen(true);
}

void SettingsMenuState::onWindowed() {
    G().setFullscreen(false);
}

// Order matters: the record is filled under the lock, `Save::save` takes the lock itself, and the
// overlay closes last, whatever the save returns.
void SettingsMenuState::close() {
    engine::SoundSystem& s = sound();
    Save::withRecord([&](Record& record) {
        Record& settings = record["settings"];
        // The values come from the window and the sound system, not from the rows' percentages, so
        // the save holds exactly what is applied.
        settings["fullScreen"] = G().fullscreen();
        settings["mainVolume"] = s.masterVolume();
        settings["musicVolume"] = s.musicGroupVolume();
        settings["soundVolume"] = s.soundGroupVolume();
    });
    Save::save();
    LayoutOverlay::close();
}

} // namespace brakmor
