#pragma once

#include "input/ButtonHoldHelper.hpp"

#include "engine/Text.hpp"
#include "engine/ui/LayoutOverlay.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brakmor {

/// The settings overlay (layout "SettingsMenu"): three volume rows with held plus and minus buttons, full
/// screen and window. Changes apply at once; "back" writes the full-screen flag and the three volumes, as
/// the sound system and the window hold them then, into the save record, saves and closes.
/// Framework rule chosen here: `close` hides OverlayScreen::close (which is not virtual); the overlay is
/// only ever closed through it.
class SettingsMenuState : public engine::ui::LayoutOverlay {
public:
    /// One volume row.
    struct SoundOption {
        /// The level in percent, 0 to 100.
        int v = 0;
        ButtonHoldHelper minus;
        std::shared_ptr<engine::Text> value;
        ButtonHoldHelper plus;
        /// Applies a volume fraction 0..1.
        std::function<void(double)> setter;
    };

    static constexpr std::uint32_t BACKGROUND = 0x88000000;

    /// Opens a new settings overlay over `screen` (a screen or an overlay).
    static void openOver(engine::Screen& screen);

    SettingsMenuState();

    void create() override;
    void update(double elapsed) override;
    void getEvent(const std::string& name, engine::ui::Widget* sender, const nlohmann::json& data,
                  const std::vector<std::string>& params) override;

    SoundOption loadSoundOption(const std::string& minusId, const std::string& plusId,
                                const std::string& levelId, double volume,
                                std::function<void(double)> setter);
    void updateSoundOption(SoundOption& option, double elapsed);
    void onClickButton(const std::vector<std::string>& params);
    void onFullscreen();
    void onWindowed();
    /// Stores the settings, saves, then closes the overlay.
    void close();

    /// The master, music and sound-effect rows (after `create`).
    std::vector<SoundOption> options;
    SoundOption& mainSoundOption() { return options.at(0); }
    SoundOption& musicSoundOption() { return options.at(1); }
    SoundOption& otherSoundOption() { return options.at(2); }
};

} // namespace brakmor
