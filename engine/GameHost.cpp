/*
 * Runs the screens of a game at a fixed step rate. The constructor builds the display, the
 * globals, sound, input and a font loader for text. `run` turns display ticks into whole steps and
 * draws after any step. `step` drains main-thread tasks, reads input, advances the camera, tweens
 * and timers, updates the topmost screen and then applies queued close, open and switch requests.
 * Screens form a chain from `screen_` through `overlay_`, and `markChange` stamps the step of each
 * change so buttons can ignore presses for a short settle time.
 */
#include "engine/GameHost.hpp"

#include "engine/DefaultFont.hpp"
#include "engine/Random.hpp"
#include "engine/TextRenderer.hpp"
#include "engine/assets/AssetRegistry.hpp"

#include <chrono>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/StepTime.hpp"

#include "engine/OverlayScreen.hpp"
#include "engine/SoundSystem.hpp"
#include "engine/input/InputRegistry.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/Touch.hpp"
#include "engine/platform/Display.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Requests that keep making requests (an overlay whose create closes it, and so on) stop here.
constexpr int kMaxRequestRounds = 256;

} // namespace

// stepsPerSecond is clamped to at least 1, so 60 gives a step of 1/60 s and 0 gives 1 s.
GameHost::GameHost(HostConfig config, std::unique_ptr<Display> display)
    : config_(std::move(config)), stepSeconds_(1.0 / std::max(1, config_.stepsPerSecond)),
      display_(std::move(display)) {
    if (!display_)
        display_ = createDisplay(config_.display);
    globals_.reset(new Globals(*this, config_.display.logicalWidth, config_.display.logicalHeight));
    globals_->fullscreen_ = config_.display.fullscreen;
    // Seeded from the steady clock, so each run draws differently.
    globals_->random = std::make_shared<Random>(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // With Auto, an audio device is used only when the display is not headless.
    const bool device =
        config_.audio == HostAudio::Device || (config_.audio == HostAudio::Auto && !config_.display.headless);
    installSoundSystem(*globals_, device);
    Globals* g = globals_.get();
    g->mouse = std::make_shared<Mouse>(g->input(), [this](bool shown) { applyCursorVisible(shown); });
    g->touch = std::make_shared<Touch>(g->input());
    g->inputs = std::make_shared<InputRegistry>(&g->owners());
    auto builtin = std::make_shared<const AssetBytes>(defaultFontData(), defaultFontSize());
    // The default id uses the built-in bytes unless the registry holds a font under that id, which
    // then takes precedence. Every other id must come from the registry.
    globals_->textRenderer =
        std::make_shared<TextRenderer>([g = globals_.get(), builtin](const std::string& id) {
            // The default font needs no registry; every other font is an asset.
            if (id == kDefaultFontId && !(g->assets && g->assets->exists(id, AssetType::Font)))
                return builtin;
            if (!g->assets)
                throw std::runtime_error("Cannot open font \"" + id + "\": there is no asset registry");
            return g->assets->font(id);
        });
}

GameHost::~GameHost() {
    // Order matters: the pending screen is dropped, then the current one is disposed while sound
    // and globals still exist, then leftover tweens and timers are cancelled before sound and
    // globals go.
    next_.reset();
    if (screen_) {
        auto last = std::move(screen_);
        dispose(*last);
    }
    globals_->tweens().cancelAll();
    globals_->timers().cancelAll();
    globals_->sound.reset();
    globals_.reset();
}

Renderer& GameHost::renderer() {
    return display_->renderer();
}

void GameHost::start(std::shared_ptr<Screen> first) {
    if (screen_) {
        // With a screen already running, `start` acts as a switch request and goes through the
        // outro.
        requestSwitch(std::move(first));
        return;
    }
    enter(std::move(first));
    // The first screen also gets the button settle time.
    markChange();
    applyRequests();
}

Screen* GameHost::top() const {
    Screen* s = screen_.get();
    while (s && s->overlay_)
        s = s->overlay_.get();
    return s;
}

void GameHost::step() {
    Globals& g = *globals_;
    // Drained first, so results posted by workers are seen by this step's update. A failing task
    // is logged and dropped, and the step goes on.
    g.mainThread()->drain([](const std::string& what) {
        std::cerr << "Main thread: a handed-over task failed and was dropped: " << what << '\n';
    });
    g.input().beginStep();
    if (g.inputs)
        g.inputs->update();
    collectHeld();
    if (held_.empty()) // the camera shakes the screen, which lies at the bottom of whatever is held
        g.camera().update(stepSeconds_);
    // `held_` lists the screens whose tweens and timers stand still this step.
    g.tweens().update(stepSeconds_, held_);
    g.timers().update(stepSeconds_, held_);

    // During an outro no screen updates; only its time runs, and `applySwitch` enters the next
    // screen once the time is reached.
    if (phase_ == Phase::Outro) {
        phaseElapsed_ += stepSeconds_;
    } else {
        if (phase_ == Phase::Intro) {
            phaseElapsed_ += stepSeconds_;
            if (timeReached(phaseElapsed_, phaseTransition_.duration))
                phase_ = Phase::None;
        }
        if (Screen* s = top()) {
            // The scope makes whatever update starts belong to this screen, so `dispose` can
            // cancel it later.
            OwnerContext::Scope scope(g.owners(), s);
            s->update(stepSeconds_);
        }
    }
    applyRequests();
    ++steps_;
}

void GameHost::collectHeld() {
    held_.clear();
    if (!screen_)
        return;
    std::size_t frozen = 0; // how many, counted from the screen up, stand still
    held_.push_back(screen_.get());
    for (const OverlayScreen* o = screen_->overlay_.get(); o; o = o->overlay_.get()) {
        if (o->freezesBelow)
            frozen = held_.size();
        held_.push_back(o);
    }
    // Keeps only the screens below the highest freezing overlay. For screen, A, B (freezes), C the
    // frozen count is 2, so held is [screen, A]. With no freezing overlay it is empty.
    held_.resize(frozen);
}

bool GameHost::buttonsTakePresses() const {
    // Presses count only with no transition running and BUTTON_SETTLE_SECONDS past the last
    // change.
    return phase_ == Phase::None &&
           timeReached(static_cast<double>(steps_ - lastChangeStep_) * stepSeconds_, BUTTON_SETTLE_SECONDS);
}

bool GameHost::takesPressAt(Point at) const {
    if (!buttonsTakePresses())
        return false;
    // With no recent pointer change, any press counts. Within PRESS_SPOT_SECONDS, a press counts
    // only farther than PRESS_SPOT_PIXELS from the spot of the click or touch that caused the
    // change.
    if (!pointerChangeAt_ ||
        timeReached(static_cast<double>(steps_ - pointerChangeStep_) * stepSeconds_, PRESS_SPOT_SECONDS))
        return true;
    return std::hypot(at.x - pointerChangeAt_->x, at.y - pointerChangeAt_->y) > PRESS_SPOT_PIXELS;
}

void GameHost::markChange() {
    lastChangeStep_ = steps_;
    const InputState& in = globals_->input();
    std::optional<Point> pointer;
    // A mouse press or release takes precedence; otherwise the first touch that just changed is
    // used.
    if (in.mouseJustPressed() || in.mouseJustReleased()) {
        pointer = Point{in.mouseX(), in.mouseY()};
    } else {
        for (const TouchPoint& t : in.touches())
            if (t.justPressed || t.justReleased) {
                pointer = Point{t.x, t.y};
                break;
            }
    }
    if (pointer) {
        pointerChangeAt_ = pointer;
        pointerChangeStep_ = steps_;
    }
}

void GameHost::applyRequests() {
    // Each round applies one request and then rescans, with closes before opens before a switch,
    // because each may raise new requests. After kMaxRequestRounds the rest waits for the next
    // step's call.
    for (int round = 0; round < kMaxRequestRounds; ++round) {
        if (applyOneCloseRequest() || applyOneOpenRequest() || applySwitch())
            continue;
        return;
    }
}

bool GameHost::applyOneCloseRequest() {
    std::vector<Screen*> chain;
    for (Screen* s = screen_.get(); s; s = s->overlay_.get())
        chain.push_back(s);
    // Deepest first: the lowest screen in the chain with `closeRequested_` set has its overlay
    // closed.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->closeRequested_) {
            closeOverlayOf(**it);
            return true;
        }
    }
    return false;
}

