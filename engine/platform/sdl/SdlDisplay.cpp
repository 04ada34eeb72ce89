/*
 * Puts the game in an SDL window, or in an off-screen software target when headless, and turns SDL
 * events into InputState calls. The constructor starts video, opens the window and builds an
 * SdlRenderer that draws into a logical-size frame texture. Two Letterboxes place that frame in
 * the window: one in window units for pointer input and one in output pixels for presenting. A
 * frame runs beginFrame, drawing through the renderer, endFrame and pollEvents, which also brings
 * mouse buttons into line with the system state. Headless displays skip windows, events and
 * presenting but still draw and can be read back.
 */
#include "engine/platform/sdl/SdlDisplay.hpp"

#include "engine/InputState.hpp"

#include <SDL.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Letters and digits map by offset from SDLK_a and SDLK_0, which assumes Key::A..Z and
// Key::Num0..9 are consecutive. For example, SDLK_c is SDLK_a + 2 and becomes Key::A + 2. Left and
// right modifiers fold into one key, and any other key gives Key::Unknown.
Key keyFromSdl(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    switch (code) {
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return Key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return Key::Control;
    case SDLK_LALT:
    case SDLK_RALT:
        return Key::Alt;
    default:
        return Key::Unknown;
    }
}

// Buttons other than left, middle and right give MouseButton::Count, which is passed on to
// InputState as it is.
MouseButton buttonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    default:
        return MouseButton::Count;
    }
}

/// SDL's button mask in our buttons' order.
MouseButtonSync::Buttons buttonsOf(Uint32 mask) {
    MouseButtonSync::Buttons buttons;
    buttons[static_cast<std::size_t>(MouseButton::Left)] = (mask & SDL_BUTTON_LMASK) != 0;
    buttons[static_cast<std::size_t>(MouseButton::Middle)] = (mask & SDL_BUTTON_MMASK) != 0;
    buttons[static_cast<std::size_t>(MouseButton::Right)] = (mask & SDL_BUTTON_RMASK) != 0;
    return buttons;
}

// When hardware is asked for, an accelerated renderer is tried first, then software. Both must
// support render targets because the frame is drawn into a texture, and vsync applies to either.
SDL_Renderer* makeRenderer(SDL_Window* window, bool vsync, bool hardware) {
    const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r =
        hardware
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync)
            : nullptr;
    if (!r)
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE | sync);
    if (!r)
        throw std::runtime_error(std::string("Cannot create a renderer: ") + SDL_GetError());
    return r;
}

} // namespace

std::unique_ptr<Display> createDisplay(const DisplayConfig& config) {
    return std::make_unique<SdlDisplay>(config);
}

