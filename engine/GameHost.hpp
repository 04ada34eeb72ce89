#pragma once

#include "engine/Globals.hpp"
#include "engine/Image.hpp"
#include "engine/Point.hpp"
#include "engine/Renderer.hpp"
#include "engine/Screen.hpp"
#include "engine/platform/Display.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Display;

/// Which sound system the host puts into the globals.
enum class HostAudio {
    Auto,   // Silent when headless, else Device
    Device, // the audio device; SDL's silent dummy driver when none opens
    Silent, // plays nothing, keeps states and volumes
};

struct HostConfig {
    DisplayConfig display;
    int stepsPerSecond = 60;
    /// At most this many update steps per frame; time beyond it is dropped.
    int maxStepsPerFrame = 6;
    HostAudio audio = HostAudio::Auto;
};

/// Owns the window, the renderer, the framework globals and the current screen with its overlays. It puts
/// the Mouse, the Touch list and the InputRegistry into the globals; a screen's action sets go with it.
/// Frame rules:
/// - `step()` is one update of dt = 1 / stepsPerSecond: the work other threads handed to the main thread
///   (Globals::mainThread; a task that throws is logged on stderr and dropped, and the step goes on),
///   input snapshot, registered action sets, camera, tweens and timers, then the update of the topmost
///   overlay (or of the screen when none is open), then the requests of the step (overlay closes top-down
///   with their callbacks, overlay opens, screen change) at its end. Requests made while requests are applied
///   are applied at the same point, and so are those made while a screen or overlay is created, entered,
///   left or destroyed: none of them is lost.
/// - A screen change plays the current screen's outro (nothing is updated meanwhile; tweens and timers
///   run), then destroys its overlays top-down and the screen, makes the new screen current, runs its
///   `create` and plays its intro, during which the new screen is updated.
/// - Below an open overlay that freezes what lies below it (OverlayScreen::freezesBelow) nothing advances:
///   the tweens and timers owned by the screens and overlays below it wait, and so does the camera shake.
/// - Buttons take a press only when no fade runs and BUTTON_SETTLE_SECONDS have passed since the last
///   change of screen or overlay (a change of screen counts from the start of its fade-out), so that a click
///   meant for one screen never presses a button of the screen that replaces it.
/// - The host remembers where the last change made by the pointer happened (the left button or a touch
///   came down or went up in the step of the change) and when: a press within PRESS_SPOT_PIXELS of that
///   place waits PRESS_SPOT_SECONDS from that change, so an impatient second click acts on neither screen.
/// - The globals' sound system is put in place when the host is made (HostConfig::audio) and closed with it.
/// - `run()` counts whole steps from the clock (with a catch-up cap) and draws once per frame that stepped.
class GameHost {
public:
    /// Longer than the pause between the two clicks of a double click.
    static constexpr double BUTTON_SETTLE_SECONDS = 0.5;
    /// Near the pointer's change, as far as a hand strays between two clicks on one spot ...
    static constexpr double PRESS_SPOT_PIXELS = 8;
    /// ... a press waits this long: longer than a second click made because a fade seemed slow.
    static constexpr double PRESS_SPOT_SECONDS = 1.0;

    explicit GameHost(HostConfig config = {}, std::unique_ptr<Display> display = nullptr);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// Makes `first` current at once and runs its create.
    void start(std::shared_ptr<Screen> first);
    /// One update step.
    void step();
    /// Draws the frame into the window.
    void draw();
    /// Draws the screen, its overlays and the running transition into `renderer`.
    void drawTo(Renderer& renderer);
    /// The real loop until quit; returns the exit code.
    int run();
    /// The logical frame as last drawn.
    Image readFrame();

    Globals& globals() { return *globals_; }
    InputState& input() { return globals_->input(); }
    Renderer& renderer();
    const std::shared_ptr<Screen>& screen() const { return screen_; }
    /// The screen or overlay that is updated now.
    Screen* top() const;
    bool inTransition() const { return phase_ != Phase::None; }
    /// Whether a button may take a press that starts in this step away from the spot of the pointer's last
    /// change (see the frame rules).
    bool buttonsTakePresses() const;
    /// Whether a press that starts at `at` in this step may be taken (see the frame rules).
    bool takesPressAt(Point at) const;
    bool quitRequested() const { return quit_; }
    int exitCode() const { return exitCode_; }
    std::uint64_t steps() const { return steps_; }
    double stepSeconds() const { return stepSeconds_; }

private:
    friend class Globals;
    enum class Phase { None, Outro, Intro };

    void requestSwitch(std::shared_ptr<Screen> next);
    void requestQuit(int exitCode);
    void applyFullscreen(bool on);
    void applyCursorVisible(bool visible);

    /// The screens and overlays that stand still under a freezing overlay, bottom up.
    void collectHeld();
    /// Remembers that the screen or overlay that the player sees has changed in this step, and where when
    /// the pointer made the change.
    void markChange();

    void applyRequests();
    bool applyOneCloseRequest();
    bool applyOneOpenRequest();
    bool applySwitch();
    void closeOverlayOf(Screen& parent);
    void dispose(Screen& screen);
    void enter(std::shared_ptr<Screen> next);
    /// Enters the requested screen; a change requested while it is entered stays requested.
    void enterNext();
    double transitionFraction() const;

    HostConfig config_;
    double stepSeconds_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Globals> globals_;
    std::shared_ptr<Screen> screen_;
    std::shared_ptr<Screen> next_;
    Phase phase_ = Phase::None;
    Transition phaseTransition_;
    double phaseElapsed_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
    std::uint64_t steps_ = 0;
    std::uint64_t lastChangeStep_ = 0;
    /// Where the pointer made a change of screen or overlay last, and in which step.
    std::optional<Point> pointerChangeAt_;
    std::uint64_t pointerChangeStep_ = 0;
    std::vector<const void*> held_;
};

} // namespace engine