bool GameHost::applyOneOpenRequest() {
    for (Screen* s = screen_.get(); s; s = s->overlay_.get()) {
        if (!s->pendingOverlay_)
            continue;
        auto overlay = std::move(s->pendingOverlay_);
        s->pendingOverlay_.reset();
        // An overlay already open on `s` is closed, with its callback, before the new one takes
        // its place.
        if (s->overlay_)
            closeOverlayOf(*s);
        s->overlay_ = overlay;
        overlay->parent_ = s;
        markChange();
        OwnerContext::Scope scope(globals_->owners(), overlay.get());
        overlay->created_ = true;
        overlay->create();
        return true;
    }
    return false;
}

bool GameHost::applySwitch() {
    if (phase_ == Phase::Outro) {
        // Returning false lets the request loop end while the outro still runs.
        if (!timeReached(phaseElapsed_, phaseTransition_.duration))
            return false;
        phase_ = Phase::None;
        enterNext();
        return true;
    }
    if (!next_)
        return false;
    markChange();
    const Transition out = screen_ ? screen_->transitionOut() : Transition::none();
    if (!out.active()) {
        enterNext();
        return true;
    }
    // An outro that interrupts an intro starts from the colour already on screen.
    const double covered = phase_ == Phase::Intro ? transitionFraction() : 0.0;
    phase_ = Phase::Outro;
    phaseTransition_ = out;
    // An intro of 1 s at 0.3 s has a fraction of 0.7, so a 2 s outro starts at 1.4 s with the same
    // cover.
    phaseElapsed_ = covered * out.duration;
    return true;
}