SdlDisplay::SdlDisplay(const DisplayConfig& config) : config_(config) {
    // Headless means no video subsystem and no window; both letterboxes fit the logical frame into
    // a box of its own size.
    if (config_.headless) {
        renderer_ = SdlRenderer::offscreen(config_.logicalWidth, config_.logicalHeight);
        windowBox_ = outputBox_ = Letterbox::fit(config_.logicalWidth, config_.logicalHeight,
                                                 config_.logicalWidth, config_.logicalHeight);
        return;
    }
    // Set before the video system starts. pollEvents still filters SDL_TOUCH_MOUSEID in case a
    // synthesised mouse event arrives.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    // Recorded so the destructor quits the subsystem only when this display started it.
    videoInitialised_ = true;
    Uint32 flags = 0; // without high-DPI drawing the system scales the window like any other
    if (config_.allowHighDpi)
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (config_.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (config_.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (config_.borderless)
        flags |= SDL_WINDOW_BORDERLESS;
    if (config_.maximised)
        flags |= SDL_WINDOW_MAXIMIZED;
    if (config_.minimised)
        flags |= SDL_WINDOW_MINIMIZED;
    if (config_.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    if (config_.alwaysOnTop)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    // The position defaults to centred. A window size of zero or less falls back to the logical
    // size, so windowWidth 0 with logicalWidth 320 opens a window 320 wide.
    window_ =
        SDL_CreateWindow(config_.title.c_str(), config_.x.value_or(SDL_WINDOWPOS_CENTERED),
                         config_.y.value_or(SDL_WINDOWPOS_CENTERED),
                         config_.windowWidth > 0 ? config_.windowWidth : config_.logicalWidth,
                         config_.windowHeight > 0 ? config_.windowHeight : config_.logicalHeight, flags);
    // The error text is read before the subsystem is quit, so the message reported is the one from
    // window creation.
    if (!window_) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("Cannot open the window: " + error);
    }
    // A throwing constructor never runs its destructor, so a renderer failure must destroy the
    // window and quit the subsystem here before rethrowing.
    try {
        renderer_ = std::make_unique<SdlRenderer>(makeRenderer(window_, config_.vsync, config_.hardware),
                                                  config_.logicalWidth, config_.logicalHeight, true);
    } catch (...) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw;
    }
    // Both boxes can only be computed once the window and the renderer exist.
    updateLetterbox();
}

// The renderer goes first, since its SDL renderer is bound to the window; then the window, then
// the subsystem if this display started it.
SdlDisplay::~SdlDisplay() {
    renderer_.reset();
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoInitialised_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The window size and the renderer's output size can differ by the display's scale, for example
// 1280x720 window units against 2560x1440 pixels. Each therefore gets its own fit: windowBox_ maps
// pointer coordinates and outputBox_ places the frame when presenting.
void SdlDisplay::updateLetterbox() {
    if (!window_)
        return;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_->sdl(), &ow, &oh);
    windowBox_ = Letterbox::fit(ww, wh, config_.logicalWidth, config_.logicalHeight);
    outputBox_ = Letterbox::fit(ow, oh, config_.logicalWidth, config_.logicalHeight);
}

void SdlDisplay::beginFrame() {
    renderer_->beginFrame();
}

// Headless displays have no window to present to; the frame stays in the software surface for
// readFrame.
void SdlDisplay::endFrame() {
    if (window_)
        renderer_->present(outputBox_);
}

Image SdlDisplay::readFrame() {
    return renderer_->readFrame();
}

// Headless displays read no events and always report open. Otherwise every pending event is
// drained, and the result is false once a quit event arrives during this call.
bool SdlDisplay::pollEvents(InputState& input) {
    if (!window_)
        return true;
    // Set before the loop so pointer events use the current box even when no resize arrives.
    input.setLetterbox(windowBox_);
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                updateLetterbox();
                input.setLetterbox(windowBox_);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releasing everything on focus loss stops keys and buttons from staying down when
                // their release goes to another window.
                input.releaseAll();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key repeats are dropped, so a held key gives a single press.
            if (!e.key.repeat)
                input.onKey(keyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL made from touches are skipped; touches arrive as finger events
            // instead.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.onMouseMotion(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                // The position is set first, so the press or release lands where the button event
                // says even when no motion event came before it.
                input.onMouseMotion(e.button.x, e.button.y);
                input.onMouseButton(buttonFromSdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                input.onWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY
                                                                          : e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            int ww = 0, wh = 0;
            // Finger coordinates arrive normalised to 0..1 over the window and are scaled into
            // window units, the same space as mouse coordinates; x 0.5 on an 800-wide window gives
            // 400.
            SDL_GetWindowSize(window_, &ww, &wh);
            const auto phase = e.type == SDL_FINGERDOWN ? InputState::FingerPhase::Down
                               : e.type == SDL_FINGERUP ? InputState::FingerPhase::Up
                                                        : InputState::FingerPhase::Move;
            input.onFinger(static_cast<std::int64_t>(e.tfinger.fingerId), e.tfinger.x * ww, e.tfinger.y * wh,
                           phase);
            break;
        }
        default:
            break;
        }
    }
    // Runs after all events, so it compares against the state those events produced.
    matchButtonsToDevice(input);
    return open;
}

void SdlDisplay::matchButtonsToDevice(InputState& input) {
    // SDL's record of the buttons comes from the same events as ours; the system's state (where the video
    // driver can read it, else SDL's record) is what the player holds. Asked only while something is held.
    const Uint32 reported = SDL_GetMouseState(nullptr, nullptr);
    const bool held = input.mouseHeld(MouseButton::Left) || input.mouseHeld(MouseButton::Middle) ||
                      input.mouseHeld(MouseButton::Right);
    // The early return needs all three to be quiet: SDL's record, our held buttons and
    // buttonSync_'s pending press. Any one of them keeps the check going.
    if (!reported && !held && !buttonSync_.awaitingPress())
        return;
    const Uint32 device = SDL_GetGlobalMouseState(nullptr, nullptr);
    buttonSync_.match(input, buttonsOf(reported), buttonsOf(device));
}

// Raw performance-counter ticks; a difference divided by ticksPerSecond gives seconds.
std::uint64_t SdlDisplay::ticks() {
    return SDL_GetPerformanceCounter();
}

std::uint64_t SdlDisplay::ticksPerSecond() {
    return SDL_GetPerformanceFrequency();
}

void SdlDisplay::sleepMilliseconds(int ms) {
    // Zero or negative durations return at once rather than being cast to a huge unsigned delay.
    if (ms > 0)
        SDL_Delay(static_cast<Uint32>(ms));
}

void SdlDisplay::setFullscreen(bool on) {
    if (!window_)
        return;
    // The letterboxes are recomputed right away, so the frame and the pointer use the new size at
    // once.
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    updateLetterbox();
}

void SdlDisplay::setCursorVisible(bool visible) {
    // Headless displays have no cursor to change.
    if (window_)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace engine
