#pragma once

#include "engine/data/Record.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace brakmor {

/// The graphics-context settings that the window attributes carry. This shell draws with a 2D renderer:
/// of these it acts on `hardware` and `vsync`; the others are kept as given and change nothing (there is no
/// multisampling, depth or stencil buffer or renderer choice to make, and the playfield covers the
/// window, whose letterbox bars stay black).
struct ContextAttributes {
    /// Samples per pixel; 0: off.
    int antialiasing = 0;
    /// 0xRRGGBB.
    std::uint32_t background = 0x000000;
    /// Bits per pixel.
    int colourDepth = 32;
    /// A depth buffer.
    bool depth = true;
    /// Hardware rendering where there is one; false: the software renderer.
    bool hardware = true;
    /// A stencil buffer.
    bool stencil = true;
    /// The renderer kind; none: the shell chooses.
    std::optional<std::string> type = std::nullopt;
    /// Presents wait for the display's refresh.
    bool vsync = false;

    bool operator==(const ContextAttributes&) const = default;
};

/// The settings the one window is created with. The defaults are the game's own; the start-up
/// configuration and the "--window-" command-line options (WindowOptions) may override them before the
/// window opens. The playfield stays 853 × 480 whatever the window's size: it is fitted in with
/// letterboxing. Kept without effect: `frameRate` (the game host steps and draws 60 times a second
/// whatever the window asks for), `element` (a desktop window is embedded in nothing) and `parameters`.
struct WindowAttributes {
    bool allowHighDpi = false;
    bool alwaysOnTop = false;
    bool borderless = false;
    /// Where the window would be embedded; null: nowhere.
    engine::data::Record element = nullptr;
    /// Frames per second.
    double frameRate = 60;
    /// The saved full-screen setting is applied when the game starts.
    bool fullscreen = false;
    int height = 480;
    bool hidden = false;
    bool maximised = false;
    bool minimised = false;
    /// Start parameters: a record.
    engine::data::Record parameters = engine::data::Record::object();
    bool resizable = true;
    std::string title = "Brakmor";
    int width = 853;
    /// The window's place on the desktop; none: the system places it.
    std::optional<int> x = std::nullopt;
    std::optional<int> y = std::nullopt;
    ContextAttributes context;

    bool operator==(const WindowAttributes&) const = default;
};

} // namespace brakmor