void GameHost::enterNext() {
    // Taken before anything runs: whatever the old screen's destroy or the new screen's create asks for
    // becomes the next request and is applied after this one.
    std::shared_ptr<Screen> next = std::exchange(next_, nullptr);
    enter(std::move(next));
}

void GameHost::closeOverlayOf(Screen& parent) {
    parent.closeRequested_ = false;
    // Detached before the callback runs, so the callback sees the parent with no overlay and may
    // ask for a new one.
    std::shared_ptr<OverlayScreen> overlay = std::move(parent.overlay_);
    parent.overlay_.reset();
    if (!overlay)
        return;
    overlay->parent_ = nullptr;
    markChange();
    // The callback was handed out by the parent: what it starts belongs to the parent.
    if (auto callback = std::move(overlay->closeCallback)) {
        overlay->closeCallback = nullptr;
        OwnerContext::Scope scope(globals_->owners(), &parent);
        callback();
    }
    dispose(*overlay);
}

void GameHost::dispose(Screen& screen) {
    // Overlays are disposed deepest first, each before its parent's own `destroy`.
    screen.pendingOverlay_.reset();
    if (auto open = std::move(screen.overlay_)) {
        screen.overlay_.reset();
        open->parent_ = nullptr;
        dispose(*open);
    }
    {
        OwnerContext::Scope scope(globals_->owners(), &screen);
        screen.destroy();
    }
    // Whatever the screen's own destroy left running goes with it.
    globals_->tweens().cancelOwnedBy(&screen);
    globals_->timers().cancelOwnedBy(&screen);
    if (globals_->inputs)
        globals_->inputs->removeOwnedBy(&screen);
}

void GameHost::enter(std::shared_ptr<Screen> next) {
    if (screen_) {
        auto old = std::move(screen_);
        screen_.reset();
        dispose(*old);
    }
    // A shake never carries over to a new screen.
    globals_->camera().stopShake();
    screen_ = std::move(next);
    phase_ = Phase::None;
    if (!screen_)
        return;
    {
        OwnerContext::Scope scope(globals_->owners(), screen_.get());
        screen_->created_ = true;
        screen_->create();
    }
    if (screen_->transitionIn().active()) {
        phase_ = Phase::Intro;
        phaseTransition_ = screen_->transitionIn();
        phaseElapsed_ = 0;
    }
}

