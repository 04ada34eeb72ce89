#pragma once

#include "engine/Image.hpp"
#include "engine/Renderer.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class InputState;

/// The window and the logical frame drawn into it.
struct DisplayConfig {
    std::string title = "Game";
    int logicalWidth = 853; // the playfield
    int logicalHeight = 480;
    int windowWidth = 0; // 0: the logical size
    int windowHeight = 0;
    /// The window's place on the desktop; none: centred.
    std::optional<int> x = std::nullopt;
    std::optional<int> y = std::nullopt;
    bool resizable = true;
    bool fullscreen = false;
    bool borderless = false;
    bool maximised = false;
    bool alwaysOnTop = false;
    /// Drawing at the display's full pixel density where the system scales windows.
    bool allowHighDpi = false;
    /// Presents wait for the display's refresh.
    bool vsync = false;
    /// No window and no events: an off-screen software target of the logical size (tests, tools).
    bool headless = false;
};

/// The window, its renderer, its events and the clock, as the GameHost needs them. The renderer draws
/// the logical frame; `endFrame` shows it fitted into the window with letterboxing and nearest-neighbour
/// scaling, so drawing never leaves the logical area.
class Display {
public:
    virtual ~Display() = default;

    virtual Renderer& renderer() = 0;
    /// Starts a logical frame cleared to black.
    virtual void beginFrame() = 0;
    /// Shows the frame.
    virtual void endFrame() = 0;
    /// The logical frame as drawn so far.
    virtual Image readFrame() = 0;

    /// Feeds pending window events into `input`; returns false when the window was asked to close.
    virtual bool pollEvents(InputState& input) = 0;

    virtual std::uint64_t ticks() = 0;
    virtual std::uint64_t ticksPerSecond() = 0;
    virtual void sleepMilliseconds(int ms) = 0;

    virtual void setFullscreen(bool on) = 0;
    virtual void setCursorVisible(bool visible) = 0;
};

/// The platform's display (SDL).
std::unique_ptr<Display> createDisplay(const DisplayConfig& config);

} // namespace engine
