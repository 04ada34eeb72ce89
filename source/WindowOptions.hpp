#pragma once

#include "WindowAttributes.hpp"
#include "engine/data/Record.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace brakmor {

/// Overrides of the window settings by name, from the start-up configuration and from the command line.
///
/// Configuration: each field is copied onto the window setting of its name, else onto the graphics-context
/// setting of that name. Window: allowHighDpi, alwaysOnTop, borderless, element, frameRate, fullscreen,
/// height, hidden, maximised, minimised, parameters, resizable, title, width, x, y. Graphics context:
/// antialiasing, background, colourDepth, depth, hardware, stencil, type, vsync. "rootPath" belongs to
/// the asset registry and is passed over; any other name is reported and ignored.
///
/// Command line: "--window-NAME=VALUE" (syntax in README.md) for width, height, x, y, fullscreen,
/// borderless, resizable, maximised, always-on-top, allow-high-dpi and vsync. The value may be quoted; one
/// pair of enclosing quotes is stripped. Arguments that do not begin with "--window-" are ignored silently;
/// an unknown name or a missing "=" is reported.
///
/// Values (a configuration's numbers and true/false count as their text): width and height a whole number
/// 1..16384; x and y a whole number -16384..16384; frameRate a number above 0; antialiasing and colourDepth
/// a whole number 0 or more; background a colour 0..0xFFFFFF, in decimal or as 0x and hex digits; title a
/// text; type a text, or null for none; element anything; parameters a record; every other setting "true"
/// or "false". A bad value leaves the setting as it was and is reported.
class WindowOptions {
public:
    static constexpr std::string_view PREFIX = "--window-";

    /// Sets the command-line setting `name` from `value`. Returns the problem, or an empty text when set.
    static std::string set(WindowAttributes& window, std::string_view name, std::string_view value);
    /// Applies every "--window-" argument in order (a later one wins); returns the problems, one line each.
    static std::vector<std::string> applyCommandLine(WindowAttributes& window,
                                                     const std::vector<std::string>& args);
    /// Applies the fields of `config` by the names above; returns the problems, one line each.
    static std::vector<std::string> applyConfig(WindowAttributes& window, const engine::data::Record& config);
};

} // namespace brakmor
