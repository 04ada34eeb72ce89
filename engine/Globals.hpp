#pragma once

#include "engine/Camera.hpp"
#include "engine/CompletionQueue.hpp"
#include "engine/InputState.hpp"
#include "engine/Overlap.hpp"
#include "engine/OwnerContext.hpp"
#include "engine/Point.hpp"
#include "engine/PointPool.hpp"
#include "engine/TimerManager.hpp"
#include "engine/Transition.hpp"
#include "engine/TweenManager.hpp"

#include <memory>

namespace engine {

class GameHost;
class Screen;

// Services that other parts of the engine add to the globals below.
class SoundSystem;
class Random;
class Mouse;
class Touch;
class InputRegistry;
class AssetRegistry;
class TextRenderer;
namespace ui {
class Catalogue;
}

/// The framework globals: the one object through which game code reaches the playfield size, the camera,
/// tweens, timers, input, the full-screen flag, the change of screen and quitting. The GameHost owns it and
/// `G()` returns it while a host exists; nothing else in the engine is global.
class Globals {
public:
    ~Globals();
    Globals(const Globals&) = delete;
    Globals& operator=(const Globals&) = delete;

    /// The playfield's logical size.
    int width() const { return width_; }
    int height() const { return height_; }

    Camera& camera() { return camera_; }
    TweenManager& tweens() { return tweens_; }
    TimerManager& timers() { return timers_; }
    /// The raw input of the current step.
    InputState& input() { return input_; }
    /// Who is running now: owner of the tweens and timers started meanwhile.
    OwnerContext& owners() { return owners_; }

    bool fullscreen() const { return fullscreen_; }
    /// Switches the window at once.
    void setFullscreen(bool on);
    /// Whether a press that starts now at `at` may be taken (GameHost::takesPressAt).
    bool takesPressAt(Point at) const;

    /// Makes `next` the current screen at the end of the step, after the current screen's outro. A later
    /// request before the change replaces `next`.
    void switchScreen(std::shared_ptr<Screen> next);
    /// Ends the game loop after the current step with `exitCode`.
    void quit(int exitCode = 0);

    /// Transitions of every screen constructed later without its own.
    void setDefaultTransitions(Transition in, Transition out) {
        defaultIn_ = in;
        defaultOut_ = out;
    }
    const Transition& defaultTransitionIn() const { return defaultIn_; }
    const Transition& defaultTransitionOut() const { return defaultOut_; }

    /// The overlap check (it keeps reusable buffers, so there is one per host).
    Overlap& overlap() { return overlap_; }
    /// The point pool: pooled points stay valid while the host lives.
    PointPool& points() { return points_; }
    /// Work that other threads hand to the main thread. The host runs it at the start of every step, before
    /// input and screens, whatever screen shows and also during a change of screen. A worker keeps this
    /// share of the queue for as long as it may post.
    const std::shared_ptr<CompletionQueue>& mainThread() const { return mainThread_; }

    // --- Places for the services of other parts of the engine. The host fills in `random` (seeded from
    // --- the clock), `mouse`, `touch` and `inputs`; the game fills in the rest at start-up. The host polls
    // --- `assets` once per frame.
    std::shared_ptr<SoundSystem> sound;
    std::shared_ptr<Random> random;
    std::shared_ptr<AssetRegistry> assets;
    std::shared_ptr<Mouse> mouse;
    std::shared_ptr<Touch> touch;
    std::shared_ptr<InputRegistry> inputs;
    /// Renders text sprites with the fonts of `assets` (and the default font carried in the program); the
    /// host makes it.
    std::shared_ptr<TextRenderer> textRenderer;
    /// The layout toolkit's catalogue: the one place where the game installs its text catalogue, once at
    /// start-up. Layout screens and overlays translate "$" texts and font names through it; without one,
    /// texts stay as written.
    std::shared_ptr<ui::Catalogue> catalogue;

    /// The globals of the live host, or nullptr.
    static Globals* find();

private:
    friend class GameHost;
    Globals(GameHost& host, int width, int height);

    GameHost& host_;
    int width_;
    int height_;
    OwnerContext owners_;
    Camera camera_;
    TweenManager tweens_;
    TimerManager timers_;
    InputState input_;
    Overlap overlap_;
    PointPool points_;
    std::shared_ptr<CompletionQueue> mainThread_ = std::make_shared<CompletionQueue>();
    bool fullscreen_ = false;
    Transition defaultIn_ = Transition::none();
    Transition defaultOut_ = Transition::none();
};

/// The globals of the live host. Throws std::logic_error when no host exists.
Globals& G();

} // namespace engine
