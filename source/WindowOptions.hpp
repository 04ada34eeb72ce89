#pragma once

#include "WindowAttributes.hpp"
#include "engine/data/Record.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace brakmor {

/// Overrides of the window settings by name, from the start-up configuration and from the command line.
///
/// Command line: "--window-NAME=VALUE" (syntax in README.md). The value may be quoted; one pair of
/// enclosing quotes is stripped. Arguments that do not begin with "--window-" are ignored silently; an
/// unknown name, a missing "=" or a bad value leaves the setting as it was and is reported.
/// Names and values:
///   width, height                 whole number 1..16384 (window size in pixels)
///   x, y                          whole number -16384..16384 (window position)
///   fullscreen, borderless, resizable, maximised, always-on-top, allow-high-dpi, vsync
///                                 "true" or "false"
/// Configuration: a record field of the same name sets the setting; a field with no such name is ignored.
class WindowOptions {
public:
    static constexpr std::string_view PREFIX = "--window-";

    /// Sets the setting `name` from `value`. Returns the problem, or an empty text when it was set.
    static std::string set(WindowAttributes& window, std::string_view name, std::string_view value);
    /// Applies every "--window-" argument in order (a later one wins); returns the problems, one line each.
    static std::vector<std::string> applyCommandLine(WindowAttributes& window,
                                                     const std::vector<std::string>& args);
    /// Applies the fields of `config` that name a setting (numbers, true/false or texts); returns the
    /// problems.
    static std::vector<std::string> applyConfig(WindowAttributes& window, const engine::data::Record& config);
};

} // namespace brakmor