double GameHost::transitionFraction() const {
    if (phase_ == Phase::None || phaseTransition_.duration <= 0)
        return 0;
    const double f = std::clamp(phaseElapsed_ / phaseTransition_.duration, 0.0, 1.0);
    // An outro rises from 0 to 1 and an intro falls from 1 to 0, so `colourAt` receives the
    // screen's cover amount in both.
    return phase_ == Phase::Outro ? f : 1.0 - f;
}

void GameHost::requestSwitch(std::shared_ptr<Screen> next) {
    // A null screen is ignored; a later request replaces an earlier one that has not been applied.
    if (next)
        next_ = std::move(next);
}

void GameHost::requestQuit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void GameHost::applyFullscreen(bool on) {
    display_->setFullscreen(on);
}

void GameHost::applyCursorVisible(bool visible) {
    display_->setCursorVisible(visible);
}

void GameHost::drawTo(Renderer& r) {
    const RectF whole{0, 0, static_cast<double>(config_.display.logicalWidth),
                      static_cast<double>(config_.display.logicalHeight)};
    r.setOffset(0, 0);
    if (screen_) {
        // Only a non-zero alpha byte gets a background fill.
        if (screen_->backgroundColour >> 24)
            r.fillRect(whole, screen_->backgroundColour);
        Camera& camera = globals_->camera();
        // Only the base screen moves with the camera; overlays and the transition fill are drawn
        // at offset 0.
        r.setOffset(camera.offsetX(), camera.offsetY());
        screen_->draw(r);
        r.setOffset(0, 0);
        for (Screen* o = screen_->overlay_.get(); o; o = o->overlay_.get()) {
            if (o->backgroundColour >> 24)
                r.fillRect(whole, o->backgroundColour);
            o->draw(r);
        }
    }
    if (phase_ != Phase::None) {
        const std::uint32_t colour = phaseTransition_.colourAt(transitionFraction());
        if (colour >> 24)
            r.fillRect(whole, colour);
    }
}

void GameHost::draw() {
    display_->beginFrame();
    drawTo(display_->renderer());
    display_->endFrame();
}

Image GameHost::readFrame() {
    return display_->readFrame();
}

int GameHost::run() {
    const std::uint64_t frequency = std::max<std::uint64_t>(1, display_->ticksPerSecond());
    const auto rate = static_cast<std::uint64_t>(std::max(1, config_.stepsPerSecond));
    const auto cap = static_cast<std::uint64_t>(std::max(1, config_.maxStepsPerFrame));
    std::uint64_t previous = display_->ticks();
    std::uint64_t owed = 0; // elapsed ticks × steps per second not yet turned into steps
    // One frame is drawn before the first step so the window is not blank.
    draw();
    while (!quit_) {
        if (globals_->assets)
            globals_->assets->poll();
        // A false from `pollEvents` quits with exit code 0.
        if (!display_->pollEvents(globals_->input())) {
            requestQuit(0);
            break;
        }
        const std::uint64_t now = display_->ticks();
        owed += (now - previous) * rate;
        previous = now;
        // `owed` counts ticks × rate. At 1000 ticks per second and 60 steps, 20 ticks give owed
        // 1200, due 1 and a remainder of 200.
        std::uint64_t due = owed / frequency;
        if (due > cap) {
            due = cap;
            // Past the cap the backlog is dropped rather than caught up later.
            owed = 0;
        } else {
            owed -= due * frequency;
        }
        for (std::uint64_t i = 0; i < due && !quit_; ++i)
            step();
        if (quit_)
            break;
        if (due > 0) {
            draw();
        } else {
            // Rounds up the ticks until the next step is due. With owed 200 that is (800 + 59) /
            // 60 = 14 ticks, or 14 ms, and any sleep is at most 15 ms.
            const std::uint64_t waitTicks = (frequency - owed + rate - 1) / rate;
            const auto ms = static_cast<int>(waitTicks * 1000 / frequency);
            display_->sleepMilliseconds(std::clamp(ms, 0, 15));
        }
    }
    return exitCode_;
}

} // namespace engine
